// A level end to end around the play: entering from the list, the pause menu on the back key,
// failure and success with what each button does, the energy each way in costs, and the
// interstitial advert on the way out.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "content/economy/Adverts.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/MainScene.h"
#include "engine/platform/AdvertNetwork.h"
#include "engine/ui/Graphic.h"
#include "src/economy/ILifeService.h"
#include "src/economy/NoLivesDialog.h"
#include "src/economy/StoreDialog.h"
#include "src/level/GameManager.h"
#include "src/media/LocalizedLabel.h"
#include "src/shell/DialogController.h"
#include "src/shell/IDialogService.h"
#include "src/shell/MissionFailedDialog.h"
#include "src/shell/MissionInfoDialog.h"
#include "src/shell/MissionSucceedDialog.h"
#include "src/shell/OptionsDialog.h"
#include "src/shell/UIManager.h"

namespace mechanova::tests {
namespace {

// An advert network whose adverts are always there and end when the test says so.
class ScriptedAdverts : public engine::IAdvertClient {
 public:
  // The settings are ignored: the test double needs no set-up and reports itself ready from the
  // start.
  void Initialize(const std::string&, const engine::AdvertNetworkSettings&) override {}
  bool IsInitialized() const override { return true; }
  // Since no placement is ever refused here, whether an advert shows is decided by the game's own
  // rules alone, which is what the tests look at.
  bool IsReady(std::string_view) override { return true; }
  // Keeps the callback instead of calling it, so whatever waits for the advert stays put until the
  // test calls Finish(). There is one slot: a second Show() before Finish() replaces the first
  // callback.
  void Show(std::string_view placement, std::function<void(engine::AdvertResult)> done) override {
    shown.emplace_back(placement);
    pending = std::move(done);
  }
  // The slot is emptied before the callback runs. A callback that shows another advert can
  // therefore store its own without losing it, and a Finish() with nothing waiting does nothing,
  // so tests may call it where an advert is merely possible.
  void Finish() {
    if (auto done = std::exchange(pending, nullptr)) done(engine::AdvertResult::Finished);
  }
  std::vector<std::string> shown;
  std::function<void(engine::AdvertResult)> pending;
};

// Starts the program with scripted adverts and a limited energy of 5, the number the energy checks
// count down from.
class FlowTest : public ShellTest {
 protected:
  FlowTest() {
    StartGame();
    auto adverts = std::make_unique<ScriptedAdverts>();
    // The raw pointer is taken before the move, because Install() takes over the unique_ptr and
    // leaves the local one empty. The local hides the member of the same name, hence `this->`.
    this->adverts = adverts.get();
    engine::AdvertNetwork::Install(std::move(adverts));
    EXPECT_TRUE(WaitForScene(kMainScene));
    life = ServiceLocator::Get<ILifeService>();
    life->SetIsUnlimitedEnergy(false);
    life->SetCurrentEnergy(5);
    dialogs = ServiceLocator::Get<IDialogService>();
  }
  ~FlowTest() override {
    InstallAdverts();  // the house network again for the suites after this one
  }

  // Levels 1 to n won (so levels up to n + 1 are open, and adverts may follow level 3).
  static void Won(int n) {
    // `done` only receives a result that the tests don't need; it has to be a variable to be
    // passed.
    bool done = false;
    for (int i = 1; i <= n; ++i) StorageManager::Levels().SetLeveleCompleted(i, 3, 100, {}, done);
  }
  // From the menu or the list into level n, as the player does it.
  void Enter(int level) {
    // The list is built with the scene: a fresh one shows the progress as it is now.
    ScenesManager::Instance->LoadMainMenu(true);
    // An ASSERT leaves only this function, not the test that called it. That is why the tests wrap
    // Enter() in ASSERT_NO_FATAL_FAILURE; without it they would go on with a null or outdated
    // controller.
    ASSERT_TRUE(WaitForScene(kMainScene));
    // Time for the list to slide in before the tap lands on a level.
    Seconds(0.6);
    ASSERT_TRUE(TapOn("Level" + std::to_string(level)));
    ASSERT_TRUE(WaitForScene(kGameScene));
    Step(2);
    // The controller belongs to the game scene just loaded. After each later load the tests must
    // look it up again before using it, since the old pointer refers to an object of the scene
    // that was left.
    controller = engine::SceneManager::FindObjectOfType<DialogController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(GameManager::Instance.Get(), nullptr);
  }
  int Energy() const { return life->GetCurrentEnergy(); }
  std::string Scene() const { return engine::SceneManager::GetActiveScene().Name(); }

