/*
 * Keeps a Box2D world matched to a scene's rigid bodies, colliders and joints as they come, change
 * and go. Components hold plain pointers to their Box2D objects, while the bodies and fixtures
 * made for them carry a packed instance id, by which callbacks find the component again. A
 * collider's fixtures sit on the nearest rigid body at or above its object, or else on a static
 * body of its own; Attach and Detach switch between these. Contacts cut by a mere rebuild are
 * marked through `_rebuilding`, whereas real removals run ProcessEvents and then EndPairsOf.
 */
#include "engine/physics/PhysicsWorld.h"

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

// Passes contact changes on to Record. Box2D calls it during a step, when its world is locked, but
// also outside one when a touching contact is destroyed along with its fixture or body.
class PhysicsWorld::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& world) : _world(world) {}
  void BeginContact(b2Contact* contact) override { _world.Record(contact, true); }
  void EndContact(b2Contact* contact) override { _world.Record(contact, false); }

 private:
  PhysicsWorld& _world;
};

// Replaces Box2D's own test of category and mask bits, which leaves those bits free to say where a
// fixture sits in a chain. Layers are judged by the world's ShouldCollide.
class PhysicsWorld::Filter : public b2ContactFilter {
 public:
  explicit Filter(PhysicsWorld& world) : _world(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    // Chain neighbours first: the test needs nothing but the fixtures themselves.
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    if (Collider2D::AreChainNeighbours(fa.categoryBits, fa.maskBits, fb.categoryBits,
                                       fb.maskBits)) {
      return false;
    }
    auto* ca = Find<Collider2D>(a->GetUserData().pointer);
    auto* cb = Find<Collider2D>(b->GetUserData().pointer);
    // A fixture whose collider can no longer be found collides with nothing.
    return ca && cb && _world.ShouldCollide(*ca, *cb);
  }

 private:
  PhysicsWorld& _world;
};

// Box2D destroys a body's joints and fixtures with it; the components hear of it here.
class PhysicsWorld::Goodbye : public b2DestructionListener {
 public:
  explicit Goodbye(PhysicsWorld& world) : _world(world) {}
  void SayGoodbye(b2Joint* joint) override {
    auto* hinge = Find<HingeJoint2D>(joint->GetUserData().pointer);
    // The comparison makes sure that the dying joint is the one the hinge holds now. The hinge
    // then waits in the pending list for another try.
    if (hinge && hinge->_joint == joint) {
      hinge->_joint = nullptr;
      _world._pendingJoints.emplace_back(hinge);
    }
  }
  void SayGoodbye(b2Fixture* fixture) override {
    if (auto* collider = Find<Collider2D>(fixture->GetUserData().pointer)) {
      std::erase(collider->_fixtures, fixture);
    }
  }

