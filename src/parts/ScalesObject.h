// The scales: a stand that never moves and a beam with two pans that tilts freely in a run
// and clanks when a pan is hit. A level stores the beam's tilt as the part's rotation.
#pragma once

#include "src/parts/BaseObject.h"
#include "src/parts/IChildCollisionHandler.h"

namespace mechanova {

class ScalesObject : public BaseObject, public IChildCollisionHandler {
 public:
  engine::Handle<engine::GameObject> ScalesLeg;
  engine::Handle<engine::GameObject> ScalesArm;  // carries the body the pans hang on
  engine::Handle<engine::GameObject> LeftScalepan;
  engine::Handle<engine::GameObject> RightScalepan;

  glm::vec3 GetRotation() override;
  void SetRotation(glm::vec3 rotation) override;
  void Activate() override;
  void Deactivate() override;
  // Mirrors the beam's tilt at once.
  void Turn() override;
  void SetSpriteColor(engine::Color color) override;
  void OnChildObjectCollisionEnter2D(const engine::Collision2D& collisionInfo,
                                     engine::GameObject& child) override;

 protected:
  void Start() override;

 private:
  glm::vec3 _scalesArmStartPosition{0.0f};
  glm::vec3 _scalesArmStartRotation{0.0f};
};

}  // namespace mechanova
