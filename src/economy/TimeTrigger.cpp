/*
 * Works out how long a timer still has to run from its stored start and interval and the time
 * passed in.
 */
#include "src/economy/TimeTrigger.h"

#include <limits>

#include "engine/platform/Guid.h"

namespace mechanova {
namespace {

// Stored ticks come from outside the program: a damaged value must not overflow.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum overflows only when both operands share a sign, so the sign of b tells which limit to
  // return.
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

TimeTrigger::TimeTrigger(engine::DateTime startTime, engine::TimeSpan interval,
                         TimeTriggerType type)
    : StartTime(startTime.Ticks()), Interval(interval.Ticks()), type(type) {
  // IsCompleted stays false here, even for an interval already past, until the first check.
  TimeToAction = CalcTimeToAction(engine::DateTime::Now());
}

engine::TimeSpan TimeTrigger::CalcTimeToAction(engine::DateTime currentTime) const {
  return engine::TimeSpan(SaturatingAdd(SaturatingAdd(StartTime, Interval), -currentTime.Ticks()));
}

void TimeTrigger::Calculate(engine::DateTime currentTime) {
  TimeToAction = CalcTimeToAction(currentTime);
  // A start at 100 s with an interval of 30 s is complete from 130 s on, where the remainder is 0.
  IsCompleted = TimeToAction.TotalSeconds() <= 0.0;
}

void TimeTrigger::CheckTrigger(engine::DateTime currentTime) {
  IsCompleted = CalcTimeToAction(currentTime).TotalSeconds() <= 0.0;
}

TriggerTypeAction::TriggerTypeAction(TimeTriggerType type, TimeTriggerAction triggerAction,
                                     std::function<void()> action)
    : type(type),
      actionType(triggerAction),
      action(std::move(action)),
      ID(engine::Guid::NewGuid()) {}

}  // namespace mechanova
