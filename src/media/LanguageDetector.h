// Loads the player's language at start: the stored choice, or on a first start the device's
// language through the selection table.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace mechanova {

class ISettingsService;

class LanguageDetector : public engine::Component {
 public:
  static constexpr const char* LanguageKey = "Language";

  // Changes the loaded language and stores the choice.
  static void SetLanguage(const std::string& code);

 protected:
  void Start() override;
};

}  // namespace mechanova
