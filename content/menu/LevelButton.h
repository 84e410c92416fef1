// The template of one button of the level list.
#pragma once

namespace mechanova {

inline constexpr const char* kLevelButtonTemplate = "UI/LevelButton";

void RegisterLevelButton();

}  // namespace mechanova
