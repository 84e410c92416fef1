// The options window's sliders move the mixer groups in decibels and keep their values over a
// restart; the language picker relabels what is on screen; the rate-us prompt comes once.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "content/scenes/MainScene.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Device.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILabel.h"
#include "src/core/SettingsService.h"
#include "src/shell/IDialogService.h"
#include "src/shell/OptionsDialog.h"
#include "src/shell/RateUsDialog.h"

namespace mechanova::tests {
namespace {

class OptionsTest : public ShellTest {
 protected:
  // The mixer is shared by the whole program, so its levels are reset both before and after each
  // test; otherwise one test's volumes would carry over to the next.
  OptionsTest() { engine::AudioMixer::Main().ResetParameters(); }
  ~OptionsTest() override { engine::AudioMixer::Main().ResetParameters(); }

  void OpenOptions() {
    StartGame();
    ASSERT_TRUE(WaitForScene(kMainScene));
    ASSERT_TRUE(TapOn("ButtonOptions"));
    Seconds(1.0);
    options = ServiceLocator::Get<IDialogService>()->GetOpenedDialog<OptionsDialog>();
    ASSERT_NE(options, nullptr);
  }
  // A touch at `t` (0..1) along the slider called `name`.
  void TouchSlider(const std::string& name, float t) {
    auto* track = engine::GameObject::Find(name)->GetComponent<engine::Image>();
    engine::Camera* camera = track->GetCanvas()->GetCamera();
    engine::UIQuad q = track->WorldCorners();
    // Goes the share `t` along the edge from corner 0 to corner 1, then half of the edge towards
    // corner 3. With t = 0.25 the touch lands a quarter of the way along the slider, at
    // mid-height.
    glm::vec3 at = q[0] + (q[1] - q[0]) * t + (q[3] - q[0]) * 0.5f;
    TapAt(glm::vec2(camera->WorldToScreenPoint(at)));
  }
  static float Decibels(const char* parameter) {
    // None of the tests expects a level of 1, so a value that was never filled in shows up as a
    // failure.
    float db = 1.0f;
    engine::AudioMixer::Main().GetFloat(parameter, db);
    return db;
  }
  // The game closed and started again on the same data folder.
  void RestartGame() {
    // The old scenes go before the restart. Pointers into them, `options` included, must not be
    // used afterwards and have to be looked up again.
    engine::SceneManager::UnloadAll();
    Restart();
    StartGame();
    ASSERT_TRUE(WaitForScene(kMainScene));
  }

