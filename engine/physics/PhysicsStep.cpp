// The world's physics step: bodies brought to their transforms, effectors, the Box2D
// sub-steps, and dynamic bodies written back to their transforms.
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

// ---- keeping bodies where their transforms are ----

void PhysicsWorld::SyncBody(Rigidbody2D& rb, ParentCache& cache, bool shapes) {
  // Moves the body when its transform was moved from elsewhere, then records the pose that
  // WriteBack compares against. With `shapes` false it stops there, which is what Attach and
  // RebuildCollider need.
  if (!rb._body) return;
  Planar w = cache.PlanarOf(rb.GetTransform());
  const b2Transform& xf = rb._body->GetTransform();
  // Most bodies are exactly where their transform says (a dynamic body wrote it there):
  // compare without trigonometry first.
  const float* sh = &rb._shapeFrame[0][0];
  // The body's rotation applied to the stored shape frame must give the transform's world axes
  // again. For a quarter turn (c = 0, s = 1) and a frame stretched to 2 along x, that is a = 0, b
  // = 2, c = -1, d = 0.
  float c = xf.q.c, s = xf.q.s;
  // Floats get coarser away from the origin, so the position tolerance grows with distance: a body
  // at x = 1000 is allowed 1001 times the tolerance used at the origin.
  float scale = 1.0f + std::max(std::fabs(xf.p.x), std::fabs(xf.p.y));
  bool unmoved = std::fabs(w.x - xf.p.x) <= kPlacementTolerance * scale &&
                 std::fabs(w.y - xf.p.y) <= kPlacementTolerance * scale &&
                 std::fabs(w.a - (c * sh[0] - s * sh[1])) <= kPlacementTolerance &&
                 std::fabs(w.b - (s * sh[0] + c * sh[1])) <= kPlacementTolerance &&
                 std::fabs(w.c - (c * sh[2] - s * sh[3])) <= kPlacementTolerance &&
                 std::fabs(w.d - (s * sh[2] + c * sh[3])) <= kPlacementTolerance;
  glm::mat4 m(1.0f);
  if (!unmoved) m = cache.WorldOf(rb.GetTransform());
  bool reshaped = false;
  if (!unmoved) {
    Placement p = PlacementOf(m);
    // NaN or infinity fails the comparisons above and ends up here. The body keeps its last pose,
    // and the flag limits the warning to one until a finite placement comes through again.
    if (!Finite(p)) {
      if (!rb._badPlacement) {
        Log::Warning("Physics: " + rb.GetGameObject().Name() + " has no finite placement");
      }
      rb._badPlacement = true;
      return;
    }
    rb._badPlacement = false;
    if (Moved(p, xf)) {
      rb._body->SetTransform(ToB2(p.position), p.angle);
      // A static body cannot be awake itself, so the bodies around it have to be woken instead;
      // otherwise a sleeper could stay hanging where its support used to be.
      if (rb._type != RigidbodyType2D::Static) {
        rb._body->SetAwake(true);
      } else {
        WakeAroundMoved(*_world, rb._body);
      }
    }
    reshaped = !Near(p.shape, rb._shapeFrame);
  }
  // Read after SetTransform on purpose: WriteBack skips a body whose pose still equals these
  // values exactly, and turns a root transform by the difference from `_angleBeforeStep`.
  rb._angleBeforeStep = rb._body->GetAngle();
  rb._writtenPosition = ToGlm(rb._body->GetPosition());
  rb._writtenAngle = rb._body->GetAngle();
  // A reshape seen here is not lost: `_shapeFrame` stays as it was, so the next full sync finds
  // the difference again.
  if (!shapes) return;
  // Only marked, not sorted, because SyncTransforms may be walking `_bodies` right now. WriteBack
  // sorts before it relies on the depths.
  if (int depth = DepthOf(rb.GetTransform()); depth != rb._depth) {
    rb._depth = depth;
    _bodiesUnsorted = true;
  }
  if (reshaped) rb._shapeFrame = PlacementOf(m).shape;
  // Shapes are fixed in the body's frame: a collider that moved against its body (or a
  // body whose scale or mirroring changed) is built again.
  std::vector<Collider2D*> rebuild;
  Affine2D toBodyFromWorld;
  bool haveFrame = false;
  for (auto& h : rb._attached) {
    Collider2D* c = h.Get();
    if (!c) continue;
    // A collider on the body's own object moves exactly with it, so only a changed shape frame can
    // make its fixtures stale.
    if (&c->GetGameObject() == &rb.GetGameObject()) {
      if (reshaped) rebuild.push_back(c);
      continue;
    }
    if (!haveFrame) {
      toBodyFromWorld = BodyFrame(rb._body->GetTransform()).Inverse();
      haveFrame = true;
    }
    Placement cp = PlacementOf(cache.WorldOf(c->GetTransform()));
    // The collider's place as seen from the body. With the body at (10, 0) and the collider at
    // (12, 0) the offset is (2, 0); if both move on by 10 it is still (2, 0), and nothing is built
    // again.
    Affine2D toBody = Affine2D{cp.linear, cp.position}.Then(toBodyFromWorld);
    // The parent test catches a collider that was moved to another parent without changing its
    // place: the geometry still fits, but it may belong to another body.
    if (!toBody.Near(c->_builtFrame, kPlacementTolerance) ||
        !c->GetTransform().IsChildOf(&rb.GetTransform())) {
      rebuild.push_back(c);
    }
  }
  if (reshaped) {
    // Anchors are in the objects' local frames: joints are made again to the new scale.
    std::vector<HingeJoint2D*> hinges;
    // The hinges are gathered first, so the walk through Box2D's joint list is over before
    // DropJoint runs.
    for (b2JointEdge* je = rb._body->GetJointList(); je; je = je->next) {
      if (auto* hj = Find<HingeJoint2D>(je->joint->GetUserData().pointer)) hinges.push_back(hj);
    }
    for (HingeJoint2D* hj : hinges) {
      DropJoint(*hj);
      _pendingJoints.emplace_back(hj);
    }
  }
  // Kept apart from the loop that found them, because Detach and Attach edit `_attached`. A
  // collider that still has this owner gets new fixtures in place; another one looks for its owner
  // afresh.
  for (Collider2D* c : rebuild) {
    if (c->_world != this || c->_body.Get() != &rb) continue;  // moved on meanwhile
    if (c->GetTransform().IsChildOf(&rb.GetTransform()) && OwnerOf(*c) == &rb) {
      RebuildShapes(*c, false);
    } else {
      Detach(*c, true);
      Attach(*c);
    }
  }
}

