// What the shell adds to the game scene: the dialog controller beside the level controller,
// and the music that cross-fades between the building and the running loop.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace mechanova {

// `controllerObject` is the object that carries the level controller.
void AddGameSceneShell(engine::Scene& scene, engine::GameObject& controllerObject);

}  // namespace mechanova
