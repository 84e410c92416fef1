// Toolkit widgets of the main scene's look: pictures, localized labels and buttons with their
// touch area, click sound and pressed look. Sizes are UI units (a screen 1080 high).
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace mechanova::menu {

// The layer of the toolkit's widgets in every scene.
inline constexpr int kUiLayer = 5;

engine::GameObject* Child(engine::GameObject& parent, const std::string& name,
                          glm::vec2 position = {0.0f, 0.0f});
engine::UISprite* Sprite(engine::GameObject& parent, const std::string& name,
                         const std::string& sprite, glm::vec2 position, glm::ivec2 size, int depth);
// A bold label with an outline; a non-empty key keeps it localized.
engine::UILabel* Label(engine::GameObject& parent, const std::string& name, const std::string& key,
                       glm::vec2 position, glm::ivec2 size, int fontSize, int depth,
                       engine::Color colour, engine::Color outline);
// A button of `sprite` (its pressed look is the sprite's name + "Pressed").
engine::UIButton* Button(engine::GameObject& parent, const std::string& name,
                         const std::string& sprite, glm::vec2 position, glm::ivec2 size, int depth);
// The click every menu button makes.
void AddClickSound(engine::GameObject& button);

}  // namespace mechanova::menu