void PhysicsWorld::SyncLoose(Collider2D& c, ParentCache& cache) {
  // For colliders on a static body of their own. That body carries position and rotation, while
  // scale and shear are built into the fixtures.
  if (!c._ownBody) return;
  Placement p = PlacementOf(cache.WorldOf(c.GetTransform()));
  // A rigid body has turned up on this object or above it, so the collider gives up its own static
  // body and joins that one.
  if (Rigidbody2D* owner = OwnerOf(c)) {
    (void)owner;
    Detach(c, true);
    Attach(c);
    return;
  }
  // The offset is zero on both sides, so moving from (0, 0) to (5, 0) does not count as a change
  // here, but doubling the scale does. RebuildShapes also places the body, hence the return.
  if (!c._builtFrame.Near(Affine2D{p.shape, glm::vec2(0.0f)}, kPlacementTolerance)) {
    RebuildShapes(c, false);
    return;
  }
  if (Finite(p) && Moved(p, c._ownBody->GetTransform())) {
    c._ownBody->SetTransform(ToB2(p.position), p.angle);
    WakeAroundMoved(*_world, c._ownBody);
  }
}

void PhysicsWorld::SyncTransforms() {
  if (!_world) return;
  // One cache can serve the whole pass, since the syncing writes to bodies and leaves the
  // transforms alone.
  ParentCache cache;
  SortBodies();
  for (size_t i = 0; i < _bodies.size(); ++i) {
    if (Rigidbody2D* rb = _bodies[i].Get()) SyncBody(*rb, cache, true);
  }
  // Comes after the bodies, because SyncBody may have let go of a collider that now stands on its
  // own.
  for (size_t i = 0; i < _colliders.size(); ++i) {
    Collider2D* c = _colliders[i].Get();
    if (c && c->_ownBody) SyncLoose(*c, cache);
  }
}

void PhysicsWorld::Housekeeping() {
  // Layers changed on the objects, and objects moved to another scene (they take their
  // physics along), in one pass over each list.
  std::vector<Rigidbody2D*> strayBodies;
  // Strays are collected before anything is removed, since removal edits the very lists being
  // walked.
  std::vector<Collider2D*> strayColliders;
  std::vector<HingeJoint2D*> strayJoints;
  for (auto& h : _bodies) {
    if (Rigidbody2D* rb = h.Get(); rb && &rb->GetGameObject().GetScene() != _scene) {
      strayBodies.push_back(rb);
    }
  }
  for (auto& h : _colliders) {
    Collider2D* c = h.Get();
    if (!c) continue;
    if (&c->GetGameObject().GetScene() != _scene) {
      strayColliders.push_back(c);
      continue;
    }
    int layer = c->GetGameObject().Layer();
    if (layer == c->_layer) continue;
    c->_layer = layer;
    RefilterCollider(*c);
  }
  for (auto& h : _joints) {
    if (HingeJoint2D* j = h.Get(); j && &j->GetGameObject().GetScene() != _scene) {
      strayJoints.push_back(j);
    }
  }
  if (strayBodies.empty() && strayColliders.empty() && strayJoints.empty()) return;
  // Everything leaves before anything joins, because the Add methods ignore a component that still
  // has a world. Bodies join first so that colliders find their owner there, and joints last, when
  // the bodies are in place.
  for (HingeJoint2D* j : strayJoints) RemoveJoint(*j);
  for (Collider2D* c : strayColliders) RemoveCollider(*c);
  for (Rigidbody2D* rb : strayBodies) RemoveBody(*rb);
  for (Rigidbody2D* rb : strayBodies) {
    rb->GetGameObject().GetScene().GetSystem<PhysicsWorld>().AddBody(*rb);
  }
  for (Collider2D* c : strayColliders) {
    c->GetGameObject().GetScene().GetSystem<PhysicsWorld>().AddCollider(*c);
  }
  for (HingeJoint2D* j : strayJoints) {
    j->GetGameObject().GetScene().GetSystem<PhysicsWorld>().AddJoint(*j);
  }
}

