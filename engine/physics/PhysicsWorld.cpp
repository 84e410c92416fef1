#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <unordered_map>

#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/OverlapWatcher2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

using namespace box2d_bridge;

namespace {

// A transform moved by less than this (world units, radians) has not moved: writing a body
// back to its transform and reading it again must not count as a move.
constexpr float kPlacementTolerance = 2e-5f;

b2BodyType ToB2(RigidbodyType2D type) {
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

bool Moved(const Placement& p, const b2Transform& xf) {
  float scale = 1.0f + std::max(std::fabs(p.position.x), std::fabs(p.position.y));
  if (std::fabs(p.position.x - xf.p.x) > kPlacementTolerance * scale) return true;
  if (std::fabs(p.position.y - xf.p.y) > kPlacementTolerance * scale) return true;
  return std::fabs(WrapAngle(p.angle - xf.q.GetAngle())) > kPlacementTolerance;
}

bool Finite(const Placement& p) {
  return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.angle) &&
         std::isfinite(p.shape[0][0]) && std::isfinite(p.shape[0][1]) &&
         std::isfinite(p.shape[1][0]) && std::isfinite(p.shape[1][1]);
}

bool Near(const glm::mat2& a, const glm::mat2& b) {
  for (int c = 0; c < 2; ++c) {
    for (int r = 0; r < 2; ++r) {
      if (std::fabs(a[c][r] - b[c][r]) > kPlacementTolerance) return false;
    }
  }
  return true;
}

// Bodies resting on something that goes away must not sleep on in mid-air.
void WakeTouching(b2Fixture* fixture) {
  for (b2ContactEdge* ce = fixture->GetBody()->GetContactList(); ce; ce = ce->next) {
    b2Contact* contact = ce->contact;
    if (contact->GetFixtureA() != fixture && contact->GetFixtureB() != fixture) continue;
    contact->GetFixtureA()->GetBody()->SetAwake(true);
    contact->GetFixtureB()->GetBody()->SetAwake(true);
  }
}

void WakeTouching(b2Body* body) {
  for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
  if (body->GetType() != b2_staticBody) body->SetAwake(true);
}

int DepthOf(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

}  // namespace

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
  Planar PlanarOf(const Transform& t) {
    const Transform* parent = t.Parent();
    const float* pm = parent ? &ParentMatrix(*parent)[0][0] : nullptr;
    return PlanarWorld(t.LocalPosition(), t.LocalRotation(), t.LocalScale(), pm);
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

class PhysicsWorld::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& world) : _world(world) {}
  void BeginContact(b2Contact* contact) override { _world.Record(contact, true); }
  void EndContact(b2Contact* contact) override { _world.Record(contact, false); }

 private:
  PhysicsWorld& _world;
};

