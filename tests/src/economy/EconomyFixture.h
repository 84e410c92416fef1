// A headless engine with a fresh data folder and a host object for the services' routines,
// and the economy's services started in their start-up order. Restart() acts out quitting the
// game: every service goes, the preference store is closed and reopened on next use.
#pragma once

#include <chrono>

#include "engine/platform/AdvertNetwork.h"
#include "engine/platform/HouseAdvertClient.h"
#include "engine/platform/HouseAdvertScreen.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/GameObject.h"
#include "src/core/ServiceLocator.h"
#include "src/core/SettingsService.h"
#include "src/core/StorageManager.h"
#include "src/economy/AdsService.h"
#include "src/economy/GameInfoServices.h"
#include "src/economy/LifeService.h"
#include "src/economy/SceduleService.h"
#include "src/economy/ShopService.h"
#include "support/EngineFixture.h"

namespace mechanova::tests {

class RoutineHost : public engine::Component {};

class EconomyTest : public testing_support::EngineFixture {
 protected:
  EconomyTest() {
    engine::Log::SetEcho(false);
    engine::AdvertNetwork::Install(nullptr);
  }
  ~EconomyTest() override {
    engine::AdvertNetwork::Install(nullptr);
    engine::Log::SetEcho(true);
  }

  // Acts out quitting the game: the services go, the stores close.
  static void Shutdown() {
    ServiceLocator::Reset();
    StorageManager::Reset();
    engine::PreferenceStorage::Close();
  }

  // The start-up order of the game, up to the service named.
  enum class Upto { Settings, Scedule, Life, Shop };
  void Start(Upto upto = Upto::Shop) {
    if (!_host) _host = engine::GameObject::Create("Bootstrapper")->AddComponent<RoutineHost>();
    RegisterSettingsService();
    if (upto == Upto::Settings) return;
    RegisterGameInfoServices();
    RegisterAdsService();
    RegisterSceduleService(_host.Get());
    if (upto == Upto::Scedule) return;
    RegisterLifeService();
    if (upto == Upto::Life) return;
    RegisterShopService(_host.Get());
  }
  void Restart(Upto upto = Upto::Shop) {
    Shutdown();
    Start(upto);
  }

  // The real house network, configured through the settings as a designer would.
  engine::HouseAdvertClient& InstallAdverts(float fillRate = 1.0f, float failRate = 0.0f) {
    engine::HouseAdvertOptions options;
    options.pictures = {"Art/Ads/HouseAd1", "Art/Ads/HouseAd2"};
    options.rewardedPlacements = {IAdsService::RewardedZone};
    auto client = std::make_unique<engine::HouseAdvertClient>(options);
    auto& ref = *client;
    engine::AdvertNetwork::Install(std::move(client));
    Settings().Set<float>(AdsService::ADS_FILL_RATE, fillRate);
    Settings().Set<float>(AdsService::ADS_FAIL_RATE, failRate);
    return ref;
  }

  static void AdvanceClock(std::chrono::seconds by) { engine::WallClock::Advance(by); }
  void StepSeconds(double seconds) { Host().StepSeconds(seconds); }

  static ISettingsService& Settings() { return *ServiceLocator::Get<ISettingsService>(); }
  static ISceduleService& Scedule() { return *ServiceLocator::Get<ISceduleService>(); }
  static ILifeService& Life() { return *ServiceLocator::Get<ILifeService>(); }
  static IGameInfoServices& Wallet() { return *ServiceLocator::Get<IGameInfoServices>(); }
  static IShopService& Shop() { return *ServiceLocator::Get<IShopService>(); }
  static IAdsService& Ads() { return *ServiceLocator::Get<IAdsService>(); }

  engine::Handle<RoutineHost> _host;
};

}  // namespace mechanova::tests
