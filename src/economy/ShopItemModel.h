// One row of the store's catalogue and the enumerations that sort it: what it gives, how it
// is paid, which icon it shows and on which tab it stands.
#pragma once

#include <string>

namespace mechanova {

enum class ShopItemType {
  ShopTime = 0,        // permanent bonus seconds, one-off
  ShopTimeUnlime = 1,  // double time for Count hours
  ShopGem = 2,
  ShopHints = 3,
  ShopLife = 4,       // units beyond the cap
  ShopLifeLimit = 5,  // cap raise, and as many units
  ShopLifeUnlime = 6  // unlimited energy for Count hours
};

enum class ShopPriceType { GameCurrency, Ads };

// Also the index of the row's icon.
enum class ItemIcon { TimeIcon = 0, GemIcon = 1, TipsIcon = 2, LifeIcon = 3 };

// Also the index of the store's tab.
enum class ShopItemCategory { Gems = 0, Lives = 1, Time = 2, Hints = 3 };

struct ShopItemModel {
  std::string Id;  // for one-off rows also the settings key that records the purchase
  std::string Title;
  std::string TitleLocalKey;  // when set, its text replaces Title
  std::string DescriptionLocalKey;
  int Count = 0;
  double InnerPrice = 0;   // gems, for GameCurrency rows
  std::string OuterPrice;  // shown on Ads rows
  bool IsActive = true;    // can be bought now
  ShopItemType ItemType = ShopItemType::ShopGem;
  ShopPriceType PriceType = ShopPriceType::GameCurrency;
  ItemIcon Icon = ItemIcon::GemIcon;
  ShopItemCategory ItemCategory = ShopItemCategory::Gems;

  // The gem price as charged: the decimal price truncated.
  int Price() const { return static_cast<int>(InnerPrice); }
};

}  // namespace mechanova
