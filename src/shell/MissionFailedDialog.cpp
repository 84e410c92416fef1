/*
 * Fills the failure dialog as it opens and hands its buttons to callbacks, which run before the
 * dialog closes. Awake finds the life service, OnOpen picks the message and plays the sound, and
 * Update keeps rewriting the energy label so it follows changes while the dialog is up.
 */
#include "src/shell/MissionFailedDialog.h"

#include <random>

#include "engine/platform/Random.h"
#include "src/core/SettingsService.h"
#include "src/economy/ILifeService.h"
#include "src/media/LocalizedLabel.h"
#include "src/shell/MissionSounds.h"

namespace mechanova {

std::string MissionFailedDialog::NextMessageKey() {
  auto* settings = ServiceLocator::Get<ISettingsService>();
  int text = 1;
  // Asking for the key uses up the first-time text, because the flag is cleared here. Later calls
  // draw from 2 to 6, both ends included.
  if (settings->Get<bool>(IsFirstFailShowKey, true)) {
    settings->Set<bool>(IsFirstFailShowKey, false);
  } else {
    std::mt19937& random = engine::Random::Generator();
    text = std::uniform_int_distribution<int>(2, 6)(random);
  }
  return "FailText" + std::to_string(text);
}

void MissionFailedDialog::Awake() {
  BaseDialog::Awake();
  if (ServiceLocator::Has<ILifeService>()) _lifeService = ServiceLocator::Get<ILifeService>();
}

void MissionFailedDialog::OnOpen(const DialogParams& /*param*/) {
  if (LocalizedLabel* message = _message.Get()) message->SetKey(NextMessageKey());
  RefreshLives();
  PlayEffect("sfx_level_fail");
}

void MissionFailedDialog::RefreshLives() {
  engine::Text* label = _lifeCount.Get();
  // Without a life service the label keeps the text it has.
  if (!label || !_lifeService) return;
  label->text = _lifeService->IsUnlimitedEnergy()
                    ? std::string("\xE2\x88\x9E")  // ∞
                    : std::to_string(_lifeService->GetCurrentEnergy());
}

void MissionFailedDialog::SelectLevelPressed() {
  if (onSelectLevelPressed) onSelectLevelPressed();
  Close();
}

void MissionFailedDialog::TryAgainPressed() {
  if (onTryAgainPressed) onTryAgainPressed();
  RefreshLives();
  Close();
}

}  // namespace mechanova
