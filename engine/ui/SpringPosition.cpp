/*
 * Moves an object a share of the remaining way to its target each Update, so it slows as it gets
 * near, then snaps onto the target and disables itself. Begin sets up and enables the component,
 * reusing one already on the object.
 */
#include "engine/ui/SpringPosition.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {

float SpringLerp(float strength, float deltaTime) {
  deltaTime = std::clamp(deltaTime, 0.0f, 1.0f);
  // The closed form of lerping by strength/1000 once per millisecond.
  float ms = std::round(deltaTime * 1000.0f);
  // Strength 10 keeps 0.99 of the distance per millisecond: after 16 ms 0.99^16 = 0.851 is left,
  // so 0.149 is covered. Two 8 ms frames cover the same.
  float keep = std::clamp(1.0f - 0.001f * strength, 0.0f, 1.0f);
  return 1.0f - std::pow(keep, ms);
}

glm::vec3 SpringLerp(const glm::vec3& from, const glm::vec3& to, float strength, float deltaTime) {
  return from + (to - from) * SpringLerp(strength, deltaTime);
}

SpringPosition* SpringPosition::Begin(GameObject& object, const glm::vec3& position,
                                      float strength) {
  auto* spring = object.GetComponent<SpringPosition>();
  if (!spring) spring = object.AddComponent<SpringPosition>();
  spring->target = position;
  spring->strength = strength;
  // Drops the callback of an earlier run, so callers set onFinished after Begin. worldSpace and
  // ignoreTimeScale keep their values.
  spring->onFinished = nullptr;
  spring->_threshold = 0.0f;
  spring->SetEnabled(true);
  return spring;
}

void SpringPosition::Update() {
  float dt = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  glm::vec3 pos = worldSpace ? GetTransform().Position() : GetTransform().LocalPosition();
  glm::vec3 offset = target - pos;
  float distance2 = glm::dot(offset, offset);
  // Zero means not yet measured. The limit is a squared distance: starting 1000 units away gives
  // 10, so it snaps within about 3.2 units.
  if (_threshold == 0.0f) _threshold = std::max(distance2 * 0.00001f, 1e-6f);
  pos = SpringLerp(pos, target, strength, dt);
  glm::vec3 left = target - pos;
  bool arrived = glm::dot(left, left) < _threshold;
  if (arrived) pos = target;
  if (worldSpace) {
    GetTransform().SetPosition(pos);
  } else {
    GetTransform().SetLocalPosition(pos);
  }
  if (arrived) {
    // Disabled and reset before the callback, which may call Begin again; doing it afterwards
    // would stop the new run.
    SetEnabled(false);
    _threshold = 0.0f;
    if (onFinished) {
      // Copied because Begin, called from the callback, clears onFinished while it is still
      // running.
      auto done = onFinished;
      done();
    }
  }
}

}  // namespace engine
