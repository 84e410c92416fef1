// Private to engine/physics: what the world's source files share. The parent cache, the
// tolerance that tells a moved transform from a written-back one, and small Box2D helpers.
#pragma once

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/physics/Box2DBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace world_detail {

using namespace box2d_bridge;

// A transform moved by less than this (world units, radians) has not moved: writing a body
// back to its transform and reading it again must not count as a move.
inline constexpr float kPlacementTolerance = 2e-5f;

inline b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  return b2_staticBody;
}

inline bool Moved(const Placement& p, const b2Transform& xf) {
  float scale = 1.0f + std::max(std::fabs(p.position.x), std::fabs(p.position.y));
  if (std::fabs(p.position.x - xf.p.x) > kPlacementTolerance * scale) return true;
  if (std::fabs(p.position.y - xf.p.y) > kPlacementTolerance * scale) return true;
  return std::fabs(WrapAngle(p.angle - xf.q.GetAngle())) > kPlacementTolerance;
}

inline bool Finite(const Placement& p) {
  return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.angle) &&
         std::isfinite(p.shape[0][0]) && std::isfinite(p.shape[0][1]) &&
         std::isfinite(p.shape[1][0]) && std::isfinite(p.shape[1][1]);
}

inline bool Near(const glm::mat2& a, const glm::mat2& b) {
  for (int c = 0; c < 2; ++c) {
    for (int r = 0; r < 2; ++r) {
      if (std::fabs(a[c][r] - b[c][r]) > kPlacementTolerance) return false;
    }
  }
  return true;
}

// Bodies resting on something that goes away must not sleep on in mid-air.
inline void WakeTouching(b2Fixture* fixture) {
  for (b2ContactEdge* ce = fixture->GetBody()->GetContactList(); ce; ce = ce->next) {
    b2Contact* contact = ce->contact;
    if (contact->GetFixtureA() != fixture && contact->GetFixtureB() != fixture) continue;
    contact->GetFixtureA()->GetBody()->SetAwake(true);
    contact->GetFixtureB()->GetBody()->SetAwake(true);
  }
}

inline void WakeTouching(b2Body* body) {
  for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
  if (body->GetType() != b2_staticBody) body->SetAwake(true);
}

// Sleeping bodies do not look for new contacts: those under a shape that appeared or was
// moved there must wake (a fan's wind area switched on over a ball at rest, a part dragged
// onto one).
inline void WakeSleepersUnder(b2World& world, b2Fixture* fixture) {
  struct Waker : b2QueryCallback {
    b2Body* self = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      b2Body* b = f->GetBody();
      if (b != self && b->GetType() == b2_dynamicBody && !b->IsAwake()) b->SetAwake(true);
      return true;
    }
  } waker;
  waker.self = fixture->GetBody();
  if (waker.self->IsEnabled()) world.QueryAABB(&waker, fixture->GetAABB(0));
}

// A static body moved by its transform: what rested on it and what it now lies over wake.
inline void WakeAroundMoved(b2World& world, b2Body* body) {
  WakeTouching(body);
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) WakeSleepersUnder(world, f);
}

inline int DepthOf(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

}  // namespace world_detail

template <class T>
void PhysicsWorld::Unlist(std::vector<Handle<T>>& list, T& item, size_t slot) {
  if (slot < list.size() && list[slot].Id() == item.GetInstanceID()) {
    list[slot] = list.back();
    list.pop_back();
    if (slot < list.size()) {
      if (T* moved = list[slot].Get()) moved->_worldSlot = slot;
    }
    return;
  }
  std::erase_if(list, [&](const Handle<T>& h) { return h.Id() == item.GetInstanceID(); });
  for (size_t i = 0; i < list.size(); ++i) {
    if (T* moved = list[i].Get()) moved->_worldSlot = i;
  }
}

// World matrices of parents, each computed once per pass (transforms hold still during one).
class PhysicsWorld::ParentCache {
 public:
  box2d_bridge::Planar PlanarOf(const Transform& t) {
    const Transform* parent = t.Parent();
    const float* pm = parent ? &ParentMatrix(*parent)[0][0] : nullptr;
    return box2d_bridge::PlanarWorld(t.LocalPosition(), t.LocalRotation(), t.LocalScale(), pm);
  }
  glm::mat4 WorldOf(const Transform& t) {
    const Transform* parent = t.Parent();
    if (!parent) return t.LocalMatrix();
    return ParentMatrix(*parent) * t.LocalMatrix();
  }
  const glm::mat4& ParentMatrix(const Transform& parent) {
    if (&parent == _lastKey) return *_last;
    auto it = _map.find(&parent);
    if (it == _map.end()) it = _map.emplace(&parent, parent.LocalToWorldMatrix()).first;
    _lastKey = &parent;
    _last = &it->second;
    return *_last;
  }
  void Clear() {
    _map.clear();
    _lastKey = nullptr;
    _last = nullptr;
  }

 private:
  std::unordered_map<const Transform*, glm::mat4> _map;
  const Transform* _lastKey = nullptr;
  const glm::mat4* _last = nullptr;
};

}  // namespace engine
