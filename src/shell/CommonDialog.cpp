/*
 * Fills a general message dialog and reports which button closed it. Texts come either as
 * localization keys, which the label resolves, or as fixed strings, which take the label out of
 * use.
 */
#include "src/shell/CommonDialog.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "src/media/LocalizedLabel.h"

namespace mechanova {

namespace {

// Fixed text: the label stops following the language.
void SetPlain(const engine::Handle<LocalizedLabel>& label, const std::string& text) {
  LocalizedLabel* l = label.Get();
  if (!l) return;
  // The label is switched off and its key dropped before the text is written, so it does not
  // replace the text later.
  l->SetEnabled(false);
  l->localizedKey.clear();
  if (auto* t = l->GetComponent<engine::Text>()) t->text = text;
}

}  // namespace

void CommonDialog::SetMessage(const std::string& localKey) {
  if (LocalizedLabel* l = _message.Get()) l->SetKey(localKey);
}

void CommonDialog::SetActionText(const std::string& localKey) {
  if (LocalizedLabel* l = _actionText.Get()) l->SetKey(localKey);
}

void CommonDialog::SetMessageString(const std::string& message) {
  SetPlain(_message, message);
}

void CommonDialog::SetActionString(const std::string& action) {
  SetPlain(_actionText, action);
}

void CommonDialog::SetText(const std::string& messageLocalKey, const std::string& actionLocalKey) {
  SetMessage(messageLocalKey);
  SetActionText(actionLocalKey);
}

void CommonDialog::ShowIcon(int itemIcon) {
  for (size_t i = 0; i < _icons.size(); ++i) {
    if (engine::GameObject* icon = _icons[i].Get()) {
      // An index outside the array, such as -1, hides all the icons.
      icon->SetActive(static_cast<int>(i) == itemIcon);
    }
  }
}

void CommonDialog::CompletePress() {
  // The action runs while the dialog is still open; Close then runs the separate OnClose callback
  // as well.
  if (onCompleteAction) onCompleteAction();
  Close();
}

void CommonDialog::ClosePress() {
  if (onCloseAction) onCloseAction();
  Close();
}

}  // namespace mechanova
