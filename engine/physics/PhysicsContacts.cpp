// The world's contact bookkeeping: Box2D's begin and end events recorded during the step,
// turned into enter, stay and exit callbacks per pair of colliders after it, and the own
// overlap test for pairs Box2D does not look at.
#include <algorithm>

#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/OverlapWatcher2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

using namespace box2d_bridge;

// Fixture contacts are counted per collider pair, so colliders built from several fixtures get one
// enter and one exit however many of their fixtures meet. Record copies a contact's details into
// _events, ProcessEvents later replays them into _pairs, and ResolveSuspects closes the pairs that
// a rebuild parted for good. RunOwnOverlapTest keeps its pairs in _ownPairs, and DeliverStays and
// IsTouching read both maps. Handlers may destroy colliders or change these maps, so the maps are
// updated before callbacks run, and colliders are looked up again by id or handle afterwards.
Collider2D* Collision2D::Collider() const {
  return _collider.Get();
}
Rigidbody2D* Collision2D::Rigidbody() const {
  return _rigidbody.Get();
}
// The receiver's own collider. FireEnter and FireExit store the side being told here, while
// Collider() is the one it met.
Collider2D* Collision2D::OtherCollider() const {
  return _otherCollider.Get();
}
Rigidbody2D* Collision2D::OtherRigidbody() const {
  return _otherRigidbody.Get();
}

// Null once the collider that was met has been destroyed, because a handle is kept rather than a
// pointer.
GameObject* Collision2D::GetGameObject() const {
  Collider2D* c = _collider.Get();
  return c ? &c->GetGameObject() : nullptr;
}

Transform* Collision2D::GetTransform() const {
  Collider2D* c = _collider.Get();
  return c ? &c->GetTransform() : nullptr;
}

// Box2D's world is locked while it reports contacts in a step, so nothing is called from here. The
// event copies ids and values because the b2Contact may be gone by the time it is processed.
void PhysicsWorld::Record(b2Contact* contact, bool begin) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  auto* ca = Find<Collider2D>(fa->GetUserData().pointer);
  auto* cb = Find<Collider2D>(fb->GetUserData().pointer);
  if (!ca || !cb) return;
  Event e;
  e.begin = begin;
  e.sensor = fa->IsSensor() || fb->IsSensor();
  e.rebuild = !begin && _rebuilding > 0;
  // The _order and _shapes values are snapshots. Resolve and Process compare them with the
  // collider's current ones to spot events that have gone stale.
  e.a = {Pack(ca->GetInstanceID()), ca->_order, ca->_shapes};
  e.b = {Pack(cb->GetInstanceID()), cb->_order, cb->_shapes};
  b2Body* ba = fa->GetBody();
  b2Body* bb = fb->GetBody();
  // Velocities are compared at one shared point, so spin counts too. Without manifold points that
  // is the midpoint of the two mass centres; a solid begin uses the mean of its contact points
  // instead.
  b2Vec2 at = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
  if (begin && !e.sensor) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    e.points = std::min(contact->GetManifold()->pointCount, 2);
    e.normal = ToGlm(manifold.normal);
    b2Vec2 sum(0.0f, 0.0f);
    for (int i = 0; i < e.points; ++i) {
      e.point[static_cast<size_t>(i)] = ToGlm(manifold.points[i]);
      e.separation[static_cast<size_t>(i)] = manifold.separations[i];
      sum += manifold.points[i];
    }
    if (e.points > 0) at = (1.0f / static_cast<float>(e.points)) * sum;
  }
  // Velocity of B as seen from A. FireEnter and FireExit pass it unchanged to A's side and negated
  // to B's.
  e.relative =
      ToGlm(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
  _events.push_back(e);
}

// Matching the id is not enough: the collider must still be in this world with the _order it had
// when recorded. The out pointer is set even when the result is false, so check the result first.
bool PhysicsWorld::Resolve(const Side& side, Collider2D*& out) const {
  out = Find<Collider2D>(side.id);
  return out && out->_world == this && out->_order == side.order;
}

