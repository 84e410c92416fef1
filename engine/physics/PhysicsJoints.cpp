// The world's hinge joints, made when both bodies exist and dropped when either goes, and
// the registration of effectors and overlap watchers.
#include <algorithm>

#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/OverlapWatcher2D.h"
#include "engine/physics/PhysicsWorldDetail.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

using namespace box2d_bridge;
using namespace world_detail;

// ---- joints ----

void PhysicsWorld::AddJoint(HingeJoint2D& j) {
  if (j._world) return;
  j._world = this;
  // Taken before the append, so it is the index the new entry will have; RemoveJoint hands it to
  // Unlist.
  j._worldSlot = _joints.size();
  _joints.emplace_back(&j);
  // A joint whose bodies are not there yet is queued for TryPendingJoints.
  if (!TryMakeJoint(j)) _pendingJoints.emplace_back(&j);
}

void PhysicsWorld::RemoveJoint(HingeJoint2D& j) {
  if (j._world != this) return;
  DropJoint(j);
  Unlist(_joints, j, j._worldSlot);
  std::erase_if(_pendingJoints,
                [&](const Handle<HingeJoint2D>& h) { return h.Id() == j.GetInstanceID(); });
  j._world = nullptr;
}

// Box2D copies the definition when a joint is created, so new settings are applied by destroying
// the joint and making it again. If that fails, the joint is queued once, not twice.
void PhysicsWorld::RemakeJoint(HingeJoint2D& j) {
  if (j._world != this) return;
  DropJoint(j);
  if (TryMakeJoint(j)) return;
  bool waiting = std::any_of(_pendingJoints.begin(), _pendingJoints.end(),
                             [&](const Handle<HingeJoint2D>& h) { return h.Get() == &j; });
  if (!waiting) _pendingJoints.emplace_back(&j);
}

// Call this before either body is destroyed: Box2D frees a body's joints along with it, and _joint
// would be left dangling.
void PhysicsWorld::DropJoint(HingeJoint2D& j) {
  if (!j._joint) return;
  _world->DestroyJoint(j._joint);
  j._joint = nullptr;
  j._madeWith.Reset();
}

void PhysicsWorld::TryPendingJoints() {
  if (_pendingJoints.empty()) return;
  // Joints that fail again go back into _pendingJoints, so the loop walks a swapped-out copy.
  // Entries that were destroyed, have left the world or already have a joint drop out.
  std::vector<Handle<HingeJoint2D>> pending;
  pending.swap(_pendingJoints);
  for (auto& h : pending) {
    HingeJoint2D* j = h.Get();
    if (!j || j->_world != this || j->_joint) continue;
    if (!TryMakeJoint(*j)) _pendingJoints.push_back(h);
  }
}

// True means the joint exists, including when it did before; false means it cannot be made now,
// and the callers keep it waiting.
bool PhysicsWorld::TryMakeJoint(HingeJoint2D& j) {
  if (j._joint) return true;
  if (!j.IsActiveAndEnabled()) return false;
  Rigidbody2D* own = nullptr;
  for (const auto& component : j.GetGameObject().Components()) {
    auto* rb = dynamic_cast<Rigidbody2D*>(component.get());
    if (rb && rb->_world == this && rb->_body) {
      own = rb;
      break;
    }
  }
  if (!own) return false;
  Rigidbody2D* other = nullptr;
  // An empty id means the hinge is pinned to the world. An id that is set but does not resolve to
  // a body here makes the attempt fail, so the joint is not pinned to the ground by mistake.
  if (!j._connectedBody.Id().IsNull()) {
    other = j._connectedBody.Get();
    if (!other || other->_world != this || !other->_body) return false;
    if (other == own) return false;
  }
  ParentCache cache;
  // The anchors come from the transforms but are stored relative to the bodies, so both bodies are
  // first moved to where their transforms are.
  SyncBody(*own, cache, false);
  if (other) SyncBody(*other, cache, false);
  glm::vec2 worldA = glm::vec2(own->GetTransform().TransformPoint(glm::vec3(j._anchor, 0.0f)));
  glm::vec2 worldB;
  if (other) {
    if (j._autoConfigure) {
      j._connectedAnchor =
          glm::vec2(other->GetTransform().InverseTransformPoint(glm::vec3(worldA, 0.0f)));
    }
    worldB = glm::vec2(other->GetTransform().TransformPoint(glm::vec3(j._connectedAnchor, 0.0f)));
  } else {
    // With no connected body, the connected anchor is a world position rather than a local one.
    if (j._autoConfigure) j._connectedAnchor = worldA;
    worldB = j._connectedAnchor;
  }
  b2Body* bodyA = other ? static_cast<b2Body*>(other->_body) : _ground;
  b2Body* bodyB = own->_body;
  b2RevoluteJointDef def;
  def.bodyA = bodyA;
  def.bodyB = bodyB;
  def.localAnchorA = bodyA->GetLocalPoint(ToB2(worldB));
  def.localAnchorB = bodyB->GetLocalPoint(ToB2(worldA));
  // The pose at creation becomes angle 0. With this body at 30 degrees and the other at 10, the
  // reference is 20, and limits of -45 to 45 allow a difference of -25 to 65.
  def.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
  def.enableMotor = j._useMotor;
  def.motorSpeed = glm::radians(j._motor.motorSpeed);
  def.maxMotorTorque = std::max(0.0f, j._motor.maxMotorTorque);
  def.enableLimit = j._useLimits;
  // Box2D expects lower <= upper, so limits given the wrong way round are swapped: 30 and -30
  // become -30 to 30.
  def.lowerAngle = glm::radians(std::min(j._limits.min, j._limits.max));
  def.upperAngle = glm::radians(std::max(j._limits.min, j._limits.max));
  def.collideConnected = j._enableCollision;
  def.userData.pointer = Pack(j.GetInstanceID());
  j._joint = _world->CreateJoint(&def);
  j._madeWith = other;
  return true;
}

