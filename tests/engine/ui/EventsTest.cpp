// Which object a touch reaches: widgets before game objects, dialogs before both, nothing
// under the input block but dialogs; and the hovered object under the pointer.
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIButton.h"

using namespace engine;
using namespace ui_test;

namespace {

class EventsTest : public UIScreenTest {
 protected:
  EventsTest() {
    // A button in the middle of the screen, over a game part that reaches beyond it.
    button = UIObject("Button", {0, 0}, {300, 100});
    button->AddComponent<EventLog>(&log);
    auto* b = button->AddComponent<UIButton>();
    b->onClick.Add([this] { ++clicks; });
    part = GamePart("Part", {0, 0}, {6, 6});
    part->AddComponent<EventLog>(&log);
  }

  // A dialog on the canvas: a panel image with a button on it.
  Button* OpenDialog() {
    GameObject* panel = GameObject::Create("Dialog");
    panel->GetTransform().SetParent(&dialogCanvas->GetTransform(), false);
    auto* image = panel->AddComponent<Image>("Panel");
    image->width = 600;
    image->height = 450;
    GameObject* ok = GameObject::Create("DialogOk");
    ok->GetTransform().SetParent(&panel->GetTransform(), false);
    ok->GetTransform().SetLocalPosition({0, -150, 0});
    auto* okImage = ok->AddComponent<Image>("ButtonWide");
    okImage->width = 200;
    okImage->height = 80;
    ok->AddComponent<EventLog>(&log);
    auto* okButton = ok->AddComponent<Button>();
    okButton->onClick.Add([this] { ++dialogClicks; });
    return okButton;
  }

  std::vector<std::string> log;
  GameObject* button = nullptr;
  GameObject* part = nullptr;
  int clicks = 0;
  int dialogClicks = 0;
};

TEST_F(EventsTest, TouchOverButtonAndPartPressesTheButtonOnly) {
  Step();
  Tap(UiScreen({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"Button:HoverIn", "Button:Press", "Button:Release",
                                           "Button:Click", "Button:HoverOut"}));

  // Beside the button the part is what the finger touches.
  log.clear();
  Tap(GameScreen({0, 2.5f}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"Part:HoverIn", "Part:Press", "Part:Release",
                                           "Part:Click", "Part:HoverOut"}));
}

TEST_F(EventsTest, PressAndReleaseReachThePressedObjectWhereverTheTouchEnds) {
  Step();
  Down(UiScreen({0, 0}));
  Step();
  EXPECT_EQ(button->GetComponent<UIButton>()->GetState(), UIButton::State::Pressed);
  Up(GameScreen({0, 2.5f}));  // lifted over the part
  Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->GetComponent<UIButton>()->GetState(), UIButton::State::Normal);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(std::find(log.begin(), log.end(), "Button:Release"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "Part:Press"), log.end());
}

TEST_F(EventsTest, HoveredObjectFollowsThePointer) {
  GameObject* other = UIObject("Other", {-400, 300}, {200, 100});
  other->AddComponent<EventLog>(&log);
  Step();
  struct Case {
    glm::vec2 screen;
    GameObject* hovered;
  };
  const Case cases[] = {
      {UiScreen({0, 0}), button},        {UiScreen({-400, 300}), other},
      {GameScreen({2.5f, -2.5f}), part}, {GameScreen({6.0f, 4.0f}), nullptr},
      {UiScreen({100, 20}), button},
  };
  for (const Case& c : cases) {
    Push(InputInjector::MouseMove(c.screen.x, c.screen.y));
    Step();
    EXPECT_EQ(UICamera::HoveredObject(), c.hovered)
        << "at " << c.screen.x << ", " << c.screen.y << " hovered "
        << (UICamera::HoveredObject() ? UICamera::HoveredObject()->Name() : "nothing");
  }
  EXPECT_EQ(log, (std::vector<std::string>{"Button:HoverIn", "Button:HoverOut", "Other:HoverIn",
                                           "Other:HoverOut", "Part:HoverIn", "Part:HoverOut",
                                           "Button:HoverIn"}));
}

TEST_F(EventsTest, FingerHoversOnlyWhileDown) {
  Step();
  Down(GameScreen({0, 2.5f}));
  Step();
  EXPECT_EQ(UICamera::HoveredObject(), part);
  MoveTo(UiScreen({0, 0}));
  Step();
  EXPECT_EQ(UICamera::HoveredObject(), button);
  Up(UiScreen({0, 0}));
  Step();
  EXPECT_EQ(UICamera::HoveredObject(), nullptr);
}

