/*
 * Supplies the building blocks dialogs are put together from: a canvas, a framed body with shade
 * and title, and pictures, labels, buttons and sliders placed on it. The larger pieces are made
 * from the smaller ones, and all of them create their objects through Child, so positions are
 * relative to the parent's centre. A dialog calls Frame first, which also fills in the dialog's
 * two canvas groups, then adds its contents to the body it returns. Functions return the component
 * the caller is likely to adjust or listen to.
 */
#include "content/dialogs/DialogKit.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIEvents.h"
#include "src/media/LocalizedLabel.h"
#include "src/shell/BaseDialog.h"

namespace mechanova::dialog_kit {

namespace {

// Put in front of bare picture names; names that already start with "Art/" skip it.
constexpr const char* kArt = "Art/Dialogs/";

// Swaps a button's picture for its pressed one while a finger holds it.
class PressedLook : public engine::Component, public engine::IUIEventHandler {
 public:
  // Both names are used as given, with no folder added, so callers pass full paths.
  PressedLook(std::string normal, std::string pressed)
      : _normal(std::move(normal)), _pressed(std::move(pressed)) {}

  // A disabled button ignores the press, but a release is always handled, so a button disabled
  // while held still gets its normal picture back.
  void OnPress(bool isPressed) override {
    auto* button = GetComponent<engine::Button>();
    if (isPressed && button && !button->IsInteractable()) return;
    if (auto* image = GetComponent<engine::Image>()) {
      image->SetSpriteName(isPressed ? _pressed : _normal);
    }
  }

 protected:
  // A button hidden while held, for example because its click closed the dialog, may not see the
  // release; without this it would come back looking pressed.
  void OnDisable() override {
    if (auto* image = GetComponent<engine::Image>()) image->SetSpriteName(_normal);
  }

