/*
 * Checks how energy is spent, refilled and made unlimited for a time. Refills and unlimited
 * periods are triggers in the schedule service, so tests move the wall clock and then step just
 * over a second, letting a check notice what fell due. A fresh installation starts inside a
 * three-hour unlimited period, in which taking costs nothing; tests about spending first call
 * EndWelcomePeriod. Restarts show which parts of this state come back from the store.
 */
#include "src/economy/LifeService.h"

#include "EconomyFixture.h"

namespace mechanova::tests {
namespace {

using engine::TimeSpan;

class LifeServiceTest : public EconomyTest {
 protected:
  void SetUp() override { Start(Upto::Life); }

  // Lets the welcome period run out, then sets the energy.
  void EndWelcomePeriod(int energy) {
    AdvanceClock(std::chrono::hours(3));
    // Moving the clock ends nothing by itself; the period is over once the next check, about a
    // second of stepped time later, has seen it.
    StepSeconds(1.05);
    ASSERT_FALSE(Life().IsUnlimitedEnergy());
    Life().SetCurrentEnergy(energy);
  }
  // Time left until each pending refill, in the order in which the schedule service lists them.
  static std::vector<TimeSpan> RefillsDue() {
    std::vector<TimeSpan> due;
    for (auto& t : Scedule().GetTriggers(TimeTriggerType::ENERGY)) {
      due.push_back(t->CalcTimeToAction(engine::DateTime::Now()));
    }
    return due;
  }
  static TimeSpan UnlimitedLeft() {
    auto running = Scedule().GetTriggers(TimeTriggerType::UNLIMITED_ENERGY);
    // A failed EXPECT does not stop the function, so the empty case is still handled below before
    // the first element is read.
    EXPECT_EQ(running.size(), 1u);
    return running.empty() ? TimeSpan::Zero()
                           : running[0]->CalcTimeToAction(engine::DateTime::Now());
  }
};

TEST_F(LifeServiceTest, AFreshInstallationHasTenOfFiveAndAThreeHourUnlimitedPeriod) {
  EXPECT_EQ(Life().GetCurrentEnergy(), 10);
  EXPECT_EQ(Life().MaxEnergyCount(), 5);
  EXPECT_TRUE(Life().IsUnlimitedEnergy());
  EXPECT_EQ(UnlimitedLeft(), TimeSpan::FromHours(3));
  // The fallback is true, so false can only come from a stored value: the grant has been recorded.
  EXPECT_FALSE(Settings().Get<bool>("UnlimitedEnergyPromo", true));
  // Granted once: a restart does not grant it again.
  AdvanceClock(std::chrono::hours(1));
  Restart(Upto::Life);
  EXPECT_EQ(UnlimitedLeft(), TimeSpan::FromHours(2));
}

TEST_F(LifeServiceTest, TakesChainTheirRefillsThirtyMinutesApart) {
  EndWelcomePeriod(5);
  std::vector<int> taken;
  Life().TakeEnergyAction.Add([&](int n) { taken.push_back(n); });
  Life().TakeEnergy(1);
  EXPECT_EQ(Life().GetCurrentEnergy(), 4);
  EXPECT_EQ(RefillsDue(), std::vector<TimeSpan>{TimeSpan::FromMinutes(30)});
  AdvanceClock(std::chrono::minutes(10));
  StepSeconds(1.05);
  // The second refill is chained to the pending one instead of starting now: it falls due 30 + 30
  // = 60 minutes after the first take, not 40.
  Life().TakeEnergy(1);
  EXPECT_EQ(Life().GetCurrentEnergy(), 3);
  // 30 and 60 minutes after the first take, seen from ten minutes (and a second) later.
  auto due = RefillsDue();
  ASSERT_EQ(due.size(), 2u);
  // The step also moved the clock by about a second; the tolerance of 0.05 minutes, 3 seconds,
  // absorbs that.
  EXPECT_NEAR(due[0].TotalMinutes(), 20, 0.05);
  EXPECT_NEAR(due[1].TotalMinutes(), 50, 0.05);
  EXPECT_EQ(taken, (std::vector<int>{1, 1}));

  // The first refill arrives on time, one unit.
  AdvanceClock(std::chrono::minutes(20));
  StepSeconds(1.05);
  EXPECT_EQ(Life().GetCurrentEnergy(), 4);
  EXPECT_EQ(RefillsDue().size(), 1u);
}

TEST_F(LifeServiceTest, RefillsThatFellDueWhileClosedArriveAsOneAddAtStartUp) {
  EndWelcomePeriod(5);
  Life().TakeEnergy(2);
  ASSERT_EQ(Life().GetCurrentEnergy(), 3);
  Shutdown();
  AdvanceClock(std::chrono::hours(2));
  Start(Upto::Scedule);
  std::vector<int> added;
  RegisterLifeService();
  // Listening starts before the first step, as the overdue refills are paid by the check in that
  // step. Both fell due within the two hours, and the event comes once with 2, not twice with 1.
  Life().AddEnergyAction.Add([&](int n) { added.push_back(n); });
  StepSeconds(1.05);
  EXPECT_EQ(added, std::vector<int>{2});
  EXPECT_EQ(Life().GetCurrentEnergy(), 5);
  EXPECT_TRUE(RefillsDue().empty());
}

TEST_F(LifeServiceTest, ARefillIsPaidOnceEvenWhenTheGameIsClosedRightAfterIt) {
  EndWelcomePeriod(3);
  Life().TakeEnergy(1);  // 2 of 5, one refill on its way
  AdvanceClock(std::chrono::minutes(31));
  StepSeconds(1.05);
  ASSERT_EQ(Life().GetCurrentEnergy(), 3);
  // The paid refill must be gone from the stored list as well; if it were loaded again, energy
  // would rise to 4.
  Restart(Upto::Life);
  StepSeconds(1.05);
  EXPECT_EQ(Life().GetCurrentEnergy(), 3);
}

TEST_F(LifeServiceTest, DuringAnUnlimitedPeriodTakingChangesNothing) {
  int calls = 0;
  Life().TakeEnergyAction.Add([&](int) { ++calls; });
  Life().TakeEnergy(1);
  EXPECT_EQ(Life().GetCurrentEnergy(), 10);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(RefillsDue().empty());
}

TEST_F(LifeServiceTest, UnlimitedPeriodsAddUpAndTheEndIsReported) {
  AdvanceClock(std::chrono::hours(1));  // 2 hours of the welcome period left
  StepSeconds(1.05);
  Life().EnableUnlimitedEnergy(TimeSpan::FromHours(24));
  // 2 hours left + 24 bought = 26. The second stepped above is about 0.0003 hours, inside the
  // tolerance.
  EXPECT_NEAR(UnlimitedLeft().TotalHours(), 26, 0.001);
  int ended = 0;
  Life().OnDisableUnlimitedEnergy.Add([&] { ++ended; });
  AdvanceClock(std::chrono::hours(26));
  StepSeconds(1.05);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(Life().IsUnlimitedEnergy());
}

TEST_F(LifeServiceTest, BuyingAPeriodRightAfterStartUpWhenTheLastOneEndedWhileClosedGivesIt) {
  Life().SetCurrentEnergy(2);
  Shutdown();
  AdvanceClock(std::chrono::hours(4));
  // The first check, inside the trigger service's constructor, marks the ended period
  // completed; the energy service has not subscribed yet.
  Start(Upto::Scedule);
  ASSERT_TRUE(Scedule().GetTriggers(TimeTriggerType::UNLIMITED_ENERGY).at(0)->IsCompleted);
  RegisterLifeService();
  Life().EnableUnlimitedEnergy(TimeSpan::FromHours(24));
  EXPECT_TRUE(Life().IsUnlimitedEnergy());
  EXPECT_EQ(UnlimitedLeft(), TimeSpan::FromHours(24));
  // The 2 units set before closing have become the full 5 before any step has run.
  EXPECT_EQ(Life().GetCurrentEnergy(), 5);
  // The first check after start-up leaves the new period running.
  StepSeconds(1.05);
  EXPECT_TRUE(Life().IsUnlimitedEnergy());
  EXPECT_NEAR(UnlimitedLeft().TotalHours(), 24, 0.001);
}

TEST_F(LifeServiceTest, AnUnlimitedPeriodWhoseTimerWasLostEndsAtStartUp) {
  ASSERT_TRUE(Life().IsUnlimitedEnergy());
  // Damaged text loads as an empty trigger list, so nothing would ever end the period. Start-up
  // must notice the missing timer; the take below then costs a unit again, 10 to 9.
  Settings().SetStringEntry("TIME_TRIGGERS", "damaged");
  Restart(Upto::Life);
  EXPECT_FALSE(Life().IsUnlimitedEnergy());
  Life().TakeEnergy(1);
  EXPECT_EQ(Life().GetCurrentEnergy(), 9);
}

TEST_F(LifeServiceTest, AddingStaysWithinTheCapAndBoughtUnitsGoBeyondIt) {
  EndWelcomePeriod(4);
  struct Case {
    int energy, add, expected;
    std::vector<int> reported;
  };
  // The event carries the units really added, not those asked for: 4 + 3 stops at 5 and reports 1.
  // At the cap, or with a negative amount, it reports 0. Above the cap, or when adding 0, there is
  // no event, and 6 is not cut down to 5.
  for (const Case& c : {Case{4, 3, 5, {1}}, Case{6, 3, 6, {}}, Case{5, 2, 5, {0}},
                        Case{2, -1, 2, {0}}, Case{3, 0, 3, {}}}) {
    Life().SetCurrentEnergy(c.energy);
    std::vector<int> reported;
    auto id = Life().AddEnergyAction.Add([&](int n) { reported.push_back(n); });
    Life().AddEnergy(c.add);
    // The listener refers to this round's local vector, so it has to go before the next round.
    Life().AddEnergyAction.Remove(id);
    EXPECT_EQ(Life().GetCurrentEnergy(), c.expected) << c.energy << " + " << c.add;
    EXPECT_EQ(reported, c.reported) << c.energy << " + " << c.add;
  }
  Life().SetCurrentEnergy(4);
  Life().AddExtraEnergy(5);
  EXPECT_EQ(Life().GetCurrentEnergy(), 9);
  Life().SetCurrentEnergy(-2);
  EXPECT_EQ(Life().GetCurrentEnergy(), 0);
  EXPECT_EQ(Settings().Get<int32_t>("ENERGY"), 0);
}

TEST_F(LifeServiceTest, FullEnergyDropsThePendingRefills) {
  EndWelcomePeriod(5);
  Life().TakeEnergy(2);
  EXPECT_FALSE(Life().EnergyIsFull());
  EXPECT_FALSE(Life().IsFullEnergyWithShowDialog());
  // 3 + 2 reaches the cap of 5, which makes both pending refills pointless. The restart below
  // shows that they left the stored list too.
  Life().AddExtraEnergy(2);
  EXPECT_TRUE(Life().EnergyIsFull());
  EXPECT_TRUE(RefillsDue().empty());
  Restart(Upto::Life);
  EXPECT_TRUE(RefillsDue().empty());
}

TEST_F(LifeServiceTest, ProofAndDelayedAddUseTheRefillPath) {
  EndWelcomePeriod(5);
  Life().TakeEnergy(1);  // 4 of 5, refill in 30 minutes
  // Setting the energy directly leaves the pending refill alone. 2 units + 1 pending make 3, so
  // ProofEnergy has two more to schedule to reach 5.
  Life().SetCurrentEnergy(2);
  Life().ProofEnergy();  // two more: with the last pending one, then 6 minutes later
  auto due = RefillsDue();
  ASSERT_EQ(due.size(), 3u);
  EXPECT_EQ(due[1], due[0]);
  EXPECT_EQ(due[2], due[0] + TimeSpan::FromMinutes(6));

  Life().DelayedAddEnergy(0);
  EXPECT_EQ(RefillsDue().size(), 3u);
  // The units arrive through the schedule, not inside the call, so energy still reads 2 until a
  // check has run.
  Life().DelayedAddEnergy(2);
  EXPECT_EQ(Life().GetCurrentEnergy(), 2);
  StepSeconds(2.05);  // the first check a second after
  EXPECT_EQ(Life().GetCurrentEnergy(), 4);
}

}  // namespace
}  // namespace mechanova::tests
