// Engine-wide 2D physics settings and queries (over every loaded scene's world): gravity,
// the solver settings every world steps with, the 32-layer collision matrix, per-collider
// pair ignores, and point, circle and ray queries with layer masks.
// Results hold handles; a collider found here is valid until the end of the frame.
// Depends on: the scene core. No Box2D type appears here.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// One bit per physics layer (bit n = layer n).
using LayerMask = uint32_t;

struct RaycastHit2D {
  Handle<Collider2D> collider;  // empty: nothing was hit
  glm::vec2 point{0.0f};        // world point where the ray meets the collider
  glm::vec2 normal{0.0f};       // surface normal there (against the ray when it starts inside)
  float distance = 0.0f;        // world units from the origin
  float fraction = 0.0f;        // distance / the ray's length (0 for an infinite ray)

  explicit operator bool() const;
  Rigidbody2D* Rigidbody() const;
  Transform* GetTransform() const;
};

class Physics2D {
 public:
  static constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
  static constexpr int kIgnoreRaycastLayer = 2;
  // Every layer but "Ignore Raycast" (layer 2).
  static constexpr LayerMask kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // World units per second squared; (0, -9.81) by default.
  static glm::vec2 Gravity();
  static void SetGravity(glm::vec2 gravity);

  // Whether queries find trigger colliders (default true).
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // Whether a ray that starts inside a collider hits it at distance 0 (default true).
  static bool QueriesStartInColliders();
  static void SetQueriesStartInColliders(bool hit);

  // The solver. Each physics step of 0.02 s is split into subSteps Box2D steps; the clock the
  // game sees is unchanged. The defaults are what holds the game's ropes and belts together
  // (see Physics2D.cpp for the measurements).
  static int SubSteps();
  static void SetSubSteps(int steps);  // clamped to 1..32
  static int VelocityIterations();
  static void SetVelocityIterations(int iterations);  // clamped to 1..100
  static int PositionIterations();
  static void SetPositionIterations(int iterations);  // clamped to 1..100
  // The solver values a fresh program starts with, chosen on the chain stress scene (ten
  // 50-link ropes, links 0.1 apart, each with a load of ten link masses, released 30 degrees
  // below the horizontal, and a driven 150-link belt, links 0.2 apart), by the largest gap
  // between two joined pins over 10 s as a share of the link spacing, ropes / belt, and the
  // cost of one physics step of its 672 bodies on a desktop (bench_physics_chains --sweep),
  // with links up to four places apart in one chain kept out of contact (Collider2D's chain
  // links; without that Box2D keeps some 1,100 contacts between them, for 13 % more cost):
  //   1 sub-step,  8/3 iterations: the chains fly apart (gaps of hundreds of spacings)
  //   2 sub-steps, 8/3: 16 % / 23 %, 0.48 ms     4 sub-steps, 8/3: 5.6 % / 8.6 %, 0.82 ms
  //   5 sub-steps, 8/3: 4.3 % / 6.1 %, 0.94 ms   5 sub-steps, 12/3: 3.5 % / 4.3 %, 1.08 ms
  //   6 sub-steps, 8/3: 3.4 % / 4.4 %, 0.97 ms   6 sub-steps, 12/3: 2.6 % / 3.1 %, 1.22 ms
  //   7 sub-steps, 8/3: 2.7 % / 3.3 %, 1.22 ms   7 sub-steps, 12/3: 2.4 % / 2.3 %, 1.47 ms
  //   8 sub-steps, 8/3: 2.0 % / 2.5 %, 1.37 ms   10 sub-steps, 8/3: 1.5 % / 1.7 %, 1.70 ms
  // Seven sub-steps with Box2D's usual 8 velocity and 3 position iterations keep every gap
  // near a third under the 5 % a rope may stretch, at about three quarters of the cost of the
  // eight unfiltered sub-steps chains needed before; six would save another tenth but leave
  // the belt within 0.6 % of the limit, with nothing spare for heavier loads. Splitting the
  // step helps chains more than iterating more, and 8 position iterations instead of 3
  // changed nothing (the solver stops after one pass). With eight sub-steps loads of 1 to
  // 100 link masses at a rope's end kept the gaps under 3.5 %, so the mass ratio along a
  // chain needs little care from the game.
  static constexpr int kDefaultSubSteps = 7;
  static constexpr int kDefaultVelocityIterations = 8;
  static constexpr int kDefaultPositionIterations = 3;

  // The layer collision matrix. Changes take effect from the next physics step, also for
  // pairs that touch already (they part with an exit callback).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // The layers that `layer` collides with.
  static LayerMask GetLayerCollisionMask(int layer);
  static void SetLayerCollisionMask(int layer, LayerMask mask);

  // Stops (or restores) collisions between two particular colliders.
  static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

  // The collider at a world point. With several, the one nearest the camera (smallest world
  // z) wins, then the one enabled last.
  static Collider2D* OverlapPoint(glm::vec2 point, LayerMask mask = kDefaultRaycastLayers);
  // All colliders at a point, in the order OverlapPoint picks from.
  static std::vector<Collider2D*> OverlapPointAll(glm::vec2 point,
                                                  LayerMask mask = kDefaultRaycastLayers);
  static Collider2D* OverlapCircle(glm::vec2 center, float radius,
                                   LayerMask mask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(glm::vec2 center, float radius,
                                                   LayerMask mask = kDefaultRaycastLayers);
  // The first collider along the ray. A zero direction or zero distance is a point query.
  // A negative distance counts as zero; an infinite one is cut at 1e6 units.
  static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                              LayerMask mask = kDefaultRaycastLayers);
  // Every collider along the ray, nearest first (one hit per collider).
  static std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction,
                                              float distance = kInfinity,
                                              LayerMask mask = kDefaultRaycastLayers);

  // Moves every body to where its transform now is (queries and steps do this themselves).
  static void SyncTransforms();

  // Back to a fresh program's settings: gravity, query switches, solver values, an all-on
  // layer matrix. For tests; pair ignores live with their colliders.
  static void ResetToDefaults();

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  // Pair ignores are kept by collider id until either collider is destroyed, so that they
  // survive a collider being switched off and on.
  static bool IsPairIgnored(uint64_t a, uint64_t b);
  static void ForgetCollider(uint64_t id);
  static void SortForPicking(std::vector<Collider2D*>& colliders);
};

}  // namespace engine
