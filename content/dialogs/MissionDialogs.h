// The templates of the game scene's dialogs: mission notice and pause menu, failure, success,
// the common message and the first level's tutorial.
#pragma once

namespace mechanova {

void RegisterMissionDialogs();

}  // namespace mechanova
