/*
 * Shows the rows of one category at a time and keeps them in step with the shop. SetCategory
 * records the choice, moves the highlight and fills the rows, and the shop's change callback
 * refills the recorded category. The gem balance is polled on each Update, so it needs no
 * notification.
 */
#include "src/economy/StoreDialog.h"

#include "engine/scene/GameObject.h"
#include "src/economy/GameInfoServices.h"
#include "src/economy/ShopService.h"
#include "src/shell/CommonDialog.h"
#include "src/shell/IDialogService.h"

namespace mechanova {

void StoreDialog::Awake() {
  BaseDialog::Awake();
  if (ServiceLocator::Has<IGameInfoServices>()) _wallet = ServiceLocator::Get<IGameInfoServices>();
  if (ServiceLocator::Has<IShopService>()) {
    _shop = ServiceLocator::Get<IShopService>();
    // Whatever category changed, the rows shown are refilled.
    _shop->SetOnItemChanged([self = engine::Handle<StoreDialog>(this)](ShopItemCategory) {
      if (StoreDialog* store = self.Get()) store->FillRows(store->_selectedCategory);
    });
  }
}

void StoreDialog::OnDestroy() {
  // The stored pointer is used only if the locator still returns that same shop; a replaced one
  // may no longer exist.
  if (_shop && ServiceLocator::Has<IShopService>() &&
      ServiceLocator::Get<IShopService>() == _shop) {
    _shop->SetOnItemChanged(nullptr);
  }
}

void StoreDialog::Update() {
  if (engine::Text* gems = _gemsCounts.Get(); gems && _wallet) {
    gems->text = std::to_string(_wallet->Gems());
  }
}

void StoreDialog::SetCategory(int category) {
  _selectedCategory = category;
  HighlightTab(category);
  FillRows(category);
}

void StoreDialog::HighlightTab(int category) {
  for (auto& tab : _tabs) {
    // Inactive tabs are skipped when highlights are cleared.
    if (ImageHighlightScript* t = tab.Get(); t && t->GetGameObject().ActiveInHierarchy()) {
      t->SetHighlight(false);
    }
  }
  if (category >= 0 && category < static_cast<int>(_tabs.size())) {
    if (ImageHighlightScript* t = _tabs[category].Get()) t->SetHighlight(true);
  }
}

void StoreDialog::FillRows(int category) {
  std::vector<ShopItemModel*> items;
  if (_shop) items = _shop->GetItems(static_cast<ShopItemCategory>(category));
  // Hiding the rows first leaves no stale ones: 3 items after 5 show rows 0 to 2, and 8 items show
  // the first 6.
  for (auto& row : _containers) {
    if (StoreContainer* c = row.Get()) c->GetGameObject().SetActive(false);
  }
  for (size_t i = 0; i < items.size() && i < kRows && i < _containers.size(); ++i) {
    if (StoreContainer* c = _containers[i].Get()) c->FillIn(items[i]);
  }
}

void StoreDialog::ShowNotEnoughGems() {
  // The game's one message dialog, over the store; its button leads to the gems tab.
  if (!ServiceLocator::Has<IDialogService>()) return;
  auto* message = ServiceLocator::Get<IDialogService>()->Open<CommonDialog>();
  if (!message) return;
  message->SetText("DontHaveGems", "BUY");
  message->ShowIcon(kGemIcon);
  message->onCompleteAction = [self = engine::Handle<StoreDialog>(this)] {
    if (StoreDialog* store = self.Get()) store->SetCategory(0);
  };
}

}  // namespace mechanova
