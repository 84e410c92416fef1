/*
 * Builds the catalogue once and turns a purchase into changes of the wallet, the settings and the
 * energy. Buy sends gem rows straight to BuyCalc, while advert rows go through BuyByADSCurrency
 * and reach BuyCalc only when the advert reports completion. Meanwhile a once-a-second routine
 * copies advert readiness into the advert rows and tells the handler. Callers and callbacks hold
 * references into the catalogue, so rows must not be added or removed after construction. The ads,
 * wallet and settings services have to exist before the store is built.
 */
#include "src/economy/ShopService.h"

#include "engine/platform/DateTime.h"
#include "src/core/SettingsService.h"
#include "src/economy/AdsService.h"
#include "src/economy/GameInfoServices.h"
#include "src/economy/LifeService.h"

namespace mechanova {

using engine::TimeSpan;

namespace {

ShopItemModel Row(const char* id, ShopItemType type, int count, const char* title,
                  const char* titleKey, const char* descriptionKey, ShopPriceType priceType,
                  double innerPrice, ItemIcon icon, ShopItemCategory category) {
  ShopItemModel item;
  item.Id = id;
  item.ItemType = type;
  item.Count = count;
  item.Title = title;
  item.TitleLocalKey = titleKey;
  item.DescriptionLocalKey = descriptionKey;
  item.PriceType = priceType;
  item.InnerPrice = innerPrice;
  if (priceType == ShopPriceType::Ads) item.OuterPrice = "Watch ADS";
  item.Icon = icon;
  item.ItemCategory = category;
  return item;
}

}  // namespace

BaseShopService::BaseShopService() {
  MakeShopItems();
}

IGameInfoServices& BaseShopService::Wallet() {
  // Looked up on first use, which is already in MakeShopItems, and then kept for the life of the
  // store.
  if (!_wallet) _wallet = ServiceLocator::Get<IGameInfoServices>();
  return *_wallet;
}

ILifeService& BaseShopService::Energy() {
  if (!_energy) _energy = ServiceLocator::Get<ILifeService>();
  return *_energy;
}

ISettingsService& BaseShopService::Settings() {
  if (!_settings) _settings = ServiceLocator::Get<ISettingsService>();
  return *_settings;
}

void BaseShopService::MakeShopItems() {
  using T = ShopItemType;
  using P = ShopPriceType;
  using I = ItemIcon;
  using C = ShopItemCategory;
  // The Id of a ShopTime row is the settings key of its purchase: changing one would offer the row
  // again to players who already bought it. Count means seconds, hours or units depending on the
  // type.
  _items = {
      Row("EDEE6D41-14CA-4EA1-B351-96DA5F7305B1", T::ShopTimeUnlime, 24, "x2", "", "24Hours",
          P::GameCurrency, 50, I::TimeIcon, C::Time),
      Row("E24CA96E-67F7-4B57-8B99-4899124BB7D2", T::ShopTime, 20, "+20", "", "Seconds",
          P::GameCurrency, 20, I::TimeIcon, C::Time),
      Row("2165C5A8-2870-4DE5-A5C2-2054AA11F893", T::ShopTime, 40, "+40", "", "Seconds",
          P::GameCurrency, 50, I::TimeIcon, C::Time),
      Row("E0E12C90-746A-40D3-BC6B-CFED9DD68C74", T::ShopTime, 60, "+60", "", "Seconds",
          P::GameCurrency, 100, I::TimeIcon, C::Time),
      Row("E0E12C90-146A-40D3-BC6B-CFED9DD68C74", T::ShopTime, 80, "+80", "", "Seconds",
          P::GameCurrency, 150, I::TimeIcon, C::Time),
      Row("E0E12C12-746A-40D3-BC6B-CFED9DD68C74", T::ShopTime, 100, "+100", "", "Seconds",
          P::GameCurrency, 200, I::TimeIcon, C::Time),
      Row("mn_gems_pack_ads", T::ShopGem, 1, "+1", "", "Gems", P::Ads, 1, I::GemIcon, C::Gems),
      Row("9221D4BF-DF05-4340-A08D-4A63A795531D", T::ShopLife, 1, "+1", "", "Life", P::Ads, 0,
          I::LifeIcon, C::Lives),
      Row("0021D4BF-DF05-4340-A08D-4A63A795531D", T::ShopLife, 5, "+5", "", "Lives",
          P::GameCurrency, 5, I::LifeIcon, C::Lives),
      Row("5DBC67C5-F997-4B20-A119-C99A8F11EB9E", T::ShopLifeLimit, 1, "+1", "", "LifeLimit",
          P::GameCurrency, 20, I::LifeIcon, C::Lives),
      Row("93440F19-885B-427C-BECC-EF6056E1CEC4", T::ShopLifeLimit, 5, "+5", "", "LifeLimit",
          P::GameCurrency, 80, I::LifeIcon, C::Lives),
      Row("5D8F6A11-F48D-4E56-AC53-A58DBB8BA702", T::ShopLifeUnlime, 24, "", "24Hours",
          "UnlimitedLives", P::GameCurrency, 30, I::LifeIcon, C::Lives),
      Row("1D8F6A11-F48D-4E56-AC53-A58DBB8BA702", T::ShopLifeUnlime, 192, "", "7Days",
          "UnlimitedLives", P::GameCurrency, 100, I::LifeIcon, C::Lives),
      Row("B89486F0-E9A3-4465-A034-E51447EF4B34", T::ShopHints, 1, "+1", "", "hint",
          P::GameCurrency, 100, I::TipsIcon, C::Hints),
      Row("DEC789C9-E7FB-4FDB-B85A-AAA8329823E4", T::ShopHints, 5, "+5", "", "hints",
          P::GameCurrency, 250, I::TipsIcon, C::Hints),
  };
  // Carries over what earlier sessions left: the double-time row is off while double time runs,
  // and a ShopTime row is off once its purchase is recorded.
  for (ShopItemModel& item : _items) {
    if (item.ItemType == T::ShopTimeUnlime) item.IsActive = !Wallet().IsDoubleTime();
    if (item.ItemType == T::ShopTime) item.IsActive = !Settings().Get<bool>(item.Id, false);
  }
}

std::vector<ShopItemModel*> BaseShopService::GetItems(ShopItemCategory ItemCategory) {
  std::vector<ShopItemModel*> found;
  for (ShopItemModel& item : _items) {
    if (item.ItemCategory == ItemCategory) found.push_back(&item);
  }
  return found;
}

void BaseShopService::Buy(ShopItemModel& item) {
  if (item.PriceType == ShopPriceType::GameCurrency) {
    BuyCalc(item);
  } else {
    // Switched off as soon as the advert is requested; FollowAdReadiness later sets it from
    // readiness again.
    item.IsActive = false;
    BuyByADSCurrency(item);
  }
}

void BaseShopService::MarkAsBought(const ShopItemModel& item) {
  Settings().Set<bool>(item.Id, true);
}

void BaseShopService::BuyCalc(ShopItemModel& item) {
  IGameInfoServices& wallet = Wallet();
  // The balance is read when charge() runs, not when the lambda is made: 120 gems less a price of
  // 50 leave 70.
  auto charge = [&] { wallet.SetGems(wallet.Gems() - item.Price()); };
  switch (item.ItemType) {
    case ShopItemType::ShopTime:
      wallet.SetAdditionalTime(wallet.AdditionalTime() + item.Count);
      MarkAsBought(item);
      item.IsActive = false;
      charge();
      break;
    case ShopItemType::ShopTimeUnlime:
      wallet.AddDoubleTime(TimeSpan::FromHours(item.Count));
      charge();
      item.IsActive = false;
      break;
    case ShopItemType::ShopGem:
      // The catalogue's one ShopGem row is paid for by an advert, so no gems are charged, whatever
      // its InnerPrice.
      wallet.SetGems(wallet.Gems() + item.Count);
      break;
    case ShopItemType::ShopHints:
      wallet.SetHints(wallet.Hints() + item.Count);
      charge();
      break;
    case ShopItemType::ShopLife:
      Energy().AddExtraEnergy(item.Count);
      // The advert row of this type has InnerPrice 0, so it goes through the same charge and costs
      // no gems.
      charge();
      break;
    case ShopItemType::ShopLifeLimit:
      // The cap goes up before the units, because AddEnergy cuts to the cap: at 5 of 5, buying +1
      // gives a cap of 6 and then 6 units, while the other order would add none.
      Energy().SetMaxEnergyCount(Energy().MaxEnergyCount() + item.Count);
      Energy().AddEnergy(item.Count);
      charge();
      break;
    case ShopItemType::ShopLifeUnlime:
      Energy().EnableUnlimitedEnergy(TimeSpan::FromHours(item.Count));
      charge();
      break;
  }
}

ShopService::ShopService(engine::Component* runner)
    : _ads(ServiceLocator::Get<IAdsService>()), _runner(runner) {
  if (runner) _routine = runner->StartCoroutine(ShowAdWhenReady());
}

ShopService::~ShopService() {
  // The routine works on this object's rows, so it must not run on after the store is destroyed.
  if (engine::Component* runner = _runner.Get()) runner->StopCoroutine(_routine);
}

void ShopService::BuyByADSCurrency(ShopItemModel& item) {
  _ads->ShowRewarded();
  // The catalogue lives as long as the service; the advert may end after the service is gone.
  _ads->SetOnRewardedCompleted([this, &item, alive = std::weak_ptr<int>(_alive)] {
    // Calls BuyCalc and not Buy, which would start another advert for the same row.
    if (!alive.expired()) BuyCalc(item);
  });
}

engine::Routine ShopService::ShowAdWhenReady() {
  while (true) {
    co_await engine::WaitForSeconds(1.0);
    FollowAdReadiness();
  }
}

void ShopService::FollowAdReadiness() {
  const bool ready = _ads->IsRewardedReady();
  for (ShopItemModel& item : _items) {
    // Only a change of readiness gets past this line, so the handler is not called every second
    // for an unchanged row.
    if (item.PriceType != ShopPriceType::Ads || item.IsActive == ready) continue;
    item.IsActive = ready;
    // IsActive is already updated when the handler reads it, and the local copy stays valid if the
    // handler replaces itself through SetOnItemChanged.
    if (ItemChanged handler = _onItemChanged) handler(item.ItemCategory);
  }
}

void RegisterShopService(engine::Component* runner) {
  ServiceLocator::RegisterService<IShopService>(std::make_unique<ShopService>(runner), false);
}

}  // namespace mechanova