 private:
  PhysicsWorld& _world;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : _scene(&scene),
      _world(std::make_unique<b2World>(ToB2(Physics2D::Gravity()))),
      _listener(std::make_unique<Listener>(*this)),
      _filter(std::make_unique<Filter>(*this)),
      _goodbye(std::make_unique<Goodbye>(*this)) {
  // Box2D keeps plain pointers to these three objects; the members own them and have to stay alive
  // as long as the callbacks are set.
  _world->SetContactListener(_listener.get());
  _world->SetContactFilter(_filter.get());
  _world->SetDestructionListener(_goodbye.get());
  // Forces set in FixedUpdate must act over every sub-step of the physics step.
  _world->SetAutoClearForces(false);
  // An untouched definition gives a static body at the origin, here without fixtures.
  b2BodyDef ground;
  _ground = _world->CreateBody(&ground);
}

PhysicsWorld::~PhysicsWorld() {
  // Whatever still points here moved to another scene: it forgets this world (whose Box2D
  // objects all go with it) and joins its new scene's world.
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  std::vector<HingeJoint2D*> joints;
  // Pointers are merely cleared, not destroyed one by one, because the Box2D world frees
  // everything it made when it goes.
  for (auto& h : _joints) {
    if (HingeJoint2D* j = h.Get()) {
      j->_joint = nullptr;
      j->_world = nullptr;
      joints.push_back(j);
    }
  }
  for (auto& h : _colliders) {
    if (Collider2D* c = h.Get()) {
      c->_fixtures.clear();
      c->_ownBody = nullptr;
      c->_body.Reset();
      c->_world = nullptr;
      colliders.push_back(c);
    }
  }
  for (auto& h : _bodies) {
    if (Rigidbody2D* b = h.Get()) {
      b->_body = nullptr;
      b->_attached.clear();
      b->_world = nullptr;
      bodies.push_back(b);
    }
  }
  for (auto& h : _effectors) {
    if (AreaEffector2D* e = h.Get()) e->_world = nullptr;
  }
  for (auto& h : _watchers) {
    if (OverlapWatcher2D* w = h.Get()) w->_world = nullptr;
  }
  _world->SetDestructionListener(nullptr);
  _world->SetContactListener(nullptr);
  _world.reset();
  // Bodies, then colliders, then joints, so that each finds what it hangs on. Components still in
  // this scene are left without a world.
  for (Rigidbody2D* b : bodies) {
    if (&b->GetGameObject().GetScene() != _scene) {
      b->GetGameObject().GetScene().GetSystem<PhysicsWorld>().AddBody(*b);
    }
  }
  for (Collider2D* c : colliders) {
    if (&c->GetGameObject().GetScene() != _scene) {
      c->GetGameObject().GetScene().GetSystem<PhysicsWorld>().AddCollider(*c);
    }
  }
  for (HingeJoint2D* j : joints) {
    if (&j->GetGameObject().GetScene() != _scene) {
      j->GetGameObject().GetScene().GetSystem<PhysicsWorld>().AddJoint(*j);
    }
  }
}

PhysicsWorld::Stats PhysicsWorld::GetStats() const {
  Stats s;
  // Box2D's count includes the ground body and the static bodies made for colliders without a
  // rigid body.
  s.bodies = _world->GetBodyCount();
  s.joints = _world->GetJointCount();
  s.contacts = _world->GetContactCount();
  for (const b2Body* b = _world->GetBodyList(); b; b = b->GetNext()) {
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++s.fixtures;
  }
  s.steps = _step;
  return s;
}

// ---- bodies ----

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  // Adding a body twice does nothing. A body already in some world must be removed there first.
  if (rb._world) return;
  rb._world = this;
  // The slot is the body's index in `_bodies`, handed to Unlist on removal; SortBodies renumbers
  // it.
  rb._worldSlot = _bodies.size();
  _bodies.emplace_back(&rb);
  _bodiesUnsorted = true;

  Placement p = PlacementOf(rb.GetTransform().LocalToWorldMatrix());
  b2BodyDef def;
  def.type = ToB2(rb._type);
  // Without a finite placement the definition's defaults stand, and the body starts at the origin.
  if (Finite(p)) {
    def.position = ToB2(p.position);
    def.angle = p.angle;
  }
  def.linearVelocity = ToB2(rb._velocity);
  // Components count angular velocity in degrees per second, Box2D in radians: 180 becomes about
  // 3.14.
  def.angularVelocity = glm::radians(rb._angularVelocity);
  def.linearDamping = rb._linearDamping;
  def.angularDamping = rb._angularDamping;
  def.gravityScale = rb._gravityScale;
  def.fixedRotation = rb._freezeRotation;
  def.bullet = rb._bullet;
  def.enabled = rb._simulated;
  def.userData.pointer = Pack(rb.GetInstanceID());
  rb._body = _world->CreateBody(&def);
  // These must be set before the Attach calls below, since Attach runs SyncBody, which compares
  // the transform against them.
  rb._shapeFrame = p.shape;
  rb._depth = DepthOf(rb.GetTransform());
  rb._writtenPosition = p.position;
  rb._writtenAngle = p.angle;
  rb._angleBeforeStep = p.angle;

