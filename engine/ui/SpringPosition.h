// Springs an object towards a target position, fast at first and slowing as it arrives; it
// switches itself off on arrival. Grids use it to slide children into their cells.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Moves `from` towards `to` as a spring of `strength` would in `deltaTime` seconds (a frame
// of more than a second counts as one second). Frame-rate independent.
glm::vec3 SpringLerp(const glm::vec3& from, const glm::vec3& to, float strength, float deltaTime);
float SpringLerp(float strength, float deltaTime);  // the fraction of the way covered

class SpringPosition : public Component {
 public:
  glm::vec3 target{0.0f};
  float strength = 10.0f;
  bool worldSpace = false;       // target is a world position (else local)
  bool ignoreTimeScale = false;  // real time: keeps moving while the game is paused
  std::function<void()> onFinished;

  // Starts (or retargets) the spring on `object`, adding the component when needed.
  static SpringPosition* Begin(GameObject& object, const glm::vec3& position, float strength);

 protected:
  void Start() override { _threshold = 0.0f; }
  void Update() override;

 private:
  float _threshold = 0.0f;
};

}  // namespace engine
