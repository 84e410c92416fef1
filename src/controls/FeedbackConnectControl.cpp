/*
 * Turns a press on the handle into a change of the selected part's link. OnPress starts or ends
 * the drag; in between, Update moves the free end and the handle each frame, and StopConnection
 * swaps the temporary link for one to whatever FindTarget finds. The part is asked of the ring at
 * each stage, not stored here. InitSprites must have run for the selected part before a drag,
 * because it sets _IsRopeConnection, which decides whether Update limits the length.
 */
#include "src/controls/FeedbackConnectControl.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "src/level/GameManager.h"
#include "src/media/IAudioManager.h"
#include "src/parts/BaseObject.h"
#include "src/parts/BeltConnectableObject.h"
#include "src/parts/IConnectableObject.h"
#include "src/parts/RopeConnectableObject.h"

namespace mechanova {

namespace {

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void PlaySound(const char* name) {
  if (IAudioManager* audio = IAudioManager::Current()) audio->PlaySound(name);
}

}  // namespace

// x is a distance, not a fraction: from (0,0,0) towards (3,4,0) with x = 10 the result is (6,8,0),
// past b. Equal points have no direction, so a is returned and nothing is divided by zero.
glm::vec3 FeedbackConnectControl::LerpByDistance(glm::vec3 a, glm::vec3 b, float x) {
  const glm::vec3 d = b - a;
  const float length = glm::length(d);
  return length > 0.0f ? a + d / length * x : a;
}

void FeedbackConnectControl::Start() {
  // Replaces the field's 5, or a value from the scene, with 20.
  MaxDistance = kBeltMaxDistance;
}

FeedbackControl* FeedbackConnectControl::Ring() {
  if (FeedbackControl* ring = _feedbackControl.Get()) return ring;
  if (engine::GameObject* object = engine::GameObject::Find(IFeedbackControl::ObjectName)) {
    _feedbackControl = object->GetComponent<FeedbackControl>();
  }
  return _feedbackControl.Get();
}

// Being const, this reads only the cached ring, so Ring() has to have found it beforehand; without
// a ring or game camera the answer is the origin.
glm::vec3 FeedbackConnectControl::PointerOnGame() const {
  FeedbackControl* ring = _feedbackControl.Get();
  engine::Camera* game = ring ? ring->GameCamera() : nullptr;
  if (!game) return glm::vec3(0.0f);
  const glm::vec3 pointer = engine::Input::MousePosition();
  glm::vec3 p = game->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
  p.z = 0.0f;
  return p;
}

void FeedbackConnectControl::InitSprites(BaseObject* activeObject) {
  auto* sprite = GetComponent<engine::UISprite>();
  auto* button = GetComponent<engine::UIButton>();
  auto show = [&](const std::string& picture) {
    if (button) button->SetNormalSprite(picture);
    if (sprite) sprite->SetSpriteName(picture);
  };
  // A part of neither kind leaves the picture and the link kind as they were.
  if (auto* rope = dynamic_cast<RopeConnectableObject*>(activeObject)) {
    show(rope->IsConnected() ? RopeDisconnectSprite : RopeConnectSprite);
    _IsRopeConnection = true;
  } else if (auto* belt = dynamic_cast<BeltConnectableObject*>(activeObject)) {
    show(belt->IsConnected() ? BeltDisconnectSprite : BeltConnectSprite);
    _IsRopeConnection = false;
  }
}

void FeedbackConnectControl::OnPress(bool isPressed) {
  FeedbackControl* ring = Ring();
  BaseObject* part = ring ? ring->ActiveObject() : nullptr;
  if (!part) return;
  const bool shown = !isPressed;
  // The same part flags pick the handles in FeedbackControl::SetActiveGameObject, so a release
  // does not bring up one the part has no use for.
  if (part->IsTurnable) SetShown(ring->ControlTurn, shown);
  if (part->IsRotatable) SetShown(ring->ControlRotate, shown);
  if (GameManager::IsEditorMode) SetShown(ring->ControlDelete, shown);
  SetShown(ring->ControlMove, shown);
  // Not found under the finger while it is dragged.
  if (auto* area = GetComponent<engine::UIBoxCollider>()) area->SetEnabled(false);
  if (isPressed) {
    StartCoonnection();
  } else {
    StopConnection();
  }
}

void FeedbackConnectControl::StartCoonnection() {
  FeedbackControl* ring = Ring();
  BaseObject* part = ring ? ring->ActiveObject() : nullptr;
  auto* connectable = dynamic_cast<IConnectableObject*>(part);
  if (!connectable) return;
  SetConnectableElementsColor(ConnectableElementsColor);
  _startControlPosition = GetTransform().Position();
  // The old link goes before the free end is linked, so the part is not asked to hold both.
  connectable->Diconnect();
  if (engine::GameObject* end = ConnectableTempObject.Get()) {
    end->SetActive(true);
    engine::Camera* ui = ring->UiCamera();
    engine::Camera* game = ring->GameCamera();
    if (ui && game) {
      // The handle is placed in the UI camera's world and the end in the game camera's, so the
      // position passes through screen pixels, which both cameras can convert.
      const glm::vec3 screen = ui->WorldToScreenPoint(GetTransform().Position());
      glm::vec3 at = game->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
      at.z = 0.0f;
      end->GetTransform().SetPosition(at);
    }
    connectable->Connect(end);
  }
  _isConnecting = true;
  PlaySound("sfx_element_start_move");
}

void FeedbackConnectControl::Update() {
  if (!_isConnecting) return;
  FeedbackControl* ring = Ring();
  BaseObject* part = ring ? ring->ActiveObject() : nullptr;
  engine::GameObject* end = ConnectableTempObject.Get();
  engine::Camera* ui = ring ? ring->UiCamera() : nullptr;
  engine::Camera* game = ring ? ring->GameCamera() : nullptr;
  if (!part || !end || !ui || !game) return;
  const glm::vec3 p = PointerOnGame();
  const glm::vec3 a = part->GetTransform().Position();
  const float d = glm::distance(p, glm::vec3(a.x, a.y, 0.0f));
  // A belt's end follows the finger while closer than 20. With the finger 25 away, the end is put
  // 20.1 from the part in the same direction. A rope skips the test.
  if (_IsRopeConnection || d < MaxDistance) {
    end->GetTransform().SetPosition(p);
    const glm::vec3 pointer = engine::Input::MousePosition();
    glm::vec3 onUi = ui->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    onUi.z = GetTransform().Position().z;
    GetTransform().SetPosition(onUi);
    return;
  }
  // Too long for a belt: its end waits on the circle while the finger goes on.
  glm::vec3 stop = LerpByDistance({a.x, a.y, 0.0f}, p, MaxDistance + 0.1f);
  stop.z = 0.0f;
  end->GetTransform().SetPosition(stop);
  const glm::vec3 screen = game->WorldToScreenPoint(stop);
  glm::vec3 onUi = ui->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  onUi.z = GetTransform().Position().z;
  GetTransform().SetPosition(onUi);
}

// Tints the parts of the selected part's kind; StopConnection calls it again with white to undo
// that. Hint parts are passed over in play but included in the editor.
void FeedbackConnectControl::SetConnectableElementsColor(engine::Color color) {
  FeedbackControl* ring = Ring();
  BaseObject* selected = ring ? ring->ActiveObject() : nullptr;
  if (!selected) return;
  const bool belts = dynamic_cast<BeltConnectableObject*>(selected) != nullptr;
  const bool ropes = dynamic_cast<RopeConnectableObject*>(selected) != nullptr;
  for (BaseObject* part : engine::SceneManager::FindObjectsOfType<BaseObject>()) {
    if (part == selected || part->GetGameObject().IsDestroying()) continue;
    if (part->isHintObject && !GameManager::IsEditorMode) continue;
    const bool candidate = (belts && dynamic_cast<BeltConnectableObject*>(part)) ||
                           (ropes && dynamic_cast<RopeConnectableObject*>(part));
    if (candidate) part->SetSpriteColor(color);
  }
}

// A connectable directly under the pointer wins. Otherwise a ray runs from the pointer back to the
// part, so letting go a little beyond a neighbour can still find it. Null means there is nothing
// to link to.
IConnectableObject* FeedbackConnectControl::FindTarget(BaseObject& part) const {
  engine::GameObject* hovered = engine::UICamera::HoveredObject();
  if (!hovered) return nullptr;
  IConnectableObject* target = nullptr;
  if (auto* direct = hovered->GetComponent<IConnectableObject>()) {
    target = direct;
  } else {
    const glm::vec3 p = PointerOnGame();
    const glm::vec3 a = part.GetTransform().Position();
    const glm::vec2 towards(a.x - p.x, a.y - p.y);
    const float distance = glm::length(towards);
    if (distance <= 0.0f) return nullptr;
    engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x, p.y}, towards, distance, RayMask);
    engine::Transform* t = hit ? hit.GetTransform() : nullptr;
    if (!t) return nullptr;
    // The ray came all the way back to the selected part itself.
    if (t->Position() == a) return nullptr;
    target = t->GetGameObject().GetComponentInParent<IConnectableObject>();
  }
  // A hit on a child collider of the selected part can pass the position test above but leads back
  // to the part here, and it must not link to itself.
  if (dynamic_cast<BaseObject*>(target) == &part) return nullptr;
  return target;
}

