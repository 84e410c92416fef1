// Small helpers the mission dialogs share: their sounds and the level they speak of.
#pragma once

#include <string_view>

namespace mechanova {

// Plays an effect through the sound player, when there is one.
void PlayEffect(std::string_view name);
// The level the game scene shows (1 when no scene manager exists).
int CurrentLevelNumber();

}  // namespace mechanova