  ScriptedAdverts* adverts = nullptr;
  ILifeService* life = nullptr;
  IDialogService* dialogs = nullptr;
  DialogController* controller = nullptr;
};

// The energy runs 5, 4 on entry, 3 on the retry after a loss, still 3 for the replay and the
// restart, then 2 for the next level.
TEST_F(FlowTest, EnergyIsTakenForEveryWayIntoALevelButReplaysAfterAWin) {
  Won(4);
  ASSERT_NO_FATAL_FAILURE(Enter(5));
  EXPECT_EQ(Energy(), 4);  // the list
  EXPECT_EQ(ScenesManager::Instance->CurrentLevel, 5);

  GameManager::Instance->GameOver();
  Seconds(1.0);
  Shot("failed");
  ASSERT_TRUE(TapOn("ButtonTryAgain"));
  // Checked before the scene wait, so the energy has to be taken by the tap itself and not by the
  // loaded level.
  EXPECT_EQ(Energy(), 3);  // retry after a loss
  ASSERT_TRUE(WaitForScene(kGameScene));
  EXPECT_EQ(ScenesManager::Instance->CurrentLevel, 5);

  Step(2);
  controller = engine::SceneManager::FindObjectOfType<DialogController>();
  controller->ShowMissionSucceedDialog(3, 1234, 5);
  Seconds(1.0);
  ASSERT_TRUE(TapOn("ButtonTryAgain"));  // replay in place
  EXPECT_EQ(Energy(), 3);
  // Nothing is loaded for this replay, so the clock that the dialog stopped must be running again,
  // and the level must be back in its not yet started state.
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(GameManager::IsGameStarted);

  GameManager::Instance->RestartGame();
  ASSERT_TRUE(WaitForScene(kGameScene));
  EXPECT_EQ(Energy(), 3);  // a restart is free

  Step(2);
  controller = engine::SceneManager::FindObjectOfType<DialogController>();
  controller->ShowMissionSucceedDialog(2, 800, 5);
  Seconds(1.0);
  ASSERT_TRUE(TapOn("ButtonNextLevel"));
  // Lets the flow go on if an advert came up, and does nothing otherwise.
  adverts->Finish();
  EXPECT_EQ(Energy(), 2);  // next after a win
  ASSERT_TRUE(WaitForScene(kGameScene));
  EXPECT_EQ(ScenesManager::Instance->CurrentLevel, 6);
}

TEST_F(FlowTest, SuccessShowsEveryEarnedStarAndTheScore) {
  Won(3);
  ASSERT_NO_FATAL_FAILURE(Enter(4));
  for (int rating = 1; rating <= 3; ++rating) {
    controller->ShowMissionSucceedDialog(rating, 100 * rating, 4);
    // Looked up in each round, because the dialog of the round before has been closed.
    auto* dialog = dialogs->GetOpenedDialog<MissionSucceedDialog>();
    ASSERT_NE(dialog, nullptr);
    int shown = 0;
    // ActiveSelf() adds 0 or 1 for each star, so a rating of 2 must give a sum of 2.
    for (const auto& star : dialog->_starts) shown += star->ActiveSelf();
    EXPECT_EQ(shown, rating);
    EXPECT_EQ(dialog->_score->text, std::to_string(100 * rating));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);  // the game waits behind it
    if (rating == 2) {
      Seconds(1.0);
      Shot("succeed");
    }
    dialog->Close();
  }
}

// The same key means something different for each dialog: close the pause menu, go to the next
// level after a win, go to the list after a loss.
TEST_F(FlowTest, BackKeyPausesThenContinuesAndAnswersEachDialog) {
  Won(4);
  ASSERT_NO_FATAL_FAILURE(Enter(5));
  PressBack();
  auto* pause = dialogs->GetOpenedDialog<MissionInfoDialog>();
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(pause->IsStartVariant());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  Seconds(1.0);
  Shot("pause");
  PressBack();  // continues
  // The dialog counts as closed at once, while the time scale is checked only after a second, when
  // the closing is over.
  EXPECT_FALSE(dialogs->HasOpenedDialogs());
  Seconds(1.0);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

  controller->ShowMissionSucceedDialog(3, 100, 5);
  PressBack();  // on to the next level
  adverts->Finish();
  ASSERT_TRUE(WaitForScene(kGameScene));
  EXPECT_EQ(ScenesManager::Instance->CurrentLevel, 6);

  Step(2);
  GameManager::Instance->GameOver();
  PressBack();  // the failure dialog goes to the level list
  adverts->Finish();
  ASSERT_TRUE(WaitForScene(kMainScene));
  Seconds(0.8);
  // An x of 0 is the list's place on screen, so the way out ended at the list and not at the menu.
  EXPECT_FLOAT_EQ(engine::GameObject::Find("Levels")->GetTransform().LocalPosition().x, 0.0f);
}

TEST_F(FlowTest, PauseMenuButtonsLeadToOptionsAndTheList) {
  Won(4);
  ASSERT_NO_FATAL_FAILURE(Enter(5));
  controller->ShowMissionInfoDialog();
  Seconds(1.0);
  ASSERT_TRUE(TapOn("ButtonOptions"));
  Seconds(1.0);
  EXPECT_NE(dialogs->GetOpenedDialog<OptionsDialog>(), nullptr);
  // Going from the pause menu to the options must not let the level run on in between.
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  // The full path picks the button of this dialog, whatever other object shares its short name.
  ASSERT_TRUE(TapOn("DialogCanvas/OptionsDialog(Clone)/DialogPart/ButtonOk"));
  Seconds(1.0);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);  // resumed once the options closed

