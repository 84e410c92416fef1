// A house advert network: the program's own adverts, served without a server. Each placement
// loads for a while, then is ready (or, by the fill rate, tries again later); showing one puts
// a full-screen picture with a countdown over everything. A rewarded placement can be skipped
// after a few seconds, an interstitial closed after a few; an advert that runs its countdown
// out has finished. Placements reload after every show.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AdvertNetwork.h"
#include "engine/scene/Object.h"

namespace engine {

class HouseAdvertScreen;

struct HouseAdvertOptions {
  std::vector<std::string> pictures;         // art paths, shown in turn
  std::set<std::string> rewardedPlacements;  // the others are interstitials
  int layer = 30;                            // a layer no other camera draws
  double rewardedSeconds = 15.0;
  double rewardedSkipAfter = 5.0;
  double interstitialSeconds = 8.0;
  double interstitialCloseAfter = 3.0;
};

class HouseAdvertClient final : public IAdvertClient {
 public:
  explicit HouseAdvertClient(HouseAdvertOptions options);
  ~HouseAdvertClient() override;

  void Initialize(const std::string& gameId, const AdvertNetworkSettings& settings) override;
  bool IsInitialized() const override { return _initialized; }
  bool IsReady(std::string_view placement) override;
  void Show(std::string_view placement, std::function<void(AdvertResult)> onResult) override;

  const AdvertNetworkSettings& Settings() const { return _settings; }
  void SeedRandom(uint32_t seed) { _random.seed(seed); }
  // The advert on screen, or null.
  HouseAdvertScreen* Screen() const;

 private:
  struct Placement {
    double loadStart = 0.0;
    bool ready = false;
  };
  Placement& Load(const std::string& name);
  bool Chance(double rate);
  HouseAdvertScreen* Host();

  HouseAdvertOptions _options;
  AdvertNetworkSettings _settings;
  bool _initialized = false;
  double _initializedAt = 0.0;
  std::map<std::string, Placement, std::less<>> _placements;
  std::mt19937 _random{std::random_device{}()};
  size_t _nextPicture = 0;
  Handle<HouseAdvertScreen> _host;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace engine
