// A part with a rope anchor (its Connector) that a rope can tie to another such part. Two
// parts may tie ropes to each other both ways. The rope is drawn straight between the
// anchors while building and hangs as a chain of dynamic links in a run; the part itself
// runs with the full base activation.
// Depends on: BaseObject, IConnectableObject, PhysicConnection.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "src/connections/PhysicConnection.h"
#include "src/parts/BaseObject.h"
#include "src/parts/IConnectableObject.h"

namespace mechanova {

class RopeConnectableObject : public BaseObject, public IConnectableObject {
 public:
  static constexpr float RopeSpacing = 0.1f;
  static constexpr float RopeWidth = 0.1f;
  // Impact speed (world units per second) that plays the knock at full volume.
  static constexpr float FullVolumeImpact = 6.0f;

  std::shared_ptr<engine::Material> RopeMaterial;
  std::shared_ptr<engine::Material> RopeShadowMaterial;
  std::string ChainPerfab;
  // Where the rope is fastened; holds by the body it moves with.
  engine::Handle<engine::GameObject> Connector;
  // The fastening shown while a rope is tied on; optional.
  engine::Handle<engine::GameObject> ConnectorSprite;

  bool IsConnected() const { return _connectedObject.IsValid(); }
  RopeConnectableObject* ConnectedObject() const { return _connectedObject.Get(); }

  void Connect(IConnectableObject* other) override;
  void Connect(engine::GameObject* target) override;
  void ConnectOnStart(engine::GameObject* target) override;
  std::string GetConnectedObjectID() override;
  void Diconnect() override;

  void Activate() override;
  void Deactivate() override;

  PhysicConnection& Connection();

 protected:
  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  static void ShowFastening(RopeConnectableObject& part, bool shown);

  engine::Handle<engine::GameObject> _connectOnStartObject;
  std::unique_ptr<PhysicConnection> _connection;
  engine::Handle<RopeConnectableObject> _connectedObject;
};

}  // namespace mechanova
