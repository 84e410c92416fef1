/*
 * Counts energy in the settings store and lets the time-trigger service bring it back. Spending
 * lowers the count and queues a trigger for each unit; when triggers complete, the subscription
 * made in the constructor calls OnRestoreEnergy, which turns them into units through AddEnergy,
 * the path that respects the cap. An unlimited period is a stored flag paired with one trigger,
 * whose completion clears the flag. The settings and trigger services must be registered before
 * this one is built.
 */
#include "src/economy/LifeService.h"

#include <algorithm>

#include "src/core/SettingsService.h"

namespace mechanova {

using engine::DateTime;
using engine::TimeSpan;

LifeService::LifeService()
    : _settings(ServiceLocator::Get<ISettingsService>()),
      _scedule(ServiceLocator::Get<ISceduleService>()) {
  _restoreSubscription = std::make_shared<TriggerTypeAction>(
      TimeTriggerType::ENERGY, TimeTriggerAction::ON_COMPLETED, [this] { OnRestoreEnergy(); });
  _endUnlimitedSubscription = std::make_shared<TriggerTypeAction>(
      TimeTriggerType::UNLIMITED_ENERGY, TimeTriggerAction::ON_COMPLETED,
      [this] { OnEndUnlimitedEnergy(); });
  // Subscribed before anything below schedules, because Scedule checks the list at once, and
  // refills that fell due while the game was closed are still waiting in it.
  _scedule->Subscribe(_restoreSubscription);
  _scedule->Subscribe(_endUnlimitedSubscription);
  // The flag without its timer (a damaged timer list) would never be cleared: the period
  // would never end.
  if (IsUnlimitedEnergy() && _scedule->GetTriggers(TimeTriggerType::UNLIMITED_ENERGY).empty()) {
    SetIsUnlimitedEnergy(false);
  }
  // A missing key reads as true, so a fresh store gets the three hours; the false written
  // afterwards prevents a second grant.
  if (_settings->Get<bool>(UNLIMITED_ENERGY_PROMO, true)) {
    EnableUnlimitedEnergy(TimeSpan::FromHours(3));
    _settings->Set<bool>(UNLIMITED_ENERGY_PROMO, false);
  }
}

LifeService::~LifeService() {
  // The trigger service may outlive this one, or go first when the registry is emptied: its
  // list keeps the subscriptions, which then have nothing to call.
  _restoreSubscription->action = nullptr;
  _endUnlimitedSubscription->action = nullptr;
}

int LifeService::MaxEnergyCount() const {
  return _settings->Get<int32_t>(MAX_ENERGY_COUNT, DefaultMaxEnergy);
}

void LifeService::SetMaxEnergyCount(int value) {
  _settings->Set<int32_t>(MAX_ENERGY_COUNT, value);
}

bool LifeService::IsUnlimitedEnergy() const {
  return _settings->Get<bool>(IS_UNLIMITED_ENERGY, false);
}

void LifeService::SetIsUnlimitedEnergy(bool value) {
  _settings->Set<bool>(IS_UNLIMITED_ENERGY, value);
}

int LifeService::GetCurrentEnergy() const {
  return _settings->Get<int32_t>(ENERGY, DefaultEnergy);
}

void LifeService::SetCurrentEnergy(int count) {
  _settings->Set<int32_t>(ENERGY, std::max(count, 0));
}

TimeTriggerPtr LifeService::LatestEnergyTrigger() const {
  TimeTriggerPtr latest;
  for (const TimeTriggerPtr& trigger : _scedule->GetTriggers(TimeTriggerType::ENERGY)) {
    if (!latest || trigger->TimeToAction > latest->TimeToAction) latest = trigger;
  }
  return latest;
}

void LifeService::TakeEnergy(int count) {
  if (IsUnlimitedEnergy()) return;
  SetCurrentEnergy(GetCurrentEnergy() - count);
  TakeEnergyAction.Invoke(count);
  if (count <= 0) return;
  for (int i = 0; i < count; ++i) {
    const DateTime now = DateTime::Now();
    // Looked up again on each pass because the trigger just added may now be the last, so units
    // return one after another: if the latest is due in 10 minutes, the new one starts then and
    // falls due in 40.
    TimeTriggerPtr latest = LatestEnergyTrigger();
    const DateTime start = latest ? now + latest->TimeToAction : now;
    _scedule->Scedule(
        std::make_shared<TimeTrigger>(start, minutesToRestoreEnergy, TimeTriggerType::ENERGY));
  }
}

// The trigger service calls this before it erases completed triggers, so they can still be counted
// here; several that fell due together arrive as one sum.
void LifeService::OnRestoreEnergy() {
  int completed = 0;
  for (const TimeTriggerPtr& trigger : _scedule->GetTriggers(TimeTriggerType::ENERGY)) {
    if (trigger->IsCompleted) ++completed;
  }
  AddEnergy(completed);
}

void LifeService::AddEnergy(int count) {
  if (count == 0) return;
  const int current = GetCurrentEnergy();
  const int cap = MaxEnergyCount();
  // Energy above the cap, such as bought units, is left alone; the check also keeps the upper
  // bound of std::clamp from falling below 0. With 4 of 5 units and a count of 3, added is 1.
  if (current > cap) return;
  const int added = std::clamp(count, 0, cap - current);
  SetCurrentEnergy(current + added);
  AddEnergyAction.Invoke(added);
}

void LifeService::FillMaxEnergy() {
  AddEnergy(MaxEnergyCount() - GetCurrentEnergy());
}

bool LifeService::EnergyIsFull() {
  if (GetCurrentEnergy() < MaxEnergyCount()) return false;
  if (!_scedule->GetTriggers(TimeTriggerType::ENERGY).empty()) {
    _scedule->RemoveAllTriggersByType(TimeTriggerType::ENERGY);
  }
  return true;
}

void LifeService::EnableUnlimitedEnergy(TimeSpan timeOfUnlimitedEnergy) {
  AddEnergy(MaxEnergyCount());
  std::vector<TimeTriggerPtr> running = _scedule->GetTriggers(TimeTriggerType::UNLIMITED_ENERGY);
  const DateTime now = DateTime::Now();
  TimeSpan remaining = TimeSpan::Zero();
  if (!running.empty()) {
    // A period that has ended but is not yet cleared away adds nothing: the new one starts now
    // (returning here instead would take the player's gems for nothing).
    if (!running.front()->IsCompleted) remaining = running.front()->CalcTimeToAction(now);
    remaining = std::max(remaining, TimeSpan::Zero());
    _scedule->RemoveTriggers(running);
  }
  // Unused time is carried over: with 1 hour left, buying 24 hours gives one trigger of 25. The
  // old triggers are gone by now, so their completion cannot end the new period early.
  _scedule->Scedule(std::make_shared<TimeTrigger>(now, timeOfUnlimitedEnergy + remaining,
                                                  TimeTriggerType::UNLIMITED_ENERGY));
  SetIsUnlimitedEnergy(true);
}

void LifeService::AddExtraEnergy(int count) {
  SetCurrentEnergy(GetCurrentEnergy() + count);
  AddEnergyAction.Invoke(count);
}

// Unlike EnergyIsFull, this leaves pending refills in place and counts an unlimited period as
// full.
bool LifeService::IsFullEnergyWithShowDialog() {
  if (GetCurrentEnergy() >= MaxEnergyCount()) return true;
  return IsUnlimitedEnergy();
}

void LifeService::DelayedAddEnergy(int count) {
  for (int i = 0; i < count; ++i) {
    _scedule->Scedule(std::make_shared<TimeTrigger>(DateTime::Now(), TimeSpan::FromSeconds(1),
                                                    TimeTriggerType::ENERGY));
  }
}

void LifeService::ProofEnergy() {
  const int missing = MaxEnergyCount() - GetCurrentEnergy();
  if (missing <= 0) return;
  const int pending = static_cast<int>(_scedule->GetTriggers(TimeTriggerType::ENERGY).size());
  TimeTriggerPtr latest = LatestEnergyTrigger();
  // Only units without a refill under way need one: a cap of 5 with 1 unit held and 2 refills
  // pending gives missing 4 and extra 2.
  const int extra = missing - pending;
  if (extra <= 0) return;
  const DateTime now = DateTime::Now();
  const DateTime start = latest ? now + latest->TimeToAction : now;
  for (int i = 0; i < extra; ++i) {
    _scedule->Scedule(std::make_shared<TimeTrigger>(start, TimeSpan::FromMinutes(6 * i),
                                                    TimeTriggerType::ENERGY));
  }
}

void LifeService::OnEndUnlimitedEnergy() {
  // The flag is cleared first so that handlers already see the period as over.
  SetIsUnlimitedEnergy(false);
  OnDisableUnlimitedEnergy.Invoke();
}

void RegisterLifeService() {
  ServiceLocator::RegisterService<ILifeService>(std::make_unique<LifeService>(), false);
}

}  // namespace mechanova