// Callbacks can queue new events, for example by destroying a body that is in contact. Swapping
// the queue out keeps the loop's vector unchanged, and the outer loop runs until no events are
// left.
void PhysicsWorld::ProcessEvents() {
  while (!_events.empty()) {
    std::vector<Event> events;
    events.swap(_events);
    for (const Event& e : events) Process(e);
  }
}

void PhysicsWorld::Process(const Event& e) {
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  if (!Resolve(e.a, a) || !Resolve(e.b, b)) return;  // one of them left the world since
  PairKey key = KeyOf(e.a.id, e.b.id);
  if (e.begin) {
    // A callback earlier in this batch rebuilt a side or switched its body off: the contact
    // that began is gone (its end, if any, was counted already) and new ones report anew.
    if (a->_shapes != e.a.shapes || b->_shapes != e.b.shapes) return;
    Pair& pair = _pairs[key];
    // Counts touching fixture pairs. If two fixtures of A meet B, the count goes 1, 2 and enter
    // fires on the first; as they part it goes 1, 0 and exit fires on the second.
    ++pair.count;
    if (pair.suspect) {
      pair.suspect = false;  // rebuilt and touching again: it carries on
      return;
    }
    if (pair.entered) return;
    // Set before FireEnter so that IsTouching already answers true inside the callback. The pair
    // reference must not be used after that call, since a handler may erase the entry.
    pair.entered = true;
    pair.trigger = e.sensor;
    pair.enteredStep = _step;
    FireEnter(e, *a, *b, e.sensor);
    return;
  }
  auto it = _pairs.find(key);
  if (it == _pairs.end()) return;
  Pair& pair = it->second;
  if (--pair.count > 0) return;
  // An end that reaches a suspect pair already at 0 would leave -1, and the next begin would then
  // not count up to 1.
  pair.count = 0;
  // The fixtures went away because of a rebuild, not because the colliders parted. The pair is
  // kept as a suspect: a new begin lets it carry on silently, otherwise ResolveSuspects ends it.
  if (e.rebuild) {
    pair.suspect = true;
    return;
  }
  // Copied out because erasing frees the pair, and erased before FireExit so that handlers see the
  // pair as ended and can change _pairs freely.
  bool entered = pair.entered;
  bool trigger = pair.trigger;
  _pairs.erase(it);
  if (entered) FireExit(*a, *b, trigger, &e);
}

