/*
 * Plays the program's own pictures as adverts and imitates a network's loading with the unscaled
 * clock. Nothing runs in the background: IsReady works out which load attempts have come due since
 * it was last asked. Show uses up the placement's advert, then hands either a failure or a
 * filled-in Advert to the screen component, which gets the callback too.
 */
#include "engine/platform/HouseAdvertClient.h"

#include "engine/platform/HouseAdvertScreen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace engine {

HouseAdvertClient::HouseAdvertClient(HouseAdvertOptions options) : _options(std::move(options)) {}

HouseAdvertClient::~HouseAdvertClient() = default;

void HouseAdvertClient::Initialize(const std::string& /*gameId*/,
                                   const AdvertNetworkSettings& settings) {
  _settings = settings;
  _initialized = true;
  // Initialising again drops adverts that were ready; placements come back in IsReady as if
  // loading since _initializedAt.
  _placements.clear();
  _initializedAt = Time::UnscaledTime();
}

HouseAdvertClient::Placement& HouseAdvertClient::Load(const std::string& name) {
  Placement& placement = _placements[name];
  placement = Placement{Time::UnscaledTime(), false};
  return placement;
}

bool HouseAdvertClient::Chance(double rate) {
  // Rates of 0 and 1 are settled without a draw, so they are certain.
  if (rate >= 1.0) return true;
  if (rate <= 0.0) return false;
  return std::uniform_real_distribution<double>(0.0, 1.0)(_random) < rate;
}

bool HouseAdvertClient::IsReady(std::string_view placementName) {
  if (!_initialized) return false;
  if (HouseAdvertScreen* screen = Screen(); screen && screen->IsShowing()) return false;
  auto it = _placements.find(placementName);
  if (it == _placements.end()) {
    // Every placement started loading when the network was initialised.
    it = _placements.emplace(std::string(placementName), Placement{_initializedAt, false}).first;
  }
  Placement& placement = it->second;
  const double now = Time::UnscaledTime();
  // The engine's clock starts again with a new runner; a load from before starts over.
  if (now < placement.loadStart) placement.loadStart = now;
  // Catches up on missed attempts. With loadSeconds 2 and a first question after 5 seconds,
  // attempts fall at 2 and 4; if both fail, the next is due at 6.
  while (!placement.ready && now - placement.loadStart >= _settings.loadSeconds) {
    if (Chance(_settings.fillRate)) {
      placement.ready = true;
    } else {
      // The minimum step keeps the loop moving: with loadSeconds 0 and fillRate 0 it would never
      // end.
      placement.loadStart += std::max(_settings.loadSeconds, 1e-3);
    }
  }
  return placement.ready;
}

HouseAdvertScreen* HouseAdvertClient::Screen() const {
  return _host.Get();
}

HouseAdvertScreen* HouseAdvertClient::Host() {
  if (!_host) {
    GameObject* object = GameObject::Create("AdvertNetwork", &SceneManager::PersistentScene());
    _host = object->AddComponent<HouseAdvertScreen>(_options.layer);
  }
  return _host.Get();
}

void HouseAdvertClient::Show(std::string_view placementName,
                             std::function<void(AdvertResult)> onResult) {
  HouseAdvertScreen* host = Host();
  const std::string name(placementName);
  // Must be read before Load, which clears the ready flag.
  const bool ready = IsReady(name);
  Load(name);
  // The fail rate is drawn only for a ready advert with a picture to show.
  if (!ready || _options.pictures.empty() || Chance(_settings.failRate)) {
    host->Post(std::move(onResult), AdvertResult::Failed);
    return;
  }
  // The placement loads its next advert once this one is off the screen.
  onResult = [this, alive = std::weak_ptr<int>(_alive), name,
              onResult = std::move(onResult)](AdvertResult result) {
    // The callback may outlive this client, so the weak pointer is checked before `this` is
    // touched. Loading again restarts the wait, so time on screen does not count towards it.
    if (!alive.expired()) Load(name);
    if (onResult) onResult(result);
  };
  HouseAdvertScreen::Advert advert;
  // Pictures take turns: with three, counter 4 picks index 1. An empty list has already returned
  // above, so the remainder is never by zero.
  advert.picture = _options.pictures[_nextPicture++ % _options.pictures.size()];
  advert.rewarded = _options.rewardedPlacements.count(name) > 0;
  advert.seconds = advert.rewarded ? _options.rewardedSeconds : _options.interstitialSeconds;
  advert.skipAfter = advert.rewarded ? _options.rewardedSkipAfter : _options.interstitialCloseAfter;
  advert.onResult = std::move(onResult);
  host->Play(std::move(advert));
}

}  // namespace engine