TEST_F(EventsTest, InputBlockStopsWidgetsAndPartsButNotDialogs) {
  OpenDialog();
  GameObject* side = UIObject("Side", {-500, 400}, {200, 100});
  side->AddComponent<EventLog>(&log);
  const glm::vec2 sideScreen = UiScreen({-500, 400});
  const glm::vec2 partScreen = GameScreen({0, 2.6f});  // over the part, beside the dialog
  Step();
  UICamera::IsDisabled = true;
  Tap(sideScreen);
  Tap(partScreen);
  Push(InputInjector::MouseMove(partScreen.x, partScreen.y));
  Step();
  EXPECT_TRUE(log.empty()) << log.front();
  EXPECT_EQ(UICamera::HoveredObject(), nullptr);

  // The dialog's button does take its press.
  Tap(UiScreen({0, -150}));
  EXPECT_EQ(dialogClicks, 1);
  EXPECT_EQ(clicks, 0);

  // Lifting the block gives the widgets and parts their touches back.
  UICamera::IsDisabled = false;
  log.clear();
  Tap(sideScreen);
  Tap(partScreen);
  EXPECT_NE(std::find(log.begin(), log.end(), "Side:Click"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Part:Click"), log.end());
}

TEST_F(EventsTest, DialogTakesTheTouchFromWhatLiesUnderIt) {
  OpenDialog();
  Step();
  // On the panel, above the button and the part: the dialog keeps the touch.
  Tap(UiScreen({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(dialogClicks, 0);
  EXPECT_EQ(std::find(log.begin(), log.end(), "Button:Press"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "Part:Press"), log.end());

  // A canvas group that lets touches through hands them to what lies below.
  dialogCanvas->GetTransform()
      .GetChild(0)
      ->GetGameObject()
      .AddComponent<CanvasGroup>()
      ->blocksRaycasts = false;
  Tap(UiScreen({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, DisabledButtonTakesNoClick) {
  auto* b = button->GetComponent<UIButton>();
  b->SetIsEnabled(false);
  Step();
  EXPECT_EQ(b->GetState(), UIButton::State::Disabled);
  Tap(UiScreen({0, 0}));
  EXPECT_EQ(clicks, 0);
  // Its touch area is off, so the part under it is what the finger touches.
  EXPECT_NE(std::find(log.begin(), log.end(), "Part:Click"), log.end());

  b->SetIsEnabled(true);
  Tap(UiScreen({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, SwitchingTheButtonOffAndOnClearsThePressedLook) {
  auto* b = button->GetComponent<UIButton>();
  Step();
  Down(UiScreen({0, 0}));
  Step();
  ASSERT_EQ(b->GetState(), UIButton::State::Pressed);
  b->SetEnabled(false);
  b->SetEnabled(true);
  EXPECT_EQ(b->GetState(), UIButton::State::Normal);
  EXPECT_EQ(button->GetComponent<UISprite>()->color, b->DefaultColor());
  Up(UiScreen({0, 0}));
  Step();
}

TEST_F(EventsTest, ClearedClickListRunsNothingButHandlersOnTheObjectStillHearTheClick) {
  auto* b = button->GetComponent<UIButton>();
  b->onClick.Clear();
  Step();
  Tap(UiScreen({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_NE(std::find(log.begin(), log.end(), "Button:Click"), log.end());
}

TEST_F(EventsTest, ObjectDestroyedByItsOwnPressGetsNoFurtherEvents) {
  auto* listener = UIEventListener::Get(*button);
  listener->onPress.Add([this](bool down) {
    if (down) Destroy(button);
  });
  Step();
  Tap(UiScreen({0, 0}));
  Step();
  EXPECT_EQ(GameObject::Find("Button"), nullptr);
  EXPECT_EQ(clicks, 0);
}

// Stopping a run rebuilds the play area at once, from inside the press on a part.
TEST_F(EventsTest, ObjectDestroyedAtOnceInsideItsOwnEventLeavesTheDispatcherSound) {
  struct Case {
    const char* when;
    bool onClick;
  };
  for (const Case c : {Case{"press", false}, Case{"click", true}}) {
    SCOPED_TRACE(c.when);
    GameObject* victim = GamePart("Victim", {0, -4.0f}, {1, 1});
    auto* listener = UIEventListener::Get(*victim);
    auto kill = [victim] { DestroyImmediate(victim); };
    if (c.onClick) {
      listener->onClick.Add(kill);
    } else {
      listener->onPress.Add([kill](bool down) {
        if (down) kill();
      });
    }
    Step();
    Tap(GameScreen({0, -4.0f}));
    Tap(GameScreen({0, -4.0f}));  // a second tap there would be a double click
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    EXPECT_EQ(UICamera::SelectedObject(), nullptr);
    Tap(UiScreen({0, 0}));
    EXPECT_EQ(UICamera::SelectedObject(), button);
  }
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventsTest, ClickThatDestroysItsButtonAtOnceRunsNoMoreOfItsList) {
  auto* b = button->GetComponent<UIButton>();
  b->onClick.Clear();
  b->onClick.Add([this] { DestroyImmediate(button); });
  b->onClick.Add([this] { ++clicks; });
  Step();
  Tap(UiScreen({0, 0}));
  EXPECT_EQ(GameObject::Find("Button"), nullptr);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
