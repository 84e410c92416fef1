// The game scene "GameScene": one level in play. The play area, the builder and the level
// controller with its buttons and labels, under the names the game finds them by.
#pragma once

#include <cstdint>

#include <optional>

#include "src/level/LevelData.h"

namespace engine {
class Scene;
}

namespace mechanova {

inline constexpr const char* kGameScene = "GameScene";

// Layers the game scene's cameras draw: the toolkit's widgets on kUiLayer, everything else
// (the dialog canvas draws its own layer) through the game camera.
inline constexpr int kUiLayer = 5;  // layers::UI

// What the next game scene shows when no scene manager names a level: the designers' tools and
// `mechanova --level N` set it before loading the scene.
struct GameSceneSetup {
  int LevelNumber = 1;
  // A record to build instead of the level's built-in text.
  std::optional<LevelData> Level;
};
GameSceneSetup& NextGameScene();

void BuildGameScene(engine::Scene& scene);
void RegisterGameScene();

// Starts the game's services (as the start scene would) and opens the game scene on `level`,
// skipping the menus.
// `version` is the web service version the editor opens (-1: the latest).
void OpenGameSceneDirectly(int level, int64_t version = -1);

}  // namespace mechanova
