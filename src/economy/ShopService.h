// The store: a fixed catalogue of rows priced in gems or in a watched advert, and the rules
// that apply a purchase to the wallet and the energy. The advert rows follow advert readiness.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/core/ServiceLocator.h"
#include "src/economy/ShopItemModel.h"

namespace mechanova {

class IAdsService;
class IGameInfoServices;
class ILifeService;
class ISettingsService;

class IShopService : public IService {
 public:
  using ItemChanged = std::function<void(ShopItemCategory)>;

  // A single handler, told when a row of the category becomes buyable or not on its own.
  virtual const ItemChanged& onItemChanged() const = 0;
  virtual void SetOnItemChanged(ItemChanged handler) = 0;
  virtual std::vector<ShopItemModel>& Items() = 0;
  // Pointers to the catalogue's own rows of the category, in catalogue order.
  virtual std::vector<ShopItemModel*> GetItems(ShopItemCategory ItemCategory) = 0;
  // Does not check the balance: the caller does.
  virtual void Buy(ShopItemModel& item) = 0;
};

class BaseShopService : public IShopService {
 public:
  BaseShopService();

  const ItemChanged& onItemChanged() const override { return _onItemChanged; }
  void SetOnItemChanged(ItemChanged handler) override { _onItemChanged = std::move(handler); }
  std::vector<ShopItemModel>& Items() override { return _items; }
  std::vector<ShopItemModel*> GetItems(ShopItemCategory ItemCategory) override;
  void Buy(ShopItemModel& item) override;

  virtual void BuyByADSCurrency(ShopItemModel& item) = 0;

 protected:
  // Applies the row's effect and charges its price.
  void BuyCalc(ShopItemModel& item);
  IGameInfoServices& Wallet();
  ILifeService& Energy();
  ISettingsService& Settings();

  std::vector<ShopItemModel> _items;
  ItemChanged _onItemChanged;

 private:
  void MarkAsBought(const ShopItemModel& item);
  void MakeShopItems();

  IGameInfoServices* _wallet = nullptr;
  ILifeService* _energy = nullptr;
  ISettingsService* _settings = nullptr;
};

class ShopService final : public BaseShopService {
 public:
  // Starts the once-a-second advert-readiness poll on `runner` (none without one).
  explicit ShopService(engine::Component* runner);
  ~ShopService() override;

  void BuyByADSCurrency(ShopItemModel& item) override;

 private:
  engine::Routine ShowAdWhenReady();
  // One pass of the poll.
  void FollowAdReadiness();

  IAdsService* _ads;
  engine::Handle<engine::Component> _runner;
  engine::RoutineId _routine = 0;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

// Start-up: creates the store on `runner` and registers it as IShopService. Needs
// IAdsService (and, on first use, the wallet, energy and settings services).
void RegisterShopService(engine::Component* runner);

}  // namespace mechanova
