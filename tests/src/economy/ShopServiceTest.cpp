/*
 * Buys shop rows through the shop service and reads the result back from the wallet, the life
 * service, the schedule and the settings. A test gives the wallet a known gem balance, finds a row
 * by its id, buys it and compares the state before and after. Time moves only as the tests step
 * frames or advance the clock, so polls and adverts are waited for explicitly. After Restart the
 * rows are looked up again, because what must have survived is the saved state and not the old row
 * object.
 */
#include "src/economy/ShopService.h"

#include "EconomyFixture.h"

namespace mechanova::tests {
namespace {

using engine::TimeSpan;

class ShopServiceTest : public EconomyTest {
 protected:
  void SetUp() override {
    Host().SetFrameSeconds(0.1);
    Start();
  }
  // Gives the shop's own row and not a copy, so a reference taken before Buy shows IsActive
  // changing afterwards.
  static ShopItemModel& Row(const std::string& id) {
    for (ShopItemModel& item : Shop().Items()) {
      if (item.Id == id) return item;
    }
    // A reference cannot be null, so an unknown id ends the test with an exception that names it.
    throw std::runtime_error("no row " + id);
  }
  // A new game starts inside an unlimited-energy period, and three hours are more than it lasts.
  // The extra second and a bit lets the once-a-second check notice that it is over.
  void EndWelcomePeriod() {
    AdvanceClock(std::chrono::hours(3));
    StepSeconds(1.05);
  }
};

TEST_F(ShopServiceTest, TheCatalogueStandsOnItsTabsInOrder) {
  // Comparing whole id lists checks the order on the tab as well as which rows are there.
  auto ids = [](ShopItemCategory c) {
    std::vector<std::string> out;
    for (auto* item : Shop().GetItems(c)) out.push_back(item->Id);
    return out;
  };
  EXPECT_EQ(ids(ShopItemCategory::Gems), std::vector<std::string>{"mn_gems_pack_ads"});
  EXPECT_EQ(ids(ShopItemCategory::Lives),
            (std::vector<std::string>{
                "9221D4BF-DF05-4340-A08D-4A63A795531D", "0021D4BF-DF05-4340-A08D-4A63A795531D",
                "5DBC67C5-F997-4B20-A119-C99A8F11EB9E", "93440F19-885B-427C-BECC-EF6056E1CEC4",
                "5D8F6A11-F48D-4E56-AC53-A58DBB8BA702", "1D8F6A11-F48D-4E56-AC53-A58DBB8BA702"}));
  // Only the number of rows is checked here; the purchase table below names all eight of these
  // ids.
  EXPECT_EQ(ids(ShopItemCategory::Time).size(), 6u);
  EXPECT_EQ(ids(ShopItemCategory::Hints).size(), 2u);
}

// Each gem-priced row: its effect and its price, bought with exactly the price in gems.
TEST_F(ShopServiceTest, EveryGemRowGivesItsEffectAndChargesItsPrice) {
  EndWelcomePeriod();
  struct Case {
    const char* id;
    int price;
    std::function<int()> measure;  // what the row adds to
    int gain;
  };
  auto seconds = [] { return Wallet().AdditionalTime(); };
  auto hints = [] { return Wallet().Hints(); };
  auto cap = [] { return Life().MaxEnergyCount(); };
  // Rounding hides the moments that pass between buying and reading: 23.999 hours count as 24. No
  // trigger means no period, so 0.
  auto unlimitedHours = [] {
    auto t = Scedule().GetTriggers(TimeTriggerType::UNLIMITED_ENERGY);
    return t.empty() ? 0
                     : static_cast<int>(std::lround(
                           t[0]->CalcTimeToAction(engine::DateTime::Now()).TotalHours()));
  };
  auto doubleHours = [] {
    // A remainder below zero would inflate the gain: from -3 to 24 would read as 27 hours instead
    // of 24.
    return std::max(0, static_cast<int>(std::lround(Wallet().DoubleTimeLeft().TotalHours())));
  };
  const Case cases[] = {
      {"EDEE6D41-14CA-4EA1-B351-96DA5F7305B1", 50, doubleHours, 24},
      {"E24CA96E-67F7-4B57-8B99-4899124BB7D2", 20, seconds, 20},
      {"2165C5A8-2870-4DE5-A5C2-2054AA11F893", 50, seconds, 40},
      {"E0E12C90-746A-40D3-BC6B-CFED9DD68C74", 100, seconds, 60},
      {"E0E12C90-146A-40D3-BC6B-CFED9DD68C74", 150, seconds, 80},
      {"E0E12C12-746A-40D3-BC6B-CFED9DD68C74", 200, seconds, 100},
      {"5DBC67C5-F997-4B20-A119-C99A8F11EB9E", 20, cap, 1},
      {"93440F19-885B-427C-BECC-EF6056E1CEC4", 80, cap, 5},
      {"5D8F6A11-F48D-4E56-AC53-A58DBB8BA702", 30, unlimitedHours, 24},
      {"1D8F6A11-F48D-4E56-AC53-A58DBB8BA702", 100, unlimitedHours, 192},
      {"B89486F0-E9A3-4465-A034-E51447EF4B34", 100, hints, 1},
      {"DEC789C9-E7FB-4FDB-B85A-AAA8329823E4", 250, hints, 5},
  };
  for (const Case& c : cases) {
    // A fresh unlimited period each time, so the hours read are this row's.
    Scedule().RemoveAllTriggersByType(TimeTriggerType::UNLIMITED_ENERGY);
    // The balance equals the price, so zero afterwards proves both that an exact balance is enough
    // and that the whole price was taken.
    Wallet().SetGems(c.price);
    const int before = c.measure();
    ShopItemModel& row = Row(c.id);
    EXPECT_EQ(row.Price(), c.price) << c.id;
    Shop().Buy(row);
    EXPECT_EQ(Wallet().Gems(), 0) << c.id;
    // Gains are differences because the rows share counters: the second seconds row starts at 20
    // and ends at 60, a gain of 40.
    EXPECT_EQ(c.measure() - before, c.gain) << c.id;
  }
  // Five lives go beyond the cap: 4 of 10 (the cap was raised above) gives 9.
  Life().SetCurrentEnergy(4);
  Wallet().SetGems(5);
  Shop().Buy(Row("0021D4BF-DF05-4340-A08D-4A63A795531D"));
  EXPECT_EQ(Life().GetCurrentEnergy(), 9);
  EXPECT_EQ(Wallet().Gems(), 0);
}

TEST_F(ShopServiceTest, BonusSecondsAreBoughtOnceForGood) {
  Wallet().SetGems(60);
  ShopItemModel& plus40 = Row("2165C5A8-2870-4DE5-A5C2-2054AA11F893");
  ASSERT_TRUE(plus40.IsActive);
  Shop().Buy(plus40);
  EXPECT_EQ(Wallet().Gems(), 10);
  EXPECT_EQ(Wallet().AdditionalTime(), 40);
  // The row's id is also the settings key that remembers the purchase, which is how the row stays
  // greyed after the restart below.
  EXPECT_TRUE(Settings().Get<bool>(plus40.Id));
  EXPECT_FALSE(plus40.IsActive);
  Restart();
  EXPECT_FALSE(Row("2165C5A8-2870-4DE5-A5C2-2054AA11F893").IsActive);
  // The purchase is remembered for one row only; the other bonus rows stay on sale.
  EXPECT_TRUE(Row("E24CA96E-67F7-4B57-8B99-4899124BB7D2").IsActive);
}

TEST_F(ShopServiceTest, DoubleTimeExtendsARunningPeriodAndEnergyRowsFillAndRaise) {
  EndWelcomePeriod();
  Wallet().AddDoubleTime(TimeSpan::FromHours(5));
  Restart();
  EXPECT_FALSE(Row("EDEE6D41-14CA-4EA1-B351-96DA5F7305B1").IsActive);  // running
  Wallet().SetGems(50);
  // Buy does not refuse the greyed row: the 24 bought hours are added to the 5 still running,
  // which gives 29.
  Shop().Buy(Row("EDEE6D41-14CA-4EA1-B351-96DA5F7305B1"));
  EXPECT_EQ(Wallet().DoubleTimeLeft(), TimeSpan::FromHours(29));
  EXPECT_EQ(Wallet().Gems(), 0);

  // "+5" life limit at 5 of 5: cap 10, energy 10.
  Life().SetCurrentEnergy(5);
  Wallet().SetGems(80);
  Shop().Buy(Row("93440F19-885B-427C-BECC-EF6056E1CEC4"));
  EXPECT_EQ(Life().MaxEnergyCount(), 10);
  EXPECT_EQ(Life().GetCurrentEnergy(), 10);
}

TEST_F(ShopServiceTest, AnAdvertRowGreysAtOncePaysOnFinishedOrSkippedAndNothingOnFailure) {
  InstallAdverts();
  // The services start again with the advert client in place.
  Restart();
  ShopItemModel& gem = Row("mn_gems_pack_ads");
  std::vector<ShopItemCategory> changed;
  Shop().SetOnItemChanged([&](ShopItemCategory c) { changed.push_back(c); });
  StepSeconds(2.05);
  ASSERT_TRUE(Ads().IsRewardedReady());
  Shop().Buy(gem);
  EXPECT_FALSE(gem.IsActive);
  // The reward waits for the advert to finish; starting it pays nothing.
  EXPECT_EQ(Wallet().Gems(), 0);
  StepSeconds(15.1);  // watched to the end
  EXPECT_EQ(Wallet().Gems(), 1);
  // Within a second of the next advert being ready, the row follows it again.
  StepSeconds(3.1);
  EXPECT_TRUE(gem.IsActive);
  EXPECT_NE(std::find(changed.begin(), changed.end(), ShopItemCategory::Gems), changed.end());

  // The advert life row, skipped after 5 seconds: one unit, nothing charged.
  Life().SetCurrentEnergy(3);
  Wallet().SetGems(7);
  Shop().Buy(Row("9221D4BF-DF05-4340-A08D-4A63A795531D"));
  StepSeconds(5.1);
  // The cast holds because InstallAdverts put this client in place. Skipping pays at once, so no
  // step is needed before the check.
  static_cast<engine::HouseAdvertClient*>(engine::AdvertNetwork::Client())->Screen()->Skip();
  EXPECT_EQ(Life().GetCurrentEnergy(), 4);
  EXPECT_EQ(Wallet().Gems(), 7);

  // A failed advert gives nothing.
  Settings().Set<float>(AdsService::ADS_FAIL_RATE, 1.0f);
  Restart();
  StepSeconds(2.05);
  Shop().Buy(Row("mn_gems_pack_ads"));
  StepSeconds(1.0);
  EXPECT_EQ(Wallet().Gems(), 7);
}

TEST_F(ShopServiceTest, WithoutAReadyAdvertTheAdvertRowsAreGreyed) {
  InstallAdverts(0.0f);
  Restart();
  std::vector<ShopItemCategory> changed;
  Shop().SetOnItemChanged([&](ShopItemCategory c) { changed.push_back(c); });
  StepSeconds(1.05);
  EXPECT_FALSE(Row("mn_gems_pack_ads").IsActive);
  EXPECT_FALSE(Row("9221D4BF-DF05-4340-A08D-4A63A795531D").IsActive);
  // Exactly one notice for each tab with an advert row, in tab order; a repeated notice or one for
  // another tab would fail.
  EXPECT_EQ(changed,
            (std::vector<ShopItemCategory>{ShopItemCategory::Gems, ShopItemCategory::Lives}));
}

}  // namespace
}  // namespace mechanova::tests
