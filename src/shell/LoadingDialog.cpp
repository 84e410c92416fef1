/*
 * Writes and reads the loading bar; without a live slider, writes do nothing and reads give 0.
 */
#include "src/shell/LoadingDialog.h"

namespace mechanova {

void LoadingDialog::SetProgress(float progress) {
  if (engine::Slider* bar = ProgressBar.Get()) bar->SetValue(progress);
}

float LoadingDialog::Progress() const {
  const engine::Slider* bar = ProgressBar.Get();
  return bar ? bar->Value() : 0.0f;
}

}  // namespace mechanova