void PhysicsWorld::CheckJointBreaks(float subStep) {
  // Box2D stores impulses, and force is impulse divided by time. With a sub-step of 0.0025 s the
  // factor is 400, so an impulse of 0.1 reads as a force of 40. Pass the length of the sub-step
  // just solved.
  float inv = subStep > 0.0f ? 1.0f / subStep : 0.0f;
  std::vector<HingeJoint2D*> broken;
  for (auto& h : _joints) {
    HingeJoint2D* j = h.Get();
    if (!j || !j->_joint) continue;
    j->_lastStep = subStep;
    if (std::isinf(j->_breakForce) && std::isinf(j->_breakTorque)) continue;
    float force = j->_joint->GetReactionForce(inv).Length();
    float torque = std::fabs(j->_joint->GetReactionTorque(inv));
    // Collected first, so that destroying joints cannot disturb the walk over _joints.
    if (force > j->_breakForce || torque > j->_breakTorque) broken.push_back(j);
  }
  for (HingeJoint2D* j : broken) {
    // Dropped before Destroy, so the hinge stops holding at once.
    DropJoint(*j);
    Destroy(j);
  }
}

// ---- effectors and watchers ----

void PhysicsWorld::AddEffector(AreaEffector2D& e) {
  if (e._world) return;
  e._world = this;
  _effectors.emplace_back(&e);
}

void PhysicsWorld::RemoveEffector(AreaEffector2D& e) {
  if (e._world != this) return;
  std::erase_if(_effectors,
                [&](const Handle<AreaEffector2D>& h) { return h.Id() == e.GetInstanceID(); });
  e._world = nullptr;
}

void PhysicsWorld::AddWatcher(OverlapWatcher2D& w) {
  if (w._world) return;
  w._world = this;
  _watchers.emplace_back(&w);
}

// Ends the pairs from the own test in which either collider lies below the watcher. They are
// erased before the exits fire, and handles guard against handlers that destroy a collider from a
// later pair.
void PhysicsWorld::RemoveWatcher(OverlapWatcher2D& w) {
  if (w._world != this) return;
  std::erase_if(_watchers,
                [&](const Handle<OverlapWatcher2D>& h) { return h.Id() == w.GetInstanceID(); });
  w._world = nullptr;
  // Its overlaps end with it.
  std::vector<Collider2D*> mine = w.GetGameObject().GetComponentsInChildren<Collider2D>(true);
  std::vector<std::pair<Handle<Collider2D>, Handle<Collider2D>>> ended;
  for (auto it = _ownPairs.begin(); it != _ownPairs.end();) {
    auto* a = Find<Collider2D>(it->first.first);
    auto* b = Find<Collider2D>(it->first.second);
    bool ours = std::find(mine.begin(), mine.end(), a) != mine.end() ||
                std::find(mine.begin(), mine.end(), b) != mine.end();
    if (!ours) {
      ++it;
      continue;
    }
    ended.emplace_back(a, b);
    it = _ownPairs.erase(it);
  }
  for (auto& [a, b] : ended) {
    if (a && b) FireExit(*a, *b, true, nullptr);
  }
}

}  // namespace engine
