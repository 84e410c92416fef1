// The tutorial's steps and the hint button: the stored progress, which pointers show when, the
// panel and drag hooks, the hint that rebuilds a level solved, the store offered when no hint
// is left, the pointer at Stop when the ball has flown off, and a first-time player led
// through level 1 by the pointers alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "content/tutorial/TutorialPointers.h"
#include "engine/l10n/LocalizationManager.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "src/controls/ControlsFixture.h"
#include "src/core/MainBootstrapper.h"
#include "src/core/ResourceLocator.h"
#include "src/core/SettingsService.h"
#include "src/core/StorageManager.h"
#include "src/economy/GameInfoServices.h"
#include "src/economy/StoreDialog.h"
#include "src/level/BuiltInLevels.h"
#include "src/level/LevelsDataManager.h"
#include "src/level/Tips.h"
#include "src/level/TipsService.h"
#include "src/media/LocalizedLabel.h"
#include "src/shell/CommonDialog.h"
#include "src/shell/IDialogService.h"

namespace mechanova::testing {
namespace {

// ---------------------------------------------------------------- the stored progress

class TipsServiceTest : public testing_support::EngineFixture {
 protected:
  TipsServiceTest() { RegisterSettingsService(); }
  static ISettingsService& Settings() { return *ServiceLocator::Get<ISettingsService>(); }
};

TEST_F(TipsServiceTest, AFreshInstallationHasStepOneNextAndEveryChangeIsStored) {
  TipsService fresh;
  EXPECT_TRUE(fresh.ShouldShowHint(1));
  EXPECT_FALSE(fresh.IsStepCompleted(1));

  fresh.CompleteStep(3);
  EXPECT_EQ(Settings().Get<int32_t>(TipsService::TipsProgressKey), 3);
  TipsService reread;
  EXPECT_TRUE(reread.IsStepCompleted(3));
  EXPECT_FALSE(reread.IsStepCompleted(4));
  EXPECT_TRUE(reread.ShouldShowHint(4));
  EXPECT_FALSE(reread.ShouldShowHint(3));

  reread.InCompletedStep(3);
  EXPECT_TRUE(reread.ShouldShowHint(3));
  EXPECT_EQ(Settings().Get<int32_t>(TipsService::TipsProgressKey), 2);
  reread.InCompletedStep(1);
  EXPECT_EQ(TipsService().Step(), 0);
}

TEST_F(TipsServiceTest, ADamagedNegativeProgressReadsAsAFreshStart) {
  Settings().Set<int32_t>(TipsService::TipsProgressKey, -7);
  EXPECT_TRUE(TipsService().ShouldShowHint(1));
}

TEST_F(TipsServiceTest, TheHintTextIsTheStepsStringInTheCurrentLanguage) {
  engine::LocalizationManager strings;
  strings.MakeInstance();
  strings.ChangeLanguage("en");
  TipsService tips;
  EXPECT_EQ(tips.GetHintLocalKey(1), "Tap here to open the toolbox.");
  strings.ChangeLanguage("de");
  EXPECT_EQ(tips.GetHintLocalKey(1), "Tippe hier, um den Werkzeugkasten zu öffnen.");
}

// ---------------------------------------------------------------- which items show

TEST(TipsItemsTest, ItemsShowByStepLevelAndProgress) {
  struct Case {
    int progress;
    int step;
    int level;
    bool showToPerform;
    int currentLevel;
    bool shown;
  };
  const Case cases[] = {
      {0, 1, 1, false, 1, true},   // the next step
      {1, 1, 1, false, 1, false},  // done
      {0, 2, 1, false, 1, false},  // not yet
      {0, 1, 1, false, 2, false},  // another level
      {0, 3, 1, true, 1, true},    // kept up until it is done
      {2, 3, 1, true, 1, true},    //
      {3, 3, 1, true, 1, false},   //
      {5, 8, 2, false, 2, false},  // the hint button's step shows while 7 or 8 is next
      {6, 8, 2, false, 2, true},   //
      {7, 8, 2, false, 2, true},   //
      {8, 8, 2, false, 2, false},  //
      {6, 8, 2, false, 1, false},  //
  };
  for (const Case& c : cases) {
    TipsService tips;  // no settings store: starts at 0 and keeps nothing
    tips.CompleteStep(c.progress);
    Tips item;
    item._step = c.step;
    item._level = c.level;
    item._showToPerform = c.showToPerform;
    EXPECT_EQ(item.ShouldShowItems(tips, c.currentLevel), c.shown)
        << "progress " << c.progress << ", step " << c.step << " on level " << c.level;
  }
}

// ---------------------------------------------------------------- the game with its services

// The game scene with every service the game starts, on the built-in levels.
class TutorialTest : public ControlsTest {
 protected:
  TutorialTest() {
    engine::GameObject::Create("Bootstrapper", &engine::SceneManager::PersistentScene())
        ->AddComponent<MainBootstrapper>();
  }
  ~TutorialTest() override { engine::SceneManager::UnloadAll(); }

