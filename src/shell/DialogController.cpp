/*
 * Opens the game's dialogs and turns their buttons into pausing, scene changes and energy use.
 * Each Show or Open method gets the dialog service, opens a dialog and fills in its handlers, most
 * of which lead back here through Call. Exits to a menu or another level pass through AdvertGate,
 * which may show an advert first and then runs the rest. The pause set when a dialog opens has to
 * be lifted on each way out, which is why the exits call Pause(false) themselves.
 */
#include "src/shell/DialogController.h"

#include "engine/l10n/LocalizationManager.h"
#include "src/economy/IAdsService.h"
#include "src/economy/ILifeService.h"
#include "src/economy/NoLivesDialog.h"
#include "src/economy/StoreDialog.h"
#include "src/economy/TimeDialog.h"
#include "src/level/GameManager.h"
#include "src/shell/CommonDialog.h"
#include "src/shell/IDialogService.h"
#include "src/shell/MissionFailedDialog.h"
#include "src/shell/MissionInfoDialog.h"
#include "src/shell/MissionSucceedDialog.h"
#include "src/shell/OptionsDialog.h"
#include "src/shell/ScenesManager.h"
#include "src/shell/TutorialDialog.h"

namespace mechanova {

namespace {

// A handler that calls `what` on the controller while it lives.
template <class... Args>
std::function<void(Args...)> Call(engine::Handle<DialogController> self,
                                  void (DialogController::*what)(Args...)) {
  // Holds a handle, not a pointer: a button pressed after the controller has gone does nothing.
  return [self, what](Args... args) {
    if (DialogController* c = self.Get()) (c->*what)(args...);
  };
}

}  // namespace

void DialogController::Awake() {
  // Looked up once, so a life service registered later goes unnoticed. Without one, levels cost no
  // energy. The dialog and advert services are looked up on each call instead.
  if (ServiceLocator::Has<ILifeService>()) _lifeService = ServiceLocator::Get<ILifeService>();
}

IDialogService* DialogController::Dialogs() {
  return ServiceLocator::Has<IDialogService>() ? ServiceLocator::Get<IDialogService>() : nullptr;
}

IAdsService* DialogController::Ads() {
  return ServiceLocator::Has<IAdsService>() ? ServiceLocator::Get<IAdsService>() : nullptr;
}

void DialogController::Pause(bool pause) {
  // Uses no controller state, so the advert continuations can call it even after the controller
  // has gone.
  if (GameManager* game = GameManager::Instance.Get()) game->PauseGame(pause);
}

engine::Routine DialogController::ResumeAfterDelay() {
  // Counts real time, since the game is still paused while this waits.
  co_await engine::WaitForSecondsRealtime(kResumeDelay);
  Pause(false);
}

void DialogController::StartResume() {
  StartCoroutine(ResumeAfterDelay());
}

// Runs the continuation at once, or after the advert closes if one is ready and the interval since
// the last has passed. With an interval of 3 minutes, say, and an advert at 12:00, an exit at
// 12:02 goes straight on and one at 12:04 may show another. Without an advert service the due time
// is the maximum, so the continuation runs directly.
void DialogController::AdvertGate(const std::string& zone, std::function<void()> continuation) {
  IAdsService* ads = Ads();
  engine::DateTime due =
      ads ? ads->LastIntersentialTime() + engine::TimeSpan::FromMinutes(kIntersentialMinutes)
          : engine::DateTime::MaxValue();
  if (ads && ads->IsIntersentialReady(zone) && due < engine::DateTime::Now()) {
    // The slot keeps its handler after use: take it out before going on, so a later advert
    // does not replay this exit.
    ads->SetOnIntersentialClosed([ads, continuation = std::move(continuation)] {
      // Clearing the slot may destroy this very lambda along with what it captured, so the
      // continuation is copied to a local first and nothing captured is used afterwards.
      auto go = continuation;
      ads->SetOnIntersentialClosed(nullptr);
      go();
    });
    ads->ShowIntersential(zone);
    return;
  }
  continuation();
}

void DialogController::ShowMissionInfoDialog() {
  IDialogService* dialogs = Dialogs();
  if (!dialogs) return;
  Pause(true);
  auto* dialog = dialogs->Open<MissionInfoDialog>();
  engine::Handle<DialogController> self(this);
  // Both continue and options leave the game paused for now: the first resumes after a delay, the
  // second hands the resume on to the options dialog.
  dialog->onContinuePressed = Call(self, &DialogController::StartResume);
  dialog->onOptionsPressed = Call(self, &DialogController::ShowOptionsInGameDialog);
  dialog->onSelectLevelPressed = Call(self, &DialogController::ShowMissionList);
}

void DialogController::ShowOptionsInGameDialog() {
  if (IDialogService* dialogs = Dialogs()) {
    // The resume is given as the close callback, so the pause from the mission dialog lasts until
    // the options are closed.
    dialogs->Open<OptionsDialog>(
        false, Call(engine::Handle<DialogController>(this), &DialogController::StartResume));
  }
}

void DialogController::ShowOptionsDialog() {
  if (IDialogService* dialogs = Dialogs()) dialogs->Open<OptionsDialog>();
}

void DialogController::ShowMissionFailedDialog() {
  IDialogService* dialogs = Dialogs();
  if (!dialogs) return;
  auto* dialog = dialogs->Open<MissionFailedDialog>();
  engine::Handle<DialogController> self(this);
  dialog->onTryAgainPressed = Call(self, &DialogController::TryAgain);
  dialog->onSelectLevelPressed = Call(self, &DialogController::ShowMissionList);
}

void DialogController::ShowMissionSucceedDialog(int starsCount, int score, int levelNumber) {
  IDialogService* dialogs = Dialogs();
  if (!dialogs) return;
  Pause(true);
  auto* dialog = dialogs->Open<MissionSucceedDialog>();
  dialog->SetResult(starsCount, score, levelNumber);
  engine::Handle<DialogController> self(this);
  dialog->onMenuPressed = Call(self, &DialogController::ShowMainMenu);
  dialog->onNextLevelPressed = Call(self, &DialogController::LoadNextLevel);
  dialog->onTryAgainPressed = Call(self, &DialogController::TryAgainSuccess);
}

void DialogController::ShowMissionList() {
  AdvertGate(CompleteZone, [] {
    // Runs after any advert, so the game stays paused behind it, and captures nothing that the
    // scene change could destroy.
    Pause(false);
    ScenesManager::Get().LoadMainMenu(true);
  });
}

void DialogController::ShowMainMenu() {
  AdvertGate(CompleteZone, [] {
    Pause(false);
    ScenesManager::Get().LoadMainMenu(false);
  });
}

void DialogController::LoadNextLevel() {
  int next = ScenesManager::Get().CurrentLevel + 1;
  // If kLastLevel were 50, finishing 49 would load 50 and finishing 50 would go to the list. This
  // return comes before the energy is taken, so the list costs none.
  if (next > kLastLevel) {
    // There is no further level: the list, where every level can be played again.
    ShowMissionList();
    return;
  }
  if (_lifeService) _lifeService->TakeEnergy(1);
  // The level number is captured by value, so the level loaded is the one paid for, even if
  // CurrentLevel changes while an advert is up.
  AdvertGate(CompleteZone, [next] {
    Pause(false);
    ScenesManager::Get().LoadLevel(next);
  });
}

// Replays in the scene already loaded, so unlike TryAgain it takes no energy and passes no advert
// gate.
void DialogController::TryAgainSuccess() {
  GameManager* game = GameManager::Instance.Get();
  if (!game) return;
  game->ResetTime();
  game->PauseGame(false);
  game->StopGame();
}

void DialogController::TryAgain() {
  bool editor = GameManager::IsEditorMode;
  // Having no life service counts as having energy. With a service, 0 energy and no unlimited
  // energy, only editor mode gets past the check below.
  bool hasEnergy =
      !_lifeService || _lifeService->GetCurrentEnergy() > 0 || _lifeService->IsUnlimitedEnergy();
  if (hasEnergy || editor) {
    // Taken before the gate, so the attempt is paid for whether or not an advert follows.
    if (_lifeService && !editor) _lifeService->TakeEnergy(1);
    AdvertGate(FailZone, [] {
      Pause(false);
      ScenesManager& scenes = ScenesManager::Get();
      scenes.LoadLevel(scenes.CurrentLevel);
    });
    return;
  }
  IDialogService* dialogs = Dialogs();
  if (!dialogs) return;
  auto* noLives = dialogs->Open<NoLivesDialog>();
  engine::Handle<DialogController> self(this);
  engine::Handle<NoLivesDialog> dialog(noLives);
  // Shared by both ways of giving up, closing the no-lives dialog and closing the store, so the
  // player lands on the failure dialog again and can retry with any energy gained.
  auto backToFailure = [self] {
    Pause(false);
    if (DialogController* c = self.Get()) c->ShowMissionFailedDialog();
  };
  noLives->BuyAction = [dialog, backToFailure] {
    // Going to the store is not giving up: the callback is dropped first, so closing this dialog
    // does not bring the failure dialog up under the store. The store's own close does that
    // instead.
    if (NoLivesDialog* d = dialog.Get()) d->CloseCallback = nullptr;
    if (IDialogService* service = Dialogs()) {
      if (auto* store = service->Open<StoreDialog>(false, backToFailure)) store->SetCategory(1);
    }
  };
  noLives->CloseCallback = backToFailure;
}

void DialogController::ShowCommonMessage(const std::string& messageLocalKey,
                                         const std::string& actionLocalKey, int itemIcon,
                                         std::function<void()> onCompleteAction,
                                         std::function<void()> onCloseAction) {
  IDialogService* dialogs = Dialogs();
  if (!dialogs) return;
  auto* dialog = dialogs->Open<CommonDialog>();
  // Both texts are taken as localization keys here; OpenCommonDialog also accepts plain text.
  dialog->SetText(messageLocalKey, actionLocalKey);
  dialog->ShowIcon(itemIcon);
  dialog->onCompleteAction = std::move(onCompleteAction);
  dialog->onCloseAction = std::move(onCloseAction);
}

void DialogController::ShowStore(int category) {
  if (IDialogService* dialogs = Dialogs()) {
    if (auto* store = dialogs->Open<StoreDialog>()) store->SetCategory(category);
  }
}

void DialogController::OpenTutorialDialog(std::function<void()> onClose) {
  // The braces make a DialogParams with one bool in it, the form FirstParam reads.
  if (IDialogService* dialogs = Dialogs()) dialogs->Open<TutorialDialog>(false, onClose, {true});
}

void DialogController::OpenMissionStartDialog(std::function<void()> onClose) {
  if (IDialogService* dialogs = Dialogs()) {
    dialogs->Open<MissionInfoDialog>(false, onClose, {true});
  }
}

void DialogController::OpenTimeDialog(std::function<void()> onYes, std::function<void()> onNo) {
  IDialogService* dialogs = Dialogs();
  if (!dialogs) return;
  auto* dialog = dialogs->Open<TimeDialog>();
  dialog->YesClick = std::move(onYes);
  dialog->NoClick = std::move(onNo);
}

void DialogController::OpenCommonDialog(const std::string& message, const std::string& action,
                                        std::function<void()> onComplete,
                                        std::function<void()> onClose) {
  IDialogService* dialogs = Dialogs();
  if (!dialogs) return;
  auto* dialog = dialogs->Open<CommonDialog>();
  // A key of the string tables is shown in the player's language, anything else as it is.
  auto* l10n = engine::LocalizationManager::Instance();
  // A text that comes back unchanged from the lookup is taken as plain. Without a localization
  // manager everything is plain.
  auto isKey = [l10n](const std::string& text) { return l10n && l10n->GetTextValue(text) != text; };
  isKey(message) ? dialog->SetMessage(message) : dialog->SetMessageString(message);
  isKey(action) ? dialog->SetActionText(action) : dialog->SetActionString(action);
  // No icon has index -1, so this hides them all.
  dialog->ShowIcon(-1);
  dialog->onCompleteAction = std::move(onComplete);
  dialog->onCloseAction = std::move(onClose);
}

}  // namespace mechanova
