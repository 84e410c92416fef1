// The way into the game: the start-up scene hands over to the main menu, whose start button
// slides the level list in; the list shows each level's state and stars.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "content/scenes/MainScene.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/level/LevelItem.h"
#include "src/shell/IDialogService.h"
#include "src/shell/OptionsDialog.h"
#include "src/shell/UIManager.h"

namespace mechanova::tests {
namespace {

// The menu and the level list are two panels that slide sideways. The tests tell which one is on
// screen by its local x: 0 is in view, beyond 1000 to either side is out of view.
class MainSceneTest : public ShellTest {
 protected:
  // Starts the program and waits for the menu to settle.
  void ReachMenu() {
    StartGame();
    ASSERT_TRUE(WaitForScene(kMainScene));
    Seconds(0.2);
  }
  static float MenuX() {
    return engine::GameObject::Find("Menu")->GetTransform().LocalPosition().x;
  }
  static float LevelsX() {
    return engine::GameObject::Find("Levels")->GetTransform().LocalPosition().x;
  }
  static std::vector<LevelItem*> Items() {
    return engine::SceneManager::FindObjectsOfType<LevelItem>();
  }
};

TEST_F(MainSceneTest, StartUpShowsTheSplashThenTheMenu) {
  StartGame();
  Seconds(0.5);
  // Half a second in, the start-up scene must still be showing; the wait for the main scene comes
  // only after this check.
  EXPECT_NE(engine::GameObject::Find("Splash"), nullptr);
  Shot("splash");
  ASSERT_TRUE(WaitForScene(kMainScene, 10 * 60));
  Seconds(0.2);
  EXPECT_NE(engine::GameObject::Find(UIManager::StartButton), nullptr);
  EXPECT_FLOAT_EQ(MenuX(), 0.0f);
  EXPECT_GT(LevelsX(), 1000.0f);  // the list waits off screen
  EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::kNeverSleep);
  Shot("menu");
}

TEST_F(MainSceneTest, StartButtonSlidesTheListInAndBackSlidesItOut) {
  ReachMenu();
  ASSERT_TRUE(TapOn(UIManager::StartButton));
  // The slide has to be over before the positions are read, because they are compared with exactly
  // 0 and not with a range.
  Seconds(0.8);
  EXPECT_FLOAT_EQ(LevelsX(), 0.0f);
  EXPECT_LT(MenuX(), -1000.0f);
  ASSERT_TRUE(TapOn("ButtonBack"));
  Seconds(0.8);
  EXPECT_FLOAT_EQ(MenuX(), 0.0f);
}

// Covers each kind of cell: won with 3, 2 and 1 stars, open but not won, and locked, with the last
// level of the list as a second locked one.
TEST_F(MainSceneTest, ListShowsFortyLevelsWithTheirStatesAndStars) {
  // A player who won levels 1 to 3 with 3, 2 and 1 stars.
  StartGame();
  // The progress is written after the start, when the storage is there, but before the main scene
  // loads, because the list shows the progress as it was when it was built.
  auto& levels = StorageManager::Levels();
  bool done = false;
  levels.SetLeveleCompleted(1, 3, 900, {}, done);
  levels.SetLeveleCompleted(2, 2, 600, {}, done);
  levels.SetLeveleCompleted(3, 1, 300, {}, done);
  ASSERT_TRUE(WaitForScene(kMainScene));
  ASSERT_TRUE(TapOn(UIManager::StartButton));
  Seconds(0.8);
  Shot("levels");

  auto items = Items();
  ASSERT_EQ(items.size(), 40u);
  struct Expected {
    int level;
    const char* sprite;
    int stars;
  };
  // Level 4 is the first one not won, so it is open and has no stars; from level 5 on the cells
  // are locked.
  const Expected table[] = {
      {1, "Art/Dialogs/LevelCellDone", 3},   {2, "Art/Dialogs/LevelCellDone", 2},
      {3, "Art/Dialogs/LevelCellDone", 1},   {4, "Art/Dialogs/LevelCell", 0},
      {5, "Art/Dialogs/LevelCellLocked", 0}, {40, "Art/Dialogs/LevelCellLocked", 0},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.level);
    LevelItem* item = nullptr;
    // Items are matched by their number, so the test doesn't depend on the order in which the
    // search returns them.
    for (LevelItem* i : items) {
      if (i->LevelNumber() == e.level) item = i;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetComponent<engine::UISprite>()->SpriteName(), e.sprite);
    EXPECT_EQ(item->GetComponentInChildren<engine::UILabel>()->Text(), std::to_string(e.level));
    for (int star = 1; star <= 3; ++star) {
      // Used only to make sure that the grid exists at this path; the stars are read from the item
      // itself below.
      auto* sprite = engine::GameObject::Find("Levels/LevelsScroll/Grid");
      ASSERT_NE(sprite, nullptr);
      // Stays false if no sprite of that name is found, so a missing star counts as one not shown.
      bool shown = false;
      for (auto* s : item->GetGameObject().GetComponentsInChildren<engine::UISprite>(true)) {
        if (s->GetGameObject().Name() == "Star" + std::to_string(star)) {
          shown = s->GetGameObject().ActiveSelf();
        }
      }
      // Stars fill from the left number up: for level 2 with two stars, Star1 and Star2 are on and
      // Star3 is off.
      EXPECT_EQ(shown, star <= e.stars) << "star " << star;
    }
  }
}