  static ITipsService& TipsProgress() { return *ServiceLocator::Get<ITipsService>(); }
  static IGameInfoServices& Wallet() { return *ServiceLocator::Get<IGameInfoServices>(); }
  static IDialogService& Dialogs() { return *ServiceLocator::Get<IDialogService>(); }

  // Opens a built-in level and closes the dialog it greets with.
  void OpenBuiltIn(int level) {
    NextGameScene() = GameSceneSetup{level, std::nullopt};
    engine::SceneManager::LoadScene(kGameScene);
    Step();
    manager = engine::GameObject::Find("UI Root")->GetComponent<GameManager>();
    builder = engine::GameObject::Find(LevelBuilder::ObjectName)->GetComponent<LevelBuilder>();
    StepGameSeconds(0.2);
    if (BaseDialog* greeting = Dialogs().GetLastDialog()) greeting->Close();
    // The dialog fades and the touch block lifts after it.
    Host().StepSeconds(1.6);
  }
  void OpenLevel(const LevelData& level, int number) {
    Open(level, number);
    StepGameSeconds(0.2);
    if (BaseDialog* greeting = Dialogs().GetLastDialog()) greeting->Close();
    Host().StepSeconds(1.6);
  }

  void TapAt(glm::vec2 at) { Swipe(at, at, 1); }
  void TapHint() {
    ASSERT_TRUE(GetPlayer().Tap("UI Root/ButtonHelp"));
    Step();
  }
  std::string HintsLabel() { return manager->_hintsCount.Get()->Text(); }

