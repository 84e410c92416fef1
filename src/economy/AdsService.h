// The advert service over the platform's advert network client (whichever is installed).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/DateTime.h"
#include "src/economy/IAdsService.h"

namespace mechanova {

class ISettingsService;

class AdsService final : public IAdsService {
 public:
  // The network's settings, in the settings store: the game's identifier at the network
  // (string), and how often a placement fills, how long it loads (seconds) and how often a
  // show fails (floats).
  static constexpr const char* ADS_GAME_ID = "AdsGameId";
  static constexpr const char* ADS_FILL_RATE = "AdsFillRate";
  static constexpr const char* ADS_LOAD_SECONDS = "AdsLoadSeconds";
  static constexpr const char* ADS_FAIL_RATE = "AdsFailRate";
  static constexpr const char* DefaultGameId = "mechanova";
  static constexpr float DefaultFillRate = 1.0f;
  static constexpr float DefaultLoadSeconds = 2.0f;
  static constexpr float DefaultFailRate = 0.0f;

  AdsService();

  engine::DateTime LastIntersentialTime() const override { return _lastIntersentialTime; }
  void SetLastIntersentialTime(engine::DateTime value) override { _lastIntersentialTime = value; }
  const std::function<void()>& OnRewardedCompleted() const override { return _onRewarded; }
  void SetOnRewardedCompleted(std::function<void()> action) override {
    _onRewarded = std::move(action);
  }
  const std::function<void()>& OnIntersentialClosed() const override { return _onClosed; }
  void SetOnIntersentialClosed(std::function<void()> action) override {
    _onClosed = std::move(action);
  }

  bool IsIntersentialReady(std::string_view zone) override;
  bool IsRewardedReady() override;
  void ShowIntersential(std::string_view zone) override;
  void ShowRewarded() override;

 private:
  ISettingsService* _settings;
  engine::DateTime _lastIntersentialTime;
  std::function<void()> _onRewarded;
  std::function<void()> _onClosed;
  // Results may arrive after the service is gone (a test emptying the registry).
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

// Start-up: creates the service and registers it as IAdsService. Needs ISettingsService.
void RegisterAdsService();

}  // namespace mechanova
