// Shows the localized string of a key on the label beside it (a dialog's text or a toolkit
// label) and shows it again whenever the language changes.
#pragma once

#include <string>

#include "engine/l10n/LocalizationManager.h"
#include "engine/scene/Component.h"

namespace mechanova {

class LocalizedLabel : public engine::Component {
 public:
  static constexpr const char* kUnsetKey = "INSERT_KEY_HERE";

  LocalizedLabel() = default;
  explicit LocalizedLabel(std::string key) : localizedKey(std::move(key)) {}

  std::string localizedKey = kUnsetKey;

  // Switches to another key and shows its text at once.
  void SetKey(std::string key);
  // Shows the current text of the key.
  void Refresh();

  // The text of `key` in the current language (the key itself without a manager).
  static std::string Text(const std::string& key);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::LanguageChangeSubscription _subscription;
};

}  // namespace mechanova