TEST_F(MainSceneTest, GoToLevelsOpensTheListWithoutATap) {
  StartGame();
  ASSERT_TRUE(WaitForScene(kMainScene));
  // After a normal start the argument was not given, and reading it must yield false. The reload
  // with `true` then has to bring the list in with no tap.
  EXPECT_FALSE(ScenesManager::Instance->GetSceneArgument<bool>(ScenesManager::GoToLevels));
  ScenesManager::Instance->LoadMainMenu(true);
  ASSERT_TRUE(WaitForScene(kMainScene));
  Seconds(0.8);
  EXPECT_FLOAT_EQ(LevelsX(), 0.0f);
}

TEST_F(MainSceneTest, BackKeyClosesTheTopDialogAndOtherwiseDoesNothing) {
  ReachMenu();
  PressBack();
  EXPECT_FLOAT_EQ(MenuX(), 0.0f);
  // With no dialog to close, the key must neither move the menu nor open anything.
  EXPECT_FALSE(ServiceLocator::Get<IDialogService>()->HasOpenedDialogs());

  ASSERT_TRUE(TapOn("ButtonOptions"));
  Seconds(1.0);
  ASSERT_NE(ServiceLocator::Get<IDialogService>()->GetOpenedDialog<OptionsDialog>(), nullptr);
  Shot("options");
  PressBack();
  EXPECT_FALSE(ServiceLocator::Get<IDialogService>()->HasOpenedDialogs());
}

TEST_F(MainSceneTest, OutwardButtonsOpenTheirLinksAndAFailedLinkChangesNothing) {
  ReachMenu();
  std::vector<std::string> opened;
  bool appInstalled = false;
  engine::Device::SetUrlOpener([&](const std::string& url) {
    // Refuses the app's scheme while the app counts as missing. The refused address isn't noted,
    // so `opened` holds only what really opened.
    if (url.rfind("fb://", 0) == 0 && !appInstalled) return false;
    opened.push_back(url);
    return true;
  });
  for (const char* button : {"ButtonMoreGames", "ButtonFollowUs", "ButtonContactUs"}) {
    ASSERT_TRUE(TapOn(button)) << button;
  }
  // Three taps give three entries, although the follow button also has its app address turned down
  // before it falls back to the web page.
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_NE(opened[0].find("play.google.com"), std::string::npos);
  EXPECT_EQ(opened[1].rfind("https://www.facebook.com/", 0), 0u);  // no app: the web page
  EXPECT_EQ(opened[2].rfind("mailto:", 0), 0u);
  // The opener captured the flag by reference, so this changes its answer without installing it
  // again.
  appInstalled = true;
  TapOn("ButtonFollowUs");
  EXPECT_EQ(opened.back().rfind("fb://", 0), 0u);
  EXPECT_EQ(opened.size(), 4u);  // the app took it: no web page as well

  engine::Device::SetUrlOpener([](const std::string&) { return false; });
  // Cleared so that the message looked for can only come from the tap that follows.
  engine::Log::Clear();
  TapOn("ButtonMoreGames");
  EXPECT_TRUE(engine::Log::Contains("Cannot open"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), kMainScene);
  // Takes the test's own opener out again, so it doesn't stay in force for later tests.
  engine::Device::SetUrlOpener({});
}

}  // namespace
}  // namespace mechanova::tests