void FeedbackConnectControl::StopConnection() {
  SetConnectableElementsColor(engine::Color::White());
  // Read before the flag is cleared, since the linking below happens only if a drag had really
  // begun.
  const bool wasConnecting = _isConnecting;
  _isConnecting = false;
  GetTransform().SetPosition(_startControlPosition);
  if (auto* area = GetComponent<engine::UIBoxCollider>()) area->SetEnabled(true);
  if (auto* button = GetComponent<engine::UIButton>()) {
    // Off and on again: the pressed look does not stick.
    button->SetEnabled(false);
    button->SetEnabled(true);
  }
  // The free end is switched off before the search, to keep its own collider out of the ray's way.
  if (engine::GameObject* end = ConnectableTempObject.Get()) end->SetActive(false);
  FeedbackControl* ring = Ring();
  BaseObject* part = ring ? ring->ActiveObject() : nullptr;
  auto* connectable = dynamic_cast<IConnectableObject*>(part);
  if (!connectable || !wasConnecting) return;
  IConnectableObject* target = FindTarget(*part);
  // The temporary link is dropped whether or not a target was found.
  connectable->Diconnect();
  if (target) {
    connectable->Connect(target);
    PlaySound("sfx_element_put");
  }
  // The link may have changed, so the connect or disconnect picture is chosen anew.
  InitSprites(part);
}

}  // namespace mechanova
