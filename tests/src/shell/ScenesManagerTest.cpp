// The scene manager: which level the game scene shows, the arguments of the next scene, and
// the loading screen whose bar follows the load.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "content/scenes/MainScene.h"
#include "src/shell/IDialogService.h"
#include "src/shell/LoadingDialog.h"
#include "src/shell/OptionsDialog.h"

namespace mechanova::tests {
namespace {

// Each test starts with the game running and the main scene loaded; scenes points at the shared
// manager and does not own it.
class ScenesManagerTest : public ShellTest {
 protected:
  ScenesManagerTest() {
    StartGame();
    // A scene that carries a second scene manager, as a designer might leave one.
    engine::SceneManager::RegisterScene("WithCopy", [](engine::Scene& scene) {
      engine::GameObject::Create("ScenesManager", &scene)->AddComponent<ScenesManager>();
    });
    // Checked after StartGame has registered the content, so the empty scene fills in only when
    // the content has no game scene.
    if (!engine::SceneManager::HasScene(ScenesManager::GameScene)) {
      engine::SceneManager::RegisterScene(ScenesManager::GameScene, [](engine::Scene&) {});
    }
    EXPECT_TRUE(WaitForScene(kMainScene));
    scenes = ScenesManager::Instance.Get();
  }

  ScenesManager* scenes = nullptr;
};

TEST_F(ScenesManagerTest, LevelAndVersionAreRememberedAcrossLoads) {
  ASSERT_NE(scenes, nullptr);
  scenes->LoadLevel(5, 3);
  ASSERT_TRUE(WaitForScene(ScenesManager::GameScene));
  EXPECT_EQ(scenes->CurrentLevel, 5);
  EXPECT_EQ(scenes->CurrentLevelVersion, 3);
  // Without a version argument the earlier 3 must not carry over; the version becomes -1.
  scenes->LoadLevel(5);
  ASSERT_TRUE(WaitForScene(ScenesManager::GameScene));
  EXPECT_EQ(scenes->CurrentLevelVersion, -1);

  // Arguments stay until the next LoadScene, also over a level load.
  scenes->LoadMainMenu(true);
  ASSERT_TRUE(WaitForScene(kMainScene));
  scenes->LoadLevel(6);
  ASSERT_TRUE(WaitForScene(ScenesManager::GameScene));
  EXPECT_TRUE(scenes->GetSceneArgument<bool>(ScenesManager::GoToLevels));
  // The stored value is a bool, so asking for an int gives 0, not true converted to 1.
  EXPECT_EQ(scenes->GetSceneArgument<int>(ScenesManager::GoToLevels), 0);  // not an int
  EXPECT_EQ(scenes->GetSceneArgument<bool>("missing"), false);
}

TEST_F(ScenesManagerTest, ACopyInALaterSceneGivesWayToTheFirst) {
  // A mark on the first manager, checked again after the copy has appeared.
  scenes->CurrentLevel = 7;
  scenes->LoadScene("WithCopy", {});
  ASSERT_TRUE(WaitForScene("WithCopy"));
  Step();
  EXPECT_EQ(ScenesManager::Instance.Get(), scenes);
  // Instance alone could be right while the copy still lived, so the objects are counted too.
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<ScenesManager>().size(), 1u);
  EXPECT_EQ(scenes->CurrentLevel, 7);
}

TEST_F(ScenesManagerTest, LoadingScreenShowsTheLoadsProgressUntilTheSceneIsThere) {
  scenes->LoadMainMenu(false);
  std::vector<float> progress;
  bool sawMidLoad = false;
  // The 30-frame limit makes a load that never ends fail the check below instead of hanging the
  // test.
  for (int frame = 0; frame < 30 && scenes->IsLoading(); ++frame) {
    LoadingDialog* dialog = scenes->CurrentLoadingDialog();
    ASSERT_NE(dialog, nullptr);
    progress.push_back(dialog->Progress());
    // Taken once, at the first value from 0.5 up to but not including 1: for 0.3, 0.6, 0.9 that is
    // 0.6. A bar that jumps from start to end fails the test.
    if (!sawMidLoad && dialog->Progress() >= 0.5f && dialog->Progress() < 1.0f) {
      sawMidLoad = true;
      Shot("loading");
    }
    Step();
  }
  EXPECT_FALSE(scenes->IsLoading());
  EXPECT_TRUE(sawMidLoad);
  // Equal neighbours pass, so the bar may pause but must not move back.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), kMainScene);
  Step();
  EXPECT_EQ(engine::GameObject::Find("LoadingDialog(Clone)"), nullptr);
}

TEST_F(ScenesManagerTest, ADialogLeftOpenWithItsSceneDoesNotKeepTheInputBlocked) {
  ServiceLocator::Get<IDialogService>()->Open<OptionsDialog>();
  EXPECT_TRUE(engine::UICamera::IsDisabled);
  scenes->LoadMainMenu(true);
  // The dialog is never closed by the test; the scene change alone must clear it from the service
  // and lift the block.
  ASSERT_TRUE(WaitForScene(kMainScene));
  EXPECT_FALSE(ServiceLocator::Get<IDialogService>()->HasOpenedDialogs());
  EXPECT_FALSE(engine::UICamera::IsDisabled);
  // At 1/60 s a frame this is 48 frames. The tap then proves that touches get through, beyond the
  // flag being clear.
  Seconds(0.8);
  EXPECT_TRUE(TapOn("Level1"));
}

}  // namespace
}  // namespace mechanova::tests
