/*
 * Looks up a key's text and writes it to the label components beside it, once at start and again
 * for each language change the manager reports.
 */
#include "src/media/LocalizedLabel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILabel.h"

namespace mechanova {

std::string LocalizedLabel::Text(const std::string& key) {
  auto* manager = engine::LocalizationManager::Instance();
  return manager ? manager->GetTextValue(key) : key;
}

void LocalizedLabel::SetKey(std::string key) {
  localizedKey = std::move(key);
  Refresh();
}

void LocalizedLabel::Refresh() {
  if (localizedKey.empty()) return;  // a fixed text was put on the label
  std::string text = Text(localizedKey);
  if (auto* label = GetComponent<engine::Text>()) label->text = text;
  if (auto* label = GetComponent<engine::UILabel>()) label->SetText(text);
}

void LocalizedLabel::Start() {
  if (auto* manager = engine::LocalizationManager::Instance()) {
    // The callback holds a handle instead of this, so a call after the label is gone does nothing.
    engine::Handle<LocalizedLabel> self(this);
    _subscription = manager->Listen([self](const engine::Language&) {
      if (LocalizedLabel* label = self.Get()) label->Refresh();
    });
  }
  // Runs without a manager too; the label then shows the key itself.
  Refresh();
}

void LocalizedLabel::OnDestroy() {
  // The token unsubscribes only while the manager still exists.
  _subscription.Reset();
}

}  // namespace mechanova
