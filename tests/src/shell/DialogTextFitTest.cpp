// Every dialog, in every language, with each text it can show: the text must fit its box at no
// less than two thirds of its font size, so that the long German and Russian strings stay
// readable instead of shrinking to nothing.
#include <gtest/gtest.h>

#include "DialogGallery.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextBlock.h"
#include "src/media/LocalizedLabel.h"
#include "src/shell/CommonDialog.h"
#include "src/shell/IDialogService.h"
#include "src/shell/MissionFailedDialog.h"
#include "src/shell/MissionInfoDialog.h"
#include "src/shell/MissionSucceedDialog.h"
#include "src/shell/OptionsDialog.h"
#include "src/shell/RateUsDialog.h"
#include "src/shell/TutorialDialog.h"

namespace mechanova::tests {
namespace {

constexpr float kSmallestScale = 2.0f / 3.0f;

class DialogTextFitTest : public DialogGalleryTest {
 protected:
  // Fails for every text under `dialog` that needs more shrinking than kSmallestScale.
  void ExpectTextsFit(BaseDialog& dialog, const std::string& what) {
    for (auto* text : dialog.GetGameObject().GetComponentsInChildren<engine::Text>(true)) {
      if (text->text.empty()) continue;
      engine::TextBlockStyle style;
      style.font =
          text->fontStyle == engine::Text::FontStyle::Bold ? text->font + "-Bold" : text->font;
      style.fontSize = text->fontSize * kSmallestScale;
      style.wrap = text->wrap;
      glm::vec2 size = engine::MeasureTextBlock(style, text->text, text->width);
      EXPECT_TRUE(size.x <= text->width + 1.0f && size.y <= text->height + 1.0f)
          << what << " in " << l10n->GetCurrentLanguage().languageCode << ": \"" << text->text
          << "\" needs " << size.x << " x " << size.y << " at 2/3 size, has " << text->width
          << " x " << text->height;
    }
  }

  // Opens the dialog, lets it settle, checks it with each of `keys` on `label` (the texts
  // that label can show), and closes it.
  template <class D>
  void Check(const std::string& name, DialogParams param = {},
             engine::Handle<LocalizedLabel> D::*label = nullptr, std::vector<std::string> keys = {},
             std::function<void(D&)> prepare = {}) {
    D* dialog = dialogs->Open<D>(false, {}, std::move(param));
    ASSERT_NE(dialog, nullptr);
    if (prepare) prepare(*dialog);
    Step();
    // Pictures of the English and Russian screens, when they are asked for.
    std::string language = l10n->GetCurrentLanguage().languageCode;
    if (std::getenv("MECHANOVA_SHOTS") && (language == "en" || language == "ru")) {
      Seconds(0.9);
      Shot(name + "_" + language);
    }
    ExpectTextsFit(*dialog, name);
    if (label && (dialog->*label)) {
      for (const std::string& key : keys) {
        (dialog->*label)->SetKey(key);
        ExpectTextsFit(*dialog, name + " with " + key);
      }
    }
    dialog->Close();
    Step();
  }
};

TEST_F(DialogTextFitTest, EveryDialogReadsInEveryLanguage) {
  std::vector<std::string> missions, failures;
  for (int i = 1; i <= 6; ++i) {
    missions.push_back("MissionText" + std::to_string(i));
    failures.push_back("FailText" + std::to_string(i));
  }
  for (const auto& language : l10n->GetSupportedLanguages()) {
    SCOPED_TRACE(language.languageCode);
    ASSERT_TRUE(l10n->ChangeLanguage(language.languageCode));
    Check<MissionInfoDialog>("mission_start", {true}, &MissionInfoDialog::_message, missions);
    Check<MissionInfoDialog>("mission_pause", {}, &MissionInfoDialog::_message, missions);
    Check<MissionFailedDialog>("mission_failed", {}, &MissionFailedDialog::_message, failures);
    Check<MissionSucceedDialog>("mission_succeed", {}, nullptr, {},
                                [](MissionSucceedDialog& d) { d.SetResult(2, 12345, 7); });
    Check<CommonDialog>("common", {}, &CommonDialog::_message, {"DontHaveTips", "DontHaveGems"},
                        [](CommonDialog& d) {
                          d.SetText("DontHaveGems", "BUY");
                          d.ShowIcon(1);
                        });
    Check<TutorialDialog>("tutorial");
    Check<OptionsDialog>("options");
    Check<RateUsDialog>("rateus");
  }
}

}  // namespace
}  // namespace mechanova::tests
