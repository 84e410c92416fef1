// The test helpers that touch objects by their path reach the same objects a finger would,
// and say so when something is in the way.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

using namespace engine;
using namespace ui_test;

namespace {

// Checks the player helper, which finds objects by path and touches them as a finger would. The
// fixture puts a labelled button on the UI and two parts in the game, all reporting to one log or
// a click counter, and runs a frame so the tests can touch them straight away. The last test
// covers the failures the helper raises itself.
class PlayerTest : public UIScreenTest {
 protected:
  PlayerTest() {
    GameObject* button = UIObject("ButtonPlay", {200, -100}, {300, 100});
    button->AddComponent<EventLog>(&log);
    button->AddComponent<UIButton>()->onClick.Add([this] { ++clicks; });
    GameObject* label = GameObject::Create("Label");
    label->SetLayer(kUiLayer);
    label->GetTransform().SetParent(&button->GetTransform(), false);
    label->AddComponent<UILabel>("Play");
    GamePart("Ball", {-3, 1}, {1, 1})->AddComponent<EventLog>(&log);
    GamePart("Basket", {3, -2}, {1.5f, 1.5f})->AddComponent<EventLog>(&log);
    Step();
  }

  std::vector<std::string> log;
  int clicks = 0;
};

TEST_F(PlayerTest, TapPressAndReadByPath) {
  // The path names the button, yet the text comes from the label below it.
  EXPECT_EQ(GetPlayer().Text("UI Root/ButtonPlay"), "Play");
  ASSERT_TRUE(GetPlayer().Tap("UI Root/ButtonPlay"));
  EXPECT_EQ(clicks, 1);
  // Touching the label on the button is touching the button.
  ASSERT_TRUE(GetPlayer().Tap("UI Root/ButtonPlay/Label"));
  EXPECT_EQ(clicks, 2);

  // Press leaves the finger down, so the pressed state can be seen; Release then completes the
  // third click.
  ASSERT_TRUE(GetPlayer().Press("UI Root/ButtonPlay"));
  EXPECT_EQ(GameObject::Find("ButtonPlay")->GetComponent<UIButton>()->GetState(),
            UIButton::State::Pressed);
  GetPlayer().Release();
  EXPECT_EQ(clicks, 3);
}

TEST_F(PlayerTest, DraggingAPartOntoAnotherDropsItThere) {
  ASSERT_TRUE(GetPlayer().Drag("Ball", "Basket"));
  // Looks for a line anywhere in the log, so the order of events is not checked.
  auto has = [&](const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
  };
  EXPECT_TRUE(has("Ball:DragStart"));
  EXPECT_TRUE(has("Ball:DragEnd"));
  EXPECT_TRUE(has("Basket:Drop(Ball)"));
}

TEST_F(PlayerTest, WhatCannotBeTouchedFailsWithTheReason) {
  // A dialog over the button takes the touch.
  GameObject* panel = GameObject::Create("Dialog");
  panel->GetTransform().SetParent(&dialogCanvas->GetTransform(), false);
  auto* image = panel->AddComponent<Image>("Panel");
  // Large enough to cover the button at (200, -100).
  image->width = 1900;
  image->height = 1000;
  Step();
  // The macro wants exactly one failure with this text. It comes from the helper, so the inner
  // check on the returned false must itself pass.
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(GetPlayer().Tap("UI Root/ButtonPlay")),
                          "\"Dialog\" takes the touch");
  EXPECT_EQ(clicks, 0);
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(GetPlayer().Tap("UI Root/ButtonStore")),
                          "No active object at \"UI Root/ButtonStore\"");
  // The ball exists but has no label, so the reason differs from that for a wrong path.
  EXPECT_NONFATAL_FAILURE(GetPlayer().Text("Ball"), "shows no text");
}

}  // namespace
