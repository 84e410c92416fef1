// Private to engine/physics: how engine values travel into Box2D and back. Box2D user data
// holds packed object ids (index and generation), never pointers.
#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>

#include <glm/glm.hpp>

#include "engine/physics/Shapes2D.h"
#include "engine/scene/Object.h"

namespace engine::box2d_bridge {

inline uintptr_t Pack(ObjectId id) {
  return (static_cast<uintptr_t>(id.index) << 32) | static_cast<uintptr_t>(id.generation);
}
inline ObjectId Unpack(uintptr_t packed) {
  return {static_cast<uint32_t>(packed >> 32), static_cast<uint32_t>(packed & 0xFFFFFFFFu)};
}
// The component a Box2D object was made for, or null once it is gone. Only for values this
// module stored, so the type is known.
template <class T>
T* Find(uintptr_t packed) {
  return static_cast<T*>(Object::Find(Unpack(packed)));
}

inline b2Vec2 ToB2(glm::vec2 v) {
  return {v.x, v.y};
}
inline glm::vec2 ToGlm(const b2Vec2& v) {
  return {v.x, v.y};
}

inline glm::mat2 Rotation(float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return glm::mat2(c, s, -s, c);  // columns
}

// A transform's world matrix seen in the plane.
struct Placement {
  glm::vec2 position{0.0f};
  float angle = 0.0f;      // radians, counter-clockwise, mirroring taken out
  glm::mat2 shape{1.0f};   // the rest of the 2x2 part: scale and mirroring
  glm::mat2 linear{1.0f};  // the whole 2x2 part
  float z = 0.0f;
};

inline Placement PlacementOf(const glm::mat4& m) {
  Placement p;
  p.position = {m[3][0], m[3][1]};
  p.z = m[3][2];
  p.linear = glm::mat2(m[0][0], m[0][1], m[1][0], m[1][1]);
  // The image of the local y axis carries the turn, mirrored or not (as Transform::Angle2D).
  p.angle = std::atan2(-m[1][0], m[1][1]);
  p.shape = Rotation(-p.angle) * p.linear;
  return p;
}

inline Affine2D BodyFrame(const b2Transform& xf) {
  return {glm::mat2(xf.q.c, xf.q.s, -xf.q.s, xf.q.c), ToGlm(xf.p)};
}

inline float WrapAngle(float radians) {
  return std::remainder(radians, 2.0f * b2_pi);
}

}  // namespace engine::box2d_bridge
