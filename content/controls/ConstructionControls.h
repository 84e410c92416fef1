// The construction controls of the game scene: the camera's movement, the play area's
// touch surfaces, the selection ring with its handles, and the sliding toolbox panel with
// its list and cell template ("Controls/ToolboxCell").
#pragma once

namespace engine {
class Scene;
}

namespace mechanova {

class GameManager;

// Registers the toolbox cell template.
void RegisterConstructionControls();

// Adds the controls to a game scene whose camera, game root, play area and "UI Root" (with
// its UI camera) are built; fills the controller's toolbox grid, cell template and arrow.
void AddConstructionControls(engine::Scene& scene, GameManager& manager);

}  // namespace mechanova