// Brings one collider's body up to date outside the regular pass. For a collider on a rigid body
// only that body is placed; the collider's offset within it is not compared.
void PhysicsWorld::SyncCollider(Collider2D& c) {
  if (c._world != this) return;
  ParentCache cache;
  if (c._ownBody) {
    SyncLoose(c, cache);
  } else if (Rigidbody2D* rb = c._body.Get()) {
    SyncBody(*rb, cache, false);
  }
}

// ---- the step ----

void PhysicsWorld::FixedStep(float seconds) {
  // The order matters: strays leave before they could be simulated, bodies take their transforms
  // before forces are worked out, and results reach the transforms before ProcessEvents and
  // DeliverStays run.
  ++_step;
  Housekeeping();
  TryPendingJoints();
  SyncTransforms();
  ApplyEffectors();

  _world->SetGravity(ToB2(Physics2D::Gravity()));
  int steps = Physics2D::SubSteps();
  // The step is split evenly: 0.02 seconds in 4 sub-steps gives h = 0.005. SubSteps has to be at
  // least 1.
  float h = seconds / static_cast<float>(steps);
  _lastSubStep = h;
  _stepping = true;
  for (int i = 0; i < steps; ++i) {
    _world->Step(h, Physics2D::VelocityIterations(), Physics2D::PositionIterations());
  }
  _stepping = false;
  // Automatic clearing is off, so without this call the forces would go on pushing in the next
  // step.
  _world->ClearForces();

  WriteBack();
  CheckJointBreaks(h);
  ProcessEvents();
  ResolveSuspects();
  RunOwnOverlapTest();
  DeliverStays();
}

namespace {

// r = (turn about `axis`) * q, by hand (see PlanarWorld for why).
glm::quat TurnedBy(float turn, float ax, float ay, float az, const glm::quat& q) {
  // The quaternion of a turn holds half its angle, and the axis must have unit length. A quarter
  // turn about z gives w = z = 0.707, and multiplying from the left applies it after q.
  float half = 0.5f * turn;
  float sn = std::sin(half), w = std::cos(half);
  float x = ax * sn, y = ay * sn, z = az * sn;
  return glm::quat(w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
                   w * q.y - x * q.z + y * q.w + z * q.x, w * q.z + x * q.y - y * q.x + z * q.w);
}

}  // namespace

