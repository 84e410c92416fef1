/*
 * Moves a cursor through a copy of the manager's languages, made in Start, and hands each code it
 * lands on to LanguageDetector.
 */
#include "src/media/LanguageControl.h"

#include <algorithm>

#include "src/media/LanguageDetector.h"

namespace mechanova {

void LanguageControl::Start() {
  auto* manager = engine::LocalizationManager::Instance();
  if (!manager) return;
  const auto& supported = manager->GetSupportedLanguages();
  _languages.assign(supported.begin(), supported.end());
  // A current language missing from the list gives end(): CurrentCode is then empty, and the next
  // step goes to the first language.
  _currentLanguage = std::find(_languages.begin(), _languages.end(), manager->GetCurrentLanguage());
}

std::string LanguageControl::CurrentCode() const {
  return _currentLanguage == _languages.end() ? std::string() : _currentLanguage->languageCode;
}

void LanguageControl::NextLanguage() {
  if (_languages.empty()) return;
  // The end() test must come first, as std::next on end() is undefined.
  if (_currentLanguage == _languages.end() || std::next(_currentLanguage) == _languages.end()) {
    _currentLanguage = _languages.begin();
  } else {
    ++_currentLanguage;
  }
  Apply();
}

void LanguageControl::PrevLanguage() {
  if (_languages.empty()) return;
  if (_currentLanguage == _languages.end() || _currentLanguage == _languages.begin()) {
    _currentLanguage = std::prev(_languages.end());
  } else {
    --_currentLanguage;
  }
  Apply();
}

void LanguageControl::Apply() {
  // Both callers leave the cursor on an element, so it can be dereferenced.
  LanguageDetector::SetLanguage(_currentLanguage->languageCode);
}

}  // namespace mechanova
