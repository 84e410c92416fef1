// The player's wallet: gems, hints, permanent bonus seconds, the end of the double-time period
// and the total score. Read from the settings store once at creation, kept in memory, and
// written back (and saved) by every setter.
#pragma once

#include <cstdint>

#include "engine/platform/DateTime.h"
#include "src/core/ServiceLocator.h"

namespace mechanova {

class ISettingsService;

class IGameInfoServices : public IService {
 public:
  virtual int Score() const = 0;
  // Negative values become 0.
  virtual void SetScore(int value) = 0;
  virtual int Gems() const = 0;
  // Stored as given, without a lower bound: the store checks the balance before it charges.
  virtual void SetGems(int value) = 0;
  // Seconds added to every level's time.
  virtual int AdditionalTime() const = 0;
  virtual void SetAdditionalTime(int value) = 0;
  virtual int Hints() const = 0;
  virtual void SetHints(int value) = 0;

  // A double-time period runs until its end passes the local wall-clock time.
  virtual bool IsDoubleTime() const = 0;
  // End minus now: zero or negative when no period runs.
  virtual engine::TimeSpan DoubleTimeLeft() const = 0;
  // Extends a running period by `timeStamp`, or starts one now.
  virtual void AddDoubleTime(engine::TimeSpan timeStamp) = 0;
};

class GameInfoServices final : public IGameInfoServices {
 public:
  static constexpr const char* SCORE = "SCORE";
  static constexpr const char* GEMS = "GEMS";
  static constexpr const char* ADDITIONAL_TIME = "AdditionalTime";
  static constexpr const char* HINTS = "Hints";
  static constexpr const char* INVENTORY_BONUSES = "InventoryBonus";
  static constexpr const char* END_DOUBLE_TIME = "EndDoubleTime";
  static constexpr int DefaultHints = 3;

  // Takes the settings service from the registry and reads every value.
  GameInfoServices();

  int Score() const override { return _score; }
  void SetScore(int value) override;
  int Gems() const override { return _gems; }
  void SetGems(int value) override;
  int AdditionalTime() const override { return _additionalTime; }
  void SetAdditionalTime(int value) override;
  int Hints() const override { return _hints; }
  void SetHints(int value) override;
  int InventoryBonus() const { return _inventoryBonuses; }
  void SetInventoryBonus(int value);

  bool IsDoubleTime() const override;
  engine::TimeSpan DoubleTimeLeft() const override;
  void AddDoubleTime(engine::TimeSpan timeStamp) override;

 private:
  ISettingsService* _settings;
  int _score = 0;
  int _gems = 0;
  int _additionalTime = 0;
  int _hints = DefaultHints;
  int _inventoryBonuses = 0;
  engine::DateTime _endDoubleTime = engine::DateTime::MinValue();
};

// Start-up: creates the wallet and registers it as IGameInfoServices. Needs ISettingsService.
void RegisterGameInfoServices();

}  // namespace mechanova
