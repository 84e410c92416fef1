#include "src/level/TipsService.h"

#include <algorithm>
#include <memory>

#include "src/core/SettingsService.h"
#include "src/media/LocalizedLabel.h"

namespace mechanova {

TipsService::TipsService() {
  if (ServiceLocator::Has<ISettingsService>()) _settings = ServiceLocator::Get<ISettingsService>();
  // A damaged value below zero would make no step ever next; it reads as a fresh start.
  if (_settings) _step = std::max(0, _settings->Get<int32_t>(TipsProgressKey));
}

void TipsService::CompleteStep(int step) {
  _step = step;
  Store();
}

void TipsService::InCompletedStep(int step) {
  _step = std::max(0, step - 1);
  Store();
}

std::string TipsService::GetHintLocalKey(int step) {
  return LocalizedLabel::Text("Hint" + std::to_string(step));
}

void TipsService::Store() {
  if (_settings) _settings->Set<int32_t>(TipsProgressKey, _step);
}

void RegisterTipsService() {
  ServiceLocator::RegisterService<ITipsService>(std::make_unique<TipsService>(), false);
}

}  // namespace mechanova
