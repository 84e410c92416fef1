// What the mission dialogs do by themselves: their sounds, the start and pause variants of the
// mission notice, and the common message's two buttons and back key.
#include <gtest/gtest.h>

#include "DialogGallery.h"
#include "src/media/IAudioManager.h"
#include "src/media/LocalizedLabel.h"
#include "src/shell/CommonDialog.h"
#include "src/shell/MissionFailedDialog.h"
#include "src/shell/MissionInfoDialog.h"
#include "src/shell/MissionSucceedDialog.h"

namespace mechanova::tests {
namespace {

// Writes down every effect asked for.
class SoundLog : public engine::Component, public IAudioManager {
 public:
  // Names in the order they were asked for; the sound test compares the whole list, so an extra or
  // repeated sound fails it too.
  std::vector<std::string> played;
  void PlaySound(std::string_view name) override { played.emplace_back(name); }
  void Stop() override {}
};

class MissionDialogsTest : public DialogGalleryTest {
 protected:
  // The base constructor has already loaded the gallery by now, so the log joins a running scene
  // and is in place before a test opens its first dialog.
  MissionDialogsTest() { sounds = engine::GameObject::Create("Sounds")->AddComponent<SoundLog>(); }
  SoundLog* sounds = nullptr;
};

// Each dialog is closed straight after opening, with no frame in between, so its sound can't
// depend on a later update.
TEST_F(MissionDialogsTest, EachMissionDialogPlaysItsSound) {
  dialogs->Open<MissionInfoDialog>(false, {}, {true})->Close();
  dialogs->Open<MissionFailedDialog>()->Close();
  dialogs->Open<MissionSucceedDialog>()->Close();
  EXPECT_EQ(sounds->played,
            (std::vector<std::string>{"sfx_mission_window", "sfx_level_fail", "sfx_level_win"}));
}

// The parameter `true` asks for the start notice; without it the same dialog is the pause menu.
TEST_F(MissionDialogsTest, MissionNoticeShowsOkAndThePauseMenuItsThreeButtons) {
  ScenesManager::Get().CurrentLevel = 2;
  auto* start = dialogs->Open<MissionInfoDialog>(false, {}, {true});
  EXPECT_TRUE(start->_buttonOk->ActiveSelf());
  EXPECT_FALSE(start->_buttonContinue->ActiveSelf());
  // Level 2 has its own text, while for level 9 below any of the texts 4 to 6 will do, since the
  // test doesn't fix which one is picked.
  EXPECT_EQ(start->_message->localizedKey, "MissionText2");
  EXPECT_EQ(start->_title->localizedKey, "TitleMission");
  start->Close();

  ScenesManager::Get().CurrentLevel = 9;
  auto* pause = dialogs->Open<MissionInfoDialog>();
  EXPECT_FALSE(pause->_buttonOk->ActiveSelf());
  // The list holds addresses of the handles, hence the double step to reach each button.
  for (auto* button :
       {&pause->_buttonSelectLevel, &pause->_buttonOptions, &pause->_buttonContinue}) {
    EXPECT_TRUE((*button)->ActiveSelf());
  }
  const std::string key = pause->_message->localizedKey;
  EXPECT_TRUE(key == "MissionText4" || key == "MissionText5" || key == "MissionText6") << key;
  EXPECT_EQ(pause->_title->localizedKey, "TitlePause");
}

TEST_F(MissionDialogsTest, CommonMessageRunsOnlyThePressedButtonsAction) {
  struct Case {
    const char* press;  // a button, or "" for the back key
    int completes, closes;
  };
  // The back key must close the dialog without running either action, so both counts stay 0 in the
  // last case.
  const Case cases[] = {{"ButtonAction", 1, 0}, {"ButtonClose", 0, 1}, {"", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    int completes = 0, closes = 0;
    auto* dialog = dialogs->Open<CommonDialog>();
    dialog->SetText("DontHaveTips", "BUY");
    dialog->ShowIcon(2);
    dialog->onCompleteAction = [&] { ++completes; };
    dialog->onCloseAction = [&] { ++closes; };
    EXPECT_TRUE(dialog->_icons[2]->ActiveSelf());
    EXPECT_FALSE(dialog->_icons[1]->ActiveSelf());
    Seconds(0.9);
    // The empty string starts with the terminating zero, which is false, so that case takes the
    // branch for the back key.
    if (*c.press) {
      ASSERT_TRUE(TapOn(std::string("DialogCanvas/CommonDialog(Clone)/DialogPart/") + c.press));
    } else {
      dialog->CloseAction();
    }
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(closes, c.closes);
    EXPECT_FALSE(dialogs->HasOpenedDialogs());
    // A closed dialog stays on screen for a moment. Waiting lets it leave before the next case
    // opens another one under the same path.
    Seconds(1.0);
  }
}

TEST_F(MissionDialogsTest, ASecondTapOnAClosingDialogDoesNothing) {
  auto* dialog = dialogs->Open<MissionSucceedDialog>();
  int next = 0;
  dialog->onNextLevelPressed = [&] { ++next; };
  Seconds(0.9);
  const std::string button = "DialogCanvas/MissionSucceedDialog(Clone)/DialogPart/ButtonNextLevel";
  ASSERT_TRUE(TapOn(button));
  auto at = GetPlayer().ScreenPointOf(button);  // still on screen while it sinks away
  ASSERT_TRUE(at);
  // Touches the remembered place on the screen and not the button by name, as an impatient player
  // would. The count must stay at 1, or the next level would be asked for twice.
  TapAt(*at);
  EXPECT_EQ(next, 1);
}

}  // namespace
}  // namespace mechanova::tests
