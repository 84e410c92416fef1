/*
 * Keeps the player's balances in memory and writes each change through to the settings service.
 * Getters answer from the fields alone, so an entry changed directly in the store goes unnoticed
 * until the wallet is created again.
 */
#include "src/economy/GameInfoServices.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "src/core/SettingsService.h"

namespace mechanova {

GameInfoServices::GameInfoServices() : _settings(ServiceLocator::Get<ISettingsService>()) {
  _score = _settings->Get<int32_t>(SCORE, 0);
  _gems = _settings->Get<int32_t>(GEMS, 0);
  _additionalTime = _settings->Get<int32_t>(ADDITIONAL_TIME, 0);
  _hints = _settings->Get<int32_t>(HINTS, DefaultHints);
  _inventoryBonuses = _settings->Get<int32_t>(INVENTORY_BONUSES, 0);
  // The check matters because Get throws for a date-time whose key is missing. Skipped or failed,
  // the read leaves MinValue in the field, which counts as a period long over.
  if (_settings->HasKey(END_DOUBLE_TIME)) {
    try {
      _endDoubleTime = _settings->Get<engine::DateTime>(END_DOUBLE_TIME);
    } catch (const SettingsValueError& e) {
      // A damaged end reads as no period rather than stopping the game from starting.
      engine::Log::Warning(e.what());
    }
  }
}

void GameInfoServices::SetScore(int value) {
  // The clamped value is the one stored too: -5 is kept and saved as 0.
  _score = std::max(value, 0);
  _settings->Set<int32_t>(SCORE, _score);
}

void GameInfoServices::SetGems(int value) {
  _gems = value;
  _settings->Set<int32_t>(GEMS, _gems);
}

void GameInfoServices::SetAdditionalTime(int value) {
  _additionalTime = value;
  _settings->Set<int32_t>(ADDITIONAL_TIME, _additionalTime);
}

void GameInfoServices::SetHints(int value) {
  _hints = value;
  _settings->Set<int32_t>(HINTS, _hints);
}

void GameInfoServices::SetInventoryBonus(int value) {
  _inventoryBonuses = value;
  _settings->Set<int32_t>(INVENTORY_BONUSES, _inventoryBonuses);
}

bool GameInfoServices::IsDoubleTime() const {
  return _endDoubleTime > engine::DateTime::Now();
}

engine::TimeSpan GameInfoServices::DoubleTimeLeft() const {
  return _endDoubleTime - engine::DateTime::Now();
}

void GameInfoServices::AddDoubleTime(engine::TimeSpan timeStamp) {
  // With 10 minutes left, adding 30 ends the period 40 minutes from now. Once it has expired the
  // old end is ignored, so adding 30 gives the full 30.
  const engine::DateTime base = IsDoubleTime() ? _endDoubleTime : engine::DateTime::Now();
  _endDoubleTime = base + timeStamp;
  _settings->Set<engine::DateTime>(END_DOUBLE_TIME, _endDoubleTime);
}

void RegisterGameInfoServices() {
  ServiceLocator::RegisterService<IGameInfoServices>(std::make_unique<GameInfoServices>(), false);
}

}  // namespace mechanova
