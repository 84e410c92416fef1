/*
 * Drives a level from building to verdict: it fills the toolbox, runs the clock, switches between
 * building and running the machine, and judges the result. StartGame activates the parts and
 * stores the layout that StopGame loads back. Goal and failure parts report through the handlers
 * set in AddObjectsListeners, which lead to FinishGame and from there to scoring, dialogs and
 * saved progress. IsPause stops the clock, _isFinished lets a single verdict through and _outcome
 * records it. Handlers must be set again after a load, because the parts are then new objects.
 */
#include "src/level/GameManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/controls/ICameraMovement.h"
#include "src/controls/IFeedbackControl.h"
#include "src/controls/ISlidePanel.h"
#include "src/controls/IToolBoxItemContainer.h"
#include "src/core/SettingsService.h"
#include "src/core/StorageManager.h"
#include "src/economy/GameInfoServices.h"
#include "src/economy/IAdsService.h"
#include "src/economy/ILifeService.h"
#include "src/economy/ShopItemModel.h"
#include "src/economy/StoreDialog.h"
#include "src/level/HintLinks.h"
#include "src/level/ITipsService.h"
#include "src/level/LevelBuilder.h"
#include "src/level/LevelCatalogue.h"
#include "src/level/Scoring.h"
#include "src/media/IAudioManager.h"
#include "src/parts/BallObject.h"
#include "src/parts/BaseObject.h"
#include "src/shell/CommonDialog.h"
#include "src/shell/IDialogController.h"
#include "src/shell/IDialogService.h"
#include "src/shell/ScenesManager.h"

