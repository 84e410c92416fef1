/*
 * Builds menu widgets in layers: Child makes a placed object, Sprite and Label put one widget on
 * it, and Button extends a Sprite with a touch area, a pressed look and a click. The click takes
 * two components on the same object, an AudioSource holding the sound and a ClickSound that plays
 * it. The returned pointers let callers adjust a widget after it is built.
 */
#include "content/menu/MenuWidgets.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/media/LocalizedLabel.h"

namespace mechanova::menu {

namespace {

// Plays the button's click sound when a press comes down on it.
class ClickSound : public engine::Component, public engine::IUIEventHandler {
 public:
  void OnPress(bool isPressed) override {
    // The release also arrives here; skipping it keeps one click to one sound.
    if (!isPressed) return;
    // Looked up at each press, so the order in which the two components were added does not
    // matter, and a button without a source stays silent.
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
  }
};

}  // namespace

engine::GameObject* Child(engine::GameObject& parent, const std::string& name, glm::vec2 position) {
  engine::GameObject* child = engine::GameObject::Create(name, &parent.GetScene());
  // A one-time copy: changing the parent's layer later does not reach children already made here.
  child->SetLayer(parent.Layer());
  child->GetTransform().SetParent(&parent.GetTransform(), false);
  // Set after parenting, so the position is an offset from the parent and not a place in the
  // scene.
  child->GetTransform().SetLocalPosition({position, 0.0f});
  return child;
}

engine::UISprite* Sprite(engine::GameObject& parent, const std::string& name,
                         const std::string& sprite, glm::vec2 position, glm::ivec2 size,
                         int depth) {
  auto* widget = Child(parent, name, position)->AddComponent<engine::UISprite>(sprite);
  widget->width = size.x;
  widget->height = size.y;
  widget->depth = depth;
  return widget;
}

engine::UILabel* Label(engine::GameObject& parent, const std::string& name, const std::string& key,
                       glm::vec2 position, glm::ivec2 size, int fontSize, int depth,
                       engine::Color colour, engine::Color outline) {
  engine::GameObject* object = Child(parent, name, position);
  auto* label = object->AddComponent<engine::UILabel>();
  label->width = size.x;
  label->height = size.y;
  label->fontSize = fontSize;
  label->depth = depth;
  label->fontStyle = engine::UILabel::FontStyle::Bold;
  label->color = colour;
  label->effectStyle = engine::UILabel::Effect::Outline;
  label->effectColor = outline;
  label->effectDistance = {3.0f, 3.0f};
  label->multiLine = false;
  // Added once the label exists and refreshed at once, so the text does not wait for a later
  // update. Without a key the label's text is left alone.
  if (!key.empty()) object->AddComponent<LocalizedLabel>(key)->Refresh();
  return label;
}

// Attaches the source only; it is ClickSound, added by Button, that starts it on a press.
void AddClickSound(engine::GameObject& button) {
  engine::AudioSourceSettings settings;
  settings.clip = engine::AudioClip::Load("button_click");
  settings.output = &engine::AudioMixer::Main().Sound();
  settings.playOnAwake = false;
  button.AddComponent<engine::AudioSource>(settings);
}

engine::UIButton* Button(engine::GameObject& parent, const std::string& name,
                         const std::string& sprite, glm::vec2 position, glm::ivec2 size,
                         int depth) {
  engine::UISprite* picture = Sprite(parent, name, sprite, position, size, depth);
  engine::GameObject& object = picture->GetGameObject();
  object.AddComponent<engine::UIBoxCollider>();
  auto* button = object.AddComponent<engine::UIButton>();
  button->hover = engine::Color::White();
  button->pressed = engine::Color::FromBytes(235, 235, 235);
  // Found by name alone: a sprite "Close" needs a second picture called "ClosePressed".
  button->pressedSprite = sprite + "Pressed";
  AddClickSound(object);
  object.AddComponent<ClickSound>();
  return button;
}

}  // namespace mechanova::menu