  // Colliders below that now belong to this body move over to it.
  for (Collider2D* c : rb.GetGameObject().GetComponentsInChildren<Collider2D>()) {
    // A collider with a nearer rigid body between it and this one keeps that owner.
    if (c->_world != this || OwnerOf(*c) != &rb) continue;
    Detach(*c, true);
    Attach(*c);
  }
  rb.ApplyMass();
  TryPendingJoints();
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  if (rb._world != this) return;
  // Joints first, so that Box2D has none to destroy behind our backs.
  if (rb._body) {
    std::vector<HingeJoint2D*> hinges;
    for (b2JointEdge* je = rb._body->GetJointList(); je; je = je->next) {
      if (auto* h = Find<HingeJoint2D>(je->joint->GetUserData().pointer)) hinges.push_back(h);
    }
    for (HingeJoint2D* h : hinges) {
      DropJoint(*h);
      _pendingJoints.emplace_back(h);
    }
  }
  // Walks a copy, because Detach erases from `_attached`.
  std::vector<Handle<Collider2D>> attached = rb._attached;
  std::vector<Handle<Collider2D>> moving;
  for (auto& h : attached) {
    Collider2D* c = h.Get();
    if (!c) continue;
    // Colliders that stay in the world move to the next body up; their contacts may carry on.
    bool stays =
        c->IsActiveAndEnabled() && !c->IsDestroying() && !c->GetGameObject().IsDestroying();
    Detach(*c, stays);
    if (stays) moving.push_back(h);
  }
  rb._attached.clear();
  if (rb._body) {
    // The velocities go back into the component, so that a later AddBody carries on with the same
    // motion.
    b2Vec2 v = rb._body->GetLinearVelocity();
    rb._velocity = ToGlm(v);
    rb._angularVelocity = glm::degrees(rb._body->GetAngularVelocity());
    _world->DestroyBody(rb._body);
    rb._body = nullptr;
  }
  Unlist(_bodies, rb, rb._worldSlot);
  _bodiesUnsorted = true;
  // With its world and body cleared, OwnerOf passes this component over, so the Attach calls below
  // find the next body up or fall back to a static one.
  rb._world = nullptr;
  for (auto& h : moving) {
    if (Collider2D* c = h.Get(); c && c->_world == this) Attach(*c);
  }
}

void PhysicsWorld::ChangeBodyType(Rigidbody2D& rb) {
  if (!rb._body) return;
  ParentCache cache;
  SyncBody(rb, cache, false);
  // SetType throws away the body's contacts, and the raised counter marks their ends as part of a
  // rebuild. Touching bodies are woken beforehand, while the contacts still lead to them.
  ++_rebuilding;
  WakeTouching(rb._body);
  rb._body->SetType(ToB2(rb._type));
  --_rebuilding;
  // SetType works out the mass anew from the fixtures, so the component's mass settings have to be
  // applied again.
  rb.ApplyMass();
  if (rb._type != RigidbodyType2D::Static) rb._body->SetAwake(true);
}

void PhysicsWorld::ChangeSimulated(Rigidbody2D& rb) {
  if (!rb._body || rb._body->IsEnabled() == rb._simulated) return;
  if (rb._simulated) {
    // The body is brought to its transform before it can touch anything, so it does not make
    // contacts at an old place.
    ParentCache cache;
    SyncBody(rb, cache, false);
  }
  WakeTouching(rb._body);
  rb._body->SetEnabled(rb._simulated);
  if (!rb._simulated) {
    // A copy of handles, since ProcessEvents comes in between: by the second loop the list may
    // have changed and colliders may be gone.
    std::vector<Handle<Collider2D>> attached = rb._attached;
    for (auto& h : attached) {
      if (Collider2D* c = h.Get()) ++c->_shapes;  // begins still waiting are void now
    }
    ProcessEvents();
    for (auto& h : attached) {
      if (Collider2D* c = h.Get()) EndPairsOf(*c);
    }
  }
}

void PhysicsWorld::SortBodies() {
  if (!_bodiesUnsorted) return;
  // Dead handles go first, because the comparison and the renumbering look through every handle
  // left.
  std::erase_if(_bodies, [](const Handle<Rigidbody2D>& h) { return !h.IsValid(); });
  // Depths 2, 0, 1, 0 become 0, 0, 1, 2, and bodies of equal depth keep their order.
  std::stable_sort(_bodies.begin(), _bodies.end(),
                   [](const Handle<Rigidbody2D>& a, const Handle<Rigidbody2D>& b) {
                     return a->_depth < b->_depth;
                   });
  for (size_t i = 0; i < _bodies.size(); ++i) _bodies[i]->_worldSlot = i;
  _bodiesUnsorted = false;
}

