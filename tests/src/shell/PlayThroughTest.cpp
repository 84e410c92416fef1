// The whole way a player goes: the program starts at the splash, reaches the level list,
// opens level 1, builds its machine, plays it, wins, and comes back to a list in which
// level 1 is completed and level 2 open.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/MainScene.h"
#include "engine/ui/UISprite.h"
#include "src/economy/ILifeService.h"
#include "src/level/GameManager.h"
#include "src/level/LevelItem.h"
#include "src/shell/IDialogService.h"
#include "src/shell/MissionSucceedDialog.h"
#include "src/shell/TutorialDialog.h"
#include "src/shell/UIManager.h"

namespace mechanova::tests {
namespace {

class PlayThroughTest : public ShellTest {};

LevelItem* ItemOf(int level) {
  engine::GameObject* button = engine::GameObject::Find("Level" + std::to_string(level));
  return button ? button->GetComponent<LevelItem>() : nullptr;
}

TEST_F(PlayThroughTest, FromTheSplashThroughLevelOneAndBackToTheList) {
  StartGame();
  ASSERT_TRUE(WaitForScene(kMainScene, 10 * 60));
  auto* life = ServiceLocator::Get<ILifeService>();
  life->SetIsUnlimitedEnergy(false);
  int energy = life->GetCurrentEnergy();
  Seconds(0.3);
  ASSERT_TRUE(TapOn(UIManager::StartButton));
  Seconds(0.6);
  ASSERT_TRUE(TapOn("Level1"));
  EXPECT_EQ(life->GetCurrentEnergy(), energy - 1);
  ASSERT_TRUE(WaitForScene(kGameScene));

  // The first level greets with the tutorial; its skip button comes after two seconds.
  auto* dialogs = ServiceLocator::Get<IDialogService>();
  Seconds(1.0);
  ASSERT_NE(dialogs->GetOpenedDialog<TutorialDialog>(), nullptr);
  Shot("tutorial");
  EXPECT_EQ(player().Find("ButtonSkip"), nullptr);
  Seconds(1.2);
  ASSERT_TRUE(TapOn("ButtonSkip"));
  Seconds(0.6);

  // The chute goes where the solution has it (as a revealed hint leaves it), then Play.
  GameManager* game = GameManager::Instance.Get();
  ASSERT_NE(game, nullptr);
  game->RevealHintObjects();
  Step();
  ASSERT_TRUE(TapOn("UI Root/ButtonPlay"));
  EXPECT_TRUE(GameManager::IsGameStarted);
  ASSERT_TRUE(host().StepUntil(
      [&] { return dialogs->GetOpenedDialog<MissionSucceedDialog>() != nullptr; }, 30 * 60));
  Seconds(1.0);
  Shot("won_level1");
  EXPECT_EQ(dialogs->GetOpenedDialog<MissionSucceedDialog>()->LevelNumber(), 1);

  ASSERT_TRUE(TapOn("ButtonMenu"));
  ASSERT_TRUE(WaitForScene(kMainScene));
  Seconds(0.3);
  ASSERT_TRUE(TapOn(UIManager::StartButton));
  Seconds(0.6);
  ASSERT_NE(ItemOf(1), nullptr);
  EXPECT_EQ(ItemOf(1)->InfoItem.State, LevelStateEnum::Completed);
  EXPECT_EQ(ItemOf(2)->InfoItem.State, LevelStateEnum::Current);
  EXPECT_EQ(ItemOf(3)->InfoItem.State, LevelStateEnum::Locked);
  EXPECT_GE(ItemOf(1)->InfoItem.StarsCount, 1);
  EXPECT_EQ(ItemOf(1)->GetComponent<engine::UISprite>()->spriteName(), "Art/Dialogs/LevelCellDone");
  Shot("levels_after_level1");
}

}  // namespace
}  // namespace mechanova::tests
