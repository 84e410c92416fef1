// Private to engine/physics: how engine values travel into Box2D and back. Box2D user data
// holds packed object ids (index and generation), never pointers.
#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsPointer.h"
#include "engine/physics/Shapes2D.h"
#include "engine/scene/Object.h"

namespace engine {

struct PhysicsBodyKind {
  using Type = b2Body;
};
struct PhysicsFixtureKind {
  using Type = b2Fixture;
};
struct PhysicsJointKind {
  using Type = b2Joint;
};

}  // namespace engine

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

// The plane part of a transform's world matrix, from its local values and its parent's
// world matrix (null for a root): columns (a, b) and (c, d), translation (x, y), and the
// world z. Written out in plain arithmetic because it runs for every body in every physics
// step, also in the unoptimised sanitizer build.
struct Planar {
  float a = 1, b = 0, c = 0, d = 1;
  float x = 0, y = 0, z = 0;
};

inline Planar PlanarWorld(const glm::vec3& position, const glm::quat& q, const glm::vec3& scale,
                          const float* parent) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Local columns 0 and 1 of rotation * scale.
  float c0x = (1 - 2 * (yy + zz)) * scale.x, c0y = 2 * (xy + wz) * scale.x,
        c0z = 2 * (xz - wy) * scale.x;
  float c1x = 2 * (xy - wz) * scale.y, c1y = (1 - 2 * (xx + zz)) * scale.y,
        c1z = 2 * (yz + wx) * scale.y;
  Planar out;
  if (!parent) {
    out.a = c0x, out.b = c0y, out.c = c1x, out.d = c1y;
    out.x = position.x, out.y = position.y, out.z = position.z;
    return out;
  }
  const float* m = parent;  // column-major: m[col * 4 + row]
  out.a = m[0] * c0x + m[4] * c0y + m[8] * c0z;
  out.b = m[1] * c0x + m[5] * c0y + m[9] * c0z;
  out.c = m[0] * c1x + m[4] * c1y + m[8] * c1z;
  out.d = m[1] * c1x + m[5] * c1y + m[9] * c1z;
  out.x = m[0] * position.x + m[4] * position.y + m[8] * position.z + m[12];
  out.y = m[1] * position.x + m[5] * position.y + m[9] * position.z + m[13];
  out.z = m[2] * position.x + m[6] * position.y + m[10] * position.z + m[14];
  return out;
}

inline Affine2D BodyFrame(const b2Transform& xf) {
  return {glm::mat2(xf.q.c, xf.q.s, -xf.q.s, xf.q.c), ToGlm(xf.p)};
}

inline float WrapAngle(float radians) {
  return std::remainder(radians, 2.0f * b2_pi);
}

// The fixture filter data carries a chain link's chain number and index (the engine's own
// contact filter decides by layer, so Box2D's category and mask meanings are free).
inline b2Filter ChainFilter(uint16_t chain, uint16_t index) {
  b2Filter filter;
  filter.categoryBits = chain;
  filter.maskBits = index;
  filter.groupIndex = 0;
  return filter;
}

}  // namespace engine::box2d_bridge
