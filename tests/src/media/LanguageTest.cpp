// The language at start (stored, or the device's through the selection table), the picker's
// ring, and labels that follow a change.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "src/core/MainBootstrapper.h"
#include "src/core/SettingsService.h"
#include "src/media/LanguageCollection.h"
#include "src/media/LanguageControl.h"
#include "src/media/LanguageDetector.h"
#include "src/media/LocalizedLabel.h"
#include "src/shell/ShellFixture.h"

namespace mechanova::tests {
namespace {

// Fixture with a replaceable list of device locales. The localization manager is fetched after the
// bootstrapper is added, and it may be null, which is why the destructor checks it before putting
// an empty locale source back.
class LanguageTest : public ShellTest {
 protected:
  LanguageTest() {
    engine::GameObject::Create("Bootstrapper")->AddComponent<MainBootstrapper>();
    l10n = engine::LocalizationManager::Instance();
  }
  ~LanguageTest() override {
    if (l10n) l10n->SetLocaleSource({});
  }
  // The locale source must be in place before the detector's first frame. The lambda keeps its own
  // copy of the list, since the manager holds it after this call has returned.
  void Detect(std::vector<std::string> locales) {
    l10n->SetLocaleSource([locales] { return locales; });
    engine::GameObject::Create("Detector")->AddComponent<LanguageDetector>();
    Step();
  }
  // Reads the settings service and not the manager, so a test can tell a stored language from one
  // that is merely current.
  std::string Stored() const {
    return ServiceLocator::Get<ISettingsService>()->Get<std::string>(LanguageDetector::LanguageKey);
  }
  engine::LocalizationManager* l10n = nullptr;
};

TEST(LanguageCollectionTest, FirstListedLanguageWinsAndAnUnknownCodeIsEnglish) {
  LanguageCollection table;
  // Country codes are accepted beside language codes, as mx gives es, and case does not matter, as
  // BE gives fr. A code missing from the table, such as pt, gives en.
  const std::pair<const char*, const char*> cases[] = {
      {"de", "de"}, {"BE", "fr"}, {"gq", "fr"}, {"ru", "ru"}, {"by", "ru"},
      {"it", "it"}, {"mx", "es"}, {"en", "en"}, {"pt", "en"}, {"", "en"},
  };
  for (auto [code, language] : cases) EXPECT_EQ(table.Select(code), language) << code;
}

TEST_F(LanguageTest, FirstStartTakesTheDevicesLanguageAndStoresIt) {
  ASSERT_NE(l10n, nullptr);
  Detect({"de_AT"});
  EXPECT_EQ(l10n->GetCurrentLanguage().languageCode, "de");
  EXPECT_EQ(Stored(), "de");
}

TEST_F(LanguageTest, UnsupportedDeviceLanguageStartsInEnglish) {
  // Neither locale leads to a supported language. The English fallback is stored just like a
  // detected language.
  Detect({"pt_BR", "ja"});
  EXPECT_EQ(l10n->GetCurrentLanguage().languageCode, "en");
  EXPECT_EQ(Stored(), "en");
}

TEST_F(LanguageTest, AStoredChoiceWinsOverTheDevice) {
  // Stored before the detector exists. The device's ru is a supported language too, so it would
  // show up here if the stored choice were passed over.
  ServiceLocator::Get<ISettingsService>()->Set<std::string>(LanguageDetector::LanguageKey, "it");
  Detect({"ru_RU"});
  EXPECT_EQ(l10n->GetCurrentLanguage().languageCode, "it");
}

TEST_F(LanguageTest, PickerWalksARingAndEveryStepIsStored) {
  auto* picker = engine::GameObject::Create("Picker")->AddComponent<LanguageControl>();
  Step();
  const auto& supported = l10n->GetSupportedLanguages();
  // Two languages are needed for the walk: supported[1] is read below, and with a single one a
  // step would not change anything.
  ASSERT_GE(supported.size(), 2u);
  EXPECT_EQ(picker->CurrentCode(), "en");
  picker->PrevLanguage();  // from the first to the last
  EXPECT_EQ(l10n->GetCurrentLanguage().languageCode, supported.back().languageCode);
  EXPECT_EQ(Stored(), supported.back().languageCode);
  picker->NextLanguage();  // and on round to the first
  EXPECT_EQ(l10n->GetCurrentLanguage().languageCode, supported.front().languageCode);
  picker->NextLanguage();
  EXPECT_EQ(Stored(), supported[1].languageCode);
}

TEST_F(LanguageTest, LabelsFollowTheLanguageAndAnUnsetKeyShowsItsPlaceholder) {
  auto* object = engine::GameObject::Create("Title");
  auto* text = object->AddComponent<engine::Text>();
  object->AddComponent<LocalizedLabel>("ButtonPlay");
  auto* unset = engine::GameObject::Create("Unset");
  auto* unsetText = unset->AddComponent<engine::Text>();
  unset->AddComponent<LocalizedLabel>();
  Step();
  EXPECT_EQ(text->text, "Play");
  EXPECT_EQ(unsetText->text, l10n->GetTextValue("INSERT_KEY_HERE"));
  // No frame is stepped between the change and the checks, so labels must be updated within
  // ChangeLanguage itself.
  l10n->ChangeLanguage("ru");
  EXPECT_EQ(text->text, l10n->GetTextValue("ButtonPlay"));
  EXPECT_NE(text->text, "Play");
  // Destroyed at once rather than at the end of a frame, so the label is already gone when the
  // next change calls the listeners.
  engine::DestroyImmediate(object);
  l10n->ChangeLanguage("en");  // a destroyed label has left the listeners
}

}  // namespace
}  // namespace mechanova::tests
