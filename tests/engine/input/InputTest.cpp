// Touches, the pointer and keys as the game sees them after the platform's events went
// through the runner, the way a phone or a desktop would deliver them.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Pushes platform events into the runner and reads them back through the Input queries, with an
// InputModule in between. A pushed event is only queued; the next Step delivers it, so each check
// follows a step. State lasts by the frame: beginnings and endings show for exactly one step,
// while held keys and resting touches persist. Fingers and the left mouse button share one touch
// list, and tap counting remembers touches that have already ended.
class InputTest : public testing_support::EngineFixture {
 protected:
  InputTest() { Host().GetRunner().AddModule(std::make_unique<InputModule>()); }
  void Push(const InputEvent& e) { Host().GetRunner().PushEvent(e); }
};

TEST_F(InputTest, TouchGoesThroughBeganMovedStationaryEnded) {
  Push(InputInjector::TouchDown(100, 200));
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.tapCount, 1);
  EXPECT_NEAR(t.position.x, 100.0f, 0.01f);
  EXPECT_NEAR(t.position.y, 200.0f, 0.01f);

  Push(InputInjector::TouchMove(130, 190));
  Step();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  // Movement since the previous frame: 130 - 100 = 30 and 190 - 200 = -10.
  EXPECT_NEAR(t.deltaPosition.x, 30.0f, 0.01f);
  EXPECT_NEAR(t.deltaPosition.y, -10.0f, 0.01f);
  EXPECT_NEAR(Input::MousePosition().x, 130.0f, 0.01f);

  // No event arrives in this frame, so the touch stays in the list with a zero delta.
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));

  Push(InputInjector::TouchUp(130, 190));
  Step();
  // An ended touch is still listed for the frame that reports its end; only the following step
  // removes it.
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, OriginIsBottomLeftOfTheScreen) {
  // Runner options give 1280 x 720 when there is no display.
  Push(InputInjector::TouchDown(0, 0));
  Step();
  Push(InputInjector::MouseMove(10, 700));
  Step();
  // Moving the mouse changes the pointer alone. The resting finger stays at y = 0.
  EXPECT_NEAR(Input::GetTouch(0).position.y, 0.0f, 0.01f);
  EXPECT_NEAR(Input::MousePosition().y, 700.0f, 0.01f);
}

TEST_F(InputTest, TapWithinOneFrameStillShowsItsBeginning) {
  // Press and release arrive in the same frame. The release is held back by one frame, since game
  // code that polls once per frame would otherwise miss the touch.
  InputInjector::Tap(50, 50);
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TapCountRisesOnlyForASecondTapSoonAndNear) {
  struct Case {
    const char* name;
    float secondX;
    // Together with distance this decides the count: 2 frames still join the taps, 40 do not. A
    // second touch 5 pixels away counts as near, one 300 away does not.
    int framesBetween;  // frames between the first tap's end and the second touch
    int expected;
  };
  const Case cases[] = {
      {"soon and near", 105, 2, 2},
      {"far away", 400, 2, 1},
      {"too late", 105, 40, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Step(60);  // forget earlier taps
    InputInjector::Tap(100, 100);
    // One step shows the tap's beginning and one its end, so framesBetween is counted from a
    // finished tap.
    Step(2);
    Step(c.framesBetween);
    Push(InputInjector::TouchDown(c.secondX, 100));
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).tapCount, c.expected);
    // Lifts the finger and runs the touch out of the list, so that the next case starts with none.
    Push(InputInjector::TouchUp(c.secondX, 100));
    Step(2);
  }
}

TEST_F(InputTest, ThirdQuickTapCountsThree) {
  InputInjector::Tap(100, 100);
  Step(2);
  InputInjector::Tap(100, 100);
  Step(2);
  Push(InputInjector::TouchDown(100, 100));
  Step();
  // The count carries on from tap to tap and does not stop at a double tap.
  EXPECT_EQ(Input::GetTouch(0).tapCount, 3);
}

