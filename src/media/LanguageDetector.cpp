/*
 * Applies a language code to the localization manager and writes it to the settings, so whatever
 * Start settles on is the stored choice next time.
 */
#include "src/media/LanguageDetector.h"

#include "engine/l10n/LocalizationManager.h"
#include "src/core/SettingsService.h"
#include "src/media/LanguageCollection.h"

namespace mechanova {

void LanguageDetector::SetLanguage(const std::string& code) {
  if (auto* manager = engine::LocalizationManager::Instance()) manager->ChangeLanguage(code);
  ServiceLocator::Get<ISettingsService>()->Set<std::string>(LanguageKey, code);
}

void LanguageDetector::Start() {
  auto* settings = ServiceLocator::Get<ISettingsService>();
  if (settings->HasKey(LanguageKey)) {
    SetLanguage(settings->Get<std::string>(LanguageKey));
    return;
  }
  std::string device = "en";
  if (auto* manager = engine::LocalizationManager::Instance()) {
    if (auto culture = manager->GetDeviceCultureIfSupported()) device = culture->languageCode;
  }
  // Select compares in upper case, so a device's "de" finds "DE" and gives "de", while "en" is in
  // no list and falls through to "en".
  SetLanguage(LanguageCollection().Select(device));
}

}  // namespace mechanova
