/*
 * Buying, a completed advert and the close button all end in CloseClick, so the opener's
 * CloseCallback runs before the dialog closes whichever of them is used.
 */
#include "src/economy/NoLivesDialog.h"

#include "engine/scene/GameObject.h"
#include "src/economy/IAdsService.h"
#include "src/economy/ILifeService.h"

namespace mechanova {

void NoLivesDialog::OnOpen(const DialogParams& /*param*/) {
  const bool ready =
      ServiceLocator::Has<IAdsService>() && ServiceLocator::Get<IAdsService>()->IsRewardedReady();
  if (engine::GameObject* free = _buttonFree.Get()) free->SetActive(ready);
}

void NoLivesDialog::Buy() {
  if (BuyAction) BuyAction();
  CloseClick();
}

void NoLivesDialog::CloseClick() {
  if (CloseCallback) CloseCallback();
  Close();
}

void NoLivesDialog::Free() {
  if (!ServiceLocator::Has<IAdsService>()) return;
  IAdsService* ads = ServiceLocator::Get<IAdsService>();
  ads->ShowRewarded();
  // The dialog may be gone by the time the advert ends.
  ads->SetOnRewardedCompleted([self = engine::Handle<NoLivesDialog>(this)] {
    // Granted outside the dialog check, so the player gets the unit even after closing the dialog.
    if (ServiceLocator::Has<ILifeService>()) ServiceLocator::Get<ILifeService>()->AddEnergy(1);
    if (NoLivesDialog* dialog = self.Get()) dialog->CloseClick();
  });
}

}  // namespace mechanova
