/*
 * Checks the list of time triggers: when they complete, whom they notify, when they are removed
 * and how they are stored. Checks run about once a second of scaled game time, but compare against
 * the wall clock, so tests advance the clock and then step. Scheduling a trigger also runs a check
 * at once, which is why some tests reset their counters afterwards. A completed trigger is removed
 * only if its type has a completion subscriber.
 */
#include "src/economy/SceduleService.h"

#include "EconomyFixture.h"
#include "engine/scene/Time.h"

namespace mechanova::tests {
namespace {

using engine::DateTime;
using engine::TimeSpan;

class SceduleServiceTest : public EconomyTest {
 protected:
  // Stopping before the life service leaves the subscription list to the tests; its own
  // subscriptions would change the counts and removals.
  void SetUp() override { Start(Upto::Scedule); }

  static TimeTriggerPtr Trigger(TimeSpan interval, TimeTriggerType type) {
    return std::make_shared<TimeTrigger>(DateTime::Now(), interval, type);
  }
  // The subscription keeps the bare pointer, so the counter has to live as long as checks can
  // still call it.
  static TriggerTypeActionPtr On(TimeTriggerType type, TimeTriggerAction action, int* calls) {
    return std::make_shared<TriggerTypeAction>(type, action, [calls] { ++*calls; });
  }
};

TEST_F(SceduleServiceTest, AZeroIntervalTriggerCompletesInsideScedule) {
  int completed = 0;
  Scedule().Subscribe(On(TimeTriggerType::ENERGY, TimeTriggerAction::ON_COMPLETED, &completed));
  Scedule().Scedule(Trigger(TimeSpan::Zero(), TimeTriggerType::ENERGY));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Scedule().GetTriggers(TimeTriggerType::ENERGY).empty());
}

TEST_F(SceduleServiceTest, TriggersFallingDueTogetherGiveOneCallEachAndAreThenRemoved) {
  std::vector<size_t> seenInside;
  int second = 0;
  auto first = std::make_shared<TriggerTypeAction>(
      TimeTriggerType::ENERGY, TimeTriggerAction::ON_COMPLETED,
      [&] { seenInside.push_back(Scedule().GetTriggers(TimeTriggerType::ENERGY).size()); });
  Scedule().Subscribe(first);
  Scedule().Subscribe(On(TimeTriggerType::ENERGY, TimeTriggerAction::ON_COMPLETED, &second));
  // Three triggers, due after 30, 31 and 32 minutes, are all overdue at the same check an hour
  // later. Each subscriber is called once for the type, not once per trigger, and still finds all
  // three listed, because removal follows the calls.
  for (int i = 0; i < 3; ++i) {
    Scedule().Scedule(Trigger(TimeSpan::FromMinutes(30 + i), TimeTriggerType::ENERGY));
  }
  AdvanceClock(std::chrono::hours(1));
  StepSeconds(1.1);
  EXPECT_EQ(seenInside, std::vector<size_t>{3});
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(Scedule().GetTriggers(TimeTriggerType::ENERGY).empty());
}

TEST_F(SceduleServiceTest, WithoutACompletionSubscriberACompletedTriggerStaysAndKeepsUpdating) {
  int updates = 0;
  Scedule().Subscribe(
      On(TimeTriggerType::UNLIMITED_ENERGY, TimeTriggerAction::ON_TIMER_UPDATE, &updates));
  Scedule().Scedule(Trigger(TimeSpan::FromSeconds(1), TimeTriggerType::UNLIMITED_ENERGY));
  // Drops the update made by scheduling, so that only the three checks in the coming 3.05 seconds
  // count. The trigger completes along the way, yet its updates go on.
  updates = 0;
  StepSeconds(3.05);
  auto left = Scedule().GetTriggers(TimeTriggerType::UNLIMITED_ENERGY);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left[0]->IsCompleted);
  EXPECT_EQ(updates, 3);
}

TEST_F(SceduleServiceTest, ChecksStandStillWhileTheGameIsPaused) {
  int updates = 0;
  Scedule().Subscribe(On(TimeTriggerType::ENERGY, TimeTriggerAction::ON_TIMER_UPDATE, &updates));
  Scedule().Scedule(Trigger(TimeSpan::FromHours(1), TimeTriggerType::ENERGY));
  updates = 0;
  // A time scale of zero halts the checks. The three paused seconds are not made up for later: one
  // second after resuming brings one update, not four.
  engine::Time::SetTimeScale(0.0f);
  StepSeconds(3.0);
  EXPECT_EQ(updates, 0);
  engine::Time::SetTimeScale(1.0f);
  StepSeconds(1.05);
  EXPECT_EQ(updates, 1);
}