TEST_F(InputTest, DragIsNoTapForTheNextTouch) {
  Push(InputInjector::TouchDown(100, 100));
  Step();
  Push(InputInjector::TouchMove(300, 100));
  Step();
  // The finger returns to where it began before lifting, so start and end match. The touch must
  // still count as a drag for having travelled 200 pixels in between.
  Push(InputInjector::TouchMove(100, 100));
  Push(InputInjector::TouchUp(100, 100));
  Step(2);
  Push(InputInjector::TouchDown(100, 100));
  Step();
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, TwoFingersGetIdsInOrderAndFreeIdsAreReused) {
  // The platform's ids 7 and 9 are arbitrary; the game sees small ids given out from 0 in order of
  // arrival.
  Push(InputInjector::TouchDown(10, 10, 7));
  Push(InputInjector::TouchDown(20, 20, 9));
  Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  Push(InputInjector::TouchUp(10, 10, 7));
  // The first step reports the end, the second drops the touch and frees its id 0.
  Step(2);
  ASSERT_EQ(Input::TouchCount(), 1);
  Push(InputInjector::TouchDown(30, 30, 11));
  Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  // The new finger takes the lowest free id, 0, but is added at the end of the list. Index and
  // fingerId therefore differ, and a touch has to be followed by its fingerId.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, LeftMouseButtonIsTouchZero) {
  Push(InputInjector::MouseDown(300, 400));
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_NEAR(Input::GetTouch(0).position.y, 400.0f, 1.0f);
  // The same press is visible both as touch 0 and as mouse button 0.
  EXPECT_TRUE(Input::GetMouseButton(0));
  Push(InputInjector::MouseMove(320, 400));
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  Push(InputInjector::MouseUp(320, 400));
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(Input::GetMouseButton(0));
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  // Without a button the mouse only moves the pointer.
  Push(InputInjector::MouseMove(5, 6));
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_NEAR(Input::MousePosition().x, 5.0f, 0.01f);
}

TEST_F(InputTest, RightButtonIsNoTouch) {
  Push(InputInjector::MouseDown(10, 10, 1));
  Step();
  // Only the left button doubles as a touch; button 1 is seen through the mouse queries alone.
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, KeyDownHeldAndUpEachLastOneFrame) {
  Push(InputInjector::KeyDown(KeyCode::S));
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::S));
  // GetKey is already true in the frame of the press, alongside GetKeyDown, and stays true until
  // the release.
  EXPECT_TRUE(Input::GetKey(KeyCode::S));
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::S));
  EXPECT_TRUE(Input::GetKey(KeyCode::S));
  Push(InputInjector::KeyUp(KeyCode::S));
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::S));
  // In the frame of the release the key no longer counts as held, while GetKeyUp reports it for
  // that one frame.
  EXPECT_FALSE(Input::GetKey(KeyCode::S));
  Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::S));
}

TEST_F(InputTest, PressWithinOneFrameShowsDownThenUp) {
  InputInjector::Press(KeyCode::Escape);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // Both events are waiting, but the release is kept for the next frame so that a poll sees down
  // and up separately.
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, AndroidBackButtonIsEscape) {
  Push(InputInjector::BackButtonDown());
  Step();
  // Code that handles Escape therefore serves the Android back button without a case of its own.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, KeyRepeatIsNoNewDown) {
  Push(InputInjector::KeyDown(KeyCode::A));
  Step();
  InputEvent repeat = InputInjector::KeyDown(KeyCode::A);
  repeat.repeat = true;
  Push(repeat);
  Step();
  // The repeated event is ignored as a press, so an action tied to GetKeyDown fires once however
  // long the key is held.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
}

TEST_F(InputTest, LosingFocusCancelsTouchesAndReleasesKeys) {
  Push(InputInjector::TouchDown(10, 10));
  Push(InputInjector::KeyDown(KeyCode::W));
  Step();
  // No touch-up or key-up event is pushed here. The module has to end the touch and release the
  // key by itself, or both would stay held for good.
  Push(InputInjector::FocusLost());
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  // A cancelled touch is no tap.
  Push(InputInjector::TouchDown(10, 10));
  Step();
  // Same place and only moments later, which after a proper tap would have counted 2.
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, OutOfRangeTouchIsEmptyAndTypedTextArrives) {
  // A bad index gives a placeholder touch with fingerId -1 and phase Canceled, so a caller can ask
  // without checking the count first.
  EXPECT_EQ(Input::GetTouch(3).fingerId, -1);
  EXPECT_EQ(Input::GetTouch(-1).phase, TouchPhase::Canceled);
  Push(InputInjector::Text("hé"));
  Step();
  // The accented letter takes more than one byte in UTF-8 and has to arrive whole.
  EXPECT_EQ(Input::InputString(), "hé");
}

}  // namespace
