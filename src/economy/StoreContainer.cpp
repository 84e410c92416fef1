/*
 * Binds one catalogue item to the widgets of a store row and passes a purchase on to the shop.
 * FillIn stores the item and sets the texts, and UpdateState copies its active flag to the button.
 * For time-unlock items Update then replaces the description with a countdown while double time
 * runs. Buy compares gem prices with the wallet before it calls the shop.
 */
#include "src/economy/StoreContainer.h"

#include "engine/scene/GameObject.h"
#include "src/core/DateTimeEx.h"
#include "src/economy/GameInfoServices.h"
#include "src/economy/ShopService.h"
#include "src/economy/StoreDialog.h"
#include "src/media/IAudioManager.h"
#include "src/media/LocalizedLabel.h"

namespace mechanova {

IGameInfoServices& StoreContainer::Wallet() {
  // Looked up on first use and kept, so the service has to be registered by then.
  if (!_wallet) _wallet = ServiceLocator::Get<IGameInfoServices>();
  return *_wallet;
}

IShopService& StoreContainer::Shop() {
  if (!_shop) _shop = ServiceLocator::Get<IShopService>();
  return *_shop;
}

void StoreContainer::FillIn(ShopItemModel* model) {
  GetGameObject().SetActive(true);
  _shopItemModel = model;
  // With no item the row is shown but its widgets keep their contents; Buy and Update then do
  // nothing.
  if (!model) return;
  for (size_t i = 0; i < _shopItemIcons.size(); ++i) {
    if (engine::GameObject* icon = _shopItemIcons[i].Get()) {
      // An Icon value outside the four slots matches no index and hides them all.
      icon->SetActive(static_cast<size_t>(model->Icon) == i);
    }
  }
  if (engine::Text* count = _itemCount.Get()) {
    count->text =
        model->TitleLocalKey.empty() ? model->Title : LocalizedLabel::Text(model->TitleLocalKey);
  }
  if (engine::Text* description = _itemDescription.Get()) {
    description->text = LocalizedLabel::Text(model->DescriptionLocalKey);
  }
  const bool gems = model->PriceType == ShopPriceType::GameCurrency;
  if (engine::Text* inner = _innerPrice.Get()) {
    inner->GetGameObject().SetActive(gems);
    inner->text = std::to_string(model->Price());
  }
  if (engine::GameObject* icon = _priceIcon.Get()) icon->SetActive(gems);
  if (engine::GameObject* price = _price.Get()) {
    price->SetActive(!gems);
    // The advert price is a key of the string tables when one matches it.
    if (auto* text = price->GetComponent<engine::Text>()) {
      text->text = LocalizedLabel::Text(model->OuterPrice);
    }
  }
  UpdateState();
}

void StoreContainer::UpdateState() {
  if (engine::Button* button = _button.Get()) {
    button->interactable = _shopItemModel && _shopItemModel->IsActive;
  }
}

void StoreContainer::Update() {
  ShopItemModel* model = _shopItemModel;
  if (!model || model->ItemType != ShopItemType::ShopTimeUnlime) return;
  if (!ServiceLocator::Has<IGameInfoServices>()) return;
  engine::Text* description = _itemDescription.Get();
  // When double time is over, the description is restored and the item can be bought again.
  if (!Wallet().IsDoubleTime()) {
    if (description) description->text = LocalizedLabel::Text(model->DescriptionLocalKey);
    if (engine::Button* button = _button.Get()) button->interactable = true;
  } else if (description) {
    description->text = DateTimeEx::ToTimeLeft(Wallet().DoubleTimeLeft());
  }
}

void StoreContainer::Buy() {
  ShopItemModel* model = _shopItemModel;
  if (!model) return;
  // A price equal to the balance passes: 100 gems buy an item priced 100, not one priced 101.
  if (model->PriceType == ShopPriceType::GameCurrency && model->Price() > Wallet().Gems()) {
    if (auto* store = GetComponentInParent<StoreDialog>()) store->ShowNotEnoughGems();
    return;
  }
  if (IAudioManager* audio = IAudioManager::Current()) audio->PlaySound(_boughtSound);
  Shop().Buy(*model);
  UpdateState();
}

}  // namespace mechanova