TEST_F(SceduleServiceTest, UnsubscribingASubscriptionListedTwiceRemovesOneEntry) {
  int calls = 0;
  auto twice = On(TimeTriggerType::ENERGY, TimeTriggerAction::ON_TIMER_UPDATE, &calls);
  Scedule().Subscribe(twice);
  Scedule().Subscribe(twice);
  Scedule().Unsubscribe(twice);
  Scedule().Scedule(Trigger(TimeSpan::FromHours(1), TimeTriggerType::ENERGY));
  // One entry of the two is left, and the check made while scheduling calls it once.
  EXPECT_EQ(calls, 1);
  // Another object with the same fields is not the subscription.
  Scedule().Unsubscribe(On(TimeTriggerType::ENERGY, TimeTriggerAction::ON_TIMER_UPDATE, &calls));
  // Subscriptions are matched by identity, so the look-alike removes nothing and the remaining
  // entry stays.
  EXPECT_EQ(static_cast<SceduleService&>(Scedule()).Actions().size(), 1u);
}

TEST_F(SceduleServiceTest, TheListIsStoredAsJsonAndSurvivesARestart) {
  Scedule().Scedule(Trigger(TimeSpan::FromMinutes(30), TimeTriggerType::ENERGY));
  const std::string stored = Settings().Get<std::string>("TIME_TRIGGERS");
  const int64_t start = DateTime::Now().Ticks();
  // The exact text matters because lists already stored must stay readable. Intervals are in ticks
  // of 100 nanoseconds: 30 minutes = 1,800 seconds x 10,000,000 = 18,000,000,000. ENERGY is stored
  // as the number 1.
  EXPECT_EQ(stored, "{\"Triggers\":[{\"StartTime\":" + std::to_string(start) +
                        ",\"Interval\":18000000000,\"type\":1,\"IsCompleted\":false}]}");
  AdvanceClock(std::chrono::minutes(10));
  Restart(Upto::Scedule);
  auto triggers = Scedule().GetTriggers(TimeTriggerType::ENERGY);
  ASSERT_EQ(triggers.size(), 1u);
  // The time left is not part of the stored text; it is worked out again on loading, 30 - 10 = 20
  // minutes.
  EXPECT_EQ(triggers[0]->TimeToAction, TimeSpan::FromMinutes(20));
}

TEST_F(SceduleServiceTest, DamagedStoredTextReadsAsAnEmptyList) {
  // Three kinds of damage: text that is not JSON, a field of the wrong type, and valid JSON of the
  // wrong shape.
  for (const char* text : {"not json", "{\"Triggers\":[{\"StartTime\":\"x\"}]}", "[]"}) {
    Settings().SetStringEntry("TIME_TRIGGERS", text);
    Restart(Upto::Scedule);
    EXPECT_TRUE(static_cast<SceduleService&>(Scedule()).TriggersCollection().empty()) << text;
  }
  // Ticks at the ends of the range do not overflow the check.
  Settings().SetStringEntry(
      "TIME_TRIGGERS",
      "{\"Triggers\":[{\"StartTime\":9223372036854775807,\"Interval\":9223372036854775807,"
      "\"type\":1,\"IsCompleted\":false}]}");
  Restart(Upto::Scedule);
  auto kept = Scedule().GetTriggers(TimeTriggerType::ENERGY);
  ASSERT_EQ(kept.size(), 1u);
  // Start and interval are both the largest 64-bit value, so a plain sum would wrap round to a
  // moment in the past and complete the trigger at once.
  EXPECT_FALSE(kept[0]->IsCompleted);
}

TEST_F(SceduleServiceTest, MovingTheClockBackMakesACompletedTriggerPendingAgain) {
  // No one subscribes to this type here, so the trigger stays listed after completing and can be
  // looked at again.
  Scedule().Scedule(Trigger(TimeSpan::FromMinutes(5), TimeTriggerType::UNLIMITED_ENERGY));
  AdvanceClock(std::chrono::minutes(6));
  StepSeconds(1.05);
  auto trigger = Scedule().GetTriggers(TimeTriggerType::UNLIMITED_ENERGY).at(0);
  EXPECT_TRUE(trigger->IsCompleted);
  AdvanceClock(-std::chrono::minutes(3));
  StepSeconds(1.05);
  // Completion is judged anew from the clock: 6 of 5 minutes gone means done, but after the move
  // back only about 3 have passed, and the same object turns pending.
  EXPECT_FALSE(trigger->IsCompleted);
}

}  // namespace
}  // namespace mechanova::tests