void PhysicsWorld::WriteBack() {
  // Parents before children, so that a child body's own placement is written last.
  SortBodies();
  // Matrices of one parent, kept so that sibling bodies share a single inversion.
  struct Parent {
    const Transform* key = nullptr;
    glm::mat4 world{1.0f};
    glm::mat4 inverse{1.0f};
    glm::vec3 axis{0.0f, 0.0f, 1.0f};  // world z in the parent's frame
  };
  std::vector<Parent> parents;
  int depth = -1;
  for (size_t i = 0; i < _bodies.size(); ++i) {
    Rigidbody2D* rb = _bodies[i].Get();
    // Static and disabled bodies are led by their transforms, so nothing flows back from them.
    if (!rb || !rb->_body || rb->_type == RigidbodyType2D::Static || !rb->_body->IsEnabled()) {
      continue;
    }
    if (rb->_depth != depth) {
      depth = rb->_depth;
      parents.clear();  // a shallower body may have moved them
    }
    const b2Transform& xf = rb->_body->GetTransform();
    float angle = rb->_body->GetAngle();
    // An exact comparison is right here, as the stored values were copied from the body. Sleeping
    // bodies drop out and their transforms stay untouched.
    if (xf.p.x == rb->_writtenPosition.x && xf.p.y == rb->_writtenPosition.y &&
        angle == rb->_writtenAngle) {
      continue;
    }
    float before = rb->_angleBeforeStep;
    rb->_writtenPosition = ToGlm(xf.p);
    rb->_writtenAngle = angle;
    rb->_angleBeforeStep = angle;
    Transform& t = rb->GetTransform();
    const Transform* parentTransform = t.Parent();
    const glm::quat& q = t.LocalRotation();
    if (!parentTransform) {
      // The transform stood where the body was before the step (SyncBody saw to it): it
      // turns by what the body turned.
      float turn = angle - before;
      // The simulation knows no depth, so the transform keeps its own z.
      t.SetLocalPosition({xf.p.x, xf.p.y, t.LocalPosition().z});
      if (turn != 0.0f) t.SetLocalRotation(TurnedBy(turn, 0.0f, 0.0f, 1.0f, q));
      continue;
    }
    Parent* parent = nullptr;
    for (Parent& candidate : parents) {
      if (candidate.key == parentTransform) parent = &candidate;
    }
    if (!parent) {
      Parent made;
      made.key = parentTransform;
      made.world = parentTransform->LocalToWorldMatrix();
      made.inverse = glm::inverse(made.world);
      made.axis = glm::inverse(parentTransform->Rotation()) * glm::vec3(0, 0, 1);
      parents.push_back(made);
      parent = &parents.back();
    }
    const float* m = &parent->world[0][0];
    const float* inv = &parent->inverse[0][0];
    // Where the transform is now: a parent written earlier in this pass carried it along.
    Planar now = PlanarWorld(t.LocalPosition(), q, t.LocalScale(), m);
    float x = xf.p.x, y = xf.p.y, z = now.z;
    // The world point goes through the parent's inverse, stored column by column. Under an
    // unturned parent at x = 10 with scale 2, a body at x = 14 gets 0.5 * 14 - 5 = 2.
    t.SetLocalPosition({inv[0] * x + inv[4] * y + inv[8] * z + inv[12],
                        inv[1] * x + inv[5] * y + inv[9] * z + inv[13],
                        inv[2] * x + inv[6] * y + inv[10] * z + inv[14]});
    // The current angle is read from the world y axis, which mirroring in x leaves alone. Body
    // angles keep counting past a full turn: 370 degrees against a transform at 0 wraps to a turn
    // of 10.
    float turn = WrapAngle(angle - std::atan2(-now.c, now.d));
    if (turn != 0.0f) {
      // A turn about world z, seen in the parent's frame.
      t.SetLocalRotation(TurnedBy(turn, parent->axis.x, parent->axis.y, parent->axis.z, q));
    }
  }
}

void PhysicsWorld::ApplyEffectors() {
  // Gathers each body once per effector, so one that touches through several fixtures is not
  // pushed several times.
  std::vector<b2Body*> pushed;
  for (auto& h : _effectors) {
    AreaEffector2D* e = h.Get();
    if (!e || !e->IsActiveAndEnabled() || e->_forceMagnitude == 0.0f) continue;
    float angle = glm::radians(e->_forceAngle);
    // A force angle of 30 degrees on an object turned by 60 pushes straight up, at 90.
    if (!e->_useGlobalAngle) angle += glm::radians(e->GetTransform().Angle2D());
    b2Vec2 force(std::cos(angle) * e->_forceMagnitude, std::sin(angle) * e->_forceMagnitude);
    pushed.clear();
    for (const auto& component : e->GetGameObject().Components()) {
      auto* c = dynamic_cast<Collider2D*>(component.get());
      if (!c || c->_world != this) continue;
      for (b2Fixture* f : c->_fixtures) {
        // The list belongs to the whole body, so it also holds contacts of its other fixtures;
        // those yield a null `other` below. A contact may exist while only the bounding boxes
        // overlap, hence the touching test.
        for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next) {
          b2Contact* contact = ce->contact;
          if (!contact->IsTouching()) continue;
          b2Fixture* other = contact->GetFixtureA() == f   ? contact->GetFixtureB()
                             : contact->GetFixtureB() == f ? contact->GetFixtureA()
                                                           : nullptr;
          if (!other) continue;
          b2Body* body = other->GetBody();
          if (body->GetType() != b2_dynamicBody) continue;
          // Bit n stands for layer n: a mask of 8 lets layer 3 through, since (8 >> 3) & 1 is 1.
          if (e->_useColliderMask) {
            auto* oc = Find<Collider2D>(other->GetUserData().pointer);
            if (!oc || !((e->_colliderMask >> oc->GetGameObject().Layer()) & 1u)) continue;
          }
          if (std::find(pushed.begin(), pushed.end(), body) == pushed.end()) pushed.push_back(body);
        }
      }
    }
    // Wakes the body if needed. The force lasts through all sub-steps, until FixedStep clears it.
    for (b2Body* body : pushed) body->ApplyForceToCenter(force, true);
  }
}

}  // namespace engine
