// A text input: pressing it selects it; while selected, typed text goes into its value, which
// its label shows (with a caret). Return submits and deselects; Escape or a press elsewhere
// deselects. Validation keeps the value to what the field is for (a whole number for a
// time in seconds, say).
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventList.h"
#include "engine/ui/UIEvents.h"

namespace engine {

class UILabel;

class UIInput : public Component, public IUIEventHandler {
 public:
  enum class Validation { None, Integer, Float, Alphanumeric };

  Handle<UILabel> label;    // shows the value; the label on this object when empty
  std::string defaultText;  // shown while the value is empty and the field not selected
  int characterLimit = 0;   // code points; 0: no limit
  Validation validation = Validation::None;
  EventList<> onSubmit;
  EventList<> onChange;

  const std::string& Value() const { return _value; }
  // Validated and cut to the limit; onChange runs when the value changes.
  void SetValue(const std::string& value);
  bool IsSelected() const;
  void SetSelected(bool selected);

  // The field that has the keyboard, or null.
  static UIInput* Selection();

  void OnSelect(bool selected) override;

 protected:
  void Start() override { UpdateLabel(); }
  void Update() override;
  void OnDisable() override;

 private:
  std::string Validate(const std::string& text) const;
  UILabel* Label() const;
  void UpdateLabel();

  std::string _value;
};

}  // namespace engine
