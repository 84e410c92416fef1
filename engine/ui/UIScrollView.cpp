/*
 * Scrolls content by moving the panel's transform and shifting its clip offset the opposite way,
 * so the window stays still on screen. Press and Drag move the content directly and record a
 * velocity; on release that becomes momentum, which LateUpdate plays out. ConstrainOffset measures
 * how far the content has left the window, and SpringPanel carries out the correction over several
 * frames. UICenterOnChild uses the same spring, so a panel has one spring target at a time and the
 * latest Begin call wins.
 */
#include "engine/ui/UIScrollView.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {
namespace {

constexpr float kRestrictStrength = 13.0f;

float Length(const glm::vec3& v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

UIPanel* UIScrollView::Panel() const {
  return GetGameObject().GetComponent<UIPanel>();
}

// Gathers the corners of the widgets below in panel space, flattened to z 0. The search starts at
// the children, so a widget on the view's own object is not counted as content. Without any
// widgets the result is a default Bounds.
Bounds UIScrollView::GetBounds() const {
  const Transform& self = GetTransform();
  bool any = false;
  Bounds b;
  for (Transform* child : self.Children()) {
    for (UIWidget* w : child->GetGameObject().GetComponentsInChildren<UIWidget>()) {
      for (const glm::vec3& corner : w->WorldCorners()) {
        glm::vec3 local = self.InverseTransformPoint(corner);
        local.z = 0.0f;
        if (!any) {
          b = Bounds(local, glm::vec3(0.0f));
          any = true;
        } else {
          b.Encapsulate(local);
        }
      }
    }
  }
  return b;
}

glm::vec3 UIScrollView::AllowedAxes(const glm::vec3& v) const {
  switch (movement) {
    case Movement::Horizontal:
      return {v.x, 0.0f, 0.0f};
    case Movement::Vertical:
      return {0.0f, v.y, 0.0f};
    case Movement::Unrestricted:
      return {v.x, v.y, 0.0f};
  }
  return v;
}

void UIScrollView::MoveRelative(const glm::vec3& relative) {
  Transform& t = GetTransform();
  // The position lives in the parent's space, so the local step is scaled and rotated first, while
  // clipOffset takes it as it is. At scale 2 a step of 10 moves the panel by 20 and the offset by
  // -10, which is again 20 in the parent's space, so the two cancel for the window.
  glm::vec3 inParent = t.LocalRotation() * (t.LocalScale() * relative);
  t.SetLocalPosition(t.LocalPosition() + inParent);
  if (UIPanel* p = Panel()) p->clipOffset -= glm::vec2(relative);
}

glm::vec3 UIScrollView::ConstrainOffset(const glm::vec3& planned) const {
  UIPanel* p = Panel();
  if (!p) return glm::vec3(0.0f);
  glm::vec4 clip = p->LocalClipRect();
  // Moving the content by `planned` moves the window the other way in panel space.
  clip -= glm::vec4(planned.x, planned.y, planned.x, planned.y);
  Bounds content = GetBounds();
  glm::vec3 lo = content.Min(), hi = content.Max();
  glm::vec3 offset(0.0f);
  // The last two cases cannot both hold, because content larger than the window can leave a gap on
  // one side at most.
  if (hi.x - lo.x <= clip.z - clip.x) {
    offset.x = clip.x - lo.x;  // narrower than the window: keep it at the left
  } else if (lo.x > clip.x) {
    offset.x = clip.x - lo.x;
  } else if (hi.x < clip.z) {
    // Take a window from 0 to 300, content from 0 to 500 and a planned move of -250. The shifted
    // window is 250 to 550, the content ends at 500, and the offset is 50. The total move of -200
    // puts the content's right edge on the window's.
    offset.x = clip.z - hi.x;
  }
  if (hi.y - lo.y <= clip.w - clip.y) {
    offset.y = clip.w - hi.y;  // shorter than the window: keep it at the top
  } else if (hi.y < clip.w) {
    offset.y = clip.w - hi.y;
  } else if (lo.y > clip.y) {
    offset.y = clip.y - lo.y;
  }
  return AllowedAxes(offset);
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
  glm::vec3 offset = ConstrainOffset();
  // Less than half a unit counts as being in place, so rounding leftovers do not start a spring.
  if (Length(offset) < 0.5f) return false;
  if (instant) {
    MoveRelative(offset);
    // A spring left running would pull the panel away again towards its old target.
    if (auto* spring = GetGameObject().GetComponent<SpringPanel>()) spring->SetEnabled(false);
  } else {
    Transform& t = GetTransform();
    // SpringPanel's target is a local position, so the offset needs the same conversion to the
    // parent's space as in MoveRelative.
    glm::vec3 inParent = t.LocalRotation() * (t.LocalScale() * offset);
    SpringPanel::Begin(GetGameObject(), t.LocalPosition() + inParent, kRestrictStrength);
  }
  return true;
}

void UIScrollView::ResetPosition() {
  _momentum = glm::vec3(0.0f);
  if (auto* spring = GetGameObject().GetComponent<SpringPanel>()) spring->SetEnabled(false);
  RestrictWithinBounds(true);
}

void UIScrollView::Press(bool isPressed) {
  if (isPressed) {
    _pressed = true;
    _momentum = glm::vec3(0.0f);
    _velocity = glm::vec3(0.0f);
    // A press catches moving content: the glide was zeroed above, and the spring must stop too or
    // it would work against the drag.
    if (auto* spring = GetGameObject().GetComponent<SpringPanel>()) spring->SetEnabled(false);
    return;
  }
  // A release counts only after a press that this view received.
  if (!_pressed) return;
  _pressed = false;
  // The flag is copied because the code below still needs it, while listeners of onDragFinished
  // should already see IsDragging as false.
  bool dragged = _dragging;
  _dragging = false;
  // At the default momentumAmount of 35 the glide starts at exactly the drag velocity; 70 would
  // double it.
  if (dragEffect != DragEffect::None && dragged) _momentum = _velocity * (momentumAmount / 35.0f);
  if (Length(_momentum) < 50.0f) {
    _momentum = glm::vec3(0.0f);
    // This also runs after a press without a drag, so content whose spring was stopped by the
    // press still returns to the window.
    if (restrictWithinPanel) RestrictWithinBounds(false);
  }
  if (dragged) {
    onDragFinished.Invoke();
    if (UICenterOnChild* center = centerOnChild.Get(); center && center->IsActiveAndEnabled()) {
      // Centring comes last so that its spring target replaces the one set by RestrictWithinBounds
      // above. Momentum has to be zero, or LateUpdate would move the panel along with the spring.
      _momentum = glm::vec3(0.0f);
      center->Recenter();
    }
  }
}

void UIScrollView::Drag(glm::vec2 deltaPixels) {
  if (!_pressed) return;
  Camera* camera = UICamera::CurrentCamera();
  float ppu = camera ? camera->PixelsPerUnit() : 1.0f;
  glm::vec3 scale = GetTransform().LossyScale();
  // Pixels become local units through the camera's pixels per unit and the total scale: 30 pixels
  // at 2 pixels per unit and scale 1.5 give 10. A zero scale is replaced by 1 to avoid dividing by
  // zero.
  glm::vec3 delta(deltaPixels.x / (ppu * (scale.x != 0 ? scale.x : 1.0f)),
                  deltaPixels.y / (ppu * (scale.y != 0 ? scale.y : 1.0f)), 0.0f);
  delta = AllowedAxes(delta);
  if (!_dragging) {
    _dragging = true;
    // The drag starts with the first movement and not with the press, so a plain click raises
    // neither drag event.
    onDragStarted.Invoke();
  }
  MoveRelative(delta);
  float dt = Time::UnscaledDeltaTime();
  // Each call blends the old and new speed half and half: from rest, two drags at 400 units per
  // second give 200 and then 300. Very short frames are skipped because dividing by them would
  // give huge or infinite speeds.
  if (dt > 1e-4f) _velocity = glm::mix(_velocity, delta / dt, 0.5f);
}

void UIScrollView::LateUpdate() {
  if (_pressed || Length(_momentum) <= 0.0f) return;
  float dt = Time::UnscaledDeltaTime();
  MoveRelative(_momentum * dt);
  // The exponential makes the slowdown independent of the frame rate; after half a second about 5%
  // of the speed is left.
  _momentum *= std::exp(-6.0f * dt);
  bool outside = Length(ConstrainOffset()) >= 0.5f;
  // With MomentumAndSpring the glide ends as soon as the content leaves the window. With Momentum
  // it runs on until slow, and only then is the content brought back.
  if (Length(_momentum) < 20.0f ||
      (outside && dragEffect == DragEffect::MomentumAndSpring && restrictWithinPanel)) {
    _momentum = glm::vec3(0.0f);
    if (restrictWithinPanel) RestrictWithinBounds(false);
  }
}

UIScrollView* UIDragScrollView::View() const {
  // A view that was set and has since been destroyed is not replaced by the nearest one above.
  if (!scrollView.Id().IsNull()) return scrollView.Get();
  return GetGameObject().GetComponentInParent<UIScrollView>();
}

void UIDragScrollView::OnPress(bool isPressed) {
  if (UIScrollView* view = View(); view && view->IsActiveAndEnabled()) view->Press(isPressed);
}

void UIDragScrollView::OnDrag(glm::vec2 delta) {
  if (UIScrollView* view = View(); view && view->IsActiveAndEnabled()) view->Drag(delta);
}

SpringPanel* SpringPanel::Begin(GameObject& panelObject, const glm::vec3& position,
                                float strength) {
  auto* spring = panelObject.GetComponent<SpringPanel>();
  if (!spring) spring = panelObject.AddComponent<SpringPanel>();
  spring->target = position;
  spring->strength = strength;
  // The component is reused, so listeners of the previous target are dropped here. Callers must
  // therefore add theirs after Begin returns.
  spring->onFinished.Clear();
  spring->SetEnabled(true);
  return spring;
}

void SpringPanel::Update() {
  Transform& t = GetTransform();
  glm::vec3 before = t.LocalPosition();
  glm::vec3 after = SpringLerp(before, target, strength, Time::UnscaledDeltaTime());
  // The limit is a squared distance, so the spring has arrived within 0.1 units. It then snaps to
  // the target, as easing alone would only creep closer.
  bool arrived = glm::dot(target - after, target - after) < 0.01f;
  if (arrived) after = target;
  // Move through the scroll view so the window keeps its place on screen.
  glm::vec3 inParent = after - before;
  glm::vec3 scale = t.LocalScale();
  // This undoes the conversion in MoveRelative, rotating back and then dividing by the scale,
  // because the view expects a step in local units. An axis with zero scale gets no step.
  glm::vec3 local = glm::inverse(t.LocalRotation()) * inParent;
  local = glm::vec3(scale.x != 0 ? local.x / scale.x : 0, scale.y != 0 ? local.y / scale.y : 0, 0);
  if (auto* view = GetGameObject().GetComponent<UIScrollView>()) {
    view->MoveRelative(local);
  } else {
    t.SetLocalPosition(after);
    if (auto* p = GetGameObject().GetComponent<UIPanel>()) p->clipOffset -= glm::vec2(local);
  }
  if (arrived) {
    // Disabling comes before the listeners, so one that calls Begin leaves the spring running.
    SetEnabled(false);
    onFinished.Invoke();
  }
}

UIScrollView* UICenterOnChild::View() const {
  return GetGameObject().GetComponentInParent<UIScrollView>();
}

void UICenterOnChild::OnEnable() {
  if (UIScrollView* view = View()) {
    view->centerOnChild = this;
    Recenter();
  }
}

void UICenterOnChild::Recenter() {
  UIScrollView* view = View();
  UIPanel* p = view ? view->Panel() : nullptr;
  if (!p) return;
  glm::vec4 clip = p->LocalClipRect();
  // The window's centre is taken to world space because the children are compared by world
  // position.
  glm::vec3 center = view->GetTransform().TransformPoint(
      {(clip.x + clip.z) * 0.5f, (clip.y + clip.w) * 0.5f, 0.0f});
  Transform* closest = nullptr;
  float best = 0.0f;
  for (Transform* child : GetTransform().Children()) {
    if (!child->GetGameObject().ActiveInHierarchy()) continue;
    glm::vec3 d = child->Position() - center;
    float distance = d.x * d.x + d.y * d.y;
    // Squared distances are enough for finding the nearest, and on a tie the earlier child stays
    // chosen.
    if (!closest || distance < best) {
      closest = child;
      best = distance;
    }
  }
  // Without children to choose from it centres on itself (a button of a level list).
  CenterOn(closest ? *closest : GetTransform());
}

void UICenterOnChild::CenterOn(Transform& target) {
  UIScrollView* view = View();
  UIPanel* p = view ? view->Panel() : nullptr;
  if (!p) return;
  Transform& vt = view->GetTransform();
  glm::vec4 clip = p->LocalClipRect();
  glm::vec3 center((clip.x + clip.z) * 0.5f, (clip.y + clip.w) * 0.5f, 0.0f);
  glm::vec3 local = vt.InverseTransformPoint(target.Position());
  // This is the step that brings the target onto the window's centre: a centre at 150 and a target
  // at 400 give -250. The axis the view does not scroll along is then cleared.
  glm::vec3 relative = center - glm::vec3(local.x, local.y, 0.0f);
  if (view->movement == UIScrollView::Movement::Horizontal) relative.y = 0.0f;
  if (view->movement == UIScrollView::Movement::Vertical) relative.x = 0.0f;
  // Near the ends the window stops at the content's edge rather than showing blank space.
  if (view->restrictWithinPanel) relative += view->ConstrainOffset(relative);
  _centered = &target.GetGameObject();
  glm::vec3 inParent = vt.LocalRotation() * (vt.LocalScale() * relative);
  SpringPanel* spring =
      SpringPanel::Begin(view->GetGameObject(), vt.LocalPosition() + inParent, springStrength);
  // The spring can outlast this component, so the listener holds a handle and does nothing once
  // the component is gone.
  Handle<UICenterOnChild> self(this);
  spring->onFinished.Add([self] {
    if (UICenterOnChild* c = self.Get()) c->onFinished.Invoke();
  });
}

}  // namespace engine