class PhysicsWorld::Filter : public b2ContactFilter {
 public:
  explicit Filter(PhysicsWorld& world) : _world(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    auto* ca = Find<Collider2D>(a->GetUserData().pointer);
    auto* cb = Find<Collider2D>(b->GetUserData().pointer);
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
      _world(std::make_unique<b2World>(ToB2(Physics2D::gravity()))),
      _listener(std::make_unique<Listener>(*this)),
      _filter(std::make_unique<Filter>(*this)),
      _goodbye(std::make_unique<Goodbye>(*this)) {
  _world->SetContactListener(_listener.get());
  _world->SetContactFilter(_filter.get());
  _world->SetDestructionListener(_goodbye.get());
  // Forces set in FixedUpdate must act over every sub-step of the physics step.
  _world->SetAutoClearForces(false);
  b2BodyDef ground;
  _ground = _world->CreateBody(&ground);
}

PhysicsWorld::~PhysicsWorld() {
  // Whatever still points here moved to another scene: it forgets this world (whose Box2D
  // objects all go with it) and joins its new scene's world.
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  std::vector<HingeJoint2D*> joints;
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
  for (Rigidbody2D* b : bodies) {
    if (&b->gameObject().GetScene() != _scene) {
      b->gameObject().GetScene().GetSystem<PhysicsWorld>().AddBody(*b);
    }
  }
  for (Collider2D* c : colliders) {
    if (&c->gameObject().GetScene() != _scene) {
      c->gameObject().GetScene().GetSystem<PhysicsWorld>().AddCollider(*c);
    }
  }
  for (HingeJoint2D* j : joints) {
    if (&j->gameObject().GetScene() != _scene) {
      j->gameObject().GetScene().GetSystem<PhysicsWorld>().AddJoint(*j);
    }
  }
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
  Stats s;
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
  if (rb._world) return;
  rb._world = this;
  rb._worldSlot = _bodies.size();
  _bodies.emplace_back(&rb);
  _bodiesUnsorted = true;

  Placement p = PlacementOf(rb.transform().LocalToWorldMatrix());
  b2BodyDef def;
  def.type = ToB2(rb._type);
  if (Finite(p)) {
    def.position = ToB2(p.position);
    def.angle = p.angle;
  }
  def.linearVelocity = ToB2(rb._velocity);
  def.angularVelocity = glm::radians(rb._angularVelocity);
  def.linearDamping = rb._linearDamping;
  def.angularDamping = rb._angularDamping;
  def.gravityScale = rb._gravityScale;
  def.fixedRotation = rb._freezeRotation;
  def.bullet = rb._bullet;
  def.enabled = rb._simulated;
  def.userData.pointer = Pack(rb.GetInstanceID());
  rb._body = _world->CreateBody(&def);
  rb._shapeFrame = p.shape;
  rb._depth = DepthOf(rb.transform());
  rb._writtenPosition = p.position;
  rb._writtenAngle = p.angle;
  rb._angleBeforeStep = p.angle;

  // Colliders below that now belong to this body move over to it.
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>()) {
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
  std::vector<Handle<Collider2D>> attached = rb._attached;
  std::vector<Handle<Collider2D>> moving;
  for (auto& h : attached) {
    Collider2D* c = h.Get();
    if (!c) continue;
    // Colliders that stay in the world move to the next body up; their contacts may carry on.
    bool stays = c->isActiveAndEnabled() && !c->IsDestroying() && !c->gameObject().IsDestroying();
    Detach(*c, stays);
    if (stays) moving.push_back(h);
  }
  rb._attached.clear();
  if (rb._body) {
    b2Vec2 v = rb._body->GetLinearVelocity();
    rb._velocity = ToGlm(v);
    rb._angularVelocity = glm::degrees(rb._body->GetAngularVelocity());
    _world->DestroyBody(rb._body);
    rb._body = nullptr;
  }
  Unlist(_bodies, rb, rb._worldSlot);
  _bodiesUnsorted = true;
  rb._world = nullptr;
  for (auto& h : moving) {
    if (Collider2D* c = h.Get(); c && c->_world == this) Attach(*c);
  }
}

void PhysicsWorld::ChangeBodyType(Rigidbody2D& rb) {
  if (!rb._body) return;
  ParentCache cache;
  SyncBody(rb, cache, false);
  ++_rebuilding;
  WakeTouching(rb._body);
  rb._body->SetType(ToB2(rb._type));
  --_rebuilding;
  rb.ApplyMass();
  if (rb._type != RigidbodyType2D::Static) rb._body->SetAwake(true);
}

void PhysicsWorld::ChangeSimulated(Rigidbody2D& rb) {
  if (!rb._body || rb._body->IsEnabled() == rb._simulated) return;
  if (rb._simulated) {
    ParentCache cache;
    SyncBody(rb, cache, false);
  }
  WakeTouching(rb._body);
  rb._body->SetEnabled(rb._simulated);
  if (!rb._simulated) {
    ProcessEvents();
    std::vector<Handle<Collider2D>> attached = rb._attached;
    for (auto& h : attached) {
      if (Collider2D* c = h.Get()) EndPairsOf(*c);
    }
  }
}

void PhysicsWorld::SortBodies() {
  if (!_bodiesUnsorted) return;
  std::erase_if(_bodies, [](const Handle<Rigidbody2D>& h) { return !h.IsValid(); });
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
  c._layer = c.gameObject().layer();
  _colliders.emplace_back(&c);
  Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  if (c._world != this) return;
  Detach(c, false);
  Unlist(_colliders, c, c._worldSlot);
  c._world = nullptr;
  ProcessEvents();
  EndPairsOf(c);
}

Rigidbody2D* PhysicsWorld::OwnerOf(const Collider2D& c, const Rigidbody2D* except) const {
  for (const Transform* t = &c.transform(); t; t = t->Parent()) {
    for (const auto& component : t->gameObject().Components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(component.get());
      if (rb && rb != except && rb->_world == this && rb->_body) return rb;
    }
  }
  return nullptr;
}

void PhysicsWorld::Attach(Collider2D& c) {
  ParentCache cache;
  Rigidbody2D* owner = OwnerOf(c);
  glm::mat4 world = c.transform().LocalToWorldMatrix();
  Placement p = PlacementOf(world);
  if (owner) {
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
    BuildFixtures(c, c._ownBody, Affine2D{p.shape, glm::vec2(0.0f)});
  }
}

void PhysicsWorld::Detach(Collider2D& c, bool rebuild) {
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
    def.userData.pointer = Pack(c.GetInstanceID());
    c._fixtures.push_back(body->CreateFixture(&def));
  }
  // Sleeping bodies do not look for new contacts: those where a shape appears must wake
  // (a fan's wind area switched on over a ball at rest).
  struct Waker : b2QueryCallback {
    b2Body* self;
    bool ReportFixture(b2Fixture* f) override {
      b2Body* b = f->GetBody();
      if (b != self && b->GetType() == b2_dynamicBody && !b->IsAwake()) b->SetAwake(true);
      return true;
    }
  } waker;
  waker.self = body;
  for (b2Fixture* f : c._fixtures) {
    if (body->IsEnabled()) _world->QueryAABB(&waker, f->GetAABB(0));
  }
}

void PhysicsWorld::DestroyFixtures(Collider2D& c, bool rebuild) {
  if (rebuild) ++_rebuilding;
  for (b2Fixture* f : c._fixtures) {
    WakeTouching(f);
    f->GetBody()->DestroyFixture(f);
  }
  c._fixtures.clear();
  if (rebuild) --_rebuilding;
}

void PhysicsWorld::RebuildCollider(Collider2D& c, bool real) {
  if (c._world != this) return;
  if (Rigidbody2D* owner = c._body.Get()) {
    ParentCache cache;
    SyncBody(*owner, cache, false);
  }
  RebuildShapes(c, real);
}

void PhysicsWorld::RebuildShapes(Collider2D& c, bool real) {
  Rigidbody2D* owner = c._body.Get();
  b2Body* body = owner ? owner->_body : c._ownBody;
  if (!body) {
    Detach(c, !real);
    Attach(c);
  } else {
    DestroyFixtures(c, !real);
    Placement p = PlacementOf(c.transform().LocalToWorldMatrix());
    if (owner) {
      Affine2D colliderToWorld{p.linear, p.position};
      BuildFixtures(c, body, colliderToWorld.Then(BodyFrame(body->GetTransform()).Inverse()));
      owner->ApplyMass();
    } else {
      if (Finite(p)) body->SetTransform(ToB2(p.position), p.angle);
      BuildFixtures(c, body, Affine2D{p.shape, glm::vec2(0.0f)});
    }
  }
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
  if (Rigidbody2D* rb = c._body.Get()) rb->ApplyMass();
}

// ---- keeping bodies where their transforms are ----

void PhysicsWorld::SyncBody(Rigidbody2D& rb, ParentCache& cache, bool shapes) {
  if (!rb._body) return;
  Planar w = cache.PlanarOf(rb.transform());
  const b2Transform& xf = rb._body->GetTransform();
  // Most bodies are exactly where their transform says (a dynamic body wrote it there):
  // compare without trigonometry first.
  const float* sh = &rb._shapeFrame[0][0];
  float c = xf.q.c, s = xf.q.s;
  float scale = 1.0f + std::max(std::fabs(xf.p.x), std::fabs(xf.p.y));
  bool unmoved = std::fabs(w.x - xf.p.x) <= kPlacementTolerance * scale &&
                 std::fabs(w.y - xf.p.y) <= kPlacementTolerance * scale &&
                 std::fabs(w.a - (c * sh[0] - s * sh[1])) <= kPlacementTolerance &&
                 std::fabs(w.b - (s * sh[0] + c * sh[1])) <= kPlacementTolerance &&
                 std::fabs(w.c - (c * sh[2] - s * sh[3])) <= kPlacementTolerance &&
                 std::fabs(w.d - (s * sh[2] + c * sh[3])) <= kPlacementTolerance;
  glm::mat4 m(1.0f);
  if (!unmoved) m = cache.WorldOf(rb.transform());
  bool reshaped = false;
  if (!unmoved) {
    Placement p = PlacementOf(m);
    if (!Finite(p)) {
      if (!rb._badPlacement) {
        Log::Warning("Physics: " + rb.gameObject().name() + " has no finite placement");
      }
      rb._badPlacement = true;
      return;
    }
    rb._badPlacement = false;
    if (Moved(p, xf)) {
      rb._body->SetTransform(ToB2(p.position), p.angle);
      if (rb._type != RigidbodyType2D::Static) rb._body->SetAwake(true);
    }
    reshaped = !Near(p.shape, rb._shapeFrame);
  }
  rb._angleBeforeStep = rb._body->GetAngle();
  rb._writtenPosition = ToGlm(rb._body->GetPosition());
  rb._writtenAngle = rb._body->GetAngle();
  if (!shapes) return;
  if (int depth = DepthOf(rb.transform()); depth != rb._depth) {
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
    if (&c->gameObject() == &rb.gameObject()) {
      if (reshaped) rebuild.push_back(c);
      continue;
    }
    if (!haveFrame) {
      toBodyFromWorld = BodyFrame(rb._body->GetTransform()).Inverse();
      haveFrame = true;
    }
    Placement cp = PlacementOf(cache.WorldOf(c->transform()));
    Affine2D toBody = Affine2D{cp.linear, cp.position}.Then(toBodyFromWorld);
    if (!toBody.Near(c->_builtFrame, kPlacementTolerance) ||
        !c->transform().IsChildOf(&rb.transform())) {
      rebuild.push_back(c);
    }
  }
  if (reshaped) {
    // Anchors are in the objects' local frames: joints are made again to the new scale.
    std::vector<HingeJoint2D*> hinges;
    for (b2JointEdge* je = rb._body->GetJointList(); je; je = je->next) {
      if (auto* hj = Find<HingeJoint2D>(je->joint->GetUserData().pointer)) hinges.push_back(hj);
    }
    for (HingeJoint2D* hj : hinges) {
      DropJoint(*hj);
      _pendingJoints.emplace_back(hj);
    }
  }
  for (Collider2D* c : rebuild) {
    if (c->_world != this || c->_body.Get() != &rb) continue;  // moved on meanwhile
    if (c->transform().IsChildOf(&rb.transform()) && OwnerOf(*c) == &rb) {
      RebuildShapes(*c, false);
    } else {
      Detach(*c, true);
      Attach(*c);
    }
  }
}

void PhysicsWorld::SyncLoose(Collider2D& c, ParentCache& cache) {
  if (!c._ownBody) return;
  Placement p = PlacementOf(cache.WorldOf(c.transform()));
  if (Rigidbody2D* owner = OwnerOf(c)) {
    (void)owner;
    Detach(c, true);
    Attach(c);
    return;
  }
  if (!c._builtFrame.Near(Affine2D{p.shape, glm::vec2(0.0f)}, kPlacementTolerance)) {
    RebuildShapes(c, false);
    return;
  }
  if (Finite(p) && Moved(p, c._ownBody->GetTransform())) {
    c._ownBody->SetTransform(ToB2(p.position), p.angle);
  }
}

void PhysicsWorld::SyncTransforms() {
  if (!_world) return;
  ParentCache cache;
  SortBodies();
  for (size_t i = 0; i < _bodies.size(); ++i) {
    if (Rigidbody2D* rb = _bodies[i].Get()) SyncBody(*rb, cache, true);
  }
  for (size_t i = 0; i < _colliders.size(); ++i) {
    Collider2D* c = _colliders[i].Get();
    if (c && c->_ownBody) SyncLoose(*c, cache);
  }
}

void PhysicsWorld::Housekeeping() {
  // Layers changed on the objects, and objects moved to another scene (they take their
  // physics along), in one pass over each list.
  std::vector<Rigidbody2D*> strayBodies;
  std::vector<Collider2D*> strayColliders;
  std::vector<HingeJoint2D*> strayJoints;
  for (auto& h : _bodies) {
    if (Rigidbody2D* rb = h.Get(); rb && &rb->gameObject().GetScene() != _scene) {
      strayBodies.push_back(rb);
    }
  }
  for (auto& h : _colliders) {
    Collider2D* c = h.Get();
    if (!c) continue;
    if (&c->gameObject().GetScene() != _scene) {
      strayColliders.push_back(c);
      continue;
    }
    int layer = c->gameObject().layer();
    if (layer == c->_layer) continue;
    c->_layer = layer;
    RefilterCollider(*c);
  }
  for (auto& h : _joints) {
    if (HingeJoint2D* j = h.Get(); j && &j->gameObject().GetScene() != _scene) {
      strayJoints.push_back(j);
    }
  }
  if (strayBodies.empty() && strayColliders.empty() && strayJoints.empty()) return;
  for (HingeJoint2D* j : strayJoints) RemoveJoint(*j);
  for (Collider2D* c : strayColliders) RemoveCollider(*c);
  for (Rigidbody2D* rb : strayBodies) RemoveBody(*rb);
  for (Rigidbody2D* rb : strayBodies) {
    rb->gameObject().GetScene().GetSystem<PhysicsWorld>().AddBody(*rb);
  }
  for (Collider2D* c : strayColliders) {
    c->gameObject().GetScene().GetSystem<PhysicsWorld>().AddCollider(*c);
  }
  for (HingeJoint2D* j : strayJoints) {
    j->gameObject().GetScene().GetSystem<PhysicsWorld>().AddJoint(*j);
  }
}

// ---- the step ----

void PhysicsWorld::FixedStep(float seconds) {
  ++_step;
  Housekeeping();
  TryPendingJoints();
  SyncTransforms();
  ApplyEffectors();

  _world->SetGravity(ToB2(Physics2D::gravity()));
  int steps = Physics2D::subSteps();
  float h = seconds / static_cast<float>(steps);
  _lastSubStep = h;
  _stepping = true;
  for (int i = 0; i < steps; ++i) {
    _world->Step(h, Physics2D::velocityIterations(), Physics2D::positionIterations());
  }
  _stepping = false;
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
    if (!rb || !rb->_body || rb->_type == RigidbodyType2D::Static || !rb->_body->IsEnabled()) {
      continue;
    }
    if (rb->_depth != depth) {
      depth = rb->_depth;
      parents.clear();  // a shallower body may have moved them
    }
    const b2Transform& xf = rb->_body->GetTransform();
    float angle = rb->_body->GetAngle();
    if (xf.p.x == rb->_writtenPosition.x && xf.p.y == rb->_writtenPosition.y &&
        angle == rb->_writtenAngle) {
      continue;
    }
    float before = rb->_angleBeforeStep;
    rb->_writtenPosition = ToGlm(xf.p);
    rb->_writtenAngle = angle;
    rb->_angleBeforeStep = angle;
    Transform& t = rb->transform();
    const Transform* parentTransform = t.Parent();
    const glm::quat& q = t.LocalRotation();
    if (!parentTransform) {
      // The transform stood where the body was before the step (SyncBody saw to it): it
      // turns by what the body turned.
      float turn = angle - before;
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
    t.SetLocalPosition({inv[0] * x + inv[4] * y + inv[8] * z + inv[12],
                        inv[1] * x + inv[5] * y + inv[9] * z + inv[13],
                        inv[2] * x + inv[6] * y + inv[10] * z + inv[14]});
    float turn = WrapAngle(angle - std::atan2(-now.c, now.d));
    if (turn != 0.0f) {
      // A turn about world z, seen in the parent's frame.
      t.SetLocalRotation(TurnedBy(turn, parent->axis.x, parent->axis.y, parent->axis.z, q));
    }
  }
}

void PhysicsWorld::ApplyEffectors() {
  std::vector<b2Body*> pushed;
  for (auto& h : _effectors) {
    AreaEffector2D* e = h.Get();
    if (!e || !e->isActiveAndEnabled() || e->_forceMagnitude == 0.0f) continue;
    float angle = glm::radians(e->_forceAngle);
    if (!e->_useGlobalAngle) angle += glm::radians(e->transform().Angle2D());
    b2Vec2 force(std::cos(angle) * e->_forceMagnitude, std::sin(angle) * e->_forceMagnitude);
    pushed.clear();
    for (const auto& component : e->gameObject().Components()) {
      auto* c = dynamic_cast<Collider2D*>(component.get());
      if (!c || c->_world != this) continue;
      for (b2Fixture* f : c->_fixtures) {
        for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next) {
          b2Contact* contact = ce->contact;
          if (!contact->IsTouching()) continue;
          b2Fixture* other = contact->GetFixtureA() == f   ? contact->GetFixtureB()
                             : contact->GetFixtureB() == f ? contact->GetFixtureA()
                                                           : nullptr;
          if (!other) continue;
          b2Body* body = other->GetBody();
          if (body->GetType() != b2_dynamicBody) continue;
          if (e->_useColliderMask) {
            auto* oc = Find<Collider2D>(other->GetUserData().pointer);
            if (!oc || !((e->_colliderMask >> oc->gameObject().layer()) & 1u)) continue;
          }
          if (std::find(pushed.begin(), pushed.end(), body) == pushed.end()) pushed.push_back(body);
        }
      }
    }
    for (b2Body* body : pushed) body->ApplyForceToCenter(force, true);
  }
}

