// One row of the store: the item's icon, amount and description, and its buy button priced in
// gems or in a watched advert.
#pragma once

#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "src/economy/ShopItemModel.h"

namespace mechanova {

class IGameInfoServices;
class IShopService;

class StoreContainer : public engine::Component {
 public:
  std::array<engine::Handle<engine::GameObject>, 4> _shopItemIcons;  // by ItemIcon
  engine::Handle<engine::Text> _itemCount;
  engine::Handle<engine::Text> _itemDescription;
  engine::Handle<engine::GameObject> _price;  // the advert price, its text inside
  engine::Handle<engine::Text> _innerPrice;
  engine::Handle<engine::GameObject> _priceIcon;
  engine::Handle<engine::Button> _button;
  std::string _boughtSound = "shink";

  void FillIn(ShopItemModel* model);
  // Bound to the row's button.
  void Buy();
  ShopItemModel* Model() const { return _shopItemModel; }

 protected:
  void Update() override;

 private:
  void UpdateState();
  IGameInfoServices& Wallet();
  IShopService& Shop();

  // A row of the catalogue, which lives as long as the shop service.
  ShopItemModel* _shopItemModel = nullptr;
  IGameInfoServices* _wallet = nullptr;
  IShopService* _shop = nullptr;
};

}  // namespace mechanova
