// What the start-up scene adds around the start-up component: the sound player with the
// game's effects and the mixer levels, the language detection, the scene manager, and the
// move on to the main menu once the splash has been seen.
#pragma once

namespace engine {
class Scene;
}

namespace mechanova {

// Seconds the splash shows before the next scene loads.
inline constexpr float kSplashSeconds = 1.5f;

// The sound player, the language detection and the scene manager.
void BuildStartServices(engine::Scene& scene);
// The services, then the menu (or the level) after the splash.
void BuildStartFlow(engine::Scene& scene);

}  // namespace mechanova
