// The project's physics layers, by number, and the matrix of which layers collide. Apply the
// matrix when a scene that runs the machine is built (the matrix is engine-wide and a fresh
// test host starts from an all-on one).
#pragma once

#include <string_view>

#include "engine/physics/Physics2D.h"

namespace mechanova::layers {

inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = engine::Physics2D::kIgnoreRaycastLayer;  // 2
inline constexpr int Water = 4;
inline constexpr int UI = 5;
// Links of belts: the hamster wheel's overlap ignores them, as it carries its own belt.
inline constexpr int BeltLinks = 8;
// Machine parts: balls, flasks, chutes, tubes, trampolines, magnets and the rest.
inline constexpr int Parts = 9;
// The fan's own object.
inline constexpr int Fan = 10;
// The scissors' blades, and the scissors' own frame and handle: open blades pass through
// their frame and through rope links.
inline constexpr int Blades = 11;
inline constexpr int ScissorsFrame = 12;
// Links of ropes: what closing blades cut.
inline constexpr int RopeLinks = 13;
// Fixed level pieces: walls, ground, platforms.
inline constexpr int Scenery = 14;
// The pieces of a broken flask: they fall onto the scenery and touch nothing else.
inline constexpr int Shards = 15;

inline constexpr engine::LayerMask Bit(int layer) {
  return 1u << layer;
}

// The layer's name, or "" for a layer the project does not use.
std::string_view LayerName(int layer);
// The layer of that name, or -1.
int LayerByName(std::string_view name);

// Sets the engine-wide layer-collision matrix to the project's.
void ApplyCollisionMatrix();

}  // namespace mechanova::layers