 private:
  std::string _normal;
  std::string _pressed;
};

std::string ButtonArt(ButtonColour colour) {
  switch (colour) {
    case ButtonColour::Green:
      return "ButtonGreen";
    case ButtonColour::Orange:
      return "ButtonOrange";
    case ButtonColour::Red:
      return "ButtonRed";
  }
  // Reached by a value outside the enum; every named colour returns above.
  return "ButtonGreen";
}

}  // namespace

// "Art/UI/Star" is kept as it is, while "Star" becomes "Icons/Star".
std::string IconPath(const std::string& icon) {
  return icon.rfind("Art/", 0) == 0 ? icon : "Icons/" + icon;
}

engine::GameObject* CreateDialogCanvas(engine::Scene* scene) {
  engine::GameObject* canvas = engine::GameObject::Create("DialogCanvas", scene);
  canvas->SetLayer(kDialogLayer);
  // Moved far to the side, so the canvas doesn't lie over objects around the world's origin.
  canvas->GetTransform().SetPosition({-5000.0f, 0.0f, 0.0f});
  canvas->AddComponent<engine::Canvas>()->referenceHeight = 1080;
  return canvas;
}

engine::GameObject* Child(engine::GameObject& parent, const std::string& name, glm::vec2 position) {
  engine::GameObject* child = engine::GameObject::Create(name, &parent.GetScene());
  child->GetTransform().SetParent(&parent.GetTransform(), false);
  child->GetTransform().SetLocalPosition({position, 0.0f});
  return child;
}

// Shade and body are separate children with a canvas group each, so the dialog can fade them
// independently. The shade is made first, so that it lies behind the body. An empty title key
// gives a panel without a ribbon.
engine::GameObject* Frame(engine::GameObject& root, BaseDialog& dialog, glm::vec2 size,
                          const std::string& titleKey) {
  // The shade: dims the screen and keeps touches from reaching anything behind the dialog.
  engine::GameObject* shade = Child(root, "Shade");
  // Made directly rather than with Picture, which turns off touches; the shade has to keep them to
  // block what lies behind.
  auto* dim = shade->AddComponent<engine::Image>();
  dim->width = 6000.0f;
  dim->height = 3000.0f;
  dim->color = engine::Color::FromBytes(14, 24, 56, 150);
  dialog._shade = shade->AddComponent<engine::CanvasGroup>();

  engine::GameObject* body = Child(root, "DialogPart");
  dialog._dialogPart = body->AddComponent<engine::CanvasGroup>();

  Picture(*body, "Panel", "DialogPanel", {0.0f, 0.0f}, size, false)->border = glm::vec4(72.0f);
  if (!titleKey.empty()) {
    // The ribbon takes 86% of the panel's width up to 860: a panel 800 wide gets 688, and from
    // 1000 on it stays at 860. It is centred on the panel's top edge, so half of it stands above.
    glm::vec2 ribbon{std::min(size.x * 0.86f, 860.0f), 150.0f};
    glm::vec2 at{0.0f, size.y * 0.5f};
    Picture(*body, "Ribbon", "TitleRibbon", at, ribbon, false)->border = {130.0f, 0.0f, 130.0f,
                                                                          0.0f};
    // The title is 250 narrower than the ribbon, which keeps long text off the decorated ends.
    auto* title = Label(*body, "Title", titleKey, at + glm::vec2(0.0f, 12.0f),
                        {ribbon.x - 250.0f, 70.0f}, 50, kRibbonText, true);
    title->effect = engine::TextEffect::Outline;
    title->effectColor = kInk;
    title->effectDistance = {3.0f, 3.0f};
  }
  return body;
}

engine::Image* Picture(engine::GameObject& parent, const std::string& name,
                       const std::string& sprite, glm::vec2 position, glm::vec2 size,
                       bool preserveAspect) {
  engine::GameObject* object = Child(parent, name, position);
  // Names are under the dialog art unless they give a full path ("Art/...").
  auto* image = object->AddComponent<engine::Image>(
      sprite.rfind("Art/", 0) == 0 ? sprite : std::string(kArt) + sprite);
  image->width = size.x;
  image->height = size.y;
  image->preserveAspect = preserveAspect;
  // Lets a press on an icon or a knob go through to the button or slider it belongs to.
  image->raycastTarget = false;
  return image;
}

engine::Text* Label(engine::GameObject& parent, const std::string& name, const std::string& key,
                    glm::vec2 position, glm::vec2 size, int fontSize, engine::Color colour,
                    bool bold) {
  engine::GameObject* object = Child(parent, name, position);
  auto* text = object->AddComponent<engine::Text>();
  text->width = size.x;
  text->height = size.y;
  text->fontSize = fontSize;
  text->color = colour;
  text->resizeTextForBestFit = true;
  if (bold) text->fontStyle = engine::Text::FontStyle::Bold;
  // Refresh puts the translated text in place right away. With an empty key no localizing
  // component is added, so the caller can set the text itself.
  if (!key.empty()) object->AddComponent<LocalizedLabel>(key)->Refresh();
  return text;
}

engine::Button* ActionButton(engine::GameObject& parent, const std::string& name,
                             ButtonColour colour, glm::vec2 position, glm::vec2 size,
                             const std::string& labelKey, const std::string& icon) {
  engine::GameObject* object = Child(parent, name, position);
  std::string art = std::string(kArt) + ButtonArt(colour);
  auto* image = object->AddComponent<engine::Image>(art);
  image->width = size.x;
  image->height = size.y;
  // Capped at 45% of the height, so the upper and lower borders never meet on a low button: a
  // height of 100 gives 45, and 160 gives 64.
  image->border = glm::vec4(std::min(64.0f, size.y * 0.45f));
  auto* button = object->AddComponent<engine::Button>();
  // White leaves the picture untinted; the pressed look comes from swapping the picture instead.
  button->pressedColor = engine::Color::White();
  object->AddComponent<PressedLook>(art, art + "Pressed");

  float iconSize = std::min(size.y * 0.56f, 100.0f);
  bool both = !icon.empty() && !labelKey.empty();
  // With an icon and a label the icon sits 26 from the left edge; alone it is centred. A 400 by
  // 120 button has an icon of 67.2, centred at -200 + 26 + 33.6 = -140.4.
  float iconX = both ? -size.x * 0.5f + 26.0f + iconSize * 0.5f : 0.0f;
  if (!icon.empty()) Picture(*object, "Icon", IconPath(icon), {iconX, 6.0f}, {iconSize, iconSize});
  if (!labelKey.empty()) {
    // The label fills what the icon leaves, inside the button's rounded ends.
    float left = both ? iconX + iconSize * 0.5f + 8.0f : -size.x * 0.5f + 30.0f;
    // Continuing that button: the label runs from -98.8 to 170, so it is 268.8 wide and centred at
    // 35.6. Without an icon it runs from -170 to 170.
    float right = size.x * 0.5f - 30.0f;
    auto* label =
        Label(*object, "Label", labelKey, {(left + right) * 0.5f, 6.0f},
              {right - left, size.y * 0.5f}, static_cast<int>(size.y * 0.32f), kLight, true);
    label->effect = engine::TextEffect::Outline;
    label->effectColor = kInk;
    label->effectDistance = {3.0f, 3.0f};
  }
  return button;
}

engine::Button* RoundButton(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                            float size, const std::string& icon) {
  engine::GameObject* object = Child(parent, name, position);
  auto* image = object->AddComponent<engine::Image>(std::string("Art/UI/ButtonRound"));
  image->width = size;
  image->height = size;
  image->preserveAspect = true;
  auto* button = object->AddComponent<engine::Button>();
  button->pressedColor = engine::Color::White();
  object->AddComponent<PressedLook>("Art/UI/ButtonRound", "Art/UI/ButtonRoundPressed");
  // Placed slightly above the centre, in proportion to the button, so it looks the same at any
  // size.
  Picture(*object, "Icon", IconPath(icon), {0.0f, size * 0.04f}, {size * 0.56f, size * 0.56f});
  return button;
}

engine::Slider* Slider(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                       glm::vec2 size) {
  engine::GameObject* object = Child(parent, name, position);
  // The track sits on the slider's own object and keeps its touches, unlike the fill and knob,
  // which are made with Picture.
  auto* track = object->AddComponent<engine::Image>(std::string(kArt) + "SliderTrack");
  track->width = size.x;
  track->height = size.y;
  track->border = glm::vec4(26.0f);
  auto* slider = object->AddComponent<engine::Slider>();
  slider->pressedColor = engine::Color::White();
  slider->highlightedColor = engine::Color::White();
  engine::Image* fill = Picture(*object, "Fill", "SliderFill", {0.0f, 0.0f}, size, false);
  fill->border = glm::vec4(26.0f);
  slider->fillRect = fill;
  // The knob is 1.7 times as tall as the track, so it stands out above and below it.
  engine::Image* knob =
      Picture(*object, "Knob", "SliderKnob", {0.0f, 0.0f}, {size.y * 1.7f, size.y * 1.7f});
  slider->handleRect = knob;
  return slider;
}

engine::Button* CloseButton(engine::GameObject& parent, glm::vec2 panelSize) {
  // Centred 30 units in from the panel's top right corner. Being 110 wide, it reaches 25 past the
  // edge: on a panel 600 wide the centre is at 270 and the right side at 325.
  engine::GameObject* object =
      Child(parent, "ButtonClose", {panelSize.x * 0.5f - 30.0f, panelSize.y * 0.5f - 30.0f});
  auto* image = object->AddComponent<engine::Image>(std::string(kArt) + "Close");
  image->width = 110.0f;
  image->height = 110.0f;
  image->preserveAspect = true;
  return object->AddComponent<engine::Button>();
}

}  // namespace mechanova::dialog_kit
