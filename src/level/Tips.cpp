/*
 * Runs the tutorial's scene side on top of the step progress kept by ITipsService. Tips polls that
 * progress every frame and shows or hides its objects, while TipsController turns toolbox presses
 * and drags into step changes. The two meet only in the service, so a completed step shows up at
 * the next Update. GoalArrowAnimation knows nothing of steps: it moves its pointer while enabled
 * and starts over when an end of the path shifts.
 */
#include "src/level/Tips.h"

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "src/core/StorageManager.h"
#include "src/level/GameManager.h"
#include "src/level/ITipsService.h"
#include "src/level/LevelsInfo.h"
#include "src/shell/ScenesManager.h"

namespace mechanova {

namespace {

ITipsService* TipsServiceOrNull() {
  return ServiceLocator::Has<ITipsService>() ? ServiceLocator::Get<ITipsService>() : nullptr;
}

// The scenes manager is asked first, then the game manager, and level 1 is assumed when neither
// exists.
int CurrentLevelNumber() {
  if (ScenesManager* scenes = ScenesManager::Instance.Get()) return scenes->CurrentLevel;
  if (GameManager* manager = GameManager::Instance.Get()) return manager->CurrentLevel();
  return 1;
}

void ShowAll(const std::vector<engine::Handle<engine::GameObject>>& objects, bool shown) {
  for (const auto& handle : objects) {
    engine::GameObject* object = handle.Get();
    // Runs every frame, so SetActive is called only on a real change. Objects already destroyed
    // are skipped.
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
  }
}

// Step 8 (the hint button) is taught from the moment the hint step 7 is next.
constexpr int kHintButtonStep = 8;
constexpr int kHintStep = 7;

}  // namespace

// ---------------------------------------------------------------- Tips

bool Tips::ShouldShowItems(ITipsService& tips, int currentLevel) const {
  if (currentLevel != _level) return false;
  if (tips.ShouldShowHint(_step)) return true;
  if (_showToPerform && !tips.IsStepCompleted(_step)) return true;
  // For the hint button, progress 6 makes step 7 next and progress 7 makes step 8 next. Both show
  // the items, and progress 8 ends this rule.
  return _step == kHintButtonStep &&
         (tips.ShouldShowHint(kHintStep) || tips.ShouldShowHint(kHintButtonStep));
}

void Tips::Update() {
  ITipsService* tips = TipsServiceOrNull();
  // Without the tutorial's progress there is nothing to teach.
  if (!tips) {
    ShowAll(_tipsItems, false);
    ShowAll(_showAfterComplete, false);
    return;
  }
  if (!_tipsItems.empty()) ShowAll(_tipsItems, ShouldShowItems(*tips, CurrentLevelNumber()));
  if (!_showAfterComplete.empty()) {
    // There is no level check here, and these objects appear while the step is still next: for
    // step 3 they show from progress 2 onwards.
    ShowAll(_showAfterComplete, tips->IsStepCompleted(_step) || tips->ShouldShowHint(_step));
  }
}

// ---------------------------------------------------------------- TipsController

void TipsController::Awake() {
  // When step 5 is next, completing step 6 directly takes the progress from 4 to 6, so both count
  // as done and step 7 follows.
  ITipsService* tips = TipsServiceOrNull();
  if (!tips) return;
  // The run step is taught once; coming back to a level skips it.
  if (tips->ShouldShowHint(5)) tips->CompleteStep(6);
  // Step 8 is dropped when level 2 has already been won. It needs progress 7, so it cannot follow
  // from the jump above in the same call.
  if (tips->ShouldShowHint(8)) {
    if (StorageManager::Levels().IsLevelCompleted(2)) tips->CompleteStep(8);
  }
}

TipsController* TipsController::Find() {
  return engine::SceneManager::FindObjectOfType<TipsController>();
}

void TipsController::OnExpandPressed() {
  ITipsService* tips = TipsServiceOrNull();
  // CompleteStep sets the progress outright, so without the ShouldShowHint test a later press
  // would throw the tutorial back to step 1. The other handlers test for the same reason.
  if (tips && tips->ShouldShowHint(1)) tips->CompleteStep(1);
}

void TipsController::OnCollapsePressed() {
  ITipsService* tips = TipsServiceOrNull();
  if (!tips || !tips->ShouldShowHint(2)) return;
  // Step 2 counts only when the panel collapses during a drag. Any other collapse leads to the
  // delayed undo below.
  if (_isDraging) {
    tips->CompleteStep(2);
    return;
  }
  // Undoing step 1 puts the progress back to 0, so expanding the panel is taught again. The
  // service is looked up anew when the delay ends, since it may be gone by then.
  Invoke("InCompletedStep", kUndoExpandDelay, [] {
    if (ITipsService* t = TipsServiceOrNull()) t->InCompletedStep(1);
  });
}

void TipsController::OnDragStart() {
  _isDraging = true;
}

void TipsController::OnDragEnd(bool transforToGameObjec) {
  // Cleared wherever the drag ends. A drop that misses leaves step 3 as the next one.
  _isDraging = false;
  ITipsService* tips = TipsServiceOrNull();
  if (transforToGameObjec && tips && tips->ShouldShowHint(3)) tips->CompleteStep(3);
}

// ---------------------------------------------------------------- GoalArrowAnimation

void GoalArrowAnimation::Awake() {
  // Taken before any tween moves the pointer. StopMoving returns here, so restarts do not drift
  // away from the placed position.
  _home = GetTransform().LocalPosition();
}

bool GoalArrowAnimation::SeenThroughCameras() const {
  return _UICamear.Get() && _GameCamera.Get();
}

glm::vec3 GoalArrowAnimation::Target() const {
  engine::Transform* to = _toPosition.Get();
  if (!to) return GetTransform().Position();
  // The target is projected to the screen by the game camera and back into the world by the
  // interface camera, which puts the pointer visually over it. The pointer keeps its own z, so its
  // depth does not change.
  if (SeenThroughCameras()) {
    glm::vec3 screen = _GameCamera.Get()->WorldToScreenPoint(to->Position());
    glm::vec3 world = _UICamear.Get()->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    world.z = GetTransform().Position().z;
    return world;
  }
  return _useLocalPosition ? to->LocalPosition() : to->Position();
}

glm::vec3 GoalArrowAnimation::ParentAt() const {
  engine::Transform* parent = GetTransform().Parent();
  // A root object has no parent to follow. The fixed origin keeps the distance in Update at 0, so
  // it causes no restart.
  return parent ? parent->Position() : glm::vec3(0.0f);
}

void GoalArrowAnimation::OnEnable() {
  Restart();
}

void GoalArrowAnimation::OnDisable() {
  StopMoving();
}

void GoalArrowAnimation::Update() {
  if (!_moving) return;
  // The pointer starts over when its start or its target has moved: a sliding panel, or a
  // play-area target as the view pans and zooms.
  if (glm::distance(ParentAt(), _parentAt) > 1.0f ||
      (SeenThroughCameras() && glm::distance(Target(), _movingTo) > 1.0f)) {
    Restart();
  }
}

void GoalArrowAnimation::StopMoving() {
  // Killed before the position is reset, or the tween could move the pointer away from home again.
  if (_moving) _tween.Kill();
  _moving = false;
  GetTransform().SetLocalPosition(_home);
}

void GoalArrowAnimation::Restart() {
  StopMoving();
  // Read after StopMoving has put the pointer home, and set even without a target so that From()
  // is current.
  _from = GetTransform().Position();
  if (!_toPosition.Get()) return;
  _movingTo = Target();
  _parentAt = ParentAt();
  // Target() returns a world position when both cameras are set, so a local move is right only
  // without them.
  const bool local = _useLocalPosition && !SeenThroughCameras();
  _tween = local ? engine::Tween::LocalMove(GetTransform(), _movingTo, _speed)
                 : engine::Tween::Move(GetTransform(), _movingTo, _speed);
  _tween = _tween.SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  _moving = true;
}

}  // namespace mechanova