// ---- joints ----

void PhysicsWorld::AddJoint(HingeJoint2D& j) {
  if (j._world) return;
  j._world = this;
  j._worldSlot = _joints.size();
  _joints.emplace_back(&j);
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

void PhysicsWorld::RemakeJoint(HingeJoint2D& j) {
  if (j._world != this) return;
  DropJoint(j);
  if (TryMakeJoint(j)) return;
  bool waiting = std::any_of(_pendingJoints.begin(), _pendingJoints.end(),
                             [&](const Handle<HingeJoint2D>& h) { return h.Get() == &j; });
  if (!waiting) _pendingJoints.emplace_back(&j);
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
  if (c._world != this) return;
  ParentCache cache;
  if (c._ownBody) {
    SyncLoose(c, cache);
  } else if (Rigidbody2D* rb = c._body.Get()) {
    SyncBody(*rb, cache, false);
  }
}

void PhysicsWorld::DropJoint(HingeJoint2D& j) {
  if (!j._joint) return;
  _world->DestroyJoint(j._joint);
  j._joint = nullptr;
  j._madeWith.Reset();
}

void PhysicsWorld::TryPendingJoints() {
  if (_pendingJoints.empty()) return;
  std::vector<Handle<HingeJoint2D>> pending;
  pending.swap(_pendingJoints);
  for (auto& h : pending) {
    HingeJoint2D* j = h.Get();
    if (!j || j->_world != this || j->_joint) continue;
    if (!TryMakeJoint(*j)) _pendingJoints.push_back(h);
  }
}

bool PhysicsWorld::TryMakeJoint(HingeJoint2D& j) {
  if (j._joint) return true;
  if (!j.isActiveAndEnabled()) return false;
  Rigidbody2D* own = nullptr;
  for (const auto& component : j.gameObject().Components()) {
    auto* rb = dynamic_cast<Rigidbody2D*>(component.get());
    if (rb && rb->_world == this && rb->_body) {
      own = rb;
      break;
    }
  }
  if (!own) return false;
  Rigidbody2D* other = nullptr;
  if (!j._connectedBody.Id().IsNull()) {
    other = j._connectedBody.Get();
    if (!other || other->_world != this || !other->_body) return false;
    if (other == own) return false;
  }
  ParentCache cache;
  SyncBody(*own, cache, false);
  if (other) SyncBody(*other, cache, false);
  glm::vec2 worldA = glm::vec2(own->transform().TransformPoint(glm::vec3(j._anchor, 0.0f)));
  glm::vec2 worldB;
  if (other) {
    if (j._autoConfigure) {
      j._connectedAnchor =
          glm::vec2(other->transform().InverseTransformPoint(glm::vec3(worldA, 0.0f)));
    }
    worldB = glm::vec2(other->transform().TransformPoint(glm::vec3(j._connectedAnchor, 0.0f)));
  } else {
    if (j._autoConfigure) j._connectedAnchor = worldA;
    worldB = j._connectedAnchor;
  }
  b2Body* bodyA = other ? other->_body : _ground;
  b2Body* bodyB = own->_body;
  b2RevoluteJointDef def;
  def.bodyA = bodyA;
  def.bodyB = bodyB;
  def.localAnchorA = bodyA->GetLocalPoint(ToB2(worldB));
  def.localAnchorB = bodyB->GetLocalPoint(ToB2(worldA));
  def.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
  def.enableMotor = j._useMotor;
  def.motorSpeed = glm::radians(j._motor.motorSpeed);
  def.maxMotorTorque = std::max(0.0f, j._motor.maxMotorTorque);
  def.enableLimit = j._useLimits;
  def.lowerAngle = glm::radians(std::min(j._limits.min, j._limits.max));
  def.upperAngle = glm::radians(std::max(j._limits.min, j._limits.max));
  def.collideConnected = j._enableCollision;
  def.userData.pointer = Pack(j.GetInstanceID());
  j._joint = _world->CreateJoint(&def);
  j._madeWith = other;
  return true;
}

void PhysicsWorld::CheckJointBreaks(float subStep) {
  float inv = subStep > 0.0f ? 1.0f / subStep : 0.0f;
  std::vector<HingeJoint2D*> broken;
  for (auto& h : _joints) {
    HingeJoint2D* j = h.Get();
    if (!j || !j->_joint) continue;
    j->_lastStep = subStep;
    if (std::isinf(j->_breakForce) && std::isinf(j->_breakTorque)) continue;
    float force = j->_joint->GetReactionForce(inv).Length();
    float torque = std::fabs(j->_joint->GetReactionTorque(inv));
    if (force > j->_breakForce || torque > j->_breakTorque) broken.push_back(j);
  }
  for (HingeJoint2D* j : broken) {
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

void PhysicsWorld::RemoveWatcher(OverlapWatcher2D& w) {
  if (w._world != this) return;
  std::erase_if(_watchers,
                [&](const Handle<OverlapWatcher2D>& h) { return h.Id() == w.GetInstanceID(); });
  w._world = nullptr;
  // Its overlaps end with it.
  std::vector<Collider2D*> mine = w.gameObject().GetComponentsInChildren<Collider2D>(true);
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
