/*
 * Checks the wallet's defaults, its write-through to the settings and the double-time period,
 * which is kept as an end moment on the wall clock. SetUp pins that clock and registers the
 * settings before the wallet. A restart is acted out by Restart() followed by Start(), after which
 * the new wallet must give the same values from the store.
 */
#include "src/economy/GameInfoServices.h"

#include "src/core/PersistenceFixture.h"
#include "src/core/SettingsService.h"

namespace mechanova {
namespace {

using engine::TimeSpan;

class GameInfoServicesTest : public tests::PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    // A fixed start lets the tests compare time left exactly; from here they move the clock only
    // with Advance.
    engine::WallClock::Set(std::chrono::system_clock::time_point(std::chrono::seconds(1782900000)));
    Start();
  }
  // Start-up order: settings first, then the wallet.
  static void Start() {
    RegisterSettingsService();
    RegisterGameInfoServices();
  }
  static IGameInfoServices& Wallet() { return *ServiceLocator::Get<IGameInfoServices>(); }
  static ISettingsService& Settings() { return *ServiceLocator::Get<ISettingsService>(); }
};

TEST_F(GameInfoServicesTest, AFreshStoreGivesTheDefaults) {
  EXPECT_EQ(Wallet().Gems(), 0);
  EXPECT_EQ(Wallet().Hints(), 3);
  EXPECT_EQ(Wallet().AdditionalTime(), 0);
  EXPECT_EQ(Wallet().Score(), 0);
  EXPECT_FALSE(Wallet().IsDoubleTime());
  // With no period ever started the time left is negative, not zero, and reading it must not
  // create the stored end.
  EXPECT_LT(Wallet().DoubleTimeLeft(), TimeSpan::Zero());
  EXPECT_FALSE(Settings().HasKey("EndDoubleTime"));
}

TEST_F(GameInfoServicesTest, SettersWriteThroughAndSurviveARestart) {
  // Score is held at zero or above, while gems may go negative: -5 gives 0 here and stays -5
  // below. The fallback of 99 tells a stored 0 from a missing key.
  Wallet().SetScore(-5);
  EXPECT_EQ(Wallet().Score(), 0);
  EXPECT_EQ(Settings().Get<int32_t>("SCORE", 99), 0);
  Wallet().SetGems(-5);
  EXPECT_EQ(Wallet().Gems(), -5);
  EXPECT_EQ(Settings().Get<int32_t>("GEMS"), -5);
  Wallet().SetScore(1500);
  Wallet().SetHints(7);
  Wallet().SetAdditionalTime(30);
  static_cast<GameInfoServices&>(Wallet()).SetInventoryBonus(2);

  Restart();
  Start();
  EXPECT_EQ(Wallet().Score(), 1500);
  EXPECT_EQ(Wallet().Gems(), -5);
  EXPECT_EQ(Wallet().Hints(), 7);
  EXPECT_EQ(Wallet().AdditionalTime(), 30);
  EXPECT_EQ(static_cast<GameInfoServices&>(Wallet()).InventoryBonus(), 2);
}

TEST_F(GameInfoServicesTest, DoubleTimeExtendsARunningPeriodOrStartsOneNow) {
  Wallet().AddDoubleTime(TimeSpan::FromHours(24));
  EXPECT_TRUE(Wallet().IsDoubleTime());
  EXPECT_EQ(Wallet().DoubleTimeLeft(), TimeSpan::FromHours(24));

  engine::WallClock::Advance(std::chrono::hours(21));  // 3 hours left
  Wallet().AddDoubleTime(TimeSpan::FromHours(24));
  EXPECT_EQ(Wallet().DoubleTimeLeft(), TimeSpan::FromHours(27));

  // Still running, with the same end, after a restart.
  Restart();
  Start();
  EXPECT_TRUE(Wallet().IsDoubleTime());
  EXPECT_EQ(Wallet().DoubleTimeLeft(), TimeSpan::FromHours(27));

  // Turns off the instant the end passes, and the time left goes negative.
  engine::WallClock::Advance(std::chrono::hours(27));
  // The end itself is already outside the period: with exactly zero left, double time is off.
  EXPECT_FALSE(Wallet().IsDoubleTime());
  EXPECT_EQ(Wallet().DoubleTimeLeft(), TimeSpan::Zero());
  engine::WallClock::Advance(std::chrono::seconds(1));
  EXPECT_EQ(Wallet().DoubleTimeLeft(), -TimeSpan::FromSeconds(1));

  // After it has lapsed, a new period starts now.
  engine::WallClock::Advance(std::chrono::hours(5));
  // The old end lies 5 hours and 1 second back. Adding to it would leave 18:59:59, so a full 24
  // hours proves the count began now.
  Wallet().AddDoubleTime(TimeSpan::FromHours(24));
  EXPECT_EQ(Wallet().DoubleTimeLeft(), TimeSpan::FromHours(24));
}

TEST_F(GameInfoServicesTest, ADamagedEndOfDoubleTimeReadsAsNoPeriod) {
  Settings().Set<std::string>("EndDoubleTime", "tomorrow");
  // The restart puts the unreadable text in front of a new wallet, which must start up without a
  // period instead of failing.
  Restart();
  Start();
  EXPECT_FALSE(Wallet().IsDoubleTime());
}

}  // namespace
}  // namespace mechanova
