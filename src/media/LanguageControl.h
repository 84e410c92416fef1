// The previous/next language picker of the options: walks the supported languages in a ring
// and applies (and stores) each step.
#pragma once

#include <list>
#include <string>

#include "engine/l10n/LocalizationManager.h"
#include "engine/scene/Component.h"

namespace mechanova {

class LanguageControl : public engine::Component {
 public:
  void NextLanguage();
  void PrevLanguage();

  // The code of the language the picker stands on, or empty before it started.
  std::string CurrentCode() const;

 protected:
  void Start() override;

 private:
  void Apply();

  std::list<engine::Language> _languages;
  std::list<engine::Language>::iterator _currentLanguage = _languages.end();
};

}  // namespace mechanova
