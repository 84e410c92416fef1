// What the start-up scene adds around the start-up component: the sound player with the
// game's effects and the mixer levels, the language detection, the scene manager, and the
// move on to the main menu (or straight into a level) once the splash has been seen.
#pragma once

namespace engine {
class Scene;
}

namespace mechanova {

// Seconds the splash shows before the next scene loads.
inline constexpr float kSplashSeconds = 1.5f;

// The level the start-up goes straight into (`mechanova --level N`); 0 goes to the menu.
void SetStartLevel(int levelNumber);
int StartLevel();

void BuildStartFlow(engine::Scene& scene);

}  // namespace mechanova
