// The energy service: counters in the settings store, one 30-minute time trigger per unit on
// its way back (so refills go on while the game is closed), one trigger for an unlimited
// period.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "src/economy/ILifeService.h"
#include "src/economy/SceduleService.h"

namespace mechanova {

class ISettingsService;

class LifeService final : public ILifeService {
 public:
  static constexpr const char* ENERGY = "ENERGY";
  static constexpr const char* MAX_ENERGY_COUNT = "MAX_ENERGY_COUNT";
  static constexpr const char* IS_UNLIMITED_ENERGY = "IS_UNLIMITED_ENERGY";
  static constexpr const char* UNLIMITED_ENERGY_PROMO = "UnlimitedEnergyPromo";
  static constexpr int DefaultEnergy = 10;
  static constexpr int DefaultMaxEnergy = 5;

  // Subscribes to its triggers and grants the welcome period once.
  LifeService();
  ~LifeService() override;

  int MaxEnergyCount() const override;
  void SetMaxEnergyCount(int value) override;
  bool IsUnlimitedEnergy() const override;
  void SetIsUnlimitedEnergy(bool value) override;
  void TakeEnergy(int count) override;
  int GetCurrentEnergy() const override;
  void SetCurrentEnergy(int count) override;
  void AddEnergy(int count) override;
  void FillMaxEnergy() override;
  bool EnergyIsFull() override;
  void EnableUnlimitedEnergy(engine::TimeSpan timeOfUnlimitedEnergy) override;
  void AddExtraEnergy(int count) override;
  void CheckNotifications() override {}
  bool IsFullEnergyWithShowDialog() override;
  void DelayedAddEnergy(int count) override;
  void ProofEnergy() override;

  void OnRestoreEnergy();
  void OnEndUnlimitedEnergy();

  static std::vector<std::string> GetEnergyIntKeys() { return {MAX_ENERGY_COUNT}; }
  static std::vector<std::string> GetEnergyBoolKeys() { return {IS_UNLIMITED_ENERGY}; }

  const engine::TimeSpan minutesToRestoreEnergy = engine::TimeSpan::FromMinutes(30);

 private:
  // The pending refill due last, or null.
  TimeTriggerPtr LatestEnergyTrigger() const;

  ISettingsService* _settings;
  ISceduleService* _scedule;
  TriggerTypeActionPtr _restoreSubscription;
  TriggerTypeActionPtr _endUnlimitedSubscription;
};

// Start-up: creates the service and registers it as ILifeService. Needs ISettingsService and
// ISceduleService.
void RegisterLifeService();

}  // namespace mechanova