namespace mechanova {
namespace {

template <class T>
T* OptionalService() {
  // Turns an unregistered service into null, which the callers test before use.
  return ServiceLocator::Has<T>() ? ServiceLocator::Get<T>() : nullptr;
}

void PlaySound(std::string_view name) {
  if (IAudioManager* audio = IAudioManager::Current()) audio->PlaySound(name);
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

template <class C>
void SetShown(const engine::Handle<C>& component, bool shown) {
  if (C* c = component.Get()) c->GetGameObject().SetActive(shown);
}

// The machine parts of the loaded scenes that are still to stay (Stop clears the run's parts
// at the end of its frame).
std::vector<BaseObject*> LiveParts() {
  std::vector<BaseObject*> parts;
  for (BaseObject* part : engine::SceneManager::FindObjectsOfType<BaseObject>()) {
    // Either the component alone or its whole object may be marked, so both are tested.
    if (!part->IsDestroying() && !part->GetGameObject().IsDestroying()) parts.push_back(part);
  }
  return parts;
}

constexpr const char* kWrongPositionSound = "sfx_wrong_position";
constexpr const char* kEndOfTimeSound = "sfx_end_of_time";
// The end-of-time sound starts when this many seconds are left.
constexpr int kWarningSeconds = 10;
// The wait between a part's notice and the verdict; a failure that follows a goal within it still
// counts.
constexpr float kDecisionDelay = 1.5f;
constexpr float kBonusAnimationDelay = 1.0f;
constexpr float kTimeTextSeconds = 1.0f;
constexpr const char* kHintSound = "sfx_hint";
constexpr int kHintStep = 7;
// On this level a shown hint is not deducted, though the player must still hold at least one.
constexpr int kFreeHintLevel = 2;
// The last level on which WatchForStop runs.
constexpr int kLastStopArrowLevel = 3;
constexpr int kHintsCategory = 3;

}  // namespace

// ---------------------------------------------------------------- scene start

void GameManager::Awake() {
  // The services are fetched before the widgets are set up, because RefreshHintsLabel reads the
  // wallet.
  _lifeService = OptionalService<ILifeService>();
  _gameInfoServices = OptionalService<IGameInfoServices>();
  _tipsService = OptionalService<ITipsService>();
  _adsService = OptionalService<IAdsService>();

  SetShown(SaveButton, IsEditorMode);
  SetShown(TimerLabel, !IsEditorMode);
  SetShown(TimerInput, IsEditorMode);
  SetShown(_editorGrid, IsEditorMode);
  HintObjects.clear();
  RefreshHintsLabel();
}

void GameManager::Start() {
  Instance = this;
  if (engine::GameObject* camera = engine::GameObject::Find("GameCamera")) {
    _gameCamera = camera->GetComponent<engine::Camera>();
  }
  _currentTime = MaxGameTime;
  RefreshTimerLabel();

  engine::Handle<GameManager> self(this);
  auto resume = [self] {
    if (GameManager* manager = self.Get()) manager->IsPause = false;
  };
  // The start dialogs hold the clock until they close; with no dialogs to show, nothing does.
  IDialogController* dialogs = DialogsController();
  const int level = CurrentLevel();
  if (IsEditorMode) {
    IsPause = false;  // the designer needs no mission told
  } else if (level == 1) {
    if (dialogs) dialogs->OpenTutorialDialog(resume);
  } else if (level == 2 || level == 3) {
    if (dialogs) {
      IsPause = true;
      dialogs->OpenMissionStartDialog(resume);
    }
  } else {
    IsPause = false;
  }
  IsGameStarted = false;
  engine::Physics2D::SetQueriesHitTriggers(true);
}

void GameManager::OnDestroy() {
  // If another manager has already registered itself, its instance is left alone.
  if (Instance.Get() != this) return;
  Instance.Reset();
  // A scene left during a run (the pause menu's level list) leaves no run behind.
  IsGameStarted = false;
}

int GameManager::CurrentLevel() const {
  // The scenes manager's number takes precedence over the builder's, and 1 is used when neither
  // exists.
  if (ScenesManager* scenes = ScenesManager::Instance.Get()) return scenes->CurrentLevel;
  if (LevelBuilder* builder = _levelBuilder.Get()) return builder->levelNumber;
  return 1;
}

// ---------------------------------------------------------------- toolbox and clock

void GameManager::FillToolbox() {
  engine::UIGrid* grid = ScrollViewGrid.Get();
  if (grid && engine::Templates::Exists(ItemsContainerPerfab)) {
    for (const ToolboxItem& slot : ToolboxItems) {
      engine::GameObject* cell =
          engine::Templates::Instantiate(ItemsContainerPerfab, &grid->GetTransform());
      if (!cell) continue;
      // In the editor a slot shows one icon whatever its count; for a player a Count of 3 gives
      // three icons in the cell.
      const int icons = IsEditorMode ? 1 : slot.Count;
      if (IsEditorMode) {
        if (auto* container = cell->GetComponent<IToolBoxItemContainer>()) {
          container->SetToolBoxItem(slot);
        }
      }
      for (int i = 0; i < icons; ++i) {
        engine::GameObject* icon =
            engine::Templates::Instantiate(slot.ItemPerfab, &cell->GetTransform());
        if (!icon) break;
        if (auto* sprite = icon->GetComponentInChildren<engine::UISprite>()) sprite->depth = 10;
      }
    }
    grid->Reposition();
  }
  AddObjectsListeners();

  if (IsEditorMode) {
    // The field holds the level's own time, not the time a run gets (120 s more), so saving
    // an unedited level keeps its time.
    if (engine::UIInput* input = TimerInput.Get()) {
      // A MaxGameTime of 180 appears here as 60.
      input->SetValue(std::to_string(MaxGameTime - 120));
    }
  }
  _currentTime = MaxGameTime;
  RefreshTimerLabel();

  // The first tick waits for the bonus animations. With double time and extra seconds, x2 runs
  // from second 1 to 2 and the extra time from 2 to 3, and the clock starts at 3 + 1 = 4. Extra
  // time alone gives 2 + 1 = 3, and no bonus gives 1.
  float delay = 1.0f;
  if (!IsEditorMode && _gameInfoServices) {
    if (_gameInfoServices->IsDoubleTime()) {
      Invoke("ShowDoubleTimeAnimation", kBonusAnimationDelay,
             [this] { ShowDoubleTimeAnimation(); });
      delay = 3.0f;
    } else if (_gameInfoServices->AdditionalTime() > 0) {
      Invoke("ShowAdditionalTimeAnimation", kBonusAnimationDelay,
             [this] { ShowAdditionalTimeAnimation(); });
      delay = 2.0f;
    }
    if (_gameInfoServices->AdditionalTime() >= 1) delay += 1.0f;
  }
  // Without the cancel, a second call would leave two repeating timers and the clock would lose
  // two seconds per second.
  CancelInvoke("UpdateTimer");
  InvokeRepeating("UpdateTimer", delay, 1.0f, [this] { UpdateTimer(); });
}

void GameManager::ShowDoubleTimeAnimation() {
  engine::Handle<GameManager> self(this);
  ShowTimeAnimation("x2", [self] {
    GameManager* manager = self.Get();
    if (!manager) return;
    // Adds a second full allowance: with MaxGameTime 180, an untouched clock goes from 180 to 360.
    manager->_currentTime += manager->MaxGameTime;
    manager->RefreshTimerLabel();
    // The extra time is chained here instead of starting alongside, because both animations use
    // the same label and the later one would kill the earlier tween.
    if (manager->_gameInfoServices && manager->_gameInfoServices->AdditionalTime() > 0) {
      manager->ShowAdditionalTimeAnimation();
    }
  });
}

void GameManager::ShowAdditionalTimeAnimation() {
  if (!_gameInfoServices) return;
  // The amount is read once and captured, so the seconds added match the text shown even if the
  // wallet changes during the animation.
  const int seconds = _gameInfoServices->AdditionalTime();
  engine::Handle<GameManager> self(this);
  ShowTimeAnimation("+" + std::to_string(seconds), [self, seconds] {
    GameManager* manager = self.Get();
    if (!manager) return;
    manager->_currentTime += seconds;
    manager->RefreshTimerLabel();
  });
}

void GameManager::ShowTimeAnimation(const std::string& text, std::function<void()> callback) {
  // The callback carries the actual effect, such as adding time or lifting a pause, so it runs at
  // the end of the tween and also when there is no label.
  engine::UILabel* label = _timerAnimationText.Get();
  if (!label) {
    // Nothing to animate: the time still arrives.
    if (callback) callback();
    return;
  }
  engine::Transform& t = label->GetTransform();
  // The home position is taken once, before the first move. Read again later, it could be that of
  // a label caught halfway through a tween.
  if (!_timerTextHomeKnown) {
    _timerTextHome = t.LocalPosition();
    _timerTextHomeKnown = true;
  }
  engine::Tween::Kill(t);
  t.SetLocalPosition(_timerTextHome);
  label->SetText(text);
  label->GetGameObject().SetActive(true);
  engine::Handle<engine::UILabel> labelHandle(label);
  const glm::vec3 home = _timerTextHome;
  // The tween ignores the time scale because the advert reward plays while PauseGame holds the
  // scale at 0. A scaled tween would stand still there, and its callback, which lifts the pause,
  // would not come.
  engine::Tween::LocalMoveY(t, 0.0f, kTimeTextSeconds)
      .SetTimeScaleIndependent(true)
      .OnComplete([labelHandle, home, callback] {
        if (engine::UILabel* l = labelHandle.Get()) {
          l->GetGameObject().SetActive(false);
          l->GetTransform().SetLocalPosition(home);
        }
        if (callback) callback();
      });
}

void GameManager::RefreshTimerLabel() {
  if (engine::UILabel* label = TimerLabel.Get()) label->SetText(std::to_string(_currentTime));
}

void GameManager::RefreshHintsLabel() {
  engine::UILabel* label = _hintsCount.Get();
  if (!label) return;
  // Without a wallet there is no count to show, so the badge goes too.
  if (engine::Transform* badge = label->GetTransform().Parent()) {
    badge->GetGameObject().SetActive(_gameInfoServices != nullptr);
  }
  if (_gameInfoServices) label->SetText(std::to_string(_gameInfoServices->Hints()));
}

void GameManager::UpdateTimer() {
  // The clock depends on the pause and not on IsGameStarted, so time spent building counts as
  // well.
  if (IsPause || IsEditorMode) return;
  --_currentTime;
  RefreshTimerLabel();
  if (_currentTime > kWarningSeconds) return;
  // The flag keeps the sound from being started again on the following ticks: it begins at 10
  // seconds and is left alone at 9. PauseGame clears the flag, so the sound can return after a
  // pause.
  if (!_isTimeSoundActive) {
    _isTimeSoundActive = true;
    PlaySound(kEndOfTimeSound);
  }
  if (_currentTime > 0) return;
  OnOutOfTime();
}

void GameManager::OnOutOfTime() {
  IDialogController* dialogs = DialogsController();
  // An advert is offered only when the service, the dialogs and a loaded advert are all at hand;
  // otherwise the level is lost at once.
  if (!_adsService || !dialogs || !_adsService->IsRewardedReady()) {
    GameOver();
    return;
  }
  engine::Handle<GameManager> self(this);
  auto no = [self] {
    if (GameManager* manager = self.Get()) manager->GameOver();
  };
  auto yes = [self] {
    GameManager* manager = self.Get();
    if (!manager || !manager->_adsService) return;
    // The action goes in first, so an advert that ends at once still pays.
    manager->_adsService->SetOnRewardedCompleted([self] {
      GameManager* m = self.Get();
      if (!m) return;
      // The pause is lifted in the animation's callback, after the seconds are added. Lifting it
      // earlier would let the clock tick on from 0 and run out again.
      m->ShowTimeAnimation("+" + std::to_string(AdvertTimeReward), [self] {
        GameManager* g = self.Get();
        if (!g) return;
        g->_currentTime += AdvertTimeReward;
        g->RefreshTimerLabel();
        g->PauseGame(false);
      });
    });
    manager->_adsService->ShowRewarded();
  };
  dialogs->OpenTimeDialog(yes, no);
  // This also silences the end-of-time sound, which has been started by the time the clock reaches
  // 0.
  PauseGame(true);
}

// ---------------------------------------------------------------- modes

void GameManager::PauseGame(bool isPause) {
  // The flag stops UpdateTimer, while the time scale freezes whatever runs on scaled time. Both
  // are set together so that they agree.
  IsPause = isPause;
  engine::Time::SetTimeScale(isPause ? 0.0f : 1.0f);
  if (isPause && _isTimeSoundActive) {
    if (IAudioManager* audio = IAudioManager::Current()) audio->Stop();
    _isTimeSoundActive = false;
  }
}

void GameManager::GameOver() {
  PauseGame(true);
  // Lost is the general verdict; FinishGame overwrites it when a failure part caused the loss.
  _outcome = Outcome::Lost;
  if (IDialogController* dialogs = DialogsController()) dialogs->ShowMissionFailedDialog();
}

void GameManager::ResetTime() {
  _isFinished = false;
  _outcome = Outcome::Undecided;
  // The first nonzero reading is kept for scoring, since the clock is refilled on the next line.
  // If it stood at 40, CalculateScore goes on using 40 after later resets.
  if (_prevTime == 0) _prevTime = _currentTime;
  _currentTime = MaxGameTime;
}

void GameManager::RestartGame() {
  // Loads the whole scene again, unlike StopGame, which rebuilds the play area in place.
  if (ScenesManager* scenes = ScenesManager::Instance.Get()) scenes->LoadLevel(CurrentLevel());
}

void GameManager::StartGame() {
  // One part in a forbidden place refuses the run. The first one found is pointed out, and the
  // method returns before the buttons, the physics or IsGameStarted change.
  for (BaseObject* part : LiveParts()) {
    if (!part->ForbiddenPosition) continue;
    part->SetFeedbackControlPosition();
    PlaySound(kWrongPositionSound);
    part->StartCoroutine(part->SetAnimForbidden(3));
    return;
  }

  if (ISlidePanel* panel = SlidePanel()) {
    if (panel->IsExpanded()) panel->Collapse();
  }
  SetShown(_tipsArrow, false);
  SetShown(_buttonPlay, false);
  SetShown(_buttonStop, true);
  if (engine::UIButton* help = _buttonHelp.Get()) help->SetIsEnabled(false);
  SetShown(_stopMessage, true);
  // Queries leave triggers out during a run; StopGame lets them in again for building.
  engine::Physics2D::SetQueriesHitTriggers(false);

  // Every component under the game root starts afresh for the run.
  if (engine::GameObject* root = engine::GameObject::Find(GameRootName)) {
    root->SetActive(false);
    root->SetActive(true);
  }

  IsGameStarted = true;
  if (IFeedbackControl* feedback = FeedbackControl()) feedback->Disable();

  for (engine::Rigidbody2D* body : engine::SceneManager::FindObjectsOfType<engine::Rigidbody2D>()) {
    body->SetSimulated(true);
  }
  for (BaseObject* part : LiveParts()) {
    // Hint parts stay idle in a player's run until ShowHintObjects or RevealHintObjects clears the
    // flag. In the editor they run like the others.
    if (part->isHintObject && !IsEditorMode) continue;
    part->Activate();
  }
  if (ICameraMovement* camera = CameraMovement()) {
    camera->MoveToCenter();
    camera->ZoomOut();
  }
  if (_tipsService && _tipsService->ShouldShowHint(4)) _tipsService->CompleteStep(4);
  // The layout is saved within the call that starts the run, before later frames of simulation can
  // move the parts. StopGame restores from this copy.
  if (LevelBuilder* builder = _levelBuilder.Get()) _levelData = builder->SaveLevelData();
  _runStartTime = engine::Time::GetTime();
  if (CurrentLevel() <= kLastStopArrowLevel && !IsEditorMode) {
    // A watcher left from an earlier run is stopped first, so that two do not wait side by side.
    if (_stopWatcher) StopCoroutine(_stopWatcher);
    _stopWatcher = StartCoroutine(WatchForStop());
  }
}

engine::Routine GameManager::WatchForStop() {
  // Points the player to the stop button once the ball has strayed too far from the world's
  // origin. It first looks after one second and then every 0.3 seconds, and it ends when the run
  // stops, a verdict falls, or the ball or arrow is gone.
  engine::Handle<BallObject> ball(engine::SceneManager::FindObjectOfType<BallObject>());
  co_await engine::WaitForSeconds(1.0f);
  while (true) {
    engine::GameObject* arrow = _tipsArrow.Get();
    BallObject* b = ball.Get();
    // An arrow already showing ends the watch too, so the pass after SetActive is the last.
    if (!arrow || arrow->ActiveSelf() || !IsGameStarted || _isFinished ||
        _outcome != Outcome::Undecided || !b) {
      co_return;
    }
    if (glm::length(glm::vec2(b->GetTransform().Position())) > kStopArrowDistance) {
      arrow->SetActive(true);
    }
    co_await engine::WaitForSeconds(0.3f);
  }
}

// Every part in the play area goes, except the rope or belt being dragged out.
void GameManager::ClearGameZone() {
  if (engine::GameObject* zone = engine::GameObject::Find(GameZoneName)) {
    // The children are collected first and destroyed afterwards, so the list is not changed while
    // it is being walked.
    std::vector<engine::GameObject*> doomed;
    for (engine::Transform* child : zone->GetTransform().Children()) {
      if (child->GetGameObject().Name() != ConnectedTempName)
        doomed.push_back(&child->GetGameObject());
    }
    for (engine::GameObject* object : doomed) engine::Destroy(object);
  }
}

void GameManager::StopGame() {
  // Returns to building. The order matters: the old parts are marked for removal, the layout saved
  // by StartGame is loaded, and the handlers then go onto the new parts.
  if (_stopWatcher) StopCoroutine(_stopWatcher);
  _stopWatcher = 0;
  SetShown(_tipsArrow, false);
  SetShown(_buttonPlay, true);
  SetShown(_buttonStop, false);
  if (engine::UIButton* help = _buttonHelp.Get()) help->SetIsEnabled(true);
  SetShown(_stopMessage, false);
  if (engine::UIButton* arrow = _buttonArrow.Get()) arrow->SetIsEnabled(true);

  ClearGameZone();
  if (LevelBuilder* builder = _levelBuilder.Get()) builder->LoadLevelData(_levelData);
  AddObjectsListeners();

  engine::Physics2D::SetQueriesHitTriggers(true);
  IsGameStarted = false;
  StartCoroutine(Reselect());
}

engine::Routine GameManager::Reselect() {
  // Picks up the part under the pointer after the rebuild, as the one selected before no longer
  // exists.
  IFeedbackControl* feedback = FeedbackControl();
  engine::Camera* camera = engine::Camera::Main();
  if (feedback && camera) {
    glm::vec3 world = camera->ScreenToWorldPoint(engine::Input::MousePosition());
    for (engine::Collider2D* hit : engine::Physics2D::OverlapPointAll({world.x, world.y})) {
      auto* part = hit->GetComponentInParent<BaseObject>();
      // Parts cleared by StopGame can still be hit until the frame ends. Skipping them lets the
      // rebuilt part in the same place be found.
      if (!part || part->GetGameObject().IsDestroying()) continue;
      if (part->IsDraggable) feedback->SetActiveGameObject(part);
      // The first live part decides, even if it cannot be dragged; parts beneath it are not tried.
      break;
    }
  }
  co_await engine::NextFrame();
}

void GameManager::Update() {
  // Escape opens the mission info when no dialog is open. Otherwise it runs the last dialog's own
  // close action, so a TimeDialog takes it as a no.
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  auto* service = OptionalService<IDialogService>();
  if (!service) return;
  if (!service->HasOpenedDialogs()) {
    if (IDialogController* dialogs = DialogsController()) dialogs->ShowMissionInfoDialog();
  } else {
    if (BaseDialog* last = service->GetLastDialog()) last->CloseAction();
    PauseGame(false);
  }
}

void GameManager::UpdateToolBox(BaseObject* obj, bool increase) {
  engine::UIGrid* grid = ScrollViewGrid.Get();
  if (!obj || !grid) return;
  // Adjusts the count of the first active cell that yields the same kind of part and then stops,
  // so one call changes one cell at most.
  for (engine::Transform* child : grid->GetTransform().Children()) {
    if (!child->GetGameObject().ActiveInHierarchy()) continue;
    auto* container = child->GetGameObject().GetComponent<IToolBoxItemContainer>();
    if (!container || !container->GetToolBoxItem()) continue;
    const std::string& path = container->GetToolBoxItem()->ItemPerfab;
    if (!ProducesKindOf(path, *obj)) continue;
    if (increase) {
      container->IncreaseCount();
    } else {
      container->DecreaseCount();
    }
    return;
  }
}

bool GameManager::ProducesKindOf(const std::string& iconPath, const BaseObject& obj) const {
  // The icon's template names its part by catalogue: the entry whose toolbox template it is.
  LevelBuilder* builder = _levelBuilder.Get();
  if (!builder) return false;
  for (const LevelObject& entry : builder->_levelObjects) {
    if (entry.ToolboxPrefab != iconPath) continue;
    // Parts made from one template are one kind.
    return EqualsIgnoreCase(CatalogueNameOf(obj.GetGameObject().Name()),
                            TemplateName(entry.ObjectPrefab));
  }
  return false;
}

void GameManager::RevealHintObjects() {
  // Makes the hint parts ordinary visible ones that can be moved but not removed. Unlike
  // ShowHintObjects it neither reloads the level nor charges a hint.
  for (auto& hint : HintObjects) {
    BaseObject* part = hint.Get();
    if (!part) continue;
    part->isHintObject = false;
    part->GetGameObject().SetActive(true);
    part->IsRemovable = false;
    part->IsDraggable = true;
  }
}

void GameManager::ShowHintObjects() {
  if (IsEditorMode || CurrentLevel() == 1) return;
  PlaySound(kHintSound);
  if (_tipsService && _tipsService->ShouldShowHint(kHintStep))
    _tipsService->CompleteStep(kHintStep);
  // Tested before anything is cleared, so a player without hints keeps the machine built so far
  // and gets the offer to buy some.
  if (!_gameInfoServices || _gameInfoServices->Hints() < 1) {
    OfferHints();
    return;
  }
  // The button, with its count badge, goes for the rest of the scene: the solution is out.
  SetShown(_buttonHelp, false);
  ClearGameZone();
  if (IFeedbackControl* feedback = FeedbackControl()) feedback->Deactivate();
  // The level is loaded before the loop below, which works on the hint parts of the fresh copy.
  // The player's own placements are not carried over.
  if (LevelBuilder* builder = _levelBuilder.Get()) builder->LoadLevelFromFile();
  if (engine::UIGrid* grid = ScrollViewGrid.Get()) grid->GetGameObject().SetActive(false);
  AddObjectsListeners();
  for (auto& hint : HintObjects) {
    BaseObject* part = hint.Get();
    if (!part) continue;
    part->isHintObject = false;
    part->GetGameObject().SetActive(true);
    part->IsRemovable = false;
    part->IsDraggable = true;
    part->StartCoroutine(part->SetSpriteAnimColor());
  }
  // Once the parts have had their first frame, their ropes and belts go on.
  StartCoroutine(TieHintLinksNextFrame());
  _hintShown = true;
  // Three hints become two, except on the free level, where they stay three.
  if (CurrentLevel() != kFreeHintLevel) {
    _gameInfoServices->SetHints(_gameInfoServices->Hints() - 1);
  }
  RefreshHintsLabel();
}

engine::Routine GameManager::TieHintLinksNextFrame() {
  co_await engine::NextFrame();
  TieHintLinks();
}

void GameManager::TieHintLinks() {
  // The qualifier is required, as the plain name would find this method, which takes no arguments.
  // The data is the builder's static copy, not the _levelData kept here for StopGame.
  mechanova::TieHintLinks(LevelBuilder::_levelData, LiveParts());
}

void GameManager::OfferHints() {
  // The game is paused before the offer opens, so the paths that fail to open it must resume the
  // game themselves.
  PauseGame(true);
  auto* dialogs = OptionalService<IDialogService>();
  engine::Handle<GameManager> self(this);
  auto resume = [self] {
    if (GameManager* manager = self.Get()) manager->PauseGame(false);
  };
  if (!dialogs) {
    resume();
    return;
  }
  auto* message = dialogs->Open<CommonDialog>();
  if (!message) {
    resume();
    return;
  }
  message->SetText("DontHaveTips", "BUY");
  message->ShowIcon(static_cast<int>(ItemIcon::TipsIcon));
  message->onCompleteAction = [self] {
    auto* service = OptionalService<IDialogService>();
    if (!service) return;
    // When the player goes on to the store, closing it lifts the pause and rereads the count,
    // which a purchase may have changed.
    auto closed = [self] {
      if (GameManager* manager = self.Get()) {
        manager->PauseGame(false);
        manager->RefreshHintsLabel();
      }
    };
    if (auto* store = service->Open<StoreDialog>(false, closed)) store->SetCategory(kHintsCategory);
  };
  message->onCloseAction = resume;
}

// ---------------------------------------------------------------- deciding the level

void GameManager::AddObjectsListeners() {
  // Gives goal and failure parts the same handler, since FinishGame checks both lists itself.
  // Handlers are assigned, not appended, so a repeated call does not notify twice.
  engine::Handle<GameManager> self(this);
  auto notify = [self] {
    if (GameManager* manager = self.Get()) manager->FinishGameWithDelay();
  };
  for (auto& goal : GoalObjects) {
    if (BaseObject* part = goal.Get()) part->OnMechanicActivate = notify;
  }
  for (auto& failure : FileObjects) {
    if (BaseObject* part = failure.Get()) part->OnMechanicActivate = notify;
  }
}

void GameManager::FinishGameWithDelay() {
  // Several notices may wait at the same time; the first to reach a verdict sets _isFinished and
  // the others then leave.
  StartCoroutine(FinishGame());
}

engine::Routine GameManager::FinishGame() {
  // Taken before the wait, so that _decidedAt leaves the delay out: a run begun at 10.0 and
  // notified at 14.0 is decided at 4.0, although the check comes about 1.5 seconds later.
  const double notifiedAt = engine::Time::GetTime();
  co_await engine::WaitForSeconds(kDecisionDelay);
  // The run may have been stopped or decided during the wait.
  if (_isFinished || !IsGameStarted) co_return;

  auto fired = [](const engine::Handle<BaseObject>& h) {
    BaseObject* part = h.Get();
    return part && part->IsMechanicActivated();
  };
  // Failures are checked before goals, so a machine that triggers both within the delay loses.
  if (std::any_of(FileObjects.begin(), FileObjects.end(), fired)) {
    _isFinished = true;
    _decidedAt = notifiedAt - _runStartTime;
    GameOver();
    // Set after GameOver, which writes Lost; the other order would lose the reason.
    _outcome = Outcome::LostByFailure;
    co_return;
  }
  // With goals still open the run simply goes on, and a later notice checks again. An empty goal
  // list counts as met.
  if (!std::all_of(GoalObjects.begin(), GoalObjects.end(), fired)) co_return;

  _isFinished = true;
  _decidedAt = notifiedAt - _runStartTime;
  int stars = 1;
  float score = 0.0f;
  CalculateScore(stars, score);
  _outcome = Outcome::Won;
  _stars = stars;
  _score = ScoreToInt(score);
  const int level = CurrentLevel();
  IDialogController* dialogs = DialogsController();

  if (!IsEditorMode) {
    if (dialogs) dialogs->ShowMissionSucceedDialog(stars, _score, level);
  } else if (dialogs) {
    engine::Handle<GameManager> self(this);
    const int intScore = _score;
    // Saving to the web service comes with the cloud sync; the question still leads on.
    dialogs->OpenCommonDialog(
        "Would you like save level?", "YES",
        [self, stars, intScore] {
          if (GameManager* manager = self.Get()) {
            manager->StartCoroutine(manager->ShowSuccesDialofWithDelay(stars, intScore));
          }
        },
        [self, stars, intScore, level] {
          GameManager* manager = self.Get();
          if (!manager) return;
          if (IDialogController* d = manager->DialogsController()) {
            d->ShowMissionSucceedDialog(stars, intScore, level);
          }
        });
  }
  if (_lifeService) _lifeService->AddEnergy(1);

  // Emptied first, so bonuses from an earlier verdict are not reported again.
  _bonusesCollected.clear();
  for (auto& bonus : BonusObjects) {
    BaseObject* part = bonus.Get();
    if (part && part->IsMechanicActivated()) _bonusesCollected.push_back(part->ObjectID);
  }
  // Progress is kept (and new bonuses paid into the wallet) where the game's services run; the
  // designers' tools have none.
  if (ServiceLocator::Has<ISettingsService>() && _gameInfoServices) {
    bool gameCompleted = false;
    StorageManager::Levels().SetLeveleCompleted(level, stars, _score, _bonusesCollected,
                                                gameCompleted);
  }
}

void GameManager::CalculateScore(int& stars, float& score) const {
  ScoreInput input;
  auto fired = [](const engine::Handle<BaseObject>& h) {
    BaseObject* part = h.Get();
    return part && part->IsMechanicActivated();
  };
  input.BonusCount = static_cast<int>(BonusObjects.size());
  input.BonusActivated =
      static_cast<int>(std::count_if(BonusObjects.begin(), BonusObjects.end(), fired));
  input.FailActivated =
      static_cast<int>(std::count_if(FileObjects.begin(), FileObjects.end(), fired));
  input.ScoreMultiplier = ScoreMultiplier;
  input.BonusMultiplier = BonusMultiplier;
  input.MaxGameTime = MaxGameTime;
  // A time kept by ResetTime takes precedence, since the clock has been refilled by then; 0 means
  // that none was kept.
  input.TimeLeft = _prevTime >= 1 ? _prevTime : _currentTime;
  ScoreResult result = mechanova::CalculateScore(input);
  stars = result.Stars;
  score = result.Score;
}

engine::Routine GameManager::ShowSuccesDialofWithDelay(int stars, int score) {
  // Leaves a second between the answer to the save question and the result dialog.
  co_await engine::WaitForSeconds(1.0);
  if (IDialogController* dialogs = DialogsController()) {
    dialogs->ShowMissionSucceedDialog(stars, score, CurrentLevel());
  }
}

// ---------------------------------------------------------------- peers

IFeedbackControl* GameManager::FeedbackControl() const {
  return IFeedbackControl::Find();
}

ICameraMovement* GameManager::CameraMovement() const {
  engine::Camera* camera = _gameCamera.Get();
  return camera ? camera->GetGameObject().GetComponent<ICameraMovement>() : nullptr;
}

IDialogController* GameManager::DialogsController() const {
  // Searched for anew on each call, so no pointer to a destroyed controller is kept; callers
  // handle a null result.
  return engine::SceneManager::FindObjectOfType<IDialogController>();
}

ISlidePanel* GameManager::SlidePanel() const {
  return engine::SceneManager::FindObjectOfType<ISlidePanel>(true);
}

}  // namespace mechanova
