// The object catalogue: every kind of part a level text may name, with its part template,
// its toolbox icon template and whether it is a goal, a bonus or a failure part.
#pragma once

#include <vector>

#include "src/level/LevelData.h"

namespace mechanova {

// Catalogue keys, as level texts write them.
namespace keys {
inline constexpr const char* Ball = "Ball";
inline constexpr const char* FlaskGoal = "FlaskGoal";
inline constexpr const char* FlaskBonus = "FlaskBonus";
inline constexpr const char* FlaskFail = "FlaskFail";
inline constexpr const char* Chute = "Chute";
inline constexpr const char* Tube = "Tube";
inline constexpr const char* Trampoline = "Trampoline";
inline constexpr const char* Magnet = "Magnet";
inline constexpr const char* Wall = "Wall";
inline constexpr const char* Block = "Block";
inline constexpr const char* Ground = "Ground";
inline constexpr const char* Platform = "Platform";
inline constexpr const char* PlatformShort = "PlatformShort";
inline constexpr const char* Roller = "Roller";
inline constexpr const char* Hamster = "Hamster";
inline constexpr const char* Fan = "Fan";
inline constexpr const char* Hook = "Hook";
inline constexpr const char* Balloon = "Balloon";
inline constexpr const char* Bellows = "Bellows";
inline constexpr const char* Scissors = "Scissors";
inline constexpr const char* Scales = "Scales";
}  // namespace keys

// In catalogue order. Templates are registered by RegisterParts.
const std::vector<LevelObject>& PartCatalogue();

// Registers every part template ("Parts/...") and toolbox icon template ("Toolbox/...").
void RegisterParts();

}  // namespace mechanova
