/*
 * Works out where a widget's rectangle lies, what alpha and order it draws with, and which panels
 * cut it. PivotOffset feeds LocalRect, which both WorldCorners and the hit test build on, so
 * drawing bounds and touch area agree. Panels are found by walking up the transform parents at
 * each call; nothing is cached here.
 */
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIPanel.h"

namespace engine {

glm::vec2 PivotOffset(UIPivot pivot) {
  switch (pivot) {
    case UIPivot::TopLeft:
      return {0.0f, 1.0f};
    case UIPivot::Top:
      return {0.5f, 1.0f};
    case UIPivot::TopRight:
      return {1.0f, 1.0f};
    case UIPivot::Left:
      return {0.0f, 0.5f};
    case UIPivot::Center:
      return {0.5f, 0.5f};
    case UIPivot::Right:
      return {1.0f, 0.5f};
    case UIPivot::BottomLeft:
      return {0.0f, 0.0f};
    case UIPivot::Bottom:
      return {0.5f, 0.0f};
    case UIPivot::BottomRight:
      return {1.0f, 0.0f};
  }
  return {0.5f, 0.5f};
}

// Starts from the first corner with no size, so the world origin is not drawn into the box.
Bounds UIDrawable::GetBounds() const {
  UIQuad q = WorldCorners();
  Bounds b(q[0], glm::vec3(0.0f));
  for (const auto& c : q) b.Encapsulate(c);
  return b;
}

UIPanel* UIWidget::Panel() const {
  return GetGameObject().GetComponentInParent<UIPanel>();
}

Color UIWidget::FinalColor() const {
  Color c = color;
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    if (auto* panel = t->GetGameObject().GetComponent<UIPanel>()) c.a *= panel->alpha;
  }
  return c;
}

// A TopLeft pivot on 100 x 40 has offset (0, 1), giving (0, -40, 100, 0).
glm::vec4 UIWidget::LocalRect() const {
  glm::vec2 po = PivotOffset(pivot);
  float left = -po.x * static_cast<float>(width);
  float bottom = -po.y * static_cast<float>(height);
  return {left, bottom, left + static_cast<float>(width), bottom + static_cast<float>(height)};
}

UIQuad UIWidget::WorldCorners() const {
  glm::vec4 r = LocalRect();
  const Transform& t = GetTransform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.z, r.y, 0}),
          t.TransformPoint({r.z, r.w, 0}), t.TransformPoint({r.x, r.w, 0})};
}

bool UIWidget::ContainsWorldPoint(const glm::vec3& world) const {
  // Testing in local space keeps the check right for a rotated or scaled widget; z is ignored and
  // the edges count as inside.
  glm::vec3 local = GetTransform().InverseTransformPoint(world);
  glm::vec4 r = LocalRect();
  return local.x >= r.x && local.x <= r.z && local.y >= r.y && local.y <= r.w;
}

int UIWidget::DrawOrder() const {
  // Widget depths stay well inside +-1000 in practice; the panel's depth ranks above them.
  UIPanel* panel = Panel();
  // Panel depth 2 and widget depth 5 give 2005; no panel counts as depth 0.
  return (panel ? panel->depth : 0) * 1000 + std::clamp(depth, -999, 999);
}

void UIWidget::Draw(RenderContext& context) {
  if (!context.IsVisible(GetBounds())) return;
  std::vector<const UIPanel*> clips;
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    auto* panel = t->GetGameObject().GetComponent<UIPanel>();
    if (panel && panel->Enabled() && panel->HasClipping()) clips.push_back(panel);
  }
  // The walk collected the innermost panel first, so pushing in reverse applies the outermost clip
  // first.
  for (auto it = clips.rbegin(); it != clips.rend(); ++it)
    context.PushClip((*it)->WorldClipBounds());
  OnDraw(context);
  for (size_t i = 0; i < clips.size(); ++i) context.PopClip();
}

}  // namespace engine
