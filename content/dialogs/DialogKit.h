// The pieces every dialog template is made of, in one look: a dimmed screen that takes the
// touches behind the dialog, the paper panel with its title ribbon, chunky buttons with an icon
// and a localized label, texts and stars. Sizes are canvas units (a screen 1080 high).
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace mechanova {

class BaseDialog;

// The layer of the dialog canvas: no other camera draws it.
inline constexpr int kDialogLayer = 31;

namespace dialog_kit {

// The paper, ink and accent colours the dialogs are drawn in.
inline const engine::Color kInk = engine::Color::FromBytes(30, 42, 74);
inline const engine::Color kPaperLine = engine::Color::FromBytes(217, 185, 138);
inline const engine::Color kLight = engine::Color::FromBytes(255, 251, 241);
inline const engine::Color kRibbonText = engine::Color::FromBytes(255, 251, 241);

enum class ButtonColour { Green, Orange, Red };

// An icon's picture: a name under "Art/Dialogs/Icons", or a full path ("Art/...").
std::string IconPath(const std::string& icon);

// The scene's "DialogCanvas" on kDialogLayer, far from the game world.
engine::GameObject* CreateDialogCanvas(engine::Scene* scene = nullptr);

// A child object of `parent` at `position`.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name,
                          glm::vec2 position = {0.0f, 0.0f});

// The shade over the whole screen and the dialog's body (its canvas group, set as the
// dialog's _dialogPart) with the panel of `size` and, when `titleKey` is not empty, the ribbon
// with the localized title. Returns the body, to which the rest is added.
engine::GameObject* Frame(engine::GameObject& root, BaseDialog& dialog, glm::vec2 size,
                          const std::string& titleKey);

// A picture of `size`, or of its own aspect inside `size` when `preserveAspect`.
engine::Image* Picture(engine::GameObject& parent, const std::string& name,
                       const std::string& sprite, glm::vec2 position, glm::vec2 size,
                       bool preserveAspect = true);

// A text; a non-empty `key` keeps it localized (LocalizedLabel).
engine::Text* Label(engine::GameObject& parent, const std::string& name, const std::string& key,
                    glm::vec2 position, glm::vec2 size, int fontSize, engine::Color colour = kInk,
                    bool bold = false);

// A button with the pressed look of its colour, an optional icon (a name under
// "Art/Dialogs/Icons") and an optional localized label. With both, the icon sits on the left.
engine::Button* ActionButton(engine::GameObject& parent, const std::string& name,
                             ButtonColour colour, glm::vec2 position, glm::vec2 size,
                             const std::string& labelKey, const std::string& icon = "");

// A round button with a white icon (a name under "Art/Dialogs/Icons").
engine::Button* RoundButton(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                            float size, const std::string& icon);

// A slider from 0 to 1: the sunken track, its fill up to the knob.
engine::Slider* Slider(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                       glm::vec2 size);

// The round close button in the panel's top right corner.
engine::Button* CloseButton(engine::GameObject& parent, glm::vec2 panelSize);

}  // namespace dialog_kit
}  // namespace mechanova