// ---- colliders ----

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c._world) return;
  c._world = this;
  c._worldSlot = _colliders.size();
  c._order = _nextOrder++;
  c._layer = c.GetGameObject().Layer();
  _colliders.emplace_back(&c);
  Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  if (c._world != this) return;
  // A real removal, so the contacts end for good. The waiting events are handled next, and
  // EndPairsOf closes what is still open.
  Detach(c, false);
  Unlist(_colliders, c, c._worldSlot);
  c._world = nullptr;
  ProcessEvents();
  EndPairsOf(c);
}

Rigidbody2D* PhysicsWorld::OwnerOf(const Collider2D& c, const Rigidbody2D* except) const {
  // Starts at the collider's own object and climbs to the root, so the nearest body wins. Bodies
  // of another world, or not yet made in Box2D, are passed over.
  for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) {
    for (const auto& component : t->GetGameObject().Components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(component.get());
      if (rb && rb != except && rb->_world == this && rb->_body) return rb;
    }
  }
  return nullptr;
}

void PhysicsWorld::Attach(Collider2D& c) {
  ParentCache cache;
  // The collider must hold no fixtures or body at this point, as the pointers are simply
  // overwritten; callers detach it first.
  Rigidbody2D* owner = OwnerOf(c);
  glm::mat4 world = c.GetTransform().LocalToWorldMatrix();
  Placement p = PlacementOf(world);
  if (owner) {
    // The offset below is measured from the Box2D body, so that must stand at its transform. With
    // the body left at x = 0, its transform at 5 and the collider at 6, the offset would come out
    // as 6 instead of 1.
    SyncBody(*owner, cache, false);
    c._body = owner;
    owner->_attached.emplace_back(&c);
    Affine2D colliderToWorld{p.linear, p.position};
    Affine2D toBody = colliderToWorld.Then(BodyFrame(owner->_body->GetTransform()).Inverse());
    BuildFixtures(c, owner->_body, toBody);
    owner->ApplyMass();
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    if (Finite(p)) {
      def.position = ToB2(p.position);
      def.angle = p.angle;
    }
    def.userData.pointer = Pack(c.GetInstanceID());
    c._ownBody = _world->CreateBody(&def);
    // Position and angle are in the body already; only scale and shear go into the shapes.
    // SyncLoose compares against this same frame.
    BuildFixtures(c, c._ownBody, Affine2D{p.shape, glm::vec2(0.0f)});
  }
}

void PhysicsWorld::Detach(Collider2D& c, bool rebuild) {
  // Fixtures go first, under the rebuild mark if one is wanted, so destroying the static body
  // afterwards has no contacts left to end.
  DestroyFixtures(c, rebuild);
  if (c._ownBody) {
    _world->DestroyBody(c._ownBody);
    c._ownBody = nullptr;
  }
  if (Rigidbody2D* rb = c._body.Get()) {
    std::erase_if(rb->_attached,
                  [&](const Handle<Collider2D>& h) { return h.Id() == c.GetInstanceID(); });
    if (rb->_body) rb->ApplyMass();
  }
  c._body.Reset();
}

void PhysicsWorld::BuildFixtures(Collider2D& c, b2Body* body, const Affine2D& toBody) {
  // Remembered so that the sync can tell when the collider has moved against its body and needs
  // new fixtures.
  c._builtFrame = toBody;
  std::vector<ShapePart2D> parts;
  c.BuildShape(toBody, parts);
  for (const ShapePart2D& part : parts) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef def;
    if (part.circle) {
      circle.m_p = ToB2(part.center);
      circle.m_radius = part.radius;
      def.shape = &circle;
    } else {
      b2Vec2 corners[b2_maxPolygonVertices];
      int n = std::min(static_cast<int>(part.points.size()), b2_maxPolygonVertices);
      for (int i = 0; i < n; ++i) corners[i] = ToB2(part.points[static_cast<size_t>(i)]);
      polygon.Set(corners, n);
      def.shape = &polygon;
    }
    // Triggers add no mass: a wind area on a wheel must not weigh it down.
    def.density = c._isTrigger ? 0.0f : std::max(0.0f, c._density);
    def.friction = std::max(0.0f, c._friction);
    def.restitution = std::clamp(c._bounciness, 0.0f, 1.0f);
    def.isSensor = c._isTrigger;
    def.filter = ChainFilter(c._chain, c._chainIndex);
    def.userData.pointer = Pack(c.GetInstanceID());
    // CreateFixture copies the shape, so the local circle and polygon may go out of scope.
    c._fixtures.push_back(body->CreateFixture(&def));
  }
  for (b2Fixture* f : c._fixtures) WakeSleepersUnder(*_world, f);
}

