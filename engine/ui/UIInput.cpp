/*
 * Edits a line of text from the keyboard for whichever field is selected. A single file-wide
 * handle holds that field, so selecting one deselects the other. Each frame the selected field
 * appends typed text to its value, applies Backspace and passes the result through SetValue, which
 * filters it, refreshes the label and reports a change. Return and Escape are looked at after
 * that.
 */
#include "engine/ui/UIInput.h"

#include <SDL.h>

#include <cctype>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"

namespace engine {
namespace {

Handle<UIInput> selected;

// Splits UTF-8 into code points (a broken byte counts as one).
std::vector<std::string> CodePoints(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xC3 shifted right by 5 is 6, so two bytes. A stray
    // continuation byte falls through to 1.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is taken byte by byte, so substr and i stay in
    // range.
    if (i + n > text.size()) n = 1;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

void ShowKeyboard(bool show) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (show) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace

UIInput* UIInput::Selection() {
  return selected.Get();
}

bool UIInput::IsSelected() const {
  return selected.Get() == this;
}

void UIInput::SetSelected(bool value) {
  if (value == IsSelected()) return;
  if (value) {
    // The other field must go first: its deselection clears the shared handle and stops text
    // input, which would undo the lines below.
    if (UIInput* other = selected.Get()) other->SetSelected(false);
    // Set before UICamera is told, so an OnSelect arriving during that call finds the field
    // selected and returns at once.
    selected = this;
    ShowKeyboard(true);
    UICamera::SetSelectedObject(&GetGameObject());
  } else {
    selected = nullptr;
    ShowKeyboard(false);
    // So that the next press on the field selects it again.
    if (UICamera::SelectedObject() == &GetGameObject()) UICamera::SetSelectedObject(nullptr);
  }
  UpdateLabel();
}

void UIInput::OnSelect(bool value) {
  SetSelected(value);
}

void UIInput::OnDisable() {
  if (IsSelected()) SetSelected(false);
}

// Drops unfit characters instead of refusing the whole text: as a Float, "1.2.3" becomes "1.23".
// The limit counts kept characters, and a minus is accepted only while nothing has been kept
// before it.
std::string UIInput::Validate(const std::string& text) const {
  std::string out;
  int points = 0;
  bool dot = false;
  for (const std::string& cp : CodePoints(text)) {
    if (characterLimit > 0 && points >= characterLimit) break;
    // Multi-byte characters become '\0', which fails the digit and letter tests, so only None lets
    // them through.
    char c = cp.size() == 1 ? cp[0] : '\0';
    bool ok = true;
    switch (validation) {
      case Validation::None:
        ok = cp != "\n" && cp != "\r";
        break;
      case Validation::Integer:
        ok = std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && out.empty());
        break;
      case Validation::Float:
        ok = std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && out.empty()) ||
             (c == '.' && !dot);
        dot = dot || c == '.';
        break;
      case Validation::Alphanumeric:
        ok = std::isalnum(static_cast<unsigned char>(c));
        break;
    }
    if (!ok) continue;
    out += cp;
    ++points;
  }
  return out;
}

void UIInput::SetValue(const std::string& value) {
  std::string valid = Validate(value);
  // Compared after filtering, so typing a rejected character does not run onChange.
  if (valid == _value) return;
  _value = std::move(valid);
  UpdateLabel();
  onChange.Invoke();
}

UILabel* UIInput::Label() const {
  // A label that was set is used even if it resolves to null; UpdateLabel then does nothing.
  if (!label.Id().IsNull()) return label.Get();
  return GetGameObject().GetComponent<UILabel>();
}

void UIInput::UpdateLabel() {
  UILabel* l = Label();
  if (!l) return;
  if (IsSelected()) {
    // A caret that blinks twice a second, on real time.
    bool caret = static_cast<int>(Time::UnscaledTime() * 2.0) % 2 == 0;
    // The caret goes into the label only, never into the value. At 0.3 s the product truncates to
    // 0 and it shows; at 0.7 s it is 1 and hidden.
    l->SetText(_value + (caret ? "|" : ""));
  } else {
    l->SetText(_value.empty() ? defaultText : _value);
  }
}

void UIInput::Update() {
  if (!IsSelected()) return;
  std::string text = _value + Input::InputString();
  if (Input::GetKeyDown(KeyCode::Backspace) && !text.empty()) {
    auto points = CodePoints(text);
    // Removes a whole code point, so a multi-byte character is not cut in half.
    points.pop_back();
    text.clear();
    for (const auto& p : points) text += p;
  }
  SetValue(text);
  if (Input::GetKeyDown(KeyCode::Return)) {
    // The value is already stored and the field deselected when onSubmit runs, so a handler reads
    // the final text and may select a field again.
    SetSelected(false);
    onSubmit.Invoke();
    return;
  }
  if (Input::GetKeyDown(KeyCode::Escape)) {
    // Escape keeps what was typed; the earlier value is not restored.
    SetSelected(false);
    return;
  }
  UpdateLabel();
}

}  // namespace engine
