/*
 * Shows adverts through whichever network client is installed and reports their ending to the
 * handlers the game has set. The client is looked up again for each call and may be null, which
 * reads as no advert ready. Starting an advert of either kind moves the time from which
 * interstitials are spaced.
 */
#include "src/economy/AdsService.h"

#include "engine/platform/AdvertNetwork.h"
#include "src/core/SettingsService.h"
#include "src/core/StorageManager.h"
#include "src/level/LevelsInfo.h"

namespace mechanova {

using engine::AdvertNetwork;
using engine::AdvertResult;

// Starting 3 minutes in the past uses up the spacing in IsIntersentialDue, so the first
// interstitial need not wait: last time plus 3 minutes equals the moment of creation, which is
// earlier than any later check.
AdsService::AdsService()
    : _settings(ServiceLocator::Get<ISettingsService>()),
      _lastIntersentialTime(engine::DateTime::Now() - engine::TimeSpan::FromMinutes(3)) {
  if (engine::IAdvertClient* client = AdvertNetwork::Client()) {
    engine::AdvertNetworkSettings settings;
    settings.fillRate = _settings->Get<float>(ADS_FILL_RATE, DefaultFillRate);
    settings.loadSeconds = _settings->Get<float>(ADS_LOAD_SECONDS, DefaultLoadSeconds);
    settings.failRate = _settings->Get<float>(ADS_FAIL_RATE, DefaultFailRate);
    client->Initialize(_settings->Get(ADS_GAME_ID, DefaultGameId), settings);
  }
}

bool AdsService::IsIntersentialReady(std::string_view zone) {
  engine::IAdvertClient* client = AdvertNetwork::Client();
  if (!client || !client->IsReady(zone)) return false;
  return StorageManager::Levels().IsLevelCompleted(3);
}

bool AdsService::IsRewardedReady() {
  engine::IAdvertClient* client = AdvertNetwork::Client();
  return client && client->IsReady(RewardedZone);
}

void AdsService::ShowIntersential(std::string_view zone) {
  _lastIntersentialTime = engine::DateTime::Now();
  engine::IAdvertClient* client = AdvertNetwork::Client();
  if (!client) {
    // No network: the caller's flow goes on as after a failed advert.
    if (_onClosed) _onClosed();
    return;
  }
  // The handler is read when the advert ends: the caller sets it after this call.
  client->Show(zone, [this, alive = std::weak_ptr<int>(_alive)](AdvertResult) {
    // The weak pointer expires together with the service, so it is tested before any member is
    // touched through this.
    if (alive.expired() || !_onClosed) return;
    // Runs a copy, because the action may set a new handler and so replace the function object
    // while it is still running.
    auto action = _onClosed;
    action();
  });
}

void AdsService::ShowRewarded() {
  _lastIntersentialTime = engine::DateTime::Now();
  engine::IAdvertClient* client = AdvertNetwork::Client();
  if (!client) return;
  client->Show(RewardedZone, [this, alive = std::weak_ptr<int>(_alive)](AdvertResult result) {
    // A skipped video passes this test just like a finished one; only a failed show gives no
    // reward.
    if (alive.expired() || result == AdvertResult::Failed || !_onRewarded) return;
    auto action = _onRewarded;
    action();
  });
}

void RegisterAdsService() {
  ServiceLocator::RegisterService<IAdsService>(std::make_unique<AdsService>(), false);
}

}  // namespace mechanova
