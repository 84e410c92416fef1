/*
 * Switches a machine part between building and running. While building, a press selects the part
 * on the ring and stores where it was grabbed, LateUpdate then moves it towards the pointer, and
 * overlap reports set or clear its forbidden flag, which is passed on to the ring. Activate
 * records the part's place and makes it solid; Deactivate puts it back there, so it relies on an
 * earlier Activate. Tinting works from a list of sprite handles, built at start or on the first
 * tint.
 */
#include "src/parts/BaseObject.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/OverlapWatcher2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Guid.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "src/controls/IFeedbackControl.h"
#include "src/level/GameManager.h"
#include "src/parts/Shadow.h"

namespace mechanova {

namespace {

// Pause at the top of each blink cycle, and the wait between its colour steps (the steps
// land one per frame).
constexpr double kBlinkHoldSeconds = 0.1;
constexpr double kBlinkStepSeconds = 0.0001;
// FadeIn waits this long 51 times, so a full fade takes at least 0.255 seconds.
constexpr double kFadeStepSeconds = 0.005;

// Gives the world origin when there is no main camera, which is why Drag checks for a camera
// before it uses the result.
glm::vec3 PointerWorld() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return glm::vec3(0.0f);
  glm::vec3 pointer = engine::Input::MousePosition();
  return camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
}

bool StartsWith(const std::string& text, const char* prefix) {
  // Searching backwards from position 0 can match only at the very start, so the rest of the text
  // is not scanned.
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

// ---- start-up ----

void BaseObject::Start() {
  // An ID that is already set is kept, so whatever refers to the part by it still finds it.
  if (ObjectID.empty()) ObjectID = engine::Guid::NewGuid();

  FeedbackCntrol = IFeedbackControl::Find();

  const bool editor = GameManager::IsEditorMode;
  // Hint parts get a sound source only in the editor. Code that plays or stops the sound must
  // therefore expect an empty handle.
  if (ObjectSound && ObjectSoundMixerGroup && (!isHintObject || editor)) {
    engine::AudioSourceSettings settings;
    settings.clip = ObjectSound;
    settings.output = ObjectSoundMixerGroup;
    settings.volume = SoundEffectVolume;
    settings.playOnAwake = false;
    settings.enabled = SoundEffectEnabled;
    ObjectSoundAudioSource = GetGameObject().AddComponent<engine::AudioSource>(settings);
  }

  if (isHintObject) {
    if (editor) {
      SetSpriteColor(engine::Color::Green());
    } else {
      SetObjectAsHint();
    }
  }

  // Needed even if the green tint above has already built the list, since that happens only for
  // hints in the editor; the outline loop below reads the list directly.
  BuildRenderers();

  if (IsDraggable && !editor) {
    if (auto outline = engine::Material::Load(OutlineMaterialPath)) {
      for (auto& handle : _renderers) {
        engine::SpriteRenderer* renderer = handle.Get();
        if (renderer && !StartsWith(renderer->GetGameObject().Name(), ShadowName)) {
          renderer->SetSharedMaterial(outline);
        }
      }
    }
  }

  // Box2D reports nothing between two bodies that stand still, and while building every
  // body does: the engine's own test reports the overlaps of a dragged part.
  if (!GetComponent<engine::OverlapWatcher2D>()) {
    GetGameObject().AddComponent<engine::OverlapWatcher2D>();
  }
}

// Collects the part's own sprite first and then those of its children, skipping the own one if the
// search returns it again. Sprites added later are missing from the list until it is rebuilt,
// whereas PlaceOnTop and MakeTransparent search afresh on each call.
void BaseObject::BuildRenderers() {
  _renderers.clear();
  auto* own = GetComponent<engine::SpriteRenderer>();
  if (own) _renderers.emplace_back(own);
  for (auto* renderer : GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    if (renderer != own) _renderers.emplace_back(renderer);
  }
  _renderersBuilt = true;
}

// ---- press and drag ----

void BaseObject::Press(bool isPressed, bool interactImmediatly) {
  OnPress(isPressed);
  if (interactImmediatly) _pressStartTime = static_cast<float>(engine::Time::FixedTime());
  if (isPressed) PlaceOnTop();
}

// Handles both ends of a press. A refused press returns before any state changes, while a release
// always gets through to clear the pressed flag. Only a draggable part, with no game running, goes
// on to store the grab offset and become selected.
void BaseObject::OnPress(bool isPressed) {
  IFeedbackControl* feedback = Feedback();
  if (isPressed && feedback) {
    BaseObject* selected = feedback->ActiveObject();
    // Another part stands where it must not: that has to be resolved first.
    if (selected && selected != this && feedback->IsForbiddenPosition()) return;
  }
  if (isPressed) _pressStartTime = static_cast<float>(engine::Time::FixedTime());
  _isPressed = isPressed;

  if (!IsDraggable || GameManager::IsGameStarted) {
    if (!isPressed) return;
    if (feedback) feedback->Disable();
    // Touching the running machine puts it back to building.
    if (GameManager::IsGameStarted) {
      if (GameManager* manager = GameManager::Instance.Get()) manager->StopGame();
    }
    return;
  }
  if (isPressed) {
    // Keeps the grabbed point under the pointer. A part at x 5 pressed at x 4 stores 1, so moving
    // the pointer to 7 gives a target of 8.
    _dragOffsetPosition = GetTransform().Position() - PointerWorld();
    SetFeedbackControlPosition();
  }
}

void BaseObject::SetFeedbackControlPosition() {
  // The ring may not have existed when the part started, so it is looked up again here.
  if (!FeedbackCntrol) FeedbackCntrol = IFeedbackControl::Find();
  IFeedbackControl* feedback = FeedbackCntrol.Get();
  if (feedback && feedback->ActiveObject() != this) feedback->SetActiveGameObject(this);
}

void BaseObject::PlaceOnTop() {
  for (auto* renderer : GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    renderer->sortingOrder += PlaceOnTopStep;
  }
}

void BaseObject::LateUpdate() {
  Drag();
}

// Moves a held part a share of the way to the pointer each frame, then keeps its box inside the
// ring's screen area. A second touch suspends the movement without ending the press.
void BaseObject::Drag() {
  if (!_isPressed || isActive || !IsDraggable) return;
  if (engine::Input::TouchCount() > 1) return;
  if (static_cast<float>(engine::Time::FixedTime()) - _pressStartTime <= DragHoldSeconds) return;
  if (!engine::Camera::Main()) return;

  engine::Transform& t = GetTransform();
  glm::vec3 target = PointerWorld() + _dragOffsetPosition;
  glm::vec3 position = t.Position();
  // A frame of 0.01 seconds closes half the gap; from 0.02 seconds on the share is capped at 1, so
  // a slow frame lands on the target instead of overshooting it.
  float step = std::clamp(engine::Time::DeltaTime() * DragSmoothing, 0.0f, 1.0f);
  position.x += (target.x - position.x) * step;
  position.y += (target.y - position.y) * step;
  t.SetPosition(position);

  IFeedbackControl* feedback = Feedback();
  engine::BoxCollider2D* area = feedback ? feedback->ScreenBounds() : nullptr;
  engine::Collider2D* collider = FirstCollider();
  if (!area || !collider) return;
  // The part's box is read again after each correction, so a part larger than the area
  // ends against its lower left edges.
  const engine::Bounds box = area->GetBounds();
  // Corrects one axis, upper edge first. With the area ending at 10, a part of half-width 1
  // reaching to 10.5 is placed at 9.
  auto clampAxis = [&](int axis) {
    engine::Bounds part = collider->GetBounds();
    glm::vec3 p = t.Position();
    if (box.Max()[axis] < part.Max()[axis]) {
      p[axis] = box.Max()[axis] - part.extents[axis];
      t.SetPosition(p);
      part = collider->GetBounds();
    }
    if (box.Min()[axis] > part.Min()[axis]) {
      p[axis] = box.Min()[axis] + part.extents[axis];
      t.SetPosition(p);
    }
  };
  clampAxis(0);
  clampAxis(1);
}

// ---- forbidden position ----

void BaseObject::OnTriggerEnter2D(engine::Collider2D& other) {
  CheckForbidden(other, true);
}
void BaseObject::OnTriggerStay2D(engine::Collider2D& other) {
  CheckForbidden(other, true);
}
void BaseObject::OnTriggerExit2D(engine::Collider2D& other) {
  CheckForbidden(other, false);
}

// An overlap counts only while building, only against another machine part, and only for the
// selected part. After leaving one of two overlapped parts the flag is cleared, and the next stay
// report from the other sets it again.
void BaseObject::CheckForbidden(engine::Collider2D& other, bool overlapping) {
  if (isActive) return;
  if (!other.GetGameObject().GetComponent<BaseObject>()) return;
  IFeedbackControl* feedback = Feedback();
  if (!feedback || feedback->ActiveObject() != this) return;
  SetForbiddenPosition(overlapping);
}

void BaseObject::SetForbiddenPosition(bool flag) {
  if (GameManager::IsEditorMode) return;
  ForbiddenPosition = flag;
  if (IFeedbackControl* feedback = Feedback()) feedback->ForbiddenPosition(flag);
}

// ---- looks ----

void BaseObject::SetSpriteColor(engine::Color color) {
  // A tint may be asked for before Start has run, so the list is built on demand.
  if (!_renderersBuilt) BuildRenderers();
  for (auto& handle : _renderers) {
    engine::SpriteRenderer* renderer = handle.Get();
    if (renderer && renderer->GetGameObject().Name() != ShadowName) renderer->color = color;
  }
}

void BaseObject::MakeTransparent() {
  for (auto* renderer : GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    // White with zero alpha matches the colour FadeIn begins with, so revealing a hint changes
    // only its opacity.
    renderer->color = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
  }
}

// The look lasts through runs because the base Activate and Deactivate leave hint parts alone
// outside the editor.
void BaseObject::SetObjectAsHint() {
  for (auto* body : GetGameObject().GetComponentsInChildren<engine::Rigidbody2D>(true)) {
    body->SetBodyType(engine::RigidbodyType2D::Static);
  }
  for (auto* collider : GetGameObject().GetComponentsInChildren<engine::Collider2D>(true)) {
    collider->SetEnabled(false);
  }
  for (auto* shadow : GetGameObject().GetComponentsInChildren<Shadow>(true)) {
    shadow->SetEnabled(false);
  }
  MakeTransparent();
}

engine::Routine BaseObject::SetSpriteAnimColor() {
  return FadeIn(this);
}

// Takes a handle instead of using the object itself, because the part may be destroyed during a
// wait; the handle is read again at every step. Alpha runs from 0 to 255 in 52 steps, with no wait
// after the last.
engine::Routine BaseObject::FadeIn(engine::Handle<BaseObject> self) {
  for (int alpha = 0; alpha <= 255; alpha += 5) {
    BaseObject* part = self.Get();
    if (!part) co_return;
    part->SetSpriteColor(engine::Color::FromBytes(255, 255, 255, alpha));
    if (alpha == 255) break;
    co_await engine::WaitForSecondsRealtime(kFadeStepSeconds);
  }
}

engine::Routine BaseObject::SetAnimForbidden(int repeats) {
  return Blink(this, repeats);
}

// Each cycle takes 16 steps up from alpha 100 to 250, holds, then takes 16 steps down from 255 to
// 105. Clearing the forbidden flag ends the blink at the next step.
engine::Routine BaseObject::Blink(engine::Handle<BaseObject> self, int repeats) {
  // One colour step; false once the part is gone or no longer stands where it must not.
  auto paint = [&self](int alpha) {
    BaseObject* part = self.Get();
    if (!part || !part->ForbiddenPosition) return false;
    part->SetSpriteColor(engine::Color::FromBytes(255, 0, 0, alpha));
    return true;
  };
  for (int cycle = 0; cycle < repeats; ++cycle) {
    for (int alpha = 100; alpha <= 250; alpha += 10) {
      if (!paint(alpha)) co_return;
      co_await engine::WaitForSecondsRealtime(kBlinkStepSeconds);
    }
    co_await engine::WaitForSecondsRealtime(kBlinkHoldSeconds);
    for (int alpha = 255; alpha >= 105; alpha -= 10) {
      if (!paint(alpha)) co_return;
      co_await engine::WaitForSecondsRealtime(kBlinkStepSeconds);
    }
  }
  // Still misplaced after the last cycle, the part reports its forbidden position to the ring once
  // more.
  BaseObject* part = self.Get();
  if (part && part->ForbiddenPosition) part->SetForbiddenPosition(true);
}

// ---- placement ----

glm::vec3 BaseObject::GetRotation() {
  return GetTransform().EulerAngles();
}

void BaseObject::SetRotation(glm::vec3 rotation) {
  GetTransform().SetEulerAngles(rotation);
}

void BaseObject::Turn() {
  glm::vec3 angles = GetTransform().EulerAngles();
  // The margin of 10 degrees keeps small rounding errors from counting as flipped: 0 or 0.01 turns
  // to 180, and 180 turns back to 0.
  angles.y = angles.y > 10.0f ? 0.0f : 180.0f;
  engine::Tween::Rotate(GetTransform(), angles, TurnSeconds);
}

// ---- construction and run ----

void BaseObject::Activate() {
  if (isHintObject && !GameManager::IsEditorMode) return;
  isActive = true;
  // Position is kept in local terms and rotation in world terms; Deactivate must restore each the
  // same way.
  startPosition = GetTransform().LocalPosition();
  startRotation = GetTransform().EulerAngles();
  if (engine::Rigidbody2D* body = Body(); body && !IsStatic) {
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
  }
  // In a run the collider has to push other bodies, while during building it only reports
  // overlaps.
  if (engine::Collider2D* collider = FirstCollider()) collider->SetIsTrigger(false);
}

void BaseObject::Deactivate() {
  if (isHintObject && !GameManager::IsEditorMode) return;
  isActive = false;
  if (engine::AudioSource* source = ObjectSoundAudioSource.Get()) source->Stop();
  // Without an earlier Activate these values are still zero, and the part would jump to its
  // parent's origin.
  GetTransform().SetLocalPosition(startPosition);
  GetTransform().SetEulerAngles(startRotation);
  if (engine::Rigidbody2D* body = Body(); body && !IsStatic) {
    body->SetBodyType(engine::RigidbodyType2D::Static);
  }
  if (engine::Collider2D* collider = FirstCollider()) collider->SetIsTrigger(true);
}

// ---- helpers ----

IFeedbackControl* BaseObject::Feedback() const {
  return FeedbackCntrol.Get();
}

engine::Rigidbody2D* BaseObject::Body() const {
  return GetComponent<engine::Rigidbody2D>();
}

// Drag limits and the switch between trigger and solid work on this one collider; further
// colliders on the part are left as they are.
engine::Collider2D* BaseObject::FirstCollider() const {
  return GetComponent<engine::Collider2D>();
}

}  // namespace mechanova
