/*
 * Opening the dialog already records it as shown, whether or not the player goes on to the store
 * page.
 */
#include "src/shell/RateUsDialog.h"

#include "engine/platform/Device.h"
#include "src/core/SettingsService.h"

namespace mechanova {

void RateUsDialog::OnOpen(const DialogParams& /*param*/) {
  ServiceLocator::Get<ISettingsService>()->Set<bool>(IsRateUsShowedKey, true);
}

void RateUsDialog::RateUs() {
  engine::Device::OpenURL(StoreUrl);
  Close();
}

}  // namespace mechanova
