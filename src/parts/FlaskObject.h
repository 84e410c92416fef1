// The flask: a glass that shatters into its shards when a moving machine part hits it during
// a run, and reports that its mechanism fired. Goal, bonus and failure parts are flasks; a
// bonus flask's crystal is the bonus. Anything else that touches it (a rope link, a wall)
// only makes it passable.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "src/parts/BaseObject.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace mechanova {

class FlaskObject : public BaseObject {
 public:
  // The crystal's one-shot animation state, played when the flask breaks.
  static constexpr const char* CrystalBurstState = "Burst";
  // Pushed at the flask's centre into every shard as it breaks free.
  static constexpr float ShardForce = 10.0f;

  // Set in the template: the shards (each with a collider) and the crystal.
  std::vector<engine::Handle<engine::Rigidbody2D>> Parts;
  engine::Handle<engine::GameObject> Crystal;

  void Activate() override;
  void Deactivate() override;

  bool IsBreaked() const { return _isBreaked; }

 protected:
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  static engine::Routine Explode(engine::Handle<FlaskObject> self,
                                 engine::Handle<engine::Collider2D> other);
  void Break();

  std::vector<glm::vec3> _initialPartsPosition;
  std::vector<glm::vec3> _initialPartsRotation;
  glm::vec3 _crystalIntitialScale{1.0f};
  engine::Color _crystalIntitialColor = engine::Color::White();
  bool _isBreaked = false;
};

}  // namespace mechanova
