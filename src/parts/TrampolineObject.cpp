/*
 * Switches the trampoline between a single building shape and a live springy top. Start and
 * Deactivate keep the top static and out of the simulation, while Activate makes it dynamic and
 * turns its shape on.
 */
#include "src/parts/TrampolineObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace mechanova {

void TrampolineObject::Start() {
  if (engine::Rigidbody2D* top = _trampPart.Get()) {
    top->SetBodyType(engine::RigidbodyType2D::Static);
    top->SetSimulated(false);
  }
  BaseObject::Start();
}

void TrampolineObject::Activate() {
  SetTopLive(true);
  BaseObject::Activate();
  SetAllColliders(true);
  // Must follow SetAllColliders, which has just switched this shape on with the rest.
  if (engine::Collider2D* building = FirstCollider()) building->SetEnabled(false);
}

void TrampolineObject::Deactivate() {
  SetTopLive(false);
  BaseObject::Deactivate();
  SetAllColliders(false);
  // Again the exception comes last: the sweep has turned off every collider it found, and building
  // needs this one.
  if (engine::Collider2D* building = FirstCollider()) building->SetEnabled(true);
}

void TrampolineObject::SetTopLive(bool live) {
  if (engine::Rigidbody2D* top = _trampPart.Get()) {
    // Body type, simulation and shape change together, so the top is never half live.
    top->SetBodyType(live ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Static);
    top->SetSimulated(live);
  }
  if (engine::GameObject* shape = _tampCollider.Get()) shape->SetActive(live);
}

void TrampolineObject::SetAllColliders(bool enabled) {
  for (auto* collider : GetGameObject().GetComponentsInChildren<engine::Collider2D>(true)) {
    collider->SetEnabled(enabled);
  }
}

void TrampolineObject::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) {
  if (engine::AudioSource* source = ObjectSoundAudioSource.Get()) source->Play();
}

}  // namespace mechanova
