#include "content/economy/Adverts.h"

#include "engine/platform/AdvertNetwork.h"
#include "engine/platform/HouseAdvertClient.h"
#include "src/economy/IAdsService.h"

namespace mechanova {

// A layer of its own, beside the dialog canvas's: the advert draws above the dialogs.
constexpr int kAdvertLayer = 30;

void InstallAdverts() {
  engine::HouseAdvertOptions options;
  options.pictures = {"Art/Ads/HouseAd1", "Art/Ads/HouseAd2"};
  options.rewardedPlacements = {IAdsService::RewardedZone};
  options.layer = kAdvertLayer;
  engine::AdvertNetwork::Install(std::make_unique<engine::HouseAdvertClient>(options));
}

}  // namespace mechanova
