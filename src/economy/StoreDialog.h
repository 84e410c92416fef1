// The store: a tab per category and a row per catalogue item of the category shown, with the
// gem balance on top.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "src/economy/ImageHighlightScript.h"
#include "src/economy/StoreContainer.h"
#include "src/shell/BaseDialog.h"

namespace mechanova {

class IGameInfoServices;
class IShopService;

class StoreDialog : public BaseDialog {
 public:
  static constexpr int kRows = 6;
  static constexpr int kGemIcon = 1;  // the common dialog's gem picture

  engine::Handle<engine::Text> _gemsCounts;
  std::array<engine::Handle<ImageHighlightScript>, 4> _tabs;  // by ShopItemCategory
  std::vector<engine::Handle<StoreContainer>> _containers;

  void SetCategory(int category);
  int SelectedCategory() const { return _selectedCategory; }
  // A row priced above the balance: tells the player and offers the gems tab.
  void ShowNotEnoughGems();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HighlightTab(int category);
  void FillRows(int category);

  IGameInfoServices* _wallet = nullptr;
  IShopService* _shop = nullptr;
  int _selectedCategory = 0;
};

}  // namespace mechanova