  controller->ShowMissionInfoDialog();
  Seconds(1.0);
  ASSERT_TRUE(TapOn("ButtonSelectLevel"));
  adverts->Finish();
  ASSERT_TRUE(WaitForScene(kMainScene));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(FlowTest, WithoutEnergyTryAgainOffersTheStoreAndComesBackToTheFailure) {
  Won(4);
  ASSERT_NO_FATAL_FAILURE(Enter(5));
  // Set after Enter(), which itself needs energy to get into the level.
  life->SetCurrentEnergy(0);
  GameManager::Instance->GameOver();
  Seconds(1.0);
  ASSERT_TRUE(TapOn("ButtonTryAgain"));
  Seconds(1.0);
  ASSERT_NE(dialogs->GetOpenedDialog<NoLivesDialog>(), nullptr);
  // The refused retry must not have begun to load anything.
  EXPECT_EQ(Scene(), kGameScene);
  ASSERT_TRUE(TapOn("DialogCanvas/NoLivesDialog(Clone)/DialogPart/ButtonClose"));
  ASSERT_NE(dialogs->GetOpenedDialog<MissionFailedDialog>(), nullptr);

  Seconds(1.0);
  ASSERT_TRUE(TapOn("ButtonTryAgain"));
  Seconds(1.0);
  ASSERT_TRUE(TapOn("DialogCanvas/NoLivesDialog(Clone)/DialogPart/ButtonBuy"));
  auto* store = dialogs->GetOpenedDialog<StoreDialog>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->SelectedCategory(), 1);
  // The failure dialog is away while the store is open and returns only when the store closes,
  // here without a purchase, so the energy is still 0 at the end.
  EXPECT_EQ(dialogs->GetOpenedDialog<MissionFailedDialog>(), nullptr);
  store->CloseAction();
  ASSERT_NE(dialogs->GetOpenedDialog<MissionFailedDialog>(), nullptr);
  EXPECT_EQ(Energy(), 0);
}

TEST_F(FlowTest, EditorModeRetriesWithoutEnergy) {
  Won(4);
  ASSERT_NO_FATAL_FAILURE(Enter(5));
  life->SetCurrentEnergy(0);
  // Switched on after the normal entry, with the energy already at 0, so only the retry is tested
  // in this mode.
  GameManager::IsEditorMode = true;
  controller->TryAgain();
  adverts->Finish();
  ASSERT_TRUE(WaitForScene(kGameScene));
  EXPECT_EQ(Energy(), 0);
  EXPECT_EQ(dialogs->GetOpenedDialog<NoLivesDialog>(), nullptr);
}