  OptionsDialog* options = nullptr;
};

TEST_F(OptionsTest, SlidersSetTheMixerInDecibelsAndSurviveARestart) {
  OpenOptions();
  EXPECT_NEAR(options->_soundSlider->Value(), 0.5f, 1e-6f);  // the default
  TouchSlider("MusicSlider", 0.0f);
  EXPECT_FLOAT_EQ(options->_musicSlider->Value(), 0.0f);
  // The logarithm of 0 has no finite value, so the slider's lowest position needs a fixed level of
  // its own.
  EXPECT_FLOAT_EQ(Decibels("MusicVolume"), -80.0f);  // muted is silence
  TouchSlider("SoundSlider", 1.0f);
  EXPECT_FLOAT_EQ(Decibels("SoundVolume"), 0.0f);
  TouchSlider("SoundSlider", 0.25f);
  // A touch may miss the exact spot by a little, so the decibels are worked out from the value the
  // slider really took. At exactly 0.25 that would be 20 * log10(0.25), about -12.04.
  float sound = options->_soundSlider->Value();
  EXPECT_NEAR(sound, 0.25f, 0.02f);
  EXPECT_NEAR(Decibels("SoundVolume"), 20.0f * std::log10(sound), 1e-3f);
  Shot("options_moved");

  RestartGame();
  EXPECT_FLOAT_EQ(Decibels("MusicVolume"), -144.0f);  // the start-up's mixer levels
  ASSERT_TRUE(TapOn("ButtonOptions"));
  Seconds(1.0);
  options = ServiceLocator::Get<IDialogService>()->GetOpenedDialog<OptionsDialog>();
  ASSERT_NE(options, nullptr);
  EXPECT_FLOAT_EQ(options->_musicSlider->Value(), 0.0f);
  // Compared with the number kept from before the restart, since the first dialog no longer
  // exists.
  EXPECT_FLOAT_EQ(options->_soundSlider->Value(), sound);
}

TEST_F(OptionsTest, ChangingTheLanguageRelabelsTheMenuAndTheOpenDialog) {
  OpenOptions();
  // Both labels are held across the change, so their text must be replaced in place; building new
  // labels would not pass.
  auto* play = engine::GameObject::Find("Menu/ButtonStart/Label")->GetComponent<engine::UILabel>();
  auto* title = engine::GameObject::Find("Title")->GetComponent<engine::Text>();
  EXPECT_EQ(play->Text(), "Play");
  EXPECT_EQ(title->text, "Options");
  auto* l10n = engine::LocalizationManager::Instance();
  // Step through the ring to Russian, as the player would.
  for (int i = 0; i < 6 && l10n->GetCurrentLanguage().languageCode != "ru"; ++i) {
    ASSERT_TRUE(TapOn("ButtonNextLanguage"));
  }
  // The loop gives up after six taps, so a ring that never reaches Russian fails here and doesn't
  // run for ever.
  ASSERT_EQ(l10n->GetCurrentLanguage().languageCode, "ru");
  EXPECT_EQ(play->Text(), l10n->GetTextValue("ButtonPlay"));
  EXPECT_EQ(title->text, l10n->GetTextValue("TitleOptions"));
  EXPECT_EQ(engine::GameObject::Find("LanguageName")->GetComponent<engine::Text>()->text,
            l10n->GetTextValue("LanguageName"));
  Seconds(0.5);
  Shot("options_ru");
  EXPECT_EQ(ServiceLocator::Get<ISettingsService>()->Get<std::string>("Language"), "ru");
}

class RateUsPromptTest : public OptionsTest {
 protected:
  // One run of the game up to the main menu; whether the prompt came.
  bool RunShowsPrompt(bool level5Completed) {
    // Every call counts as one more run on the same data folder, so the order and number of calls
    // in a test matter.
    engine::SceneManager::UnloadAll();
    Restart();
    StartGame();
    if (level5Completed) {
      // Written between the start and the main scene, so the progress is there by the time the
      // menu comes up.
      auto& levels = StorageManager::Levels();
      bool done = false;
      for (int i = 1; i <= 5; ++i) levels.SetLeveleCompleted(i, 3, 100, {}, done);
    }
    if (!WaitForScene(kMainScene)) return false;
    Step();
    return ServiceLocator::Get<IDialogService>()->GetOpenedDialog<RateUsDialog>() != nullptr;
  }
};

TEST_F(RateUsPromptTest, ComesInTheThirdRunOnceLevelFiveIsDoneAndNeverAgain) {
  EXPECT_FALSE(RunShowsPrompt(true));
  EXPECT_FALSE(RunShowsPrompt(true));
  // An ASSERT here, because the taps that follow need the dialog to be open.
  ASSERT_TRUE(RunShowsPrompt(true));
  Seconds(1.0);
  Shot("rateus");
  std::vector<std::string> opened;
  engine::Device::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  ASSERT_TRUE(TapOn("ButtonRate"));
  // Removed before the checks: a failing ASSERT leaves the test at once, and the opener would then
  // keep a reference to the dead `opened`.
  engine::Device::SetUrlOpener({});
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("play.google.com"), std::string::npos);
  EXPECT_FALSE(ServiceLocator::Get<IDialogService>()->HasOpenedDialogs());
  EXPECT_FALSE(RunShowsPrompt(true));
}

TEST_F(RateUsPromptTest, WaitsForLevelFiveAndShowsOnceEvenWhenDeclined) {
  EXPECT_FALSE(RunShowsPrompt(false));
  EXPECT_FALSE(RunShowsPrompt(false));
  EXPECT_FALSE(RunShowsPrompt(false));  // third run, level 5 not done
  // This is the fourth run, so the third is only the earliest one possible: the prompt waits until
  // level 5 is done as well. The fifth run then shows that "later" also uses up the single
  // showing.
  ASSERT_TRUE(RunShowsPrompt(true));
  ASSERT_TRUE(TapOn("ButtonLater"));
  EXPECT_FALSE(RunShowsPrompt(true));
}

}  // namespace
}  // namespace mechanova::tests