// Has to run after the begins that follow a rebuild were processed, or pairs that still touch
// would get a false exit. No end event is at hand here, so the exit reports a relative velocity of
// zero.
void PhysicsWorld::ResolveSuspects() {
  std::vector<std::pair<PairKey, Pair>> ended;
  for (auto it = _pairs.begin(); it != _pairs.end();) {
    if (it->second.suspect && it->second.count == 0) {
      ended.emplace_back(*it);
      it = _pairs.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& [key, pair] : ended) {
    auto* a = Find<Collider2D>(key.first);
    auto* b = Find<Collider2D>(key.second);
    if (a && b && pair.entered) FireExit(*a, *b, pair.trigger, nullptr);
  }
}

// Ends the collider's pairs in both maps without waiting for Box2D. It must be called while Find
// still resolves the collider, since an exit needs both sides. Pairs from the own test count as
// triggers.
void PhysicsWorld::EndPairsOf(const Collider2D& collider) {
  uint64_t id = Pack(collider.GetInstanceID());
  struct Ended {
    uint64_t a, b;
    bool trigger;
  };
  std::vector<Ended> ended;
  for (auto it = _pairs.begin(); it != _pairs.end();) {
    if (it->first.first == id || it->first.second == id) {
      if (it->second.entered)
        ended.push_back({it->first.first, it->first.second, it->second.trigger});
      it = _pairs.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = _ownPairs.begin(); it != _ownPairs.end();) {
    if (it->first.first == id || it->first.second == id) {
      ended.push_back({it->first.first, it->first.second, true});
      it = _ownPairs.erase(it);
    } else {
      ++it;
    }
  }
  for (const Ended& e : ended) {
    auto* a = Find<Collider2D>(e.a);
    auto* b = Find<Collider2D>(e.b);
    if (a && b) FireExit(*a, *b, e.trigger, nullptr);
  }
}

void PhysicsWorld::FireEnter(const Event& e, Collider2D& a, Collider2D& b, bool trigger) {
  Handle<Collider2D> ha(&a), hb(&b);
  if (trigger) {
    Deliver(a, b, Call::TriggerEnter, nullptr);
    // The first side's handlers may have destroyed a collider or taken it out of this world, in
    // which case the second side gets no enter.
    if (ha && hb && ha->_world == this && hb->_world == this) {
      Deliver(*hb, *ha, Call::TriggerEnter, nullptr);
    }
    return;
  }
  Collision2D forA;
  forA._collider = &b;
  forA._rigidbody = b.AttachedRigidbody();
  forA._otherCollider = &a;
  forA._otherRigidbody = a.AttachedRigidbody();
  forA._relativeVelocity = e.relative;
  forA._contactCount = e.points;
  // Both sides are filled in before the first delivery, so B's data does not depend on what A's
  // handlers do.
  Collision2D forB;
  forB._collider = &a;
  forB._rigidbody = a.AttachedRigidbody();
  forB._otherCollider = &b;
  forB._otherRigidbody = b.AttachedRigidbody();
  forB._relativeVelocity = -e.relative;
  forB._contactCount = e.points;
  for (size_t i = 0; i < static_cast<size_t>(e.points); ++i) {
    // Box2D's normal points from A to B. Each side gets it pointing towards its own collider, so
    // A's copy is flipped.
    forA._contacts[i] = {e.point[i], -e.normal, e.separation[i]};
    forB._contacts[i] = {e.point[i], e.normal, e.separation[i]};
  }
  Deliver(a, b, Call::CollisionEnter, &forA);
  if (ha && hb && ha->_world == this && hb->_world == this) {
    Deliver(*hb, *ha, Call::CollisionEnter, &forB);
  }
}

void PhysicsWorld::FireExit(Collider2D& a, Collider2D& b, bool trigger, const Event* e) {
  Handle<Collider2D> ha(&a), hb(&b);
  if (trigger) {
    Deliver(a, b, Call::TriggerExit, nullptr);
    // Unlike an enter, this asks only that both colliders still exist. One that has left the world
    // must still hear that the pair ended.
    if (ha && hb) Deliver(*hb, *ha, Call::TriggerExit, nullptr);
    return;
  }
  glm::vec2 relative = e ? e->relative : glm::vec2(0.0f);
  Collision2D forA;
  forA._collider = &b;
  forA._rigidbody = b.AttachedRigidbody();
  forA._otherCollider = &a;
  forA._otherRigidbody = a.AttachedRigidbody();
  forA._relativeVelocity = relative;
  Collision2D forB;
  forB._collider = &a;
  forB._rigidbody = a.AttachedRigidbody();
  forB._otherCollider = &b;
  forB._otherRigidbody = b.AttachedRigidbody();
  forB._relativeVelocity = -relative;
  Deliver(a, b, Call::CollisionExit, &forA);
  if (ha && hb) Deliver(*hb, *ha, Call::CollisionExit, &forB);
}

void PhysicsWorld::Deliver(Collider2D& self, Collider2D& other, Call call,
                           const Collision2D* collision) {
  // Handlers on the collider's object and, if different, on its body's object are gathered before
  // any is called, because a callback may add or remove components. Handles let the ones destroyed
  // meanwhile be skipped.
  std::vector<Handle<Component>> targets;
  auto collect = [&](const GameObject& go) {
    if (go.IsDestroying()) return;
    for (const auto& component : go.Components()) {
      if (dynamic_cast<ICollisionHandler2D*>(component.get()))
        targets.emplace_back(component.get());
    }
  };
  collect(self.GetGameObject());
  if (Rigidbody2D* rb = self.AttachedRigidbody();
      rb && &rb->GetGameObject() != &self.GetGameObject()) {
    collect(rb->GetGameObject());
  }
  if (targets.empty()) return;
  Handle<Collider2D> otherHandle(&other);
  for (auto& target : targets) {
    Component* component = target.Get();
    if (!component || component->IsDestroying() || !component->IsActiveAndEnabled()) continue;
    Collider2D* o = otherHandle.Get();
    // The other collider may be destroyed by a handler in this very loop; the remaining handlers
    // are then not told.
    if (!o) return;
    auto* handler = dynamic_cast<ICollisionHandler2D*>(component);
    switch (call) {
      case Call::CollisionEnter:
        // The collision calls need a non-null collision; the trigger calls pass null and use the
        // other collider instead.
        handler->OnCollisionEnter2D(*collision);
        break;
      case Call::CollisionExit:
        handler->OnCollisionExit2D(*collision);
        break;
      case Call::TriggerEnter:
        handler->OnTriggerEnter2D(*o);
        break;
      case Call::TriggerStay:
        handler->OnTriggerStay2D(*o);
        break;
      case Call::TriggerExit:
        handler->OnTriggerExit2D(*o);
        break;
    }
  }
}

void PhysicsWorld::DeliverStays() {
  std::vector<PairKey> stays;
  for (const auto& [key, pair] : _pairs) {
    // A pair entered in step 41 gets its first stay in step 42, never in the step of its enter.
    // Solid pairs get no stay, and suspects wait until their rebuild is settled.
    if (pair.trigger && pair.entered && !pair.suspect && pair.enteredStep < _step) {
      stays.push_back(key);
    }
  }
  for (const auto& [key, pair] : _ownPairs) {
    if (pair.enteredStep < _step) stays.push_back(key);
  }
  for (const PairKey& key : stays) {
    // Earlier callbacks may have ended the pair.
    if (!_pairs.count(key) && !_ownPairs.count(key)) continue;
    auto* a = Find<Collider2D>(key.first);
    auto* b = Find<Collider2D>(key.second);
    if (!a || !b || a->_world != this || b->_world != this) continue;
    Handle<Collider2D> hb(b);
    Deliver(*a, *b, Call::TriggerStay, nullptr);
    // Both colliders are looked up again, since the first side's handlers may have destroyed or
    // removed either one.
    if (Collider2D* still = hb.Get(); still && still->_world == this) {
      if (Collider2D* first = Find<Collider2D>(key.first); first && first->_world == this) {
        Deliver(*still, *first, Call::TriggerStay, nullptr);
      }
    }
  }
}

// ---- the own overlap test ----

namespace {

struct AabbCollect : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    // True keeps the query going. Box2D compares its enlarged boxes, so what is found are
    // candidates that ShapesOverlap still has to confirm.
    return true;
  }
};

// Whether two shapes overlap as drawn: polygons without Box2D's skin, circles with their
// Radius (the skin would make parts that merely come close count as overlapping).
bool ShapesOverlap(const b2Fixture& fa, const b2Fixture& fb) {
  b2DistanceInput input;
  input.proxyA.Set(fa.GetShape(), 0);
  input.proxyB.Set(fb.GetShape(), 0);
  input.transformA = fa.GetBody()->GetTransform();
  input.transformB = fb.GetBody()->GetTransform();
  // Without radii a circle is measured from its centre, so its radius is added to reach. Circles
  // of radius 0.5 and 0.3 with centres 0.7 apart overlap, as 0.7 < 0.8.
  input.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  float reach = 0.0f;
  if (fa.GetType() == b2Shape::e_circle) reach += fa.GetShape()->m_radius;
  if (fb.GetType() == b2Shape::e_circle) reach += fb.GetShape()->m_radius;
  // Overlapping polygons have distance 0 and reach 0, so the small floor is what lets the strict
  // comparison succeed.
  return output.distance < std::max(reach, 10.0f * b2_epsilon);
}

}  // namespace

