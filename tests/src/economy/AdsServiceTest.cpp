#include "src/economy/AdsService.h"

#include "EconomyFixture.h"
#include "ScreenHelpers.h"
#include "engine/platform/HouseAdvertScreen.h"
#include "src/level/LevelsInfo.h"

namespace mechanova::tests {
namespace {

using engine::AdvertResult;

class AdsServiceTest : public EconomyTest {
 protected:
  void SetUp() override {
    // Adverts last seconds: ten frames a second are enough to see them through.
    Host().SetFrameSeconds(0.1);
    AddScreenModules(Host().GetRunner());
    Start(Upto::Settings);
  }
  // The game's start-up from the adverts on, with the network's settings in place.
  engine::HouseAdvertClient& StartWithAdverts(float fillRate = 1.0f, float failRate = 0.0f) {
    auto& client = InstallAdverts(fillRate, failRate);
    Restart(Upto::Life);
    return client;
  }
  static void CompleteLevel3() {
    bool last = false;
    for (int level = 1; level <= 3; ++level) {
      StorageManager::Levels().SetLeveleCompleted(level, 3, 100, {}, last);
    }
  }
  static engine::HouseAdvertScreen* Screen(engine::HouseAdvertClient& client) {
    return client.Screen();
  }
  static engine::GameObject* Named(const char* name) { return engine::GameObject::Find(name); }
};

TEST_F(AdsServiceTest, PlacementsAreReadyAfterTheirLoadAndInterstitialsOnlyAfterLevel3) {
  StartWithAdverts();
  EXPECT_FALSE(Ads().IsRewardedReady());
  StepSeconds(2.05);
  EXPECT_TRUE(Ads().IsRewardedReady());
  EXPECT_FALSE(Ads().IsIntersentialReady(IAdsService::CompleteZone));
  CompleteLevel3();
  EXPECT_TRUE(Ads().IsIntersentialReady(IAdsService::CompleteZone));
  EXPECT_TRUE(Ads().IsIntersentialReady(IAdsService::FailZone));
}

TEST_F(AdsServiceTest, ANetworkWithoutFillIsNeverReady) {
  StartWithAdverts(0.0f);
  CompleteLevel3();
  StepSeconds(10.0);
  EXPECT_FALSE(Ads().IsRewardedReady());
  EXPECT_FALSE(Ads().IsIntersentialReady(IAdsService::CompleteZone));
}

TEST_F(AdsServiceTest, ARewardedAdvertPaysWhenFinishedOrSkippedAndNotWhenItFails) {
  auto& client = StartWithAdverts();
  StepSeconds(2.05);
  int rewards = 0;

  // Watched to the end: the countdown runs out, the advert closes itself.
  Ads().ShowRewarded();
  Ads().SetOnRewardedCompleted([&] { ++rewards; });
  ASSERT_TRUE(Screen(client)->IsShowing());
  EXPECT_FALSE(Ads().IsRewardedReady());
  StepSeconds(15.1);
  EXPECT_FALSE(Screen(client)->IsShowing());
  EXPECT_EQ(rewards, 1);

  // Skipped by the player: no skip button for the first 5 seconds, then a tap on it pays.
  StepSeconds(2.05);
  Ads().ShowRewarded();
  StepSeconds(4.5);
  EXPECT_FALSE(Named("Skip"));
  Tap(*this, Host(), *Named("Picture"));  // a tap on the picture does nothing
  EXPECT_TRUE(Screen(client)->IsShowing());
  StepSeconds(0.6);
  ASSERT_TRUE(Named("Skip"));
  Tap(*this, Host(), *Named("Skip"));
  EXPECT_FALSE(Screen(client)->IsShowing());
  EXPECT_EQ(rewards, 2);

  // Failed: nothing.
  Settings().Set<float>(AdsService::ADS_FAIL_RATE, 1.0f);
  Restart(Upto::Settings);
  RegisterGameInfoServices();
  RegisterAdsService();
  StepSeconds(2.05);
  Ads().SetOnRewardedCompleted([&] { ++rewards; });
  Ads().ShowRewarded();
  StepSeconds(0.5);
  EXPECT_FALSE(Screen(client)->IsShowing());
  EXPECT_EQ(rewards, 2);
}

TEST_F(AdsServiceTest, AnInterstitialClosesAfterThreeSecondsAndAlwaysReportsItsEnd) {
  auto& client = StartWithAdverts();
  CompleteLevel3();
  StepSeconds(2.05);
  int closed = 0;
  Ads().SetOnIntersentialClosed([&] { ++closed; });
  Ads().ShowIntersential(IAdsService::CompleteZone);
  StepSeconds(2.9);
  EXPECT_FALSE(Named("Skip"));
  StepSeconds(0.2);
  ASSERT_TRUE(Named("Skip"));
  Tap(*this, Host(), *Named("Skip"));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Screen(client)->IsShowing());

  // Not ready (it reloads after every show): the show fails, the flow still goes on.
  Ads().ShowIntersential(IAdsService::CompleteZone);
  EXPECT_EQ(closed, 1);  // never inside the call
  Step(2);
  EXPECT_EQ(closed, 2);
}

TEST_F(AdsServiceTest, InterstitialsAreSpacedThreeMinutesFromTheLastAdvertOfEitherKind) {
  StartWithAdverts();
  CompleteLevel3();
  StepSeconds(2.05);
  // The first of a run is not held back.
  EXPECT_TRUE(Ads().IsIntersentialDue(IAdsService::CompleteZone));
  Ads().ShowIntersential(IAdsService::CompleteZone);
  StepSeconds(8.1);
  // A second won level two minutes later shows none.
  AdvanceClock(std::chrono::minutes(2));
  StepSeconds(2.05);
  EXPECT_TRUE(Ads().IsIntersentialReady(IAdsService::CompleteZone));
  EXPECT_FALSE(Ads().IsIntersentialDue(IAdsService::CompleteZone));
  AdvanceClock(std::chrono::minutes(1));
  EXPECT_TRUE(Ads().IsIntersentialDue(IAdsService::CompleteZone));
  // A rewarded video holds the next interstitial back too.
  Ads().ShowRewarded();
  StepSeconds(15.1);
  AdvanceClock(std::chrono::minutes(2));
  EXPECT_FALSE(Ads().IsIntersentialDue(IAdsService::FailZone));
  AdvanceClock(std::chrono::minutes(1));
  EXPECT_TRUE(Ads().IsIntersentialDue(IAdsService::FailZone));
}

TEST_F(AdsServiceTest, AHouseAdvertMidCountdownCoversTheScreen) {
  auto& client = StartWithAdverts();
  StepSeconds(2.05);
  Ads().ShowRewarded();
  StepSeconds(6.0);
  ASSERT_TRUE(Screen(client)->IsShowing());
  EXPECT_NEAR(Screen(client)->SecondsLeft(), 9.0, 0.05);
  SaveScreen("house-advert");
  if (!std::filesystem::exists(MECHANOVA_SOURCE_ASSETS "/Art/Ads/HouseAd1.svg")) {
    GTEST_SKIP() << "the advert pictures are not drawn yet";
  }
  uint8_t corner[4];
  engine::Display::Current()->PixelAt(640, 360, corner);
  // The picture is drawn, not the backdrop's black.
  EXPECT_GT(corner[0] + corner[1] + corner[2], 60);
}

}  // namespace
}  // namespace mechanova::tests