TEST_F(FlowTest, InterstitialsOnlyAfterLevelThreeAndAtMostEveryThreeMinutes) {
  Won(2);
  ASSERT_NO_FATAL_FAILURE(Enter(3));
  // Five minutes is more than the three minute gap, so the unfinished level 3 is the one thing
  // left that can hold the advert back.
  Host().AdvanceWallClock(std::chrono::minutes(5));
  controller->ShowMissionList();
  EXPECT_TRUE(adverts->shown.empty());  // level 3 is not completed yet
  ASSERT_TRUE(WaitForScene(kMainScene));

  Won(3);
  ASSERT_NO_FATAL_FAILURE(Enter(4));
  controller->ShowMainMenu();
  ASSERT_EQ(adverts->shown.size(), 1u);
  EXPECT_EQ(adverts->shown[0], "completevideo2");
  Seconds(0.5);
  EXPECT_EQ(Scene(), kGameScene);  // the advert plays first
  adverts->Finish();
  ASSERT_TRUE(WaitForScene(kMainScene));

  ASSERT_NO_FATAL_FAILURE(Enter(4));
  Host().AdvanceWallClock(std::chrono::minutes(2));
  GameManager::Instance->GameOver();
  controller->TryAgain();  // within 3 minutes of the last
  EXPECT_EQ(adverts->shown.size(), 1u);
  ASSERT_TRUE(WaitForScene(kGameScene));

  Step(2);
  controller = engine::SceneManager::FindObjectOfType<DialogController>();
  // 2 minutes and 61 seconds make 181 seconds since the first advert, just past the limit of 180.
  Host().AdvanceWallClock(std::chrono::seconds(61));
  controller->TryAgain();
  ASSERT_EQ(adverts->shown.size(), 2u);
  EXPECT_EQ(adverts->shown[1], "failVideo2");
  adverts->Finish();
  adverts->Finish();  // a stray second ending replays nothing
  ASSERT_TRUE(WaitForScene(kGameScene));
}

TEST_F(FlowTest, FirstFailureOfALifeShowsTheFirstTextLaterOnesOthers) {
  Won(4);
  ASSERT_NO_FATAL_FAILURE(Enter(5));
  GameManager::Instance->GameOver();
  auto* failed = dialogs->GetOpenedDialog<MissionFailedDialog>();
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->_message->localizedKey, "FailText1");
  EXPECT_EQ(failed->_lifeCount->text, std::to_string(Energy()));
  // Twelve more failures, as one draw would say little about the range. The keys end in a single
  // digit, so comparing the last character is enough: FailText2 to FailText6 pass.
  for (int i = 0; i < 12; ++i) {
    // Closed first, so that the lookup below finds the dialog of the new failure and not this one.
    failed->Close();
    GameManager::Instance->GameOver();
    failed = dialogs->GetOpenedDialog<MissionFailedDialog>();
    std::string key = failed->_message->localizedKey;
    EXPECT_NE(key, "FailText1");
    EXPECT_GE(key.back(), '2');
    EXPECT_LE(key.back(), '6');
  }
  // The open dialog must follow the change within a frame, without being opened again.
  life->SetIsUnlimitedEnergy(true);
  Step();
  EXPECT_EQ(failed->_lifeCount->text, "\xE2\x88\x9E");
}

TEST_F(FlowTest, TheLastLevelsNextGoesBackToTheList) {
  Won(3);
  ASSERT_NO_FATAL_FAILURE(Enter(4));
  // Set by hand to spare winning every level before it; the scene that is running is still level
  // 4.
  ScenesManager::Instance->CurrentLevel = DialogController::kLastLevel;
  // Read after Enter() has taken its share, so the last check covers LoadNextLevel() alone: with
  // no level to enter, nothing may be charged.
  int energy = Energy();
  controller->LoadNextLevel();
  adverts->Finish();
  ASSERT_TRUE(WaitForScene(kMainScene));
  EXPECT_EQ(Energy(), energy);
}

}  // namespace
}  // namespace mechanova::tests
