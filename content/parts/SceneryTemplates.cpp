#include <string>

#include "content/parts/PartKit.h"
#include "content/parts/PartTemplates.h"
#include "content/parts/PhysicsLayers.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "src/parts/BaseObject.h"

namespace mechanova::templates {

namespace {

// The level's fixed pieces are rows of the shared tiles: the riveted wall block (1 x 1)
// and the girder strip (2 x 0.5), laid side by side around the piece's centre.
struct Tiling {
  const char* art;
  glm::vec2 tile;
  int across;
  int down;
  const char* footing = nullptr;  // art drawn under the piece, 1 unit deep
};

void RegisterPiece(const char* path, Tiling tiling) {
  engine::Templates::Register(path, [tiling](engine::GameObject& root) {
    root.SetLayer(layers::Scenery);
    const glm::vec2 size{tiling.tile.x * tiling.across, tiling.tile.y * tiling.down};
    for (int row = 0; row < tiling.down; ++row) {
      for (int column = 0; column < tiling.across; ++column) {
        glm::vec3 place{-size.x * 0.5f + tiling.tile.x * (column + 0.5f),
                        size.y * 0.5f - tiling.tile.y * (row + 0.5f), 0.0f};
        engine::GameObject* tile = partkit::Child(root, "Tile", place);
        partkit::AddSprite(*tile, tiling.art, partkit::SceneryOrder);
        partkit::AddShadow(*tile);
      }
    }
    // The ground runs to the screen's bottom edge: whatever the camera shows below it is
    // footing, not a dark strip of background.
    if (tiling.footing) {
      engine::GameObject* footing =
          partkit::Child(root, "Footing", {0.0f, -size.y * 0.5f - 0.5f, 0.01f});
      partkit::AddSprite(*footing, tiling.footing, partkit::SceneryOrder - 1);
    }
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    auto* piece = root.AddComponent<BaseObject>();
    piece->IsStatic = true;
    piece->IsRotatable = true;
  });
}

}  // namespace

void RegisterScenery() {
  const char* block = "Art/Backgrounds/Wall";
  const char* girder = "Art/Backgrounds/Ground";
  RegisterPiece(WallPath, {block, {1.0f, 1.0f}, 1, 4});
  RegisterPiece(BlockPath, {block, {1.0f, 1.0f}, 1, 1});
  RegisterPiece(GroundPath, {girder, {2.0f, 0.5f}, 10, 1, "Art/Backgrounds/Foundation"});
  RegisterPiece(PlatformPath, {girder, {2.0f, 0.5f}, 2, 1});
  RegisterPiece(PlatformShortPath, {girder, {2.0f, 0.5f}, 1, 1});
}

}  // namespace mechanova::templates
