/*
 * Builds child pictures at start, fits two background pictures to a grid after its layout, and
 * makes a game object follow a dragged item. The classes share no state and do their work in
 * engine callbacks. Handles, templates and cameras that may be missing are tested first, and the
 * step that needs them is then left out.
 */
#include "src/controls/ToolboxCompanions.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UISprite.h"

namespace mechanova {

void ToolBoxShadow::Start() {
  auto* own = GetComponent<engine::UISprite>();
  engine::GameObject* shadow = engine::GameObject::Create("Shadow", &GetGameObject().GetScene());
  shadow->SetLayer(GetGameObject().Layer());
  shadow->GetTransform().SetParent(&GetTransform(), false);
  // Set in world space after parenting, so the owner's rotation and scale do not change Offset.
  shadow->GetTransform().SetPosition(GetTransform().Position() + Offset);
  shadow->GetTransform().SetRotation(GetTransform().Rotation());
  shadow->GetTransform().SetLocalScale(Scale);
  auto* picture = shadow->AddComponent<engine::UISprite>();
  if (own) {
    picture->SetSprite(own->GetSprite());
    picture->width = own->width;
    picture->height = own->height;
    // Under the owner's own picture.
    picture->depth = own->depth - 1;
  }
  picture->color = Color;
}

UIGridEx::UIGridEx() {
  cellWidth = 200.0f;
  cellHeight = 200.0f;
  hideInactive = true;
}

// With 200 by 200 cells, 5 per line and 20 children, the top picture is 400 wide (1000 - 600) and
// 200 high (800 - 600). It sits at (250, -280) and the bottom picture at (200, -400).
UIGridEx::Backgrounds UIGridEx::Layout(float cellWidth, float cellHeight, int maxPerLine,
                                       int children) {
  Backgrounds b;
  // Guards only the division below against a zero or negative maxPerLine.
  const int perLine = maxPerLine > 0 ? maxPerLine : 1;
  b.topSize.x = static_cast<int>(cellWidth * static_cast<float>(maxPerLine)) - 600;
  b.topSize.y =
      static_cast<int>(cellHeight * static_cast<float>(children) / static_cast<float>(perLine)) -
      600;
  // Integer halves, truncated toward zero.
  b.topPosition = {static_cast<float>(b.topSize.x / 2 + 50),
                   static_cast<float>(-b.topSize.y / 2 - 180), 0.0f};
  b.bottomPosition = {b.topPosition.x - 50.0f, static_cast<float>(-b.topSize.y - 200), 0.0f};
  return b;
}

void UIGridEx::ResetPosition(const std::vector<engine::Transform*>& list) {
  UIGrid::ResetPosition(list);
  engine::UISprite* top = BgSpriteTop.Get();
  engine::UISprite* bottom = BgSpriteBottom.Get();
  if (!top || !bottom) return;
  const Backgrounds b =
      Layout(cellWidth, cellHeight, maxPerLine, static_cast<int>(GetTransform().ChildCount()));
  top->width = b.topSize.x;
  top->height = b.topSize.y;
  top->GetTransform().SetLocalPosition(b.topPosition);
  bottom->GetTransform().SetLocalPosition(b.bottomPosition);
}

void DraggableElement::Start() {
  if (ToolboxItemPerfab.empty()) return;
  engine::GameObject* picture = engine::Templates::Instantiate(ToolboxItemPerfab, &GetTransform());
  if (!picture) return;
  // Instantiate keeps the template's own local scale.
  picture->SetLayer(GetGameObject().Layer());
}

void DragControl::OnDragDropMove(glm::vec2 delta) {
  // Runs before the position is read, so any movement the base applies is included.
  UIDragDropItem::OnDragDropMove(delta);
  engine::GameObject* element = ConnectedElement.Get();
  engine::Camera* game = engine::Camera::Find("GameCamera");
  engine::Camera* ui = engine::Camera::Find("UICamera");
  if (!element || !game || !ui) return;
  const glm::vec3 screen = ui->WorldToScreenPoint(GetTransform().Position());
  glm::vec3 at = game->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  // Keeps the object on the z = 0 plane whatever depth the conversion gave.
  at.z = 0.0f;
  element->GetTransform().SetPosition(at);
}

}  // namespace mechanova
