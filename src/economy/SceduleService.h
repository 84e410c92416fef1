// The time-trigger service: a persistent list of wall-clock timers, checked once a second on
// the start-up component, calling back the subscribers of each trigger type on every check
// while a trigger of the type exists and once when triggers of the type fall due.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/core/ServiceLocator.h"
#include "src/economy/TimeTrigger.h"

namespace mechanova {

class ISettingsService;

using TimeTriggerPtr = std::shared_ptr<TimeTrigger>;
using TriggerTypeActionPtr = std::shared_ptr<TriggerTypeAction>;

class ISceduleService : public IService {
 public:
  // Appends, saves, then checks at once: a trigger already due completes inside this call.
  virtual void Scedule(TimeTriggerPtr trigger) = 0;
  // The live list becomes the stored one (empty when missing or damaged).
  virtual void RefreshTriggers() = 0;
  // The live triggers of `type` themselves, in list order.
  virtual std::vector<TimeTriggerPtr> GetTriggers(TimeTriggerType type) const = 0;
  virtual void RemoveTriggers(const std::vector<TimeTriggerPtr>& triggers) = 0;
  virtual void Subscribe(TriggerTypeActionPtr action) = 0;
  // Removes the first occurrence of that very object.
  virtual void Unsubscribe(const TriggerTypeActionPtr& action) = 0;
  virtual void RemoveAllTriggersByType(TimeTriggerType type) = 0;
};

class SceduleService final : public ISceduleService {
 public:
  static constexpr const char* TIME_TRIGGERS = "TIME_TRIGGERS";

  // Reads the stored list and starts the once-a-second check on `runner`, which runs its
  // first check before the constructor returns. Without a runner only that first check runs.
  explicit SceduleService(engine::Component* runner);
  ~SceduleService() override;

  void Scedule(TimeTriggerPtr trigger) override;
  void RefreshTriggers() override;
  std::vector<TimeTriggerPtr> GetTriggers(TimeTriggerType type) const override;
  void RemoveTriggers(const std::vector<TimeTriggerPtr>& triggers) override;
  void Subscribe(TriggerTypeActionPtr action) override;
  void Unsubscribe(const TriggerTypeActionPtr& action) override;
  void RemoveAllTriggersByType(TimeTriggerType type) override;

  void RemoveTrigger(const TimeTriggerPtr& trigger);
  void SaveTriggers();
  static std::vector<std::string> GetTimeTriggersStringKey() { return {TIME_TRIGGERS}; }

  const std::vector<TimeTriggerPtr>& TriggersCollection() const { return _triggers; }
  const std::vector<TriggerTypeActionPtr>& Actions() const { return _actions; }

 private:
  engine::Routine CheckTriggers();
  void ChekTriggers();
  bool HasTrigger(TimeTriggerType type, bool completedOnly) const;

  ISettingsService* _settings;
  std::vector<TimeTriggerPtr> _triggers;
  std::vector<TriggerTypeActionPtr> _actions;
  engine::Handle<engine::Component> _runner;
  engine::RoutineId _routine = 0;
};

// Start-up: creates the service on `runner` and registers it as ISceduleService. Needs
// ISettingsService.
void RegisterSceduleService(engine::Component* runner);

}  // namespace mechanova
