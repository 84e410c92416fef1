/*
 * Carries a toolbox icon through a drag and swaps it for a real part on the way. StartDragging
 * switches the drop surface on, OnDragDropMove calls MakePart once the pointer is over that
 * surface, and OnDragDropRelease switches it off and settles the part. The flag _madePart links
 * these steps and is cleared at both ends of a drag. MoveToToolbox is the way back, showing the
 * item and destroying the part.
 */
#include "src/controls/ToolBoxItem.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "src/controls/IFeedbackControl.h"
#include "src/controls/SlidePanel.h"
#include "src/level/GameManager.h"
#include "src/level/Tips.h"
#include "src/media/IAudioManager.h"
#include "src/parts/BaseObject.h"

namespace mechanova {

namespace {

constexpr const char* kDeleteSound = "sfx_element_delete";

engine::Camera* GameCamera() {
  return engine::Camera::Find("GameCamera");
}

}  // namespace

void DragDropSurface::SetSurfaceEnabled(bool enabled) {
  engine::GameObject* surface = engine::GameObject::Find(ToolBoxItem::DragDropSurfaceName);
  if (!surface) return;
  for (engine::Collider2D* collider : surface->GetComponents<engine::Collider2D>()) {
    collider->SetEnabled(enabled);
  }
}

BaseObject* ToolBoxItem::GameElement() const {
  return _gameElement.Get();
}

void ToolBoxItem::Start() {
  pressAndHoldDelay = 0.0f;
  restriction = Restriction::Horizontal;
}

SlidePanel* ToolBoxItem::Panel() const {
  if (SlidePanel* panel = _slidePanel.Get()) return panel;
  auto* panel = engine::SceneManager::FindObjectOfType<SlidePanel>(true);
  // The panel is cached on first use from a const method, hence the cast. The search runs again if
  // the handle stops resolving.
  const_cast<ToolBoxItem*>(this)->_slidePanel = panel;
  return panel;
}

bool ToolBoxItem::IsShown() const {
  if (!GetGameObject().ActiveInHierarchy()) return false;
  auto* sprite = GetComponent<engine::UISprite>();
  return !sprite || sprite->Enabled();
}

void ToolBoxItem::SetSpriteShown(bool shown) {
  if (auto* sprite = GetComponent<engine::UISprite>()) sprite->SetEnabled(shown);
}

void ToolBoxItem::StartDragging() {
  SlidePanel* panel = Panel();
  // Items cannot be dragged out of a closed panel.
  if (!panel || !panel->IsExpanded()) return;
  cloneOnDrag = GameManager::IsEditorMode;
  // These checks come before any side effect, so a refused drag leaves the drop surface and the
  // tips untouched.
  if (!interactable || !Enabled() || IsDragging()) return;
  _madePart = false;
  DragDropSurface::SetSurfaceEnabled(true);
  UIDragDropItem::StartDragging();
  if (TipsController* tips = TipsController::Find()) tips->OnDragStart();
}

engine::GameObject* ToolBoxItem::CreateDragCopy() {
  const std::string path = iconTemplate.empty() ? copyTemplate : iconTemplate;
  engine::GameObject* copy =
      engine::Templates::Instantiate(path, GetTransform().Parent(), &GetGameObject().GetScene());
  if (!copy) return nullptr;
  // The copy needs both template paths: prefab to make its part, and iconTemplate so that it can
  // be copied in turn.
  if (auto* item = copy->GetComponent<ToolBoxItem>()) {
    item->prefab = prefab;
    item->iconTemplate = iconTemplate;
  }
  return copy;
}

void ToolBoxItem::OnDragDropMove(glm::vec2 delta) {
  // Until a part exists the hovered object is tested on each move, so a drag that stays over the
  // panel makes nothing.
  if (!_madePart) {
    engine::GameObject* under = engine::UICamera::HoveredObject();
    if (under && under->GetComponent<DragDropSurface>()) MakePart();
  }
  UIDragDropItem::OnDragDropMove(delta);
}

void ToolBoxItem::MakePart() {
  engine::GameObject* zone = engine::GameObject::Find(GameManager::GameZoneName);
  engine::Camera* camera = GameCamera();
  if (!zone || !camera || !engine::Templates::Exists(prefab)) return;
  // Counted before Instantiate adds the new child, so the part does not count itself. With 3
  // children present its local z becomes -1.0003.
  const size_t placed = zone->GetTransform().ChildCount();
  engine::GameObject* object = engine::Templates::Instantiate(prefab, &zone->GetTransform());
  if (!object) return;
  auto* part = object->GetComponent<BaseObject>();
  // A template without a BaseObject is discarded and _madePart stays false, so the drag goes on as
  // a plain icon.
  if (!part) {
    engine::Destroy(object);
    return;
  }
  _madePart = true;
  glm::vec3 at = camera->ScreenToWorldPoint(
      {engine::UICamera::LastEventPosition().x, engine::UICamera::LastEventPosition().y, 0.0f});
  object->GetTransform().SetPosition({at.x, at.y, 0.0f});
  glm::vec3 local = object->GetTransform().LocalPosition();
  // Each new part lies a little in front of the ones placed before it.
  local.z = -1.0f - static_cast<float>(placed) * 0.0001f;
  object->GetTransform().SetLocalPosition(local);
  // Only the sprite is hidden here; the object stays active until release, as it is still the one
  // being dragged.
  SetSpriteShown(false);
  _gameElement = part;
  // The part keeps a link to its item, and the press makes it take over from the icon under the
  // finger.
  part->ToolBoxItem = this;
  part->Press(true, true);
}

void ToolBoxItem::OnDragDropRelease(engine::GameObject* surface) {
  DragDropSurface::SetSurfaceEnabled(false);
  // _gameElement may still refer to a part from an earlier drag, so it counts only if this drag
  // made one. The local pointer also keeps the outcome for the tips after _madePart is cleared.
  BaseObject* part = _madePart ? _gameElement.Get() : nullptr;
  if (part) {
    // Placed: the item leaves the cell until the part comes back.
    SetSpriteShown(true);
    GetGameObject().SetActive(false);
    part->SetFeedbackControlPosition();
    part->OnPress(false);
  }
  _madePart = false;
  UIDragDropItem::OnDragDropRelease(surface);
  if (TipsController* tips = TipsController::Find()) tips->OnDragEnd(part != nullptr);
}

void ToolBoxItem::MoveToToolbox(engine::GameObject* partObject) {
  if (IAudioManager* audio = IAudioManager::Current()) audio->PlaySound(kDeleteSound);
  if (partObject) _gameElement = partObject->GetComponent<BaseObject>();
  GetGameObject().SetActive(true);
  SetSpriteShown(true);
  // The ring is told to let go while the part still exists; destruction comes afterwards. With a
  // null part the item is simply shown again.
  if (IFeedbackControl* ring = IFeedbackControl::Find()) ring->Disable();
  if (partObject) engine::Destroy(partObject);
  // Calling the base version directly skips this class's own release steps, which would place a
  // part and report the end of a drag to the tips.
  UIDragDropItem::OnDragDropRelease(nullptr);
}

}  // namespace mechanova
