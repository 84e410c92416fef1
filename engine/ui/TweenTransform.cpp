/*
 * Moves or turns an object between `from` and `to` by the factor that UITweener hands to OnUpdate.
 * Each Begin gets its tween from UITweener::Begin, takes the current value as the start and calls
 * StartBegun once both ends are set. Rotations keep their ends as Euler angles and become
 * quaternions when applied.
 */
#include "engine/ui/TweenTransform.h"

#include "engine/scene/Transform.h"

namespace engine {

glm::vec3 TweenPosition::Value() const {
  return worldSpace ? GetTransform().Position() : GetTransform().LocalPosition();
}

void TweenPosition::SetValue(const glm::vec3& position) {
  if (worldSpace) {
    GetTransform().SetPosition(position);
  } else {
    GetTransform().SetLocalPosition(position);
  }
}

void TweenPosition::OnUpdate(float factor, bool /*isFinished*/) {
  // The factor is not clamped here, so one of 1.1 from 0 to 100 overshoots to 110.
  SetValue(from * (1.0f - factor) + to * factor);
}

TweenPosition* TweenPosition::Begin(GameObject& object, float duration, const glm::vec3& position,
                                    bool worldSpace) {
  auto* tween = UITweener::Begin<TweenPosition>(object, duration);
  // Must come before Value(), which reads the world or the local position depending on it.
  tween->worldSpace = worldSpace;
  tween->from = tween->Value();
  tween->to = position;
  tween->StartBegun();
  return tween;
}

glm::quat TweenRotation::Value() const {
  return GetTransform().LocalRotation();
}

void TweenRotation::SetValue(const glm::quat& rotation) {
  GetTransform().SetLocalRotation(rotation);
}

void TweenRotation::SetStartToCurrentValue() {
  from = Transform::ToEuler(Value());
}

void TweenRotation::SetEndToCurrentValue() {
  to = Transform::ToEuler(Value());
}

void TweenRotation::OnUpdate(float factor, bool /*isFinished*/) {
  if (quaternionLerp) {
    // slerp takes the shorter way: from 0 to 350 degrees about one axis it turns back by 10. The
    // Euler branch turns forward through all 350, so full turns need that one.
    SetValue(glm::slerp(Transform::FromEuler(from), Transform::FromEuler(to), factor));
  } else {
    SetValue(Transform::FromEuler(glm::mix(from, to, factor)));
  }
}

TweenRotation* TweenRotation::Begin(GameObject& object, float duration,
                                    const glm::vec3& eulerDegrees) {
  auto* tween = UITweener::Begin<TweenRotation>(object, duration);
  tween->from = Transform::ToEuler(tween->Value());
  tween->to = eulerDegrees;
  tween->StartBegun();
  return tween;
}

}  // namespace engine
