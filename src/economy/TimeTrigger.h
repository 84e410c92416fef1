// Persistent wall-clock timers: a trigger is due `Interval` after `StartTime`, both kept as
// ticks of local time so that it survives restarts and completes on time while the game is
// closed. Subscriptions to trigger types live in memory only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/platform/ObjectFields.h"

namespace mechanova {

enum class TimeTriggerType : int32_t { NONE = 0, ENERGY = 1, UNLIMITED_ENERGY = 2 };

enum class TimeTriggerAction : int32_t { NONE = 0, ON_TIMER_UPDATE = 1, ON_COMPLETED = 2 };

class TimeTrigger {
 public:
  int64_t StartTime = 0;
  int64_t Interval = 0;
  // StartTime + Interval - now as of the last check; negative once due. Not stored.
  engine::TimeSpan TimeToAction;
  TimeTriggerType type = TimeTriggerType::NONE;
  bool IsCompleted = false;

  TimeTrigger() = default;
  TimeTrigger(engine::DateTime startTime, engine::TimeSpan interval, TimeTriggerType type);

  TimeTriggerType GetType() const { return type; }
  engine::TimeSpan CalcTimeToAction(engine::DateTime currentTime) const;
  void Calculate(engine::DateTime currentTime);
  // Updates IsCompleted only; TimeToAction keeps the value of the last Calculate.
  void CheckTrigger(engine::DateTime currentTime);

  static constexpr std::string_view TypeName = "TimeTrigger";
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("StartTime", &TimeTrigger::StartTime),
                             engine::Field("Interval", &TimeTrigger::Interval),
                             engine::Field("type", &TimeTrigger::type),
                             engine::Field("IsCompleted", &TimeTrigger::IsCompleted));
  }
};

struct TimeTriggerCollection {
  std::vector<TimeTrigger> Triggers;

  static constexpr std::string_view TypeName = "TimeTriggerCollection";
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("Triggers", &TimeTriggerCollection::Triggers));
  }
};

// One subscription. Matched by object identity when unsubscribing, not by ID.
class TriggerTypeAction {
 public:
  TriggerTypeAction(TimeTriggerType type, TimeTriggerAction triggerAction,
                    std::function<void()> action);

  TimeTriggerType type;
  TimeTriggerAction actionType;
  std::function<void()> action;
  std::string ID;
};

}  // namespace mechanova