void PhysicsWorld::RunOwnOverlapTest() {
  // The set of pairs overlapping now is compared with _ownPairs: what is missing from it has
  // ended, and what is new has started.
  std::set<PairKey> now;
  for (size_t w = 0; w < _watchers.size(); ++w) {
    OverlapWatcher2D* watcher = _watchers[w].Get();
    if (!watcher || !watcher->IsActiveAndEnabled()) continue;
    std::vector<Collider2D*> mine = watcher->GetGameObject().GetComponentsInChildren<Collider2D>();
    for (Collider2D* c : mine) {
      if (c->_world != this) continue;
      for (b2Fixture* f : c->_fixtures) {
        b2Body* body = f->GetBody();
        if (!body->IsEnabled()) continue;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        AabbCollect query;
        _world->QueryAABB(&query, box);
        for (b2Fixture* g : query.found) {
          b2Body* other = g->GetBody();
          if (other == body) continue;
          // Box2D reports pairs with a dynamic body itself.
          if (body->GetType() == b2_dynamicBody || other->GetType() == b2_dynamicBody) continue;
          auto* d = Find<Collider2D>(g->GetUserData().pointer);
          if (!d || d == c || d->_world != this) continue;
          // Colliders below the same watcher belong together and are not reported against each
          // other.
          if (std::find(mine.begin(), mine.end(), d) != mine.end()) continue;
          // This query bypasses Box2D's contact filter, so layers and pair ignores have to be
          // checked here.
          if (!ShouldCollide(*c, *d)) continue;
          PairKey key = KeyOf(Pack(c->GetInstanceID()), Pack(d->GetInstanceID()));
          if (now.count(key)) continue;
          if (ShapesOverlap(*f, *g)) now.insert(key);
        }
      }
    }
  }
  std::vector<PairKey> ended;
  for (const auto& [key, pair] : _ownPairs) {
    if (!now.count(key)) ended.push_back(key);
  }
  std::vector<PairKey> started;
  for (const PairKey& key : now) {
    if (!_ownPairs.count(key)) started.push_back(key);
  }
  // The map is brought fully up to date before the first callback, so IsTouching gives the new
  // state in exits and enters alike.
  for (const PairKey& key : ended) _ownPairs.erase(key);
  for (const PairKey& key : started) _ownPairs[key] = {_step};
  for (const PairKey& key : ended) {
    auto* a = Find<Collider2D>(key.first);
    auto* b = Find<Collider2D>(key.second);
    if (a && b) FireExit(*a, *b, true, nullptr);
  }
  for (const PairKey& key : started) {
    // An exit or an earlier enter may have ended this pair already, for instance through
    // EndPairsOf.
    if (!_ownPairs.count(key)) continue;
    auto* a = Find<Collider2D>(key.first);
    auto* b = Find<Collider2D>(key.second);
    if (!a || !b || a->_world != this || b->_world != this) continue;
    Handle<Collider2D> ha(a), hb(b);
    Deliver(*a, *b, Call::TriggerEnter, nullptr);
    if (ha && hb && ha->_world == this && hb->_world == this) {
      Deliver(*hb, *ha, Call::TriggerEnter, nullptr);
    }
  }
}

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
  PairKey key = KeyOf(Pack(a.GetInstanceID()), Pack(b.GetInstanceID()));
  auto it = _pairs.find(key);
  // A suspect pair still counts as touching, as its exit has not been sent.
  if (it != _pairs.end() && it->second.entered) return true;
  return _ownPairs.count(key) > 0;
}

// ---- filtering ----

bool PhysicsWorld::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
  // With a mask of binary 1011 and b on layer 2, the shift gives binary 10, whose lowest bit is 0:
  // no collision. Layers must lie in 0 to 31, since a wider shift is undefined.
  if (!((Physics2D::GetLayerCollisionMask(a._layer) >> b._layer) & 1u)) return false;
  return !Physics2D::IsPairIgnored(Pack(a.GetInstanceID()), Pack(b.GetInstanceID()));
}

// Refilter only marks the contacts and proxies for another look; contacts are dropped or created
// as the world steps on.
void PhysicsWorld::RefilterCollider(Collider2D& c) {
  for (b2Fixture* f : c._fixtures) {
    f->Refilter();
    // What it rested on may be gone now; what may now touch it must look.
    for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next) {
      ce->other->SetAwake(true);
    }
    if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
  }
}

void PhysicsWorld::RefilterLayers(LayerMask layers) {
  for (auto& h : _colliders) {
    Collider2D* c = h.Get();
    // A mask of binary 101 picks the colliders on layers 0 and 2.
    if (!c || !((layers >> c->_layer) & 1u)) continue;
    RefilterCollider(*c);
  }
}

}  // namespace engine
