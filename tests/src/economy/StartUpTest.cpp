// The game started twice over one data folder, the way a player closes it and comes back.
#include "EconomyFixture.h"
#include "src/core/MainBootstrapper.h"

namespace mechanova::tests {
namespace {

class StartUpTest : public EconomyTest {
 protected:
  void Launch() {
    BaseBootstrapper::IsInitialized = false;
    _boot = engine::GameObject::Create("Bootstrapper")->AddComponent<MainBootstrapper>();
    Step();
  }
  void Quit() {
    engine::DestroyImmediate(&_boot->GetGameObject());
    Shutdown();
    BaseBootstrapper::IsInitialized = false;
  }
  engine::Handle<MainBootstrapper> _boot;
};

TEST_F(StartUpTest, EnergySpentBeforeClosingIsBackAfterTwoHoursAway) {
  Launch();
  ASSERT_TRUE(ServiceLocator::Has<IShopService>());
  // Past the welcome period, 5 of 5, then two levels started.
  AdvanceClock(std::chrono::hours(3));
  Host().StepSeconds(1.1);
  ASSERT_FALSE(Life().IsUnlimitedEnergy());
  Life().SetCurrentEnergy(5);
  Life().TakeEnergy(1);
  Life().TakeEnergy(1);
  ASSERT_EQ(Life().GetCurrentEnergy(), 3);
  Quit();

  AdvanceClock(std::chrono::hours(2));
  Launch();
  EXPECT_EQ(Life().GetCurrentEnergy(), 3);  // nothing before the first check with a subscriber
  Host().StepSeconds(1.1);
  EXPECT_EQ(Life().GetCurrentEnergy(), 5);
  EXPECT_TRUE(Scedule().GetTriggers(TimeTriggerType::ENERGY).empty());
}

}  // namespace
}  // namespace mechanova::tests
