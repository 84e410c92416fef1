#include "content/materials/Materials.h"

#include <memory>

#include "engine/render/Material.h"

namespace mechanova {

void RegisterMaterials() {
  // The ring a draggable part wears while the player builds: thin, warm white, slightly
  // see-through so it reads on the light and the dark backgrounds alike.
  engine::Material::Register("Materials/SpriteOutline", [] {
    auto material =
        std::make_shared<engine::Material>("SpriteOutline", engine::Shader::SpriteOutline);
    material->outlineColor = engine::Color::FromBytes(255, 252, 235, 235);
    material->outlineWidth = 0.035f;
    return material;
  });
}

}  // namespace mechanova
