// The economy in the running game: the counters on the menu, and a level pressed without
// energy leading to the out-of-energy dialog and from there to the store.
#include "content/economy/Adverts.h"
#include "content/scenes/MainScene.h"
#include "engine/ui/Graphic.h"
#include "src/economy/LifeService.h"
#include "src/economy/NoLivesDialog.h"
#include "src/economy/StoreDialog.h"
#include "src/level/LevelItem.h"
#include "src/shell/IDialogService.h"
#include "src/shell/ShellFixture.h"
#include "src/shell/UIManager.h"

namespace mechanova::tests {
namespace {

// Runs the whole game up to the main menu and works it by taps, reading results from the scene's
// objects and the dialog service. SetUp installs the adverts before the game starts and gives the
// menu a moment after its scene is reached.
class MenuTest : public ShellTest {
 protected:
  void SetUp() override {
    InstallAdverts();
    StartGame();
    ASSERT_TRUE(WaitForScene(kMainScene, 10 * 60));
    Seconds(1.2);
  }
  static std::string TextOf(const std::string& path) {
    auto* object = engine::GameObject::Find(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  // Taps the middle of the drawable, the average of its four corners, projected by a camera that
  // sees its layer. If several cameras see that layer, the last one listed is used.
  void TapObject(engine::GameObject& object) {
    auto* drawable = object.GetComponent<engine::UIDrawable>();
    ASSERT_TRUE(drawable);
    engine::Camera* through = nullptr;
    for (engine::Camera* camera : engine::Camera::AllCameras()) {
      if (camera->SeesLayer(object.Layer())) through = camera;
    }
    ASSERT_TRUE(through);
    engine::UIQuad q = drawable->WorldCorners();
    TapAt(glm::vec2(through->WorldToScreenPoint((q[0] + q[1] + q[2] + q[3]) * 0.25f)));
  }
};

TEST_F(MenuTest, TheMenuShowsTheEnergyAndGemCounters) {
  // A new player: ten units, and the welcome period running.
  EXPECT_EQ(TextOf("TopBar/EnergyView/Count"), "\u221E");
  // A little over a second of the three hours has gone, and the label shows whole hours only: 2:59
  // reads as 2.
  EXPECT_EQ(TextOf("TopBar/EnergyView/Timer"), "2 hours");
  EXPECT_EQ(TextOf("TopBar/GemsView/Count"), "0");
  Shot("menu-counters");
  Host().AdvanceWallClock(std::chrono::hours(3));
  Seconds(1.1);
  // The ten units were there all along behind the infinity sign; being above the cap of five, they
  // count as full.
  EXPECT_EQ(TextOf("TopBar/EnergyView/Count"), "10");
  EXPECT_EQ(TextOf("TopBar/EnergyView/Timer"), "Full");
  Shot("menu-counters-full");
}

TEST_F(MenuTest, ALevelPressedWithoutEnergyOffersTheStoresLivesTab) {
  // The welcome period must be over first, since during it a level costs no energy and zero units
  // would not stop it.
  Host().AdvanceWallClock(std::chrono::hours(3));
  Seconds(1.1);
  ServiceLocator::Get<ILifeService>()->SetCurrentEnergy(0);
  ASSERT_TRUE(TapOn(UIManager::StartButton));
  Seconds(1.0);
  // Picks the item by its level number, so the order of the search result does not matter.
  LevelItem* first = nullptr;
  for (LevelItem* item : engine::SceneManager::FindObjectsOfType<LevelItem>()) {
    if (item->LevelNumber() == 1) first = item;
  }
  ASSERT_TRUE(first);
  TapObject(first->GetGameObject());
  auto* dialogs = ServiceLocator::Get<IDialogService>();
  ASSERT_TRUE(dialogs->GetOpenedDialog<NoLivesDialog>());
  Seconds(1.0);
  Shot("menu-no-lives");
  ASSERT_TRUE(TapOn("NoLivesDialog(Clone)/DialogPart/ButtonBuy"));
  auto* store = dialogs->GetOpenedDialog<StoreDialog>();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->SelectedCategory(), 1);
  // Going to the store must also close the dialog that led there.
  EXPECT_FALSE(dialogs->GetOpenedDialog<NoLivesDialog>());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), kMainScene);  // no level opened
}

}  // namespace
}  // namespace mechanova::tests