  // The pointer of a step's item that is up now, or null.
  static GoalArrowAnimation* ShownPointer(const std::string& path) {
    engine::GameObject* object = testing_support::Player::Find(path);
    return object ? object->GetComponent<GoalArrowAnimation>() : nullptr;
  }
  glm::vec2 UiScreen(glm::vec3 world) {
    glm::vec3 s = engine::Camera::Find("UICamera")->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Shot(const std::string& name) {
    auto path = std::filesystem::temp_directory_path() / ("mechanova-tips-" + name + ".png");
    if (engine::Display* display = engine::Display::Current())
      display->SaveScreenshot(path.string());
  }
};

TEST_F(TutorialTest, ExpandingTheToolboxCompletesStepOneAndShuttingItEmptyHandedUndoesIt) {
  OpenBuiltIn(1);
  ASSERT_TRUE(TipsProgress().ShouldShowHint(1));
  OpenToolbox();
  EXPECT_TRUE(TipsProgress().IsStepCompleted(1));
  EXPECT_TRUE(TipsProgress().ShouldShowHint(2));

  Tap("UI Root/ToolboxAnchor/Toolbox/ButtonArrow");
  StepGameSeconds(0.5);
  EXPECT_TRUE(TipsProgress().ShouldShowHint(2)) << "undone only after 0.7 s";
  StepGameSeconds(0.3);
  EXPECT_TRUE(TipsProgress().ShouldShowHint(1));
}

TEST_F(TutorialTest, APartLetGoOverThePanelDoesNotCompleteTheDropStep) {
  OpenBuiltIn(1);
  TipsProgress().CompleteStep(2);
  OpenToolbox();
  ToolBoxItem* chute = ShownItem(Cell(0));
  ASSERT_NE(chute, nullptr);
  // Along the panel and back into it: no part reaches the play area.
  const glm::vec2 from = UiToScreen(chute->GetGameObject());
  DragAlong({from, from + glm::vec2(50.0f, 5.0f), from});
  EXPECT_TRUE(TipsProgress().ShouldShowHint(3));
  EXPECT_FALSE(TipsController::Find()->IsDraging());

  DragAlong({from, WorldToScreen({0.0f, 0.0f})}, 80);
  EXPECT_TRUE(TipsProgress().IsStepCompleted(3));
}

TEST_F(TutorialTest, OpeningTheGameSceneSkipsTheRunStepAndRecordsLevelTwoDone) {
  OpenBuiltIn(1);
  TipsProgress().CompleteStep(4);
  OpenBuiltIn(1);
  EXPECT_TRUE(TipsProgress().IsStepCompleted(6));
  EXPECT_TRUE(TipsProgress().ShouldShowHint(7));

  // Step 8 is reached once level 2 is won, the next time the scene opens.
  TipsProgress().CompleteStep(7);
  OpenBuiltIn(3);
  EXPECT_TRUE(TipsProgress().ShouldShowHint(8));
  bool gameCompleted = false;
  StorageManager::Levels().SetLeveleCompleted(2, 3, 100, {}, gameCompleted);
  OpenBuiltIn(3);
  EXPECT_TRUE(TipsProgress().IsStepCompleted(8));
}

// ---------------------------------------------------------------- the hint button

TEST_F(TutorialTest, AHintRebuildsTheLevelWithItsSolutionFixedAndUsesOneHint) {
  OpenBuiltIn(3);
  const int hints = Wallet().Hints();
  ASSERT_GE(hints, 1);
  TipsProgress().CompleteStep(6);
  // Something the player placed goes with the rebuild.
  OpenToolbox();
  DragAlong({UiToScreen(ShownItem(Cell(0))->GetGameObject()), WorldToScreen({0.0f, 3.0f})}, 80);
  engine::Handle<BaseObject> placed(Parts().back());
  ASSERT_NE(placed.Get()->ToolBoxItem.Get(), nullptr);
  StepGameSeconds(0.8);

  TapHint();
  EXPECT_EQ(sounds->Count("sfx_hint"), 1);
  EXPECT_TRUE(TipsProgress().IsStepCompleted(7));
  EXPECT_EQ(Wallet().Hints(), hints - 1);
  EXPECT_EQ(HintsLabel(), std::to_string(hints - 1));
  EXPECT_FALSE(manager->_buttonHelp.Get()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(manager->ScrollViewGrid.Get()->GetGameObject().ActiveInHierarchy());
  Step();
  EXPECT_EQ(placed.Get(), nullptr) << "what the player placed goes";
  ASSERT_FALSE(manager->HintObjects.empty());
  for (auto& hint : manager->HintObjects) {
    BaseObject* part = hint.Get();
    ASSERT_NE(part, nullptr);
    EXPECT_FALSE(part->isHintObject);
    EXPECT_TRUE(part->GetGameObject().ActiveSelf());
    EXPECT_FALSE(part->IsRemovable);
    EXPECT_TRUE(part->IsDraggable);
    EXPECT_EQ(part->ToolBoxItem.Get(), nullptr);
  }
  // Fading in: see-through at first, solid once the fade is over.
  auto* sprite = manager->HintObjects[0].Get()->GetComponentInChildren<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_LT(sprite->color.a, 1.0f);
  Host().StepSeconds(2.0);
  EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
  Shot("hint-revealed-level3");
}

TEST_F(TutorialTest, OnLevelTwoTheHintIsFreeAndOnLevelOneTheButtonDoesNothing) {
  OpenBuiltIn(2);
  const int hints = Wallet().Hints();
  TapHint();
  EXPECT_EQ(Wallet().Hints(), hints);
  EXPECT_FALSE(manager->HintObjects.empty());
  EXPECT_FALSE(manager->HintObjects[0].Get()->isHintObject);

  OpenBuiltIn(1);
  TapHint();
  EXPECT_EQ(sounds->Count("sfx_hint"), 1) << "only level 2's";
  EXPECT_TRUE(manager->HintObjects[0].Get()->isHintObject);
  EXPECT_TRUE(manager->_buttonHelp.Get()->GetGameObject().ActiveSelf());
}

TEST_F(TutorialTest, WithNoHintLeftTheButtonPausesAndOffersTheStoreAndTheCountComesBack) {
  OpenBuiltIn(3);
  Wallet().SetHints(0);
  TapHint();
  EXPECT_TRUE(manager->IsPause);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(manager->HintObjects[0].Get()->isHintObject) << "nothing revealed";
  auto* offer = Dialogs().GetOpenedDialog<CommonDialog>();
  ASSERT_NE(offer, nullptr);
  Host().StepSeconds(1.0);
  ASSERT_NE(offer->_message.Get(), nullptr);
  EXPECT_EQ(offer->_message.Get()->localizedKey, "DontHaveTips");
  Shot("no-hints-offer");
  ASSERT_TRUE(GetPlayer().Tap("ButtonAction"));
  Host().StepSeconds(1.2);
  auto* store = Dialogs().GetOpenedDialog<StoreDialog>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->SelectedCategory(), 3);
  EXPECT_TRUE(manager->IsPause);
  Shot("no-hints-store");

  Wallet().SetHints(5);  // as a purchase would
  store->Close();
  Host().StepSeconds(1.2);
  EXPECT_FALSE(manager->IsPause);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(HintsLabel(), "5");
}

TEST_F(TutorialTest, ClosingTheNoHintsOfferResumesTheGame) {
  OpenBuiltIn(4);
  Wallet().SetHints(0);
  TapHint();
  ASSERT_TRUE(manager->IsPause);
  Host().StepSeconds(1.0);
  ASSERT_TRUE(GetPlayer().Tap("ButtonClose"));
  Host().StepSeconds(1.2);
  EXPECT_FALSE(manager->IsPause);
  EXPECT_EQ(Dialogs().GetOpenedDialog<StoreDialog>(), nullptr);
}

// The game's own hint path (the button, the rebuilt level, the ropes and belts it ties, Play)
// wins level 2, the first whose hint is taken, every level whose solution ties a kind of part to
// another kind no earlier level ties, and the last level. The hint parts are tied by the same
// function the optimised level tool uses, which certifies every level's hint win; a level here
// takes half a minute under the sanitizers on a small machine.
std::vector<int> HintPathLevels() {
  std::vector<int> levels;
  std::set<std::pair<std::string, std::string>> tiedKinds;
  for (int level = 2; level <= LastBuiltInLevel(); ++level) {
    LevelResult read = LevelsDataManager::LoadFromResources(level);
    if (!read.Ok()) continue;
    std::map<std::string, std::string> kindOf;
    for (const LevelDataObject& record : read.Level->LevelObjects) {
      kindOf[record.ObjectID] = record.ObjectKey;
    }
    bool newKind = false;
    for (const LevelDataObject& record : read.Level->LevelObjects) {
      if (record.ConnectedObjectID.empty()) continue;
      auto kinds = std::minmax(record.ObjectKey, kindOf[record.ConnectedObjectID]);
      newKind = tiedKinds.insert({kinds.first, kinds.second}).second || newKind;
    }
    if (level == 2 || newKind || level == LastBuiltInLevel()) levels.push_back(level);
  }
  return levels;
}

class HintPathTest : public TutorialTest, public ::testing::WithParamInterface<int> {};

TEST_P(HintPathTest, TheRevealedHintWinsTheLevel) {
  const int level = GetParam();
  Wallet().SetHints(100);
  OpenBuiltIn(level);
  TapHint();
  ASSERT_FALSE(manager->HintObjects.empty());
  Host().StepSeconds(1.5);  // the fade-in
  ASSERT_TRUE(GetPlayer().Tap("UI Root/ButtonPlay"));
  ASSERT_TRUE(GameManager::IsGameStarted) << "Play refused the revealed solution";
  ASSERT_TRUE(Host().StepUntil(
      [&] { return manager->LevelOutcome() != GameManager::Outcome::Undecided; }, 60 * 60));
  EXPECT_EQ(manager->LevelOutcome(), GameManager::Outcome::Won);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, HintPathTest, ::testing::ValuesIn(HintPathLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "L" + std::to_string(info.param);
                         });

// ---------------------------------------------------------------- the Stop pointer

LevelData BallFallingForever() {
  LevelData level;
  level.LevelTime = 100;
  level.LevelObjects = {Part(keys::Ball, {0.0f, 2.0f}, "ball"),
                        Part(keys::FlaskGoal, {6.0f, -1.0f}, "goal")};
  return level;
}

TEST_F(TutorialTest, TheStopPointerShowsOnTheFirstLevelsWhenTheBallHasFlownOff) {
  for (int level : {2, 4}) {
    SCOPED_TRACE("level " + std::to_string(level));
    OpenLevel(BallFallingForever(), level);
    engine::GameObject* arrow = manager->_tipsArrow.Get();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(GetPlayer().Tap("UI Root/ButtonPlay"));
    StepGameSeconds(1.0);
    EXPECT_FALSE(arrow->ActiveSelf()) << "the ball is still near";
    StepGameSeconds(4.0);
    EXPECT_EQ(arrow->ActiveSelf(), level == 2);
    if (level == 2) Shot("stop-pointer");
    ASSERT_TRUE(GetPlayer().Tap("UI Root/ButtonStop"));
    EXPECT_FALSE(arrow->ActiveSelf());
  }
}

// ---------------------------------------------------------------- a first-time player

TEST_F(TutorialTest, AFirstTimePlayerFollowsThePointersThroughLevelOneToAWin) {
  NextGameScene() = GameSceneSetup{1, std::nullopt};
  engine::SceneManager::LoadScene(kGameScene);
  Step();
  manager = engine::GameObject::Find("UI Root")->GetComponent<GameManager>();
  Host().StepSeconds(0.5);
  Shot("step0-greeting");
  // The greeting's skip button comes after two seconds.
  Host().StepSeconds(2.0);
  ASSERT_TRUE(GetPlayer().Tap("ButtonSkip"));
  Host().StepSeconds(1.0);

  // 1: the arrow points at the toolbox tab; tap where it points.
  const std::string tips = std::string("UI Root/") + tutorial_names::Root;
  GoalArrowAnimation* arrow = ShownPointer(tips + "/Arrow1");
  ASSERT_NE(arrow, nullptr);
  Shot("step1-open-toolbox");
  TapAt(UiScreen(arrow->Target()));
  StepGameSeconds(0.6);
  ASSERT_TRUE(TipsProgress().IsStepCompleted(1));
  EXPECT_EQ(ShownPointer(tips + "/Arrow1"), nullptr);

  // 2 and 3: the hand pulls the part out sideways; then the ring shows where to let go.
  GoalArrowAnimation* hand = ShownPointer("UI Root/ToolboxAnchor/Toolbox/Hand2");
  ASSERT_NE(hand, nullptr);
  Host().StepSeconds(0.6);
  Shot("step2-drag-out");
  const glm::vec2 from = UiScreen(hand->From());
  const glm::vec2 out = UiScreen(hand->Target());
  auto& runner = Host().GetRunner();
  runner.PushEvent(engine::InputInjector::TouchDown(from.x, from.y));
  Step();
  auto moveTo = [&](glm::vec2 a, glm::vec2 b, int steps) {
    for (int i = 1; i <= steps; ++i) {
      glm::vec2 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
      runner.PushEvent(engine::InputInjector::TouchMove(p.x, p.y));
      Step();
    }
  };
  moveTo(from, out, 100);
  ASSERT_TRUE(TipsProgress().IsStepCompleted(2));
  engine::GameObject* ring3 =
      testing_support::Player::Find(std::string("GameRoot/") + tutorial_names::DropTarget + "3");
  ASSERT_NE(ring3, nullptr);
  Step();
  Shot("step3-drop");
  const glm::vec2 spot = WorldToScreen(ring3->GetTransform().Position());
  moveTo(out, spot, 40);
  Step(10);
  runner.PushEvent(engine::InputInjector::TouchUp(spot.x, spot.y));
  Step(2);
  ASSERT_TRUE(TipsProgress().IsStepCompleted(3));

  // 4: the ring still shows where the part belongs; a player nudges it on, then taps Play.
  engine::GameObject* ring =
      testing_support::Player::Find(std::string("GameRoot/") + tutorial_names::DropTarget + "4");
  ASSERT_NE(ring, nullptr);
  BaseObject* placed = Parts().back();
  for (int tries = 0; tries < 4; ++tries) {
    glm::vec2 now = placed->GetTransform().Position();
    glm::vec2 goal = ring->GetTransform().Position();
    if (glm::distance(now, goal) < 0.04f) break;
    StepGameSeconds(0.6);
    glm::vec2 grab = WorldToScreen(now + glm::vec2(-0.4f, 0.2f));
    Swipe(grab, grab + WorldToScreen(goal) - WorldToScreen(now), 20);
  }
  StepGameSeconds(0.6);
  GoalArrowAnimation* play = ShownPointer(tips + "/Arrow4");
  ASSERT_NE(play, nullptr);
  Host().StepSeconds(0.3);
  Shot("step4-play");
  TapAt(UiScreen(play->Target()));
  ASSERT_TRUE(GameManager::IsGameStarted);
  EXPECT_TRUE(TipsProgress().IsStepCompleted(4));

  // 5: during the run the pointer shows the way back to building.
  StepGameSeconds(0.5);
  EXPECT_NE(ShownPointer("UI Root/ButtonStop/Arrow5"), nullptr);
  Shot("step5-running");
  ASSERT_TRUE(Host().StepUntil(
      [&] { return manager->LevelOutcome() != GameManager::Outcome::Undecided; }, 20 * 60));
  EXPECT_EQ(manager->LevelOutcome(), GameManager::Outcome::Won);
}

}  // namespace
}  // namespace mechanova::testing