void PhysicsWorld::DestroyFixtures(Collider2D& c, bool rebuild) {
  // A counter rather than a flag, so that rebuilds can nest.
  if (rebuild) ++_rebuilding;
  for (b2Fixture* f : c._fixtures) {
    // Done while the contacts still exist to be followed. Box2D reports destroyed fixtures to the
    // Goodbye listener only when a whole body goes, so this loop's list is not edited under it.
    WakeTouching(f);
    f->GetBody()->DestroyFixture(f);
  }
  // The raised number voids begin events recorded for the old fixtures that are still waiting.
  if (!c._fixtures.empty()) ++c._shapes;
  c._fixtures.clear();
  if (rebuild) --_rebuilding;
}

void PhysicsWorld::RebuildCollider(Collider2D& c, bool real) {
  if (c._world != this) return;
  // RebuildShapes measures the collider from its body, so the body must catch up with its
  // transform first.
  if (Rigidbody2D* owner = c._body.Get()) {
    ParentCache cache;
    SyncBody(*owner, cache, false);
  }
  RebuildShapes(c, real);
}

void PhysicsWorld::RebuildShapes(Collider2D& c, bool real) {
  Rigidbody2D* owner = c._body.Get();
  b2Body* body = owner ? owner->_body : c._ownBody;
  // No body to build on, for instance when the owner is gone: the collider looks for a place
  // afresh.
  if (!body) {
    Detach(c, !real);
    Attach(c);
  } else {
    DestroyFixtures(c, !real);
    Placement p = PlacementOf(c.GetTransform().LocalToWorldMatrix());
    if (owner) {
      Affine2D colliderToWorld{p.linear, p.position};
      BuildFixtures(c, body, colliderToWorld.Then(BodyFrame(body->GetTransform()).Inverse()));
      owner->ApplyMass();
    } else {
      if (Finite(p)) body->SetTransform(ToB2(p.position), p.angle);
      BuildFixtures(c, body, Affine2D{p.shape, glm::vec2(0.0f)});
    }
  }
  // After a real change the old pairs are closed; otherwise they stay open for the new fixtures to
  // carry on.
  if (real) {
    ProcessEvents();
    EndPairsOf(c);
  }
}

void PhysicsWorld::UpdateFixtureMaterial(Collider2D& c) {
  for (b2Fixture* f : c._fixtures) {
    f->SetFriction(std::max(0.0f, c._friction));
    f->SetRestitution(std::clamp(c._bounciness, 0.0f, 1.0f));
    f->SetDensity(c._isTrigger ? 0.0f : std::max(0.0f, c._density));
  }
  // Existing contacts keep the mixed values they were made with; refresh them.
  if (c._fixtures.empty()) return;
  // All fixtures of a collider share one body, so the first leads to every contact. The list also
  // holds contacts of other colliders on that body, which are skipped.
  for (b2ContactEdge* ce = c._fixtures.front()->GetBody()->GetContactList(); ce; ce = ce->next) {
    b2Contact* contact = ce->contact;
    if (std::find(c._fixtures.begin(), c._fixtures.end(), contact->GetFixtureA()) ==
            c._fixtures.end() &&
        std::find(c._fixtures.begin(), c._fixtures.end(), contact->GetFixtureB()) ==
            c._fixtures.end()) {
      continue;
    }
    contact->ResetFriction();
    contact->ResetRestitution();
  }
  // SetDensity leaves the body's mass as it was, so it has to be worked out again here.
  if (Rigidbody2D* rb = c._body.Get()) rb->ApplyMass();
}

}  // namespace engine
