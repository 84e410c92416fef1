/*
 * Keeps the timers in memory and writes the whole list to the settings store when it changes, so
 * they survive a restart. A check, run once a second and after each Scedule, refreshes every
 * trigger against the current time and then walks the subscriptions. Completed triggers are
 * announced to the ON_COMPLETED subscribers of their type and only then erased and saved, so a
 * callback can still read them through GetTriggers. One that completes without such a subscriber
 * stays in the list until somebody subscribes.
 */
#include "src/economy/SceduleService.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "src/core/SettingsService.h"

namespace mechanova {

SceduleService::SceduleService(engine::Component* runner)
    : _settings(ServiceLocator::Get<ISettingsService>()), _runner(runner) {
  // The stored list has to be loaded before the first check, which would otherwise see no timers.
  RefreshTriggers();
  if (runner) {
    _routine = runner->StartCoroutine(CheckTriggers());
  } else {
    ChekTriggers();
  }
}

SceduleService::~SceduleService() {
  // The routine reads this service; the host may outlive it (a test tearing the game down).
  if (engine::Component* runner = _runner.Get()) runner->StopCoroutine(_routine);
}

void SceduleService::Scedule(TimeTriggerPtr trigger) {
  if (!trigger) return;
  _triggers.push_back(std::move(trigger));
  SaveTriggers();
  ChekTriggers();
}

void SceduleService::RefreshTriggers() {
  _triggers.clear();
  try {
    auto stored = _settings->Get<TimeTriggerCollection>(TIME_TRIGGERS, TimeTriggerCollection{});
    for (TimeTrigger& trigger : stored.Triggers) {
      // New objects replace the old ones, so pointers obtained earlier from GetTriggers no longer
      // match anything in RemoveTrigger.
      _triggers.push_back(std::make_shared<TimeTrigger>(trigger));
    }
  } catch (const std::exception& e) {
    // Damaged text: the pending timers are lost, the game still starts.
    engine::Log::Warning(std::string("Stored time triggers unreadable: ") + e.what());
    _triggers.clear();
  }
}

std::vector<TimeTriggerPtr> SceduleService::GetTriggers(TimeTriggerType type) const {
  std::vector<TimeTriggerPtr> found;
  for (const TimeTriggerPtr& trigger : _triggers) {
    if (trigger->GetType() == type) found.push_back(trigger);
  }
  return found;
}

void SceduleService::RemoveTriggers(const std::vector<TimeTriggerPtr>& triggers) {
  for (const TimeTriggerPtr& trigger : triggers) RemoveTrigger(trigger);
}

void SceduleService::RemoveTrigger(const TimeTriggerPtr& trigger) {
  // Matches the very object, not one with equal contents; the list is saved even when nothing
  // matched.
  auto it = std::find(_triggers.begin(), _triggers.end(), trigger);
  if (it != _triggers.end()) _triggers.erase(it);
  SaveTriggers();
}

void SceduleService::Subscribe(TriggerTypeActionPtr action) {
  if (action) _actions.push_back(std::move(action));
}

void SceduleService::Unsubscribe(const TriggerTypeActionPtr& action) {
  auto it = std::find(_actions.begin(), _actions.end(), action);
  if (it != _actions.end()) _actions.erase(it);
}

void SceduleService::RemoveAllTriggersByType(TimeTriggerType type) {
  // GetTriggers returns a separate vector, so erasing from _triggers does not disturb the loop
  // over it.
  RemoveTriggers(GetTriggers(type));
}

void SceduleService::SaveTriggers() {
  TimeTriggerCollection stored;
  stored.Triggers.reserve(_triggers.size());
  for (const TimeTriggerPtr& trigger : _triggers) stored.Triggers.push_back(*trigger);
  _settings->Set(TIME_TRIGGERS, stored);
}

engine::Routine SceduleService::CheckTriggers() {
  while (true) {
    ChekTriggers();
    co_await engine::WaitForSeconds(1.0);
  }
}

bool SceduleService::HasTrigger(TimeTriggerType type, bool completedOnly) const {
  return std::any_of(_triggers.begin(), _triggers.end(), [&](const TimeTriggerPtr& t) {
    return t->GetType() == type && (!completedOnly || t->IsCompleted);
  });
}

void SceduleService::ChekTriggers() {
  // Copies: a callback may schedule (a nested check) or remove triggers.
  for (const TimeTriggerPtr& trigger : std::vector<TimeTriggerPtr>(_triggers)) {
    trigger->Calculate(engine::DateTime::Now());
  }
  const std::vector<TriggerTypeActionPtr> subscriptions = _actions;
  for (const TriggerTypeActionPtr& s : subscriptions) {
    // LifeService empties its actions on destruction while the subscriptions stay listed here.
    if (!s->action) continue;
    if (s->actionType == TimeTriggerAction::ON_TIMER_UPDATE && HasTrigger(s->type, false)) {
      s->action();
    } else if (s->actionType == TimeTriggerAction::ON_COMPLETED && HasTrigger(s->type, true)) {
      // Subscribers of the type run before the erase, so they can all see the completed triggers.
      // When the outer loop reaches the second of two such subscribers, those triggers are gone,
      // and the pair is not called again for them.
      for (const TriggerTypeActionPtr& other : subscriptions) {
        if (other->type == s->type && other->actionType == s->actionType && other->action) {
          other->action();
        }
      }
      // Saved at once: a completion left in the stored list would pay out again after a
      // restart.
      if (std::erase_if(_triggers, [&](const TimeTriggerPtr& t) {
            return t->GetType() == s->type && t->IsCompleted;
          }) > 0) {
        SaveTriggers();
      }
    }
  }
}

void RegisterSceduleService(engine::Component* runner) {
  ServiceLocator::RegisterService<ISceduleService>(std::make_unique<SceduleService>(runner), false);
}

}  // namespace mechanova
