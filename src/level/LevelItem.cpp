/*
 * Draws one level button from its InfoItem and turns a press into a delayed scene load. A press
 * first passes the lock and energy checks, then pays, then waits kLoadDelay before LoadLevel runs.
 * Editor mode skips both checks and the payment. When energy has run out, the press ends in a
 * dialog that can lead on to the store.
 */
#include "src/level/LevelItem.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/economy/ILifeService.h"
#include "src/economy/NoLivesDialog.h"
#include "src/economy/ShopItemModel.h"
#include "src/economy/StoreDialog.h"
#include "src/level/GameManager.h"
#include "src/shell/IDialogService.h"
#include "src/shell/ScenesManager.h"

namespace mechanova {

void LevelItem::RefreshLabel() {
  if (auto* label = GetComponentInChildren<engine::UILabel>(true)) {
    label->SetText(std::to_string(InfoItem.LevelNumber));
  }
  const StateLook& look = Looks[static_cast<size_t>(InfoItem.State)];
  if (auto* button = GetComponentInChildren<engine::UIButton>(true)) {
    button->SetNormalSprite(look.normalSprite);
    button->pressedSprite = look.pressedSprite;
    button->hoverSprite = look.normalSprite;
    if (InfoItem.State == LevelStateEnum::Locked) button->onClick.Clear();
  }
  if (auto* label = GetComponentInChildren<engine::UILabel>(true)) {
    label->color = look.label;
    label->effectColor = look.labelEffect;
  }
  // With StarsCount 2, the objects named "Star1" and "Star2" are switched on. The search includes
  // inactive children, since a star may start hidden; stars above the count are left as they are.
  for (int i = 1; i <= InfoItem.StarsCount; ++i) {
    std::string name = "Star" + std::to_string(i);
    for (auto* sprite : GetGameObject().GetComponentsInChildren<engine::UISprite>(true)) {
      if (sprite->GetGameObject().Name() == name) {
        sprite->GetGameObject().SetActive(true);
        break;
      }
    }
  }
}

// Looked up on first use and then kept. While no service is registered this gives null and the
// next call tries again; OnClick then opens the level without a charge.
ILifeService* LevelItem::LifeService() {
  if (!_lifeService && ServiceLocator::Has<ILifeService>()) {
    _lifeService = ServiceLocator::Get<ILifeService>();
  }
  return _lifeService;
}

void LevelItem::OnClick() {
  bool editor = GameManager::IsEditorMode;
  if (!editor && InfoItem.State == LevelStateEnum::Locked) return;
  if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
  ILifeService* life = LifeService();
  if (life && life->GetCurrentEnergy() <= 0 && !life->IsUnlimitedEnergy() && !editor) {
    OpenNoLivesDialog();
    return;
  }
  if (life && !editor) life->TakeEnergy(1);
  engine::Handle<LevelItem> self(this);
  // The item can be destroyed during the delay, so the callback goes through a handle.
  Invoke("LoadLevel", kLoadDelay, [self] {
    if (LevelItem* item = self.Get()) item->LoadLevel();
  });
}

void LevelItem::LoadLevel() {
  ScenesManager::Get().LoadLevel(InfoItem.LevelNumber);
}

}  // namespace mechanova

namespace mechanova {

void LevelItem::OpenNoLivesDialog() {
  if (!ServiceLocator::Has<IDialogService>()) return;
  IDialogService* dialogs = ServiceLocator::Get<IDialogService>();
  auto* dialog = dialogs->Open<NoLivesDialog>();
  if (!dialog) return;
  // Runs later, when the player chooses to buy, so it looks the dialog service up afresh and
  // captures nothing from this item.
  dialog->BuyAction = [] {
    if (!ServiceLocator::Has<IDialogService>()) return;
    if (auto* store = ServiceLocator::Get<IDialogService>()->Open<StoreDialog>()) {
      store->SetCategory(static_cast<int>(ShopItemCategory::Lives));
    }
  };
}

}  // namespace mechanova
