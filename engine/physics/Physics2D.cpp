/*
 * Holds the physics settings shared by all scenes and answers point, circle and ray queries across
 * every loaded scene that has a PhysicsWorld. A public query first syncs transforms, then lets
 * each world append its hits, and finally orders the merged list. The PhysicsWorld query methods
 * at the end do the Box2D work: a broadphase search or ray cast, then the layer and trigger
 * filter. Changes to the layer matrix or ignored pairs are stored first and then passed to the
 * worlds, which refilter their contacts.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ResetRegistry.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {
// The constant exists for its initializer, which registers the reset during static initialization.
const bool kResetHook = ResetRegistry::Add("Physics2D", [] { Physics2D::ResetToDefaults(); });
}  // namespace

using namespace box2d_bridge;

namespace {

// A ray is never longer than this: Box2D's tree cannot take infinite points.
constexpr float kLongestRay = 1e6f;

// Process-wide state; the member initializers double as the values ResetToDefaults restores.
struct Settings {
  glm::vec2 gravity{0.0f, -9.81f};
  bool queriesHitTriggers = true;
  bool queriesStartInColliders = true;
  int subSteps = Physics2D::kDefaultSubSteps;
  int velocityIterations = Physics2D::kDefaultVelocityIterations;
  int positionIterations = Physics2D::kDefaultPositionIterations;
  // Row a, bit b says whether layers a and b collide. Both halves are kept equal, so either row
  // answers for a pair.
  std::array<LayerMask, 32> matrix;
  std::set<std::pair<uint64_t, uint64_t>> ignoredPairs;  // (smaller id, larger id)
  // The same pairs turned round, so a collider's pairs are found from either side at once.
  std::set<std::pair<uint64_t, uint64_t>> ignoredPairsBySecond;

  Settings() { matrix.fill(Physics2D::kAllLayers); }
};

Settings& S() {
  // Built on first use, so it is ready even for calls made during static initialization.
  static Settings settings;
  return settings;
}

bool ValidLayer(int layer) {
  // Layers become shift counts on 32-bit masks, where a count outside 0 to 31 is undefined.
  if (layer >= 0 && layer < 32) return true;
  Log::Warning("Physics layer out of range: " + std::to_string(layer));
  return false;
}

std::vector<PhysicsWorld*> Worlds() {
  std::vector<PhysicsWorld*> worlds;
  for (Scene* scene : SceneManager::LoadedScenes()) {
    if (auto* world = scene->FindSystem<PhysicsWorld>()) worlds.push_back(world);
  }
  return worlds;
}

bool Finite(glm::vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

// Nearest the camera first (smallest z), then the one that entered the world last.
void Physics2D::SortForPicking(std::vector<Collider2D*>& colliders) {
  // Reads each z once up front instead of on every comparison. With z values 1, 0, 0 and orders 5,
  // 2, 8, the result is order 8, then 2, then 5.
  std::vector<std::pair<float, Collider2D*>> keyed;
  keyed.reserve(colliders.size());
  for (Collider2D* c : colliders) keyed.emplace_back(c->GetTransform().Position().z, c);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second->_order > b.second->_order;
  });
  for (size_t i = 0; i < keyed.size(); ++i) colliders[i] = keyed[i].second;
}

RaycastHit2D::operator bool() const {
  return collider.IsValid();
}

Rigidbody2D* RaycastHit2D::Rigidbody() const {
  Collider2D* c = collider.Get();
  return c ? c->AttachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::GetTransform() const {
  Collider2D* c = collider.Get();
  return c ? &c->GetTransform() : nullptr;
}

glm::vec2 Physics2D::Gravity() {
  return S().gravity;
}
void Physics2D::SetGravity(glm::vec2 gravity) {
  // A NaN or infinite gravity is ignored and the earlier value stays.
  if (Finite(gravity)) S().gravity = gravity;
}
bool Physics2D::QueriesHitTriggers() {
  return S().queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool hit) {
  S().queriesHitTriggers = hit;
}
bool Physics2D::QueriesStartInColliders() {
  return S().queriesStartInColliders;
}
void Physics2D::SetQueriesStartInColliders(bool hit) {
  S().queriesStartInColliders = hit;
}
int Physics2D::SubSteps() {
  return S().subSteps;
}
void Physics2D::SetSubSteps(int steps) {
  S().subSteps = std::clamp(steps, 1, 32);
}
int Physics2D::VelocityIterations() {
  return S().velocityIterations;
}
void Physics2D::SetVelocityIterations(int iterations) {
  S().velocityIterations = std::clamp(iterations, 1, 100);
}
int Physics2D::PositionIterations() {
  return S().positionIterations;
}
void Physics2D::SetPositionIterations(int iterations) {
  S().positionIterations = std::clamp(iterations, 1, 100);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  auto& m = S().matrix;
  // One row is enough to detect a change, because the matrix is symmetric.
  LayerMask before = m[static_cast<size_t>(a)];
  if (ignore) {
    // Both halves are written together: ignoring 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
    m[static_cast<size_t>(a)] &= ~(1u << b);
    m[static_cast<size_t>(b)] &= ~(1u << a);
  } else {
    m[static_cast<size_t>(a)] |= 1u << b;
    m[static_cast<size_t>(b)] |= 1u << a;
  }
  if (before == m[static_cast<size_t>(a)]) return;
  // Layers 3 and 5 give the mask 8 + 32 = 40, limiting the refilter to the two affected layers.
  for (PhysicsWorld* world : Worlds()) world->RefilterLayers((1u << a) | (1u << b));
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return !((S().matrix[static_cast<size_t>(a)] >> b) & 1u);
}

LayerMask Physics2D::GetLayerCollisionMask(int layer) {
  if (layer < 0 || layer >= 32) return 0;
  return S().matrix[static_cast<size_t>(layer)];
}

void Physics2D::SetLayerCollisionMask(int layer, LayerMask mask) {
  if (!ValidLayer(layer)) return;
  for (int other = 0; other < 32; ++other) {
    // Going through IgnoreLayerCollision also updates the other layers' rows, and refilters only
    // for bits that really change.
    IgnoreLayerCollision(layer, other, !((mask >> other) & 1u));
  }
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  if (&a == &b) return;
  uint64_t ia = Pack(a.GetInstanceID()), ib = Pack(b.GetInstanceID());
  // Smaller id first, so (a, b) and (b, a) name the same entry.
  std::pair<uint64_t, uint64_t> key = ia < ib ? std::pair{ia, ib} : std::pair{ib, ia};
  // Repeating a call changes nothing and so skips the refiltering below. The reversed set must
  // change in step with this one, since ForgetCollider relies on both.
  bool changed = ignore ? S().ignoredPairs.insert(key).second : S().ignoredPairs.erase(key) > 0;
  if (!changed) return;
  if (ignore) {
    S().ignoredPairsBySecond.insert({key.second, key.first});
  } else {
    S().ignoredPairsBySecond.erase({key.second, key.first});
  }
  if (a._world) a._world->RefilterCollider(a);
  if (b._world) b._world->RefilterCollider(b);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
  return IsPairIgnored(Pack(a.GetInstanceID()), Pack(b.GetInstanceID()));
}

bool Physics2D::IsPairIgnored(uint64_t a, uint64_t b) {
  const auto& pairs = S().ignoredPairs;
  // Quick way out for the common case of no ignored pairs.
  if (pairs.empty()) return false;
  return pairs.count(a < b ? std::pair{a, b} : std::pair{b, a}) > 0;
}

void Physics2D::ForgetCollider(uint64_t id) {
  // Only this collider's own pairs: a rebuilt play area forgets hundreds of links at once.
  auto& s = S();
  // Finds pairs where id is the smaller one; {id, 0} sorts before any other pair starting with id.
  // Each twin is erased while the iterator is still valid.
  for (auto it = s.ignoredPairs.lower_bound({id, 0});
       it != s.ignoredPairs.end() && it->first == id;) {
    s.ignoredPairsBySecond.erase({it->second, it->first});
    it = s.ignoredPairs.erase(it);
  }
  auto& bySecond = s.ignoredPairsBySecond;
  // Finds pairs where id is the larger one. With pairs (4, 9) and (7, 9), forgetting 9 matches
  // nothing above, but finds (9, 4) and (9, 7) here.
  for (auto it = bySecond.lower_bound({id, 0}); it != bySecond.end() && it->first == id;) {
    s.ignoredPairs.erase({it->second, it->first});
    it = bySecond.erase(it);
  }
}

void Physics2D::ResetToDefaults() {
  // Ignored pairs belong to individual colliders and leave through ForgetCollider, so they are
  // carried across the reset.
  std::set<std::pair<uint64_t, uint64_t>> pairs = std::move(S().ignoredPairs);
  std::set<std::pair<uint64_t, uint64_t>> bySecond = std::move(S().ignoredPairsBySecond);
  S() = Settings{};
  S().ignoredPairs = std::move(pairs);
  S().ignoredPairsBySecond = std::move(bySecond);
  for (PhysicsWorld* world : Worlds()) world->RefilterLayers(kAllLayers);
}

void Physics2D::SyncTransforms() {
  for (PhysicsWorld* world : Worlds()) world->SyncTransforms();
}

// ---- queries ----

std::vector<Collider2D*> Physics2D::OverlapPointAll(glm::vec2 point, LayerMask mask) {
  std::vector<Collider2D*> out;
  if (!Finite(point)) return out;
  for (PhysicsWorld* world : Worlds()) {
    // Transforms may have moved since the last step, so fixtures are synced before they are
    // queried.
    world->SyncTransforms();
    world->QueryPoint(point, mask, S().queriesHitTriggers, out);
  }
  SortForPicking(out);
  return out;
}

Collider2D* Physics2D::OverlapPoint(glm::vec2 point, LayerMask mask) {
  std::vector<Collider2D*> all = OverlapPointAll(point, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(glm::vec2 center, float radius,
                                                     LayerMask mask) {
  std::vector<Collider2D*> out;
  if (!Finite(center) || !std::isfinite(radius)) return out;
  // A circle without area is answered as a point query.
  if (radius <= 0.0f) return OverlapPointAll(center, mask);
  for (PhysicsWorld* world : Worlds()) {
    world->SyncTransforms();
    world->QueryCircle(center, radius, mask, S().queriesHitTriggers, out);
  }
  SortForPicking(out);
  return out;
}

Collider2D* Physics2D::OverlapCircle(glm::vec2 center, float radius, LayerMask mask) {
  std::vector<Collider2D*> all = OverlapCircleAll(center, radius, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction,
                                                float distance, LayerMask mask) {
  std::vector<RaycastHit2D> hits;
  // An infinite distance is allowed, but NaN is not, as it would slip through the comparisons
  // below.
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) return hits;
  float length = glm::length(direction);
  // Without a usable direction or length, the ray becomes a point test at the origin. Testing the
  // length first also avoids dividing by zero.
  bool point = length < 1e-12f || distance <= 0.0f;
  glm::vec2 dir = point ? glm::vec2(0.0f) : direction / length;
  std::vector<PhysicsWorld*> worlds = Worlds();
  for (PhysicsWorld* world : worlds) world->SyncTransforms();
  // Rays that start inside a collider hit it at once.
  if (point || S().queriesStartInColliders) {
    std::vector<Collider2D*> inside;
    for (PhysicsWorld* world : worlds) {
      world->QueryPoint(origin, mask, S().queriesHitTriggers, inside);
    }
    SortForPicking(inside);
    // These hits come before those along the ray. Distance and fraction keep their defaults, and
    // the normal faces back along the ray.
    for (Collider2D* c : inside) {
      RaycastHit2D hit;
      hit.collider = c;
      hit.point = origin;
      hit.normal = -dir;
      hits.push_back(hit);
    }
  }
  if (point) return hits;
  float reach = std::min(distance, kLongestRay);
  std::vector<RaycastHit2D> along;
  for (PhysicsWorld* world : worlds) {
    world->QueryRay(origin, dir, reach, mask, S().queriesHitTriggers, false, along);
  }
  // Each world appended its own run of hits in no set order, so the merged list is sorted by
  // distance.
  std::stable_sort(along.begin(), along.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.distance < b.distance;
  });
  for (RaycastHit2D& hit : along) {
    // A collider that holds the origin may be hit again on another of its pieces; its first entry
    // is kept.
    bool seen = std::any_of(hits.begin(), hits.end(),
                            [&](const RaycastHit2D& h) { return h.collider == hit.collider; });
    if (seen) continue;
    // QueryRay measured the fraction against the shortened reach. Any finite hit is a zero share
    // of an infinite distance; hit.distance still holds the real length.
    if (std::isinf(distance)) hit.fraction = 0.0f;
    hits.push_back(hit);
  }
  return hits;
}

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                LayerMask mask) {
  std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, mask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

// ---- the world's side of the queries ----

namespace {

// Gathers the candidates first, so the exact tests run after Box2D's tree walk has ended;
// returning true keeps the walk going.
struct Collect : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
};

bool Accept(const Collider2D* c, LayerMask mask, bool triggers, const b2Fixture& f) {
  if (!c) return false;
  if (!triggers && f.IsSensor()) return false;
  // Reads the object's current layer, not the one its fixtures were last filtered with.
  return (mask >> c->GetGameObject().Layer()) & 1u;
}

void AddOnce(std::vector<Collider2D*>& out, Collider2D* c) {
  // A collider made of several pieces can match more than once but is listed once.
  if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

}  // namespace

void PhysicsWorld::QueryPoint(glm::vec2 point, LayerMask mask, bool triggers,
                              std::vector<Collider2D*>& out) {
  b2AABB box;
  // A small margin gives the search box some area; the exact test below decides.
  box.lowerBound = ToB2(point - glm::vec2(1e-4f));
  box.upperBound = ToB2(point + glm::vec2(1e-4f));
  Collect query;
  _world->QueryAABB(&query, box);
  for (b2Fixture* f : query.found) {
    auto* c = Find<Collider2D>(f->GetUserData().pointer);
    if (!Accept(c, mask, triggers, *f)) continue;
    // The broadphase reports enlarged boxes, so a candidate may still miss the point.
    if (f->TestPoint(ToB2(point))) AddOnce(out, c);
  }
}

void PhysicsWorld::QueryCircle(glm::vec2 center, float radius, LayerMask mask, bool triggers,
                               std::vector<Collider2D*>& out) {
  b2CircleShape circle;
  circle.m_radius = radius;
  circle.m_p.SetZero();
  // The circle is centred on its own origin, and this transform places it in the world.
  b2Transform at(ToB2(center), b2Rot(0.0f));
  b2AABB box;
  box.lowerBound = ToB2(center - glm::vec2(radius));
  box.upperBound = ToB2(center + glm::vec2(radius));
  Collect query;
  _world->QueryAABB(&query, box);
  for (b2Fixture* f : query.found) {
    auto* c = Find<Collider2D>(f->GetUserData().pointer);
    if (!Accept(c, mask, triggers, *f)) continue;
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) {
      AddOnce(out, c);
    }
  }
}

// Expects a unit direction, so that fraction * distance is a length in world units.
void PhysicsWorld::QueryRay(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask,
                            bool triggers, bool closestOnly, std::vector<RaycastHit2D>& out) {
  struct Ray : b2RayCastCallback {
    LayerMask mask;
    bool triggers;
    bool closestOnly;
    float distance;
    std::vector<RaycastHit2D> hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
      auto* c = Find<Collider2D>(f->GetUserData().pointer);
      // Box2D reads -1 as "ignore this fixture and carry on", so filtered colliders do not block
      // the ray.
      if (!Accept(c, mask, triggers, *f)) return -1.0f;
      RaycastHit2D hit;
      hit.collider = c;
      hit.point = ToGlm(point);
      hit.normal = ToGlm(normal);
      hit.fraction = fraction;
      hit.distance = fraction * distance;
      // One hit per collider: its nearest piece.
      for (RaycastHit2D& known : hits) {
        if (known.collider == hit.collider) {
          // Box2D does not report fixtures in order of distance, so a later piece can be nearer
          // and replaces the stored hit.
          if (hit.distance < known.distance) known = hit;
          return closestOnly ? fraction : 1.0f;
        }
      }
      hits.push_back(hit);
      // Returning the fraction cuts the ray at this hit, so farther fixtures drop out; returning 1
      // keeps the full length and collects them all.
      return closestOnly ? fraction : 1.0f;
    }
  } ray;
  ray.mask = mask;
  ray.triggers = triggers;
  ray.closestOnly = closestOnly;
  ray.distance = distance;
  b2Vec2 p1 = ToB2(origin);
  b2Vec2 p2 = ToB2(origin + direction * distance);
  // Box2D asserts on a ray of zero length, which can also arise when a short distance is lost to
  // rounding far from the origin.
  if (b2DistanceSquared(p1, p2) <= 0.0f) return;
  _world->RayCast(&ray, p1, p2);
  out.insert(out.end(), ray.hits.begin(), ray.hits.end());
}

}  // namespace engine
