// The tutorial's pointers and messages in the game scene: which step shows what, on which
// level, and where each pointer points, so that a first-time player is led from the toolbox
// to a win on level 1, and to the hint button on level 2.
#pragma once

namespace engine {
class Scene;
}

namespace mechanova {

class GameManager;

// Object names under "UI Root/Tutorial" the tests read the pointers by.
namespace tutorial_names {
inline constexpr const char* Root = "Tutorial";
inline constexpr const char* DropTarget = "TutorialDropTarget";  // under "GameRoot"
inline constexpr const char* BonusTarget = "TutorialBonusTarget";
inline constexpr const char* StopArrow = "TipsArrow";  // under "UI Root/ButtonStop"'s parent
}  // namespace tutorial_names

void AddTutorialPointers(engine::Scene& scene, GameManager& manager);

}  // namespace mechanova
