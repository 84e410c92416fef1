/*
 * Keeps the layer names and the non-colliding pairs as two constant tables; the lookups scan the
 * first and ApplyCollisionMatrix writes the second into the physics engine. A new layer needs a
 * row in kNames before either lookup can find it.
 */
#include "content/parts/PhysicsLayers.h"

#include <array>
#include <utility>

namespace mechanova::layers {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 13> kNames{{
    {Default, "Default"},
    {TransparentFX, "TransparentFX"},
    {IgnoreRaycast, "Ignore Raycast"},
    {Water, "Water"},
    {UI, "UI"},
    {BeltLinks, "BeltLinks"},
    {Parts, "Parts"},
    {Fan, "Fan"},
    {Blades, "Blades"},
    {ScissorsFrame, "ScissorsFrame"},
    {RopeLinks, "RopeLinks"},
    {Scenery, "Scenery"},
    {Shards, "Shards"},
}};

// Pairs that never collide. Everything else does.
constexpr std::array<std::pair<int, int>, 9> kIgnored{{
    {BeltLinks, BeltLinks},
    {RopeLinks, RopeLinks},
    {BeltLinks, RopeLinks},
    {Shards, Shards},
    {Shards, Parts},
    {Shards, BeltLinks},
    {Shards, RopeLinks},
    {Shards, Blades},
    {Shards, Fan},
}};

}  // namespace

std::string_view LayerName(int layer) {
  for (const auto& [number, name] : kNames) {
    if (number == layer) return name;
  }
  return {};
}

// The match is exact, case included. Check for -1 before passing the result to Bit, as a shift by
// a negative count is undefined.
int LayerByName(std::string_view name) {
  for (const auto& [number, layerName] : kNames) {
    if (layerName == name) return number;
  }
  return -1;
}

// The reset must come first: it opens the masks of all 32 layers, which clears pairs ignored
// earlier and would undo kIgnored if it ran last.
void ApplyCollisionMatrix() {
  for (int layer = 0; layer < 32; ++layer) {
    engine::Physics2D::SetLayerCollisionMask(layer, engine::Physics2D::kAllLayers);
  }
  for (const auto& [a, b] : kIgnored) engine::Physics2D::IgnoreLayerCollision(a, b, true);
}

}  // namespace mechanova::layers
