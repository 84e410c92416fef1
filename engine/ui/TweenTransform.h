// Position and rotation tweens of the object they sit on.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/ui/UITweener.h"

namespace engine {

class TweenPosition : public UITweener {
 public:
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  bool worldSpace = false;  // from/to are world positions (else local)

  glm::vec3 Value() const;
  void SetValue(const glm::vec3& position);

  // Tweens `object` from where it is to `position` over `duration` seconds.
  static TweenPosition* Begin(GameObject& object, float duration, const glm::vec3& position,
                              bool worldSpace = false);

  void SetStartToCurrentValue() override { from = Value(); }
  void SetEndToCurrentValue() override { to = Value(); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

// Rotation by Euler angles (degrees), lerped component by component unless quaternionLerp.
class TweenRotation : public UITweener {
 public:
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  bool quaternionLerp = false;

  glm::quat Value() const;
  void SetValue(const glm::quat& rotation);

  // Tweens the local rotation of `object` to `eulerDegrees` over `duration` seconds.
  static TweenRotation* Begin(GameObject& object, float duration, const glm::vec3& eulerDegrees);

  void SetStartToCurrentValue() override;
  void SetEndToCurrentValue() override;

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
