// The main scene "MainScene": the main menu and, slid in from the right, the level list.
#pragma once

namespace engine {
class Scene;
}

namespace mechanova {

inline constexpr const char* kMainScene = "MainScene";

void BuildMainScene(engine::Scene& scene);

}  // namespace mechanova
