/*
 * Builds the loading screen, the options dialog and the rate-us dialog in code and registers each
 * under a template name. Options and rate-us follow one path: add the component, let Frame make
 * the panel, fill the body, then bind the clicks through a handle to the dialog. The loading
 * screen skips Frame and draws straight on its root, which carries a canvas of its own.
 */
#include "content/dialogs/ShellDialogs.h"

#include "content/dialogs/DialogKit.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "src/media/LanguageControl.h"
#include "src/shell/LoadingDialog.h"
#include "src/shell/OptionsDialog.h"
#include "src/shell/RateUsDialog.h"

namespace mechanova {

namespace {

using namespace dialog_kit;

// This game's store listing (the rate-us button).
constexpr const char* kStoreUrl =
    "https://play.google.com/store/apps/details?id=com.mechanova.game";

// Deduces the dialog's type for the click handlers. They capture the handle by value, so it
// outlasts the builder, and they test Get before each call.
template <class T>
engine::Handle<T> HandleOf(T* dialog) {
  return engine::Handle<T>(dialog);
}

void BuildLoadingDialog(engine::GameObject& root) {
  // Its own canvas above every other, so that it stays on screen while the scene it was
  // opened in goes and the next one comes.
  root.SetLayer(kDialogLayer - 1);
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->sortingOrder = 10;
  canvas->cameraDepth = 200.0f;
  // The pictures and texts below are children of this root, so the whole screen moves with it,
  // away from whatever is drawn around the origin.
  root.GetTransform().SetPosition({-9000.0f, 0.0f, 0.0f});
  auto* dialog = root.AddComponent<LoadingDialog>();

  // Larger than the 1080-high canvas on purpose: at 3200 wide it still fills screens up to about
  // 2.96 times as wide as high (3200 / 1080).
  Picture(root, "Background", "Art/Splash/SplashBackground", {0.0f, 0.0f}, {3200.0f, 1800.0f},
          false)
      ->raycastTarget = true;  // the screen takes every touch while it shows
  Picture(root, "Logo", "Art/Splash/Logo", {0.0f, 140.0f}, {900.0f, 360.0f});
  auto* loading = Label(root, "LabelLoading", "LabelLoading", {0.0f, -150.0f}, {900.0f, 80.0f}, 54,
                        kLight, true);
  loading->effect = engine::TextEffect::Outline;
  loading->effectColor = kInk;
  loading->effectDistance = {3.0f, 3.0f};
  engine::Slider* bar = Slider(root, "ProgressBar", {0.0f, -260.0f}, {820.0f, 56.0f});
  // Turns the slider into a plain progress bar that the player cannot drag. White as the disabled
  // colour keeps the art from being tinted while it is switched off, and the knob is hidden
  // because there is nothing to grab.
  bar->interactable = false;
  bar->disabledColor = engine::Color::White();
  if (auto* knob = bar->handleRect.Get()) knob->GetGameObject().SetActive(false);
  dialog->ProgressBar = bar;
}

void BuildOptionsDialog(engine::GameObject& root) {
  auto* dialog = root.AddComponent<OptionsDialog>();
  glm::vec2 size{1040.0f, 760.0f};
  engine::GameObject* body = Frame(root, *dialog, size, "TitleOptions");
  auto self = HandleOf(dialog);

  // Captures by reference, which is fine because it is called only inside this builder. The label
  // is 250 wide around x -200, so its left-aligned text starts at -325, 15 to the right of the
  // disc's edge at -340.
  auto row = [&](const std::string& name, float y, const std::string& icon,
                 const std::string& key) {
    Picture(*body, name + "Icon", "Art/UI/ButtonRound", {-400.0f, y}, {120.0f, 120.0f});
    Picture(*body, name + "IconPicture", "Icons/" + icon, {-400.0f, y + 4.0f}, {66.0f, 66.0f});
    auto* label = Label(*body, name + "Label", key, {-200.0f, y}, {250.0f, 70.0f}, 44, kInk, true);
    label->alignment = engine::Text::Anchor::MiddleLeft;
    label->pivot = {0.5f, 0.5f};
  };
  row("Sound", 170.0f, "Sound", "LabelSound");
  row("Music", 20.0f, "Music", "LabelMusic");
  row("Language", -130.0f, "Language", "LabelLanguage");
  // The heights 170, 20 and -130 repeat those of the rows above; a row that is moved needs its
  // slider or picker moved as well.
  dialog->_soundSlider = Slider(*body, "SoundSlider", {200.0f, 170.0f}, {420.0f, 52.0f});
  dialog->_musicSlider = Slider(*body, "MusicSlider", {200.0f, 20.0f}, {420.0f, 52.0f});
  // Pointers to the main mixer's own groups, not copies, so a volume set through them acts on the
  // game's sound itself.
  dialog->_soundGroup = &engine::AudioMixer::Main().Sound();
  dialog->_musicGroup = &engine::AudioMixer::Main().Music();

  // The language picker: previous, the language's own name, next.
  engine::GameObject* picker = Child(*body, "LanguagePicker", {200.0f, -130.0f});
  auto* control = picker->AddComponent<LanguageControl>();
  engine::Handle<LanguageControl> language(control);
  auto* prev = RoundButton(*picker, "ButtonPrevLanguage", {-200.0f, 0.0f}, 96.0f, "Next");
  // The scale of -1 mirrors the whole button, so the "Next" arrow points left and no second
  // picture is needed.
  prev->GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
  prev->onClick.Add([language] {
    if (LanguageControl* c = language.Get()) c->PrevLanguage();
  });
  auto* next = RoundButton(*picker, "ButtonNextLanguage", {200.0f, 0.0f}, 96.0f, "Next");
  next->onClick.Add([language] {
    if (LanguageControl* c = language.Get()) c->NextLanguage();
  });
  Label(*picker, "LanguageName", "LanguageName", {0.0f, 0.0f}, {290.0f, 70.0f}, 42, kInk, true);

  auto* ok = ActionButton(*body, "ButtonOk", ButtonColour::Green, {0.0f, -290.0f}, {340.0f, 130.0f},
                          "ButtonOk");
  // Ok and the corner button end in the same Close call; neither of them is a cancel.
  ok->onClick.Add([self] {
    if (OptionsDialog* d = self.Get()) d->Close();
  });
  CloseButton(*body, size)->onClick.Add([self] {
    if (OptionsDialog* d = self.Get()) d->Close();
  });
}

void BuildRateUsDialog(engine::GameObject& root) {
  auto* dialog = root.AddComponent<RateUsDialog>();
  dialog->StoreUrl = kStoreUrl;
  glm::vec2 size{1000.0f, 680.0f};
  engine::GameObject* body = Frame(root, *dialog, size, "TitleRateUs");
  auto self = HandleOf(dialog);
  for (int i = 0; i < 5; ++i) {
    float x = (i - 2) * 130.0f;
    // Raises the stars into a shallow arc: y runs 150, 160, 170, 160, 150 while x goes from -260
    // to 260 in steps of 130.
    float y = 150.0f + (i == 2 ? 20.0f : (i == 1 || i == 3 ? 10.0f : 0.0f));
    Picture(*body, "Star" + std::to_string(i + 1), "StarBigFilled", {x, y}, {120.0f, 120.0f});
  }
  Label(*body, "Message", "RateUsMessage", {0.0f, -20.0f}, {820.0f, 170.0f}, 42);
  auto* rate = ActionButton(*body, "ButtonRate", ButtonColour::Orange, {-200.0f, -220.0f},
                            {360.0f, 130.0f}, "ButtonRate", "Rate");
  rate->onClick.Add([self] {
    if (RateUsDialog* d = self.Get()) d->RateUs();
  });
  // Closes the dialog without calling RateUs, just as the corner button does.
  auto* later = ActionButton(*body, "ButtonLater", ButtonColour::Green, {200.0f, -220.0f},
                             {360.0f, 130.0f}, "ButtonLater");
  later->onClick.Add([self] {
    if (RateUsDialog* d = self.Get()) d->Close();
  });
  CloseButton(*body, size)->onClick.Add([self] {
    if (RateUsDialog* d = self.Get()) d->Close();
  });
}

}  // namespace

void RegisterShellDialogs() {
  engine::Templates::Register("Dialogs/LoadingDialog", BuildLoadingDialog);
  engine::Templates::Register("Dialogs/OptionsDialog", BuildOptionsDialog);
  engine::Templates::Register("Dialogs/RateUsDialog", BuildRateUsDialog);
}

}  // namespace mechanova
