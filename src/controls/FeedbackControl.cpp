/*
 * Tracks one selected part and keeps a ring of handles over it on screen. SetActiveGameObject
 * stores the part, then picks, arranges and colours the handles; LateUpdate carries the part's
 * position from the game camera to the UI camera each frame until Deactivate parks the ring. The
 * forbidden flag affects how a selection ends: while it is set, Disable does nothing, whereas
 * Deactivate clears it and lets go regardless.
 */
#include "src/controls/FeedbackControl.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UISprite.h"
#include "src/controls/CameraMovement.h"
#include "src/controls/FeedbackConnectControl.h"
#include "src/controls/SlidePanel.h"
#include "src/controls/ToolBoxItem.h"
#include "src/level/GameManager.h"
#include "src/media/IAudioManager.h"
#include "src/parts/BaseObject.h"

namespace mechanova {

namespace {

constexpr const char* kPutSound = "sfx_element_put";
constexpr float kFirstHandleAngle = 45.0f;
constexpr float kHandleStep = 360.0f / 4.0f;

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

BaseObject* FeedbackControl::ActiveObject() const {
  return _activeObject.Get();
}
bool FeedbackControl::IsActive() const {
  return _isActive && _activeObject.Get() != nullptr;
}
engine::BoxCollider2D* FeedbackControl::ScreenBounds() const {
  return _screenBounds.Get();
}
engine::Camera* FeedbackControl::GameCamera() const {
  return _gameCamera.Get();
}
engine::Camera* FeedbackControl::UiCamera() const {
  return _uiCamera.Get();
}

FeedbackControl::FeedbackControl() {
  // The ring follows the part after the part has moved this frame.
  SetExecutionOrder(100);
}

// Small screens get a larger ring. 1280 by 720 at 320 dpi is about 4.6 inches across, giving 7 /
// 4.6, about 1.53. Diagonals above about 5.8 inches get 1.2 and those below about 3.9 get 1.8. A
// dpi of zero or less counts as 160.
float FeedbackControl::PhysicalSizeCoef(int width, int height, float dpi) {
  const long long squares =
      static_cast<long long>(width) * width + static_cast<long long>(height) * height;
  const float diagonal = std::sqrt(static_cast<float>(squares)) / (dpi > 0.0f ? dpi : 160.0f);
  if (diagonal <= 0.0f) return 1.8f;
  return std::clamp(7.0f / diagonal, 1.2f, 1.8f);
}

// Looks up only what is still missing, so callers can repeat it each frame until the cameras
// exist.
void FeedbackControl::FindCameras() {
  if (!_gameCamera) _gameCamera = engine::Camera::Find("GameCamera");
  if (!_uiCamera) _uiCamera = engine::Camera::Find("UICamera");
}

void FeedbackControl::Awake() {
  // Idle until something is selected.
  GetTransform().SetPosition({kParkedX, 0.0f, 0.0f});
}

void FeedbackControl::Start() {
  FindCameras();
  _physicalSizeCoef =
      PhysicalSizeCoef(engine::Screen::Width(), engine::Screen::Height(), engine::Screen::Dpi());
  GetTransform().SetLocalScale(glm::vec3(_physicalSizeCoef));
}

void FeedbackControl::SetActiveGameObject(BaseObject* part) {
  // Null keeps the present selection; it does not clear it.
  if (!part) return;
  if (SlidePanel* panel = TopPanel.Get()) {
    if (panel->IsExpanded() && !panel->HasShownItems()) panel->Collapse();
  }
  _activeObject = part;
  const bool editor = GameManager::IsEditorMode;
  SetShown(ControlDelete, editor);
  SetShown(ControlConnect, part->IsConnectable);
  SetShown(ControlRotate, part->IsRotatable);
  SetShown(ControlTurn, part->IsTurnable);
  SetShown(ControlEditorCart, editor);
  if (part->IsConnectable) {
    if (engine::GameObject* connect = ControlConnect.Get()) {
      if (auto* handle = connect->GetComponent<FeedbackConnectControl>()) handle->InitSprites(part);
    }
  }
  // Comes after the handles are shown or hidden, because hidden ones take no slot.
  LayOutHandles();
  _isActive = true;
  ForbiddenPosition(part->ForbiddenPosition);
  // Brings the ring to the part now instead of at the next LateUpdate.
  CorrectPosition();
  if (IAudioManager* audio = IAudioManager::Current()) audio->PlaySound(kPutSound);
}

// Sine gives x and cosine y, so angles run clockwise from the top: 45, 135, 225, 315. With only
// rotate and turn shown, they sit at upper right and lower right, with no gap left for connect.
void FeedbackControl::LayOutHandles() {
  float angle = kFirstHandleAngle;
  for (const auto* handle : {&ControlRotate, &ControlConnect, &ControlTurn, &ControlEditorCart}) {
    engine::GameObject* object = handle->Get();
    if (!object || !object->ActiveInHierarchy()) continue;
    const float radians = angle * 3.14159265358979f / 180.0f;
    object->GetTransform().SetLocalPosition(
        {Radius * std::sin(radians), Radius * std::cos(radians), 0.0f});
    angle += kHandleStep;
  }
}

void FeedbackControl::LateUpdate() {
  // The ring is placed first, since the edge test measures the ring's area and not the part.
  CorrectPosition();
  // A part dragged against the screen's edge pulls the view along.
  BaseObject* part = _activeObject.Get();
  if (part && part->IsPressed()) CheckOutBoundsPosition();
}

void FeedbackControl::CorrectPosition() {
  BaseObject* part = _activeObject.Get();
  if (!part) return;
  FindCameras();
  engine::Camera* game = _gameCamera.Get();
  engine::Camera* ui = _uiCamera.Get();
  if (!game || !ui) return;
  glm::vec3 screen = game->WorldToScreenPoint(part->GetTransform().Position());
  glm::vec3 world = ui->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  GetTransform().SetPosition({world.x, world.y, 0.0f});
  glm::vec3 local = GetTransform().LocalPosition();
  // Depth is set in local space, relative to the parent, and after the world position, which would
  // otherwise overwrite it.
  local.z = -2.0f;
  GetTransform().SetLocalPosition(local);
}

void FeedbackControl::ForbiddenPosition(bool forbidden) {
  _isForbiddenPosition = forbidden;
  const engine::Color color = forbidden ? ForbiddenPositionColor : engine::Color::White();
  SetColor(color);
  BaseObject* part = _activeObject.Get();
  // In the editor the part's tint marks hint parts (see AddToCart), so it is left alone there.
  if (part && !GameManager::IsEditorMode) part->SetSpriteColor(color);
}

void FeedbackControl::SetColor(engine::Color color) {
  for (const auto* handle :
       {&ControlDelete, &ControlMove, &ControlRotate, &ControlConnect, &ControlTurn}) {
    engine::GameObject* object = handle->Get();
    if (!object) continue;
    if (auto* button = object->GetComponent<engine::UIButton>()) button->SetDefaultColor(color);
    if (auto* sprite = object->GetComponent<engine::UISprite>()) sprite->color = color;
  }
}

// The releases go out first, while the part is still selected, so a handle held at that moment
// gets its end of press. The tint also comes off before the part is forgotten, because
// ForbiddenPosition reaches it through _activeObject.
void FeedbackControl::Deactivate() {
  for (const auto* handle : {&ControlMove, &ControlRotate, &ControlTurn}) {
    engine::SendUIEvent(handle->Get(), [](engine::IUIEventHandler& h) { h.OnPress(false); });
  }
  ForbiddenPosition(false);
  _activeObject.Reset();
  GetTransform().SetPosition({kParkedX, 0.0f, 0.0f});
  _isActive = false;
}

void FeedbackControl::Disable() {
  if (_isForbiddenPosition) return;
  Deactivate();
}

// Scrolls by at most one frame's step per call, and only towards screen edges the ring crosses, so
// one call may not bring a distant part into view.
void FeedbackControl::MoveToCenter() {
  CorrectPosition();
  CheckOutBoundsPosition();
}

void FeedbackControl::CheckOutBoundsPosition() {
  if (!_activeObject) return;
  FindCameras();
  engine::UIBoxCollider* area = RingArea.Get();
  engine::Camera* ui = _uiCamera.Get();
  engine::Camera* game = _gameCamera.Get();
  if (!area || !ui || !game) return;
  auto* movement = game->GetGameObject().GetComponent<CameraMovement>();
  if (!movement) return;
  const engine::Bounds b = area->GetBounds();
  movement->MoveCameraInBounds(ui->WorldToScreenPoint(b.Max()), ui->WorldToScreenPoint(b.Min()),
                               b.extents);
}

// In the editor the part is destroyed; in play it goes back to its toolbox item. In play, a part
// without one is left in place and stays selected.
void FeedbackControl::Delete() {
  BaseObject* part = _activeObject.Get();
  if (GameManager::IsEditorMode) {
    if (part) engine::Destroy(&part->GetGameObject());
    Disable();
    return;
  }
  if (!part) return;
  auto* item = dynamic_cast<ToolBoxItem*>(part->ToolBoxItem.Get());
  if (!item) return;
  item->MoveToToolbox(&part->GetGameObject());
  // Clears the flag first, or Disable would refuse for a part in a forbidden place.
  ForbiddenPosition(false);
  Disable();
}

void FeedbackControl::AddToCart() {
  if (!GameManager::IsEditorMode) return;
  BaseObject* part = _activeObject.Get();
  if (!part) return;
  // Flipped before use: the tint and the toolbox update both read the new value.
  part->isHintObject = !part->isHintObject;
  part->SetSpriteColor(part->isHintObject ? engine::Color::Green() : engine::Color::White());
  if (GameManager* manager = GameManager::Instance.Get()) {
    manager->UpdateToolBox(part, part->isHintObject);
  }
}

void FeedbackControl::Turn() {
  if (BaseObject* part = _activeObject.Get()) part->Turn();
}

}  // namespace mechanova
