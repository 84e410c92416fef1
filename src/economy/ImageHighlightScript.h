// One store tab: lit while the pointer is over it or while its category is shown, and running
// its action when clicked.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvents.h"

namespace mechanova {

class ImageHighlightScript : public engine::Component, public engine::IUIEventHandler {
 public:
  std::function<void()> _event;
  engine::Handle<engine::Image> _image;  // this object's own image when empty
  engine::Handle<engine::Text> _childText;
  engine::Handle<engine::Image> _childImage;

  void SetHighlight(bool value);
  bool IsSelected() const { return _isSelected; }
  bool IsHighlighted() const { return _isHighlighted; }

  void OnHover(bool isOver) override;
  void OnClick() override;

 protected:
  void Awake() override;

 private:
  void ShowLook(bool shown);

  bool _isHighlighted = false;
  bool _isSelected = false;
};

}  // namespace mechanova
