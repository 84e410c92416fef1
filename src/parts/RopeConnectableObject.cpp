/*
 * Ties this part to a partner with a rope and swaps the rope's form as a run starts and stops.
 * Rope work goes through Connection(), which makes the rope object on first use. Connect stores
 * the partner and builds the building form, Activate rebuilds it as the run form and Deactivate
 * turns it back. The tie is held on one side: the part whose Connect was called owns the rope and
 * the handle, and the partner only has its fastening shown or hidden.
 */
#include "src/parts/RopeConnectableObject.h"

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace mechanova {

// Made on first call rather than at construction, so Connect or Activate may come before Start.
// The prefab name and materials must be set by then, as they are handed over only here.
PhysicConnection& RopeConnectableObject::Connection() {
  if (!_connection) {
    _connection = std::make_unique<PhysicConnection>(ChainPerfab, GetGameObject(), RopeSpacing,
                                                     RopeMaterial, RopeShadowMaterial, RopeWidth);
  }
  return *_connection;
}

void RopeConnectableObject::ShowFastening(RopeConnectableObject& part, bool shown) {
  if (engine::GameObject* fastening = part.ConnectorSprite.Get()) fastening->SetActive(shown);
}

void RopeConnectableObject::Start() {
  ShowFastening(*this, false);
  Connection();
  if (engine::GameObject* target = _connectOnStartObject.Get()) {
    if (auto* partner = target->GetComponent<RopeConnectableObject>()) Connect(partner);
  }
  BaseObject::Start();
}

void RopeConnectableObject::Update() {
  Connection().UpdateLineRenderer();
}

void RopeConnectableObject::Connect(IConnectableObject* other) {
  // Null, another kind of connectable and the part itself all end as a null partner, which clears
  // the stored handle and builds no rope.
  auto* partner = dynamic_cast<RopeConnectableObject*>(other);
  if (partner == this) partner = nullptr;
  _connectedObject = partner;
  ShowFastening(*this, true);
  if (!partner) return;
  ShowFastening(*partner, true);
  engine::GameObject* mine = Connector.Get();
  engine::GameObject* theirs = partner->Connector.Get();
  if (mine && theirs) Connection().BuildRope(true, *mine, *theirs);
}

// Leaves _connectedObject as it is, so IsConnected, GetConnectedObjectID and the rebuild in
// Activate take no account of a target given this way.
void RopeConnectableObject::Connect(engine::GameObject* target) {
  engine::GameObject* mine = Connector.Get();
  if (mine && target) Connection().BuildRope(true, *mine, *target);
}

void RopeConnectableObject::ConnectOnStart(engine::GameObject* target) {
  _connectOnStartObject = target;
}

std::string RopeConnectableObject::GetConnectedObjectID() {
  RopeConnectableObject* partner = _connectedObject.Get();
  return partner ? partner->ObjectID : std::string();
}

void RopeConnectableObject::Diconnect() {
  Connection().Destroy();
  // Has to come before the Reset, which drops the way to the partner.
  if (RopeConnectableObject* partner = _connectedObject.Get()) ShowFastening(*partner, false);
  _connectedObject.Reset();
}

void RopeConnectableObject::Activate() {
  isActive = true;
  RopeConnectableObject* partner = _connectedObject.Get();
  engine::GameObject* mine = Connector.Get();
  engine::GameObject* theirs = partner ? partner->Connector.Get() : nullptr;
  if (mine && theirs) {
    Connection().Destroy();
    Connection().BuildRope(false, *mine, *theirs);
    // Refreshes the drawn line at once instead of at the next Update.
    Connection().UpdateLineRenderer();
  }
  BaseObject::Activate();
}

void RopeConnectableObject::Deactivate() {
  isActive = false;
  RopeConnectableObject* partner = _connectedObject.Get();
  engine::GameObject* mine = Connector.Get();
  engine::GameObject* theirs = partner ? partner->Connector.Get() : nullptr;
  if (mine && theirs) {
    Connection().Destroy();
    Connection().BuildRope(true, *mine, *theirs);
    Connection().UpdateLineRenderer();
  }
  BaseObject::Deactivate();
}

void RopeConnectableObject::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (engine::AudioSource* source = ObjectSoundAudioSource.Get()) {
    // A hit at 3 units per second gives 3 / 6 = 0.5, half volume.
    source->SetVolume(glm::length(collision.RelativeVelocity()) / FullVolumeImpact);
    source->Play();
  }
}

}  // namespace mechanova
