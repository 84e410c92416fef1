/*
 * Plays small hand-made levels in the game scene and checks building, Play and Stop, the outcome,
 * the clock, the dialogs and the rewards. Open loads the scene with a level and provides the
 * builder and manager, which the tests then drive directly, by taps or by stepping frames.
 * Services are registered before Open so that they are there when the scene starts. DialogFlowTest
 * swaps the scene's dialogs for recorded ones, and ProgressTest adds storage and a counting energy
 * service to see what a win leaves behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameSceneFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UIDragDropItem.h"
#include "engine/ui/UILabel.h"
#include "src/core/FileStorageService.h"
#include "src/core/SettingsService.h"
#include "src/core/StorageManager.h"
#include "src/economy/GameInfoServices.h"
#include "src/economy/IAdsService.h"
#include "src/economy/ILifeService.h"
#include "src/parts/FlaskObject.h"
#include "src/shell/DialogController.h"
#include "src/shell/IDialogController.h"
#include "src/shell/IDialogService.h"

namespace mechanova::testing {
namespace {

using Outcome = GameManager::Outcome;

// A ball above a goal flask that stands on the ground: Play breaks the flask within a second.
LevelData BallOnGoal() {
  // The flask is straight below the ball, and the hint ball is 4 units aside, so it cannot touch
  // the run even where hint parts take part.
  LevelData level;
  // The clock tests see this 60 as 180 seconds on the manager.
  level.LevelTime = 60;
  level.LevelObjects = {
      Part(keys::Ground, {0.0f, -2.0f}, "ground"),
      Part(keys::FlaskGoal, {0.0f, -1.3f}, "goal"),
      Part(keys::Ball, {0.0f, 1.0f}, "ball"),
      Part(keys::Ball, {4.0f, 1.0f}, "hint-ball", true),
  };
  // The unknown key is deliberate: building must pass over it and still give the slot for the
  // ball.
  level.CartObjects = {{keys::Ball, 1}, {"NoSuchPart", 3}};
  return level;
}

// The same, with a failure flask beside the goal that a second ball breaks at the same time.
LevelData BallsOnGoalAndFailure() {
  LevelData level = BallOnGoal();
  // The heights match those of the goal and its ball, so both balls fall 2.3 units between centres
  // and reach their flasks together.
  level.LevelObjects.push_back(Part(keys::FlaskFail, {-3.0f, -1.3f}, "fail"));
  level.LevelObjects.push_back(Part(keys::Ball, {-3.0f, 1.0f}, "ball2"));
  level.LevelObjects.push_back(Part(keys::Ground, {-3.0f, -2.0f}, "ground2"));
  return level;
}

// Allows for float rounding when a part is put back, but not for a visible shift.
bool Near(glm::vec3 a, glm::vec3 b) {
  return glm::length(a - b) < 1e-4f;
}

bool NearAngle(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d) < 1e-3f;
}

// ---------------------------------------------------------------- building

TEST_F(GameSceneTest, BuildingFillsTheListsTimeAndToolbox) {
  Open(BallOnGoal());
  ASSERT_TRUE(builder->IsBuilt());
  EXPECT_EQ(manager->MaxGameTime, 180);
  EXPECT_EQ(manager->CurrentTime(), 180);
  ASSERT_EQ(manager->GoalObjects.size(), 1u);
  EXPECT_EQ(manager->GoalObjects[0]->ObjectID, "goal");
  // FileObjects holds the failure flasks, and this level has none.
  EXPECT_TRUE(manager->FileObjects.empty());
  // A hint part is built with the others but kept hidden and listed apart until it is needed.
  ASSERT_EQ(manager->HintObjects.size(), 1u);
  BaseObject* hint = manager->HintObjects[0].Get();
  EXPECT_TRUE(hint->isHintObject);
  EXPECT_FALSE(hint->GetGameObject().ActiveSelf());
  // The level's own parts are fixed; the unknown toolbox key gives no slot.
  EXPECT_FALSE(PartById("ball")->IsDraggable);
  ASSERT_EQ(manager->ToolboxItems.size(), 1u);
  EXPECT_EQ(manager->ToolboxItems[0].Count, 1);
  // Every object the game finds by name is there.
  for (const char* name : {"GameZone", "GameRoot", "UI Root", "LevelBuilder", "FeedbackControl",
                           "GameCamera", "UICamera", "UI Root/ButtonPlay", "UI Root/Timer"}) {
    EXPECT_NE(engine::GameObject::Find(name), nullptr) << name;
  }
}

TEST_F(GameSceneTest, BackgroundFollowsTheLevelRange) {
  // Both sides of each border are tried: levels 1 to 12 give 1, 13 to 24 give 2, and from 25 on it
  // is 0.
  const std::pair<int, int> cases[] = {{1, 1}, {12, 1}, {13, 2}, {24, 2}, {25, 0}, {40, 0}};
  for (auto [level, index] : cases) {
    EXPECT_EQ(LevelBuilder::BackgroundIndex(level), index) << "level " << level;
  }
  Open(BallOnGoal(), 13);
  auto* background = engine::GameObject::Find("GameRoot/Background");
  ASSERT_NE(background, nullptr);
  auto* sprite = background->GetComponent<engine::SpriteRenderer>()->GetSprite().get();
  ASSERT_NE(sprite, nullptr);
  // Index 2 for level 13 is the third background, since the sprite names count from 1.
  EXPECT_EQ(sprite->Name(), "Background3");
}

TEST_F(GameSceneTest, MissingLevelOpensNothingAndSaysSo) {
  // The scene is loaded by hand with a level number and no level data. The builder and manager
  // must therefore be looked up here, before they are read.
  NextGameScene() = GameSceneSetup{99, std::nullopt};
  engine::SceneManager::LoadScene(kGameScene);
  Step(3);
  builder = engine::GameObject::Find(LevelBuilder::ObjectName)->GetComponent<LevelBuilder>();
  manager = engine::GameObject::Find("UI Root")->GetComponent<GameManager>();
  EXPECT_FALSE(builder->IsBuilt());
  // The error must name the level that could not be loaded.
  EXPECT_NE(builder->LoadError().find("99"), std::string::npos);
  EXPECT_NE(engine::GameObject::Find("UI Root/LevelMessage"), nullptr);
  EXPECT_TRUE(Parts().empty());
  StepGameSeconds(3.0);
  EXPECT_EQ(manager->CurrentTime(), 0);  // no clock for a level that is not there
}

// ---------------------------------------------------------------- Play and Stop

TEST_F(GameSceneTest, PlayRefusesWhileAPartIsInAForbiddenPosition) {
  Open(BallOnGoal());
  BaseObject* ball = PartById("ball");
  // The flag is set directly, so the test needs no real overlap between parts.
  ball->ForbiddenPosition = true;
  Tap("UI Root/ButtonPlay");
  EXPECT_FALSE(GameManager::IsGameStarted);
  EXPECT_EQ(sounds->Count("sfx_wrong_position"), 1);
  // A refused Play leaves the buttons as they were; Play and Stop are never both expected to be
  // shown.
  EXPECT_TRUE(engine::GameObject::Find("UI Root/ButtonPlay"));
  EXPECT_FALSE(engine::GameObject::Find("UI Root/ButtonStop"));
  // The part blinks red.
  Step(3);
  auto* sprite = ball->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_FLOAT_EQ(sprite->color.r, 1.0f);
  EXPECT_FLOAT_EQ(sprite->color.g, 0.0f);

  // Once it is out of the overlap, Play starts the run.
  ball->ForbiddenPosition = false;
  Tap("UI Root/ButtonPlay");
  EXPECT_TRUE(GameManager::IsGameStarted);
  EXPECT_TRUE(engine::GameObject::Find("UI Root/ButtonStop"));
  EXPECT_TRUE(engine::GameObject::Find("UI Root/StopMessage"));
}

TEST_F(GameSceneTest, StopPutsEveryPartBackAsItWasAtPlay) {
  Open(BallOnGoal());
  // A part the player brought from the toolbox.
  auto* slot = engine::GameObject::Create("ToolboxSlot")->AddComponent<engine::UIDragDropItem>();
  // Placed in the play area so that it counts as one of the level's parts, and turned by 30
  // degrees so that Stop has a rotation to restore as well as a position.
  engine::GameObject* brought = engine::Templates::Instantiate(
      "Parts/Ball", {2.0f, 2.5f, 0.0f}, {0.0f, 0.0f, 30.0f},
      &engine::GameObject::Find(GameManager::GameZoneName)->GetTransform());
  auto* broughtPart = brought->GetComponent<BaseObject>();
  // The id is how the part is found again after Stop.
  broughtPart->ObjectID = "player-ball";
  broughtPart->IsDraggable = true;
  broughtPart->ToolBoxItem = slot;
  // The rope being dragged out lives in the play area too, and outlasts a Stop.
  engine::GameObject* temp = engine::GameObject::Create(GameManager::ConnectedTempName);
  temp->GetTransform().SetParent(
      &engine::GameObject::Find(GameManager::GameZoneName)->GetTransform());
  // The handle becomes invalid if the object is destroyed, which a plain pointer could not show.
  engine::Handle<engine::GameObject> tempHandle(temp);
  Step();

  struct Placement {
    std::string id;
    glm::vec3 position;
    glm::vec3 rotation;
  };
  // Taken just before Play, so it holds the placement that Stop must bring back.
  std::vector<Placement> before;
  for (BaseObject* part : Parts()) {
    before.push_back({part->ObjectID, part->GetTransform().Position(), part->GetRotation()});
  }

  Tap("UI Root/ButtonPlay");
  ASSERT_TRUE(GameManager::IsGameStarted);
  StepGameSeconds(1.0);
  // The level itself has four parts, so the player's ball is the fifth, at index 4. Without this
  // check, a run in which nothing moved would pass the test.
  EXPECT_FALSE(Near(PartById("player-ball")->GetTransform().Position(), before[4].position));

  Tap("UI Root/ButtonStop");
  EXPECT_FALSE(GameManager::IsGameStarted);
  EXPECT_TRUE(tempHandle.IsValid());
  // An equal count rules out parts that are lost or restored twice.
  ASSERT_EQ(Parts().size(), before.size());
  for (const Placement& p : before) {
    // Looked up by id rather than through a pointer kept from before Play, so the check holds even
    // if Stop replaces the object.
    BaseObject* part = PartById(p.id);
    ASSERT_NE(part, nullptr) << p.id;
    EXPECT_TRUE(Near(part->GetTransform().Position(), p.position)) << p.id;
    EXPECT_TRUE(NearAngle(part->GetRotation().z, p.rotation.z)) << p.id;
    EXPECT_FALSE(part->IsActive()) << p.id;
  }
  BaseObject* player = PartById("player-ball");
  // What the player brought stays movable, removable and tied to its toolbox slot, while the
  // level's own ball below stays fixed.
  EXPECT_TRUE(player->IsDraggable);
  EXPECT_TRUE(player->IsRemovable);
  EXPECT_EQ(player->ToolBoxItem.Get(), slot);
  BaseObject* fixed = PartById("ball");
  EXPECT_FALSE(fixed->IsDraggable);
  EXPECT_FALSE(fixed->IsRemovable);
  BaseObject* hint = PartById("hint-ball");
  EXPECT_FALSE(hint->GetGameObject().ActiveSelf());
  ASSERT_EQ(manager->HintObjects.size(), 1u);
  // The hint list must point at the hint part that exists now, not at one from before Stop.
  EXPECT_EQ(manager->HintObjects[0].Get(), hint);
  EXPECT_TRUE(engine::GameObject::Find("UI Root/ButtonPlay"));
  EXPECT_FALSE(engine::GameObject::Find("UI Root/StopMessage"));
}

// ---------------------------------------------------------------- deciding the level

TEST_F(GameSceneTest, ABrokenGoalWinsAfterTheDelayButNotOnceStopped) {
  Open(BallOnGoal());
  manager->StartGame();
  BaseObject* goal = manager->GoalObjects[0].Get();
  // Steps one frame at a time and stops on the frame the flask breaks, so that StopGame falls
  // inside the delay. The limit of 200 frames ends the loop if the ball misses.
  for (int i = 0; i < 200 && !goal->IsMechanicActivated(); ++i) Step();
  ASSERT_TRUE(goal->IsMechanicActivated());
  // Stopped during the 1.5 s wait: the waking routine decides nothing.
  manager->StopGame();
  // Longer than the 1.5 second wait, so the routine has had its chance to decide.
  StepGameSeconds(2.0);
  EXPECT_FALSE(manager->IsFinished());
  EXPECT_EQ(manager->LevelOutcome(), Outcome::Undecided);

  // Played again to the end, the level is won.
  manager->StartGame();
  // Up to a second for the fall and 1.5 for the delay come to 2.5, which leaves half a second to
  // spare.
  StepGameSeconds(3.0);
  EXPECT_EQ(manager->LevelOutcome(), Outcome::Won);
  EXPECT_TRUE(manager->IsFinished());
  EXPECT_EQ(manager->Stars(), 3);  // no bonus parts: any time left is above both thresholds
}

TEST_F(GameSceneTest, AFailureFlaskBreakingWithTheLastGoalLoses) {
  Open(BallsOnGoalAndFailure());
  ASSERT_EQ(manager->FileObjects.size(), 1u);
  manager->StartGame();
  StepGameSeconds(3.0);
  EXPECT_TRUE(manager->GoalObjects[0]->IsMechanicActivated());
  EXPECT_TRUE(manager->FileObjects[0]->IsMechanicActivated());
  // The goal is broken too, so this shows that a broken failure flask outweighs a completed goal.
  EXPECT_EQ(manager->LevelOutcome(), Outcome::LostByFailure);
  EXPECT_TRUE(manager->IsPause);
  // A finished level stops game time altogether, not only the level's clock.
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

// ---------------------------------------------------------------- the clock

// A wallet with fixed bonuses.
class FixedWallet : public IGameInfoServices {
 public:
  // The two bonuses the clock reads are chosen by the test; apart from AdditionalTime, the values
  // are constants and the setters do nothing.
  FixedWallet(bool doubleTime, int additional) : _double(doubleTime), _additional(additional) {}
  int Score() const override { return 0; }
  void SetScore(int) override {}
  int Gems() const override { return 0; }
  void SetGems(int) override {}
  int AdditionalTime() const override { return _additional; }
  void SetAdditionalTime(int value) override { _additional = value; }
  int Hints() const override { return 3; }
  void SetHints(int) override {}
  bool IsDoubleTime() const override { return _double; }
  // No time left is reported even when doubling is on, so the expected 360 seconds rest on
  // IsDoubleTime alone.
  engine::TimeSpan DoubleTimeLeft() const override { return {}; }
  void AddDoubleTime(engine::TimeSpan) override {}

 private:
  bool _double;
  int _additional;
};

TEST_F(GameSceneTest, TimeBonusesDelayTheFirstTick) {
  struct Case {
    bool doubleTime;
    int additional;
    double delay;  // seconds from the level's start to the first tick
    int startTime;
  };
  // Doubling comes before the extra seconds: 180 x 2 + 30 is 390, whereas adding first would give
  // 420. The delay is 1 second without a bonus, 3 with either one and 4 with both.
  const Case cases[] = {
      {false, 0, 1.0, 180}, {false, 30, 3.0, 210}, {true, 0, 3.0, 360}, {true, 30, 4.0, 390}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "double " << c.doubleTime << ", +" << c.additional);
    // Each case needs its own wallet, registered before the level opens and reads it.
    ServiceLocator::Reset();
    ServiceLocator::RegisterService<IGameInfoServices>(
        std::make_unique<FixedWallet>(c.doubleTime, c.additional));
    // Measured from before Open, so the frames spent opening the scene count towards the delay;
    // the tolerance of 0.05 covers them.
    const double opened = engine::Time::GetTime();
    Open(BallOnGoal());
    double firstTick = -1.0;
    // A negative firstTick means no tick yet. The frame limit ends the loop when the clock never
    // starts, and the check below then fails on -1.
    for (int i = 0; i < 600 && firstTick < 0.0; ++i) {
      Step();
      if (manager->CurrentTime() == c.startTime - 1) firstTick = engine::Time::GetTime() - opened;
    }
    EXPECT_NEAR(firstTick, c.delay, 0.05);
    EXPECT_EQ(manager->CurrentTime(), c.startTime - 1);
  }
}

TEST_F(GameSceneTest, WarningSoundAtTenSecondsAndPauseHoldsTheClock) {
  Open(BallOnGoal());
  manager->MaxGameTime = 12;
  // Setting MaxGameTime alone does not move the running clock; this call starts it again from the
  // new value.
  manager->FillToolbox();
  // The extra 0.02 seconds keeps this and the later readings just after a tick instead of on its
  // edge.
  StepGameSeconds(1.02);  // the first tick: 11
  EXPECT_EQ(manager->CurrentTime(), 11);
  EXPECT_EQ(sounds->Count("sfx_end_of_time"), 0);
  StepGameSeconds(1.0);
  EXPECT_EQ(manager->CurrentTime(), 10);
  EXPECT_EQ(sounds->Count("sfx_end_of_time"), 1);
  StepGameSeconds(1.0);
  EXPECT_EQ(sounds->Count("sfx_end_of_time"), 1);  // once, not every tick

  manager->PauseGame(true);
  // The clock stands at 9 and the warning is playing, so the pause must also silence it.
  EXPECT_EQ(sounds->stops, 1);
  EXPECT_FALSE(manager->IsTimeSoundActive());
  // Counted in frames because game time does not advance during a pause.
  Step(300);
  EXPECT_EQ(manager->CurrentTime(), 9);

  manager->PauseGame(false);
  StepGameSeconds(1.0);
  EXPECT_EQ(manager->CurrentTime(), 8);
  // The pause stopped the warning, so the next tick, at 8, starts it a second time.
  EXPECT_EQ(sounds->Count("sfx_end_of_time"), 2);
}

TEST_F(GameSceneTest, OutOfTimeWithNoAdvertLosesTheLevel) {
  Open(BallOnGoal());
  // Two ticks bring the clock to 0 within the 3.1 seconds. No advert service is registered, so
  // there is nothing to offer and the loss follows directly.
  manager->MaxGameTime = 2;
  manager->FillToolbox();
  StepGameSeconds(3.1);
  EXPECT_EQ(manager->CurrentTime(), 0);
  EXPECT_EQ(manager->LevelOutcome(), Outcome::Lost);
  EXPECT_TRUE(manager->IsPause);
}

}  // namespace
}  // namespace mechanova::testing

namespace mechanova::testing {
namespace {

// The mission dialogs, as a player would answer them.
class ScriptedDialogs : public engine::Component, public IDialogController {
 public:
  // Dialogs are noted in the order they open, so a test can check both which one came and that no
  // other did.
  std::vector<std::string> opened;
  // The callbacks are kept and not called, so a dialog stays open until the test answers it.
  std::function<void()> onClose, onYes, onNo;
  // Wins are counted here and leave no entry in the opened list.
  int succeeded = 0;
  void ShowMissionInfoDialog() override { opened.push_back("info"); }
  void ShowMissionFailedDialog() override { opened.push_back("failed"); }
  void ShowMissionSucceedDialog(int, int, int) override { ++succeeded; }
  void OpenTutorialDialog(std::function<void()> close) override {
    opened.push_back("tutorial");
    onClose = std::move(close);
  }
  void OpenMissionStartDialog(std::function<void()> close) override {
    opened.push_back("start");
    onClose = std::move(close);
  }
  void OpenTimeDialog(std::function<void()> yes, std::function<void()> no) override {
    opened.push_back("time");
    onYes = std::move(yes);
    onNo = std::move(no);
  }
  void OpenCommonDialog(const std::string&, const std::string&, std::function<void()>,
                        std::function<void()>) override {
    opened.push_back("common");
  }
};

// An advert network that always has an advert and finishes it at once.
class ReadyAdverts : public IAdsService {
 public:
  engine::DateTime LastIntersentialTime() const override { return {}; }
  void SetLastIntersentialTime(engine::DateTime) override {}
  const std::function<void()>& OnRewardedCompleted() const override { return _rewarded; }
  void SetOnRewardedCompleted(std::function<void()> action) override { _rewarded = action; }
  const std::function<void()>& OnIntersentialClosed() const override { return _closed; }
  void SetOnIntersentialClosed(std::function<void()> action) override { _closed = action; }
  bool IsIntersentialReady(std::string_view) override { return true; }
  bool IsRewardedReady() override { return true; }
  void ShowIntersential(std::string_view) override {}
  // Completes within the call itself, so the reward callback must be set before the advert is
  // shown.
  void ShowRewarded() override {
    if (_rewarded) _rewarded();
  }

 private:
  std::function<void()> _rewarded, _closed;
};

class DialogFlowTest : public GameSceneTest {
 protected:
  // The dialogs live in the persistent scene because Open loads a new scene, sometimes several
  // times in one test.
  DialogFlowTest() {
    dialogs = engine::GameObject::Create("Dialogs", &engine::SceneManager::PersistentScene())
                  ->AddComponent<ScriptedDialogs>();
  }
  // The scripted dialogs stand in for the scene's own controller.
  void BeforeFirstFrame() override {
    // Removed before the first frame, so the scene's own controller gets no chance to answer in
    // place of the scripted one.
    for (auto* own : engine::SceneManager::GetActiveScene().FindObjectsOfType<DialogController>()) {
      engine::Destroy(own);
    }
  }
  ScriptedDialogs* dialogs = nullptr;
};

TEST_F(DialogFlowTest, LevelStartDialogsHoldTheClockUntilClosed) {
  const std::pair<int, const char*> cases[] = {{1, "tutorial"}, {2, "start"}, {3, "start"}};
  for (auto [level, dialog] : cases) {
    SCOPED_TRACE(level);
    // The list outlives each level, so it is emptied to show only what this one opens.
    dialogs->opened.clear();
    Open(BallOnGoal(), level);
    ASSERT_EQ(dialogs->opened, std::vector<std::string>{dialog});
    // Levels 2 and 3 hold the clock; the first level's tutorial does not.
    EXPECT_EQ(manager->IsPause, level != 1);
    // Answers the dialog as the player would; for levels 2 and 3 this is what lets the clock go.
    dialogs->onClose();
    EXPECT_FALSE(manager->IsPause);
  }
  dialogs->opened.clear();
  Open(BallOnGoal(), 4);
  EXPECT_TRUE(dialogs->opened.empty());
  EXPECT_FALSE(manager->IsPause);
}

TEST_F(DialogFlowTest, OutOfTimeOffersAnAdvertForThirtySeconds) {
  // This service reports an advert as ready, which turns an expired clock into an offer instead of
  // a loss.
  ServiceLocator::RegisterService<IAdsService>(std::make_unique<ReadyAdverts>());
  Open(BallOnGoal());
  manager->MaxGameTime = 1;
  manager->FillToolbox();
  StepGameSeconds(1.1);
  ASSERT_EQ(dialogs->opened, std::vector<std::string>{"time"});
  EXPECT_TRUE(manager->IsPause);
  // The result stays open while the player decides, even though the game is already paused.
  EXPECT_EQ(manager->LevelOutcome(), Outcome::Undecided);

  // The advert finishes at once, so the reward is already under way when this returns.
  dialogs->onYes();
  // The floating "+30" rises on real time while the game stands still, then the time arrives.
  auto* floating = engine::GameObject::Find("UI Root/Timer/TimerAnimationText");
  ASSERT_NE(floating, nullptr);
  EXPECT_EQ(floating->GetComponent<engine::UILabel>()->Text(), "+30");
  // Frames are stepped because game time is still stopped while the text rises.
  Step(70);
  // The clock had reached 0, so it now holds exactly the reward.
  EXPECT_EQ(manager->CurrentTime(), GameManager::AdvertTimeReward);
  EXPECT_FALSE(manager->IsPause);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

  // Declining the next offer loses the level.
  manager->MaxGameTime = 1;
  manager->FillToolbox();
  StepGameSeconds(1.1);
  dialogs->onNo();
  EXPECT_EQ(manager->LevelOutcome(), Outcome::Lost);
  // Only the last entry is compared, as the list already holds both time offers.
  EXPECT_EQ(dialogs->opened.back(), "failed");
}

// A dialog service with at most one open dialog, set by the test.
class OneDialogService : public IDialogService {
 public:
  // Not owned here; the test creates the dialog in the scene and points to it.
  BaseDialog* last = nullptr;
  BaseDialog* GetLastDialog() const override { return last; }
  bool HasOpenedDialogs() const override { return last != nullptr; }

 protected:
  // Nothing is opened through this service, so creating and looking up by type both give null.
  BaseDialog* OpenDialog(detail::TypeKey, const DialogFactory&, bool, std::function<void()>,
                         DialogParams) override {
    return nullptr;
  }
  BaseDialog* OpenedDialog(detail::TypeKey) const override { return nullptr; }
};

class CountingDialog : public BaseDialog {
 public:
  int backs = 0;
  // Only counts the call and does not close, so the test can see that the Back key reached this
  // dialog.
  void CloseAction() override { ++backs; }
};

TEST_F(DialogFlowTest, BackKeyOpensThePauseMenuOrClosesTheLastDialog) {
  auto service = std::make_unique<OneDialogService>();
  // The plain pointer is taken before ownership moves to the locator, so the test can still set
  // the open dialog later.
  OneDialogService* dialogService = service.get();
  ServiceLocator::RegisterService<IDialogService>(std::move(service));
  Open(BallOnGoal());
  engine::InputInjector::Press(engine::KeyCode::Escape);
  // The injected key needs a frame to arrive and another to be acted on.
  Step(2);
  EXPECT_EQ(dialogs->opened, std::vector<std::string>{"info"});

  auto* open = engine::GameObject::Create("Open")->AddComponent<CountingDialog>();
  dialogService->last = open;
  // Puts the game in the state an open dialog leaves it in, so that the resume can be checked.
  manager->PauseGame(true);
  engine::InputInjector::Press(engine::KeyCode::Escape);
  Step(2);
  EXPECT_EQ(open->backs, 1);
  EXPECT_FALSE(manager->IsPause);
  // Still only the earlier "info", so Back closed the dialog without opening the pause menu as
  // well.
  EXPECT_EQ(dialogs->opened.size(), 1u);
}

TEST_F(DialogFlowTest, EditorModeKeepsTheClockAndPlaysHintParts) {
  // Set before Open, because building a level treats its parts differently in this mode.
  GameManager::IsEditorMode = true;
  Open(BallOnGoal());
  BaseObject* hint = PartById("hint-ball");
  EXPECT_TRUE(hint->GetGameObject().ActiveSelf());
  // Hint parts are ordinary parts here: shown, not listed as hints, and set going with the rest by
  // StartGame.
  EXPECT_TRUE(manager->HintObjects.empty());
  EXPECT_TRUE(PartById("ball")->IsDraggable);
  StepGameSeconds(3.0);
  // The clock stays at its full 180 although three seconds have passed.
  EXPECT_EQ(manager->CurrentTime(), 180);
  manager->StartGame();
  EXPECT_TRUE(hint->IsActive());
}

}  // namespace
}  // namespace mechanova::testing

namespace mechanova::testing {
namespace {

// Reports a constant 5 of 5 energy and adds up what AddEnergy is given. The other calls do
// nothing, so the total holds only the rewards paid.
class CountingEnergy : public ILifeService {
 public:
  int added = 0;
  int MaxEnergyCount() const override { return 5; }
  void SetMaxEnergyCount(int) override {}
  bool IsUnlimitedEnergy() const override { return false; }
  void SetIsUnlimitedEnergy(bool) override {}
  void TakeEnergy(int) override {}
  int GetCurrentEnergy() const override { return 5; }
  void SetCurrentEnergy(int) override {}
  void AddEnergy(int count) override { added += count; }
  void FillMaxEnergy() override {}
  bool EnergyIsFull() override { return true; }
  void EnableUnlimitedEnergy(engine::TimeSpan) override {}
  void AddExtraEnergy(int) override {}
  void CheckNotifications() override {}
  bool IsFullEnergyWithShowDialog() override { return true; }
  void DelayedAddEnergy(int) override {}
  void ProofEnergy() override {}
};

class ProgressTest : public GameSceneTest {
 protected:
  // Storage and settings come before the wallet, so a win is really recorded and can be read back
  // when the level is opened again.
  ProgressTest() {
    RegisterFileStorageService();
    RegisterSettingsService();
    RegisterGameInfoServices();
    auto energy = std::make_unique<CountingEnergy>();
    // The local variable hides the member of the same name, hence this->. The pointer is kept
    // before the locator takes ownership.
    this->energy = energy.get();
    ServiceLocator::RegisterService<ILifeService>(std::move(energy));
  }
  CountingEnergy* energy = nullptr;
};

// BallOnGoal with a second ball above a bonus flask.
LevelData BallsOnGoalAndBonus() {
  LevelData level = BallOnGoal();
  // The bonus flask has its own ball and ground 3 units to the left, at the goal's heights, so
  // both break well before the win is decided.
  level.LevelObjects.push_back(Part(keys::FlaskBonus, {-3.0f, -1.3f}, "bonus"));
  level.LevelObjects.push_back(Part(keys::Ball, {-3.0f, 1.0f}, "ball2"));
  level.LevelObjects.push_back(Part(keys::Ground, {-3.0f, -2.0f}, "ground2"));
  return level;
}

TEST_F(ProgressTest, AWinPaysEnergyAndRecordsTheBonusWhichLaterShowsCollected) {
  // Level 4 opens no start dialog, so nothing holds the clock.
  Open(BallsOnGoalAndBonus(), 4);
  manager->StartGame();
  StepGameSeconds(3.0);
  ASSERT_EQ(manager->LevelOutcome(), GameManager::Outcome::Won);
  // One win pays exactly one unit, so a second payout for the same win would show here.
  EXPECT_EQ(energy->added, 1);
  const LevelInfoItem* item = StorageManager::Levels().Find(4);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->State, LevelStateEnum::Completed);
  EXPECT_EQ(item->StarsCount, manager->Stars());
  ASSERT_TRUE(item->ActivatedBonusesIds.has_value());
  // The bonus is recorded by its part id, which is how the next visit knows that it was taken.
  EXPECT_EQ(*item->ActivatedBonusesIds, std::vector<std::string>{"bonus"});

  // Played again, the collected bonus has no crystal but still counts as a bonus part.
  Open(BallsOnGoalAndBonus(), 4);
  ASSERT_EQ(manager->BonusObjects.size(), 1u);
  // The list holds base parts, and the crystal belongs to the flask type, so the cast also checks
  // what was built.
  auto* flask = dynamic_cast<FlaskObject*>(manager->BonusObjects[0].Get());
  ASSERT_NE(flask, nullptr);
  // The crystal must still exist and only be hidden, so its presence is checked before its state.
  ASSERT_TRUE(flask->Crystal);
  EXPECT_FALSE(flask->Crystal->ActiveSelf());
}

}  // namespace
}  // namespace mechanova::testing
