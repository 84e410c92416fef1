// The whole way a player goes: the program starts at the splash, reaches the level list,
// opens level 1, builds its machine with the chute from the toolbox, plays it, wins, and comes back
// to a list in which level 1 is completed and level 2 open.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/MainScene.h"
#include "engine/platform/TextResources.h"
#include "engine/ui/UISprite.h"
#include "src/economy/ILifeService.h"
#include "src/level/GameManager.h"
#include "src/level/LevelItem.h"
#include "src/level/LevelText.h"
#include "src/parts/BaseObject.h"
#include "src/shell/IDialogService.h"
#include "src/shell/MissionSucceedDialog.h"
#include "src/shell/TutorialDialog.h"
#include "src/shell/UIManager.h"

namespace mechanova::tests {
namespace {

class PlayThroughTest : public ShellTest {
 protected:
  // Where level 1's text has the chute the player must place.
  // The kind of part level 1's solution has the player place.
  static std::string SolutionKeyOfLevelOne() {
    LevelResult level = ParseLevelText(engine::TextResources::Load("Levels/L1").value_or(""));
    if (!level.Ok()) return "";
    for (const LevelDataObject& part : level.Level->LevelObjects) {
      if (part.IsCartObject) return part.ObjectKey;
    }
    return "";
  }
  static glm::vec2 SolutionOfLevelOne() {
    LevelResult level = ParseLevelText(engine::TextResources::Load("Levels/L1").value_or(""));
    EXPECT_TRUE(level.Ok());
    glm::vec2 at{0.0f};
    if (!level.Ok()) return at;
    for (const LevelDataObject& part : level.Level->LevelObjects) {
      if (part.IsCartObject) at = part.Position;
    }
    return at;
  }
  static glm::vec2 WorldToScreen(glm::vec2 world) {
    return testing_support::Player::WorldToScreen(world);
  }
  // A finger down at the first point, through the others in the given numbers of frames,
  // held a moment, and up at the last.
  void Drag(const std::vector<glm::vec2>& points, const std::vector<int>& steps) {
    auto& runner = Host().GetRunner();
    runner.PushEvent(engine::InputInjector::TouchDown(points[0].x, points[0].y));
    Step();
    for (size_t leg = 1; leg < points.size(); ++leg) {
      for (int i = 1; i <= steps[leg - 1]; ++i) {
        glm::vec2 p = points[leg - 1] +
                      (points[leg] - points[leg - 1]) * (static_cast<float>(i) / steps[leg - 1]);
        runner.PushEvent(engine::InputInjector::TouchMove(p.x, p.y));
        Step();
      }
    }
    Step(10);
    runner.PushEvent(engine::InputInjector::TouchUp(points.back().x, points.back().y));
    Step(2);
  }
};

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
  EXPECT_EQ(GetPlayer().Find("ButtonSkip"), nullptr);
  Seconds(1.2);
  ASSERT_TRUE(TapOn("ButtonSkip"));
  Seconds(0.6);

  // The solution's part out of the toolbox, down to its place, nudged there.
  GameManager* game = GameManager::Instance.Get();
  ASSERT_NE(game, nullptr);
  glm::vec2 solution = SolutionOfLevelOne();
  ASSERT_TRUE(TapOn("UI Root/ToolboxAnchor/Toolbox/ButtonArrow"));
  Seconds(0.5);
  engine::GameObject* grid = GetPlayer().Find("UI Root/ToolboxAnchor/Toolbox/ToolboxGrid");
  ASSERT_NE(grid, nullptr);
  ASSERT_GT(grid->GetTransform().ChildCount(), 0u);
  engine::GameObject* cell = &grid->GetTransform().GetChild(0)->GetGameObject();
  glm::vec2 from = glm::vec2(
      engine::Camera::Find("UICamera")->WorldToScreenPoint(cell->GetTransform().Position()));
  std::vector<glm::vec2> path = {from, WorldToScreen({0.0f, 0.0f}), WorldToScreen(solution)};
  Drag(path, {150, 40});
  const std::string key = SolutionKeyOfLevelOne();
  ASSERT_FALSE(key.empty());
  BaseObject* chute = nullptr;
  for (auto* part : engine::SceneManager::FindObjectsOfType<BaseObject>()) {
    if (part->GetGameObject().Name().rfind(key, 0) == 0) chute = part;
  }
  ASSERT_NE(chute, nullptr);
  for (int tries = 0; tries < 4; ++tries) {
    glm::vec2 now = chute->GetTransform().Position();
    if (glm::distance(now, solution) < 0.04f) break;
    Seconds(0.6);
    glm::vec2 grab = WorldToScreen(now + glm::vec2(-0.4f, 0.2f));
    Drag({grab, grab + WorldToScreen(solution) - WorldToScreen(now)}, {20});
  }
  Seconds(0.6);
  Shot("built_level1");
  ASSERT_TRUE(TapOn("UI Root/ButtonPlay"));
  EXPECT_TRUE(GameManager::IsGameStarted);
  ASSERT_TRUE(Host().StepUntil(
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
  EXPECT_EQ(ItemOf(1)->GetComponent<engine::UISprite>()->SpriteName(), "Art/Dialogs/LevelCellDone");
  Shot("levels_after_level1");
}

}  // namespace
}  // namespace mechanova::tests
