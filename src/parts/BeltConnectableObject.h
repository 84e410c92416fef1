// A part with a wheel that a belt can link to another such part: the roller, the hamster
// wheel and the fan. A part links to at most one partner, drawn from this part to it, and
// may be the partner of any number of others. While building, the belt is drawn straight
// across from wheel to wheel; in a run it is a loop of dynamic links round two helper circles
// at the wheels, and the wheels turn it or are turned by it.
// Depends on: BaseObject, IConnectableObject, PhysicConnection, GameManager's run flag.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "src/connections/PhysicConnection.h"
#include "src/parts/BaseObject.h"
#include "src/parts/IConnectableObject.h"

namespace engine {
class Rigidbody2D;
}

namespace mechanova {

class BeltConnectableObject : public BaseObject, public IConnectableObject {
 public:
  static constexpr float BeltSpacing = 0.2f;
  static constexpr float BeltWidth = 0.1f;

  // ---- set in the part template ----
  std::shared_ptr<engine::Material> BeltMaterial;
  std::shared_ptr<engine::Material> BeltShadowMaterial;
  std::string ChainPerfab;
  // The wheel the belt runs round; its circle collider's radius is where the links go.
  engine::Handle<engine::GameObject> Container;

  engine::Handle<BeltConnectableObject> ConnectedObject;
  // Parts whose partner is this part.
  std::vector<engine::Handle<BeltConnectableObject>> ConnectedToObjects;
  bool IsConnected() const { return ConnectedObject.IsValid(); }

  // The body standing for the part's wheel.
  virtual engine::Rigidbody2D* ObjectRigibody();

  void Connect(IConnectableObject* other) override;
  void Connect(engine::GameObject* target) override;
  void ConnectOnStart(engine::GameObject* target) override;
  std::string GetConnectedObjectID() override;
  void Diconnect() override;

  // Makes the wheels of every part joined to this one by belts static or dynamic; each part
  // of the group once, cycles included. `parent`: where the walk came from (skipped).
  void SetKinematicRecursive(bool isKinematic, BeltConnectableObject* parent);

  void Activate() override;
  void Deactivate() override;

  PhysicConnection& Connection();
  engine::GameObject* Circle1() const { return circle1.Get(); }
  engine::GameObject* Circle2() const { return circle2.Get(); }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // The belt part's own start-up (the connection and a stored partner), before the base's.
  void StartBelt();

  std::unique_ptr<PhysicConnection> _connection;
  engine::Handle<engine::GameObject> _connectOnStartObject;
  engine::Handle<engine::GameObject> circle1;
  engine::Handle<engine::GameObject> circle2;

 private:
  engine::GameObject* MakeCircle(engine::GameObject& wheel);
};

}  // namespace mechanova
