/*
 * Keeps two independent flags, hover and selection, and shows the images and caption while either
 * is set, so moving the pointer off a selected tab leaves it lit.
 */
#include "src/economy/ImageHighlightScript.h"

#include "engine/scene/GameObject.h"

namespace mechanova {

void ImageHighlightScript::Awake() {
  if (!_image) _image = GetGameObject().GetComponent<engine::Image>();
  ShowLook(false);
}

void ImageHighlightScript::ShowLook(bool shown) {
  const float alpha = shown ? 1.0f : 0.0f;
  // The images are reset to white with the new alpha, whereas the caption keeps its own colour and
  // changes only its alpha.
  if (engine::Image* image = _image.Get()) image->color = engine::Color::White().WithAlpha(alpha);
  if (engine::Image* icon = _childImage.Get())
    icon->color = engine::Color::White().WithAlpha(alpha);
  if (engine::Text* caption = _childText.Get()) caption->color = caption->color.WithAlpha(alpha);
}

void ImageHighlightScript::OnHover(bool isOver) {
  _isHighlighted = isOver;
  ShowLook(isOver || _isSelected);
}

void ImageHighlightScript::OnClick() {
  if (_event) _event();
}

void ImageHighlightScript::SetHighlight(bool value) {
  _isSelected = value;
  ShowLook(value || _isHighlighted);
}

}  // namespace mechanova
