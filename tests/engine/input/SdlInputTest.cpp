// The platform's events as the engine's own: y turned to run from the bottom, made-up
// events dropped, modifiers and repeats kept.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/SdlInput.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Fills in SDL_Event values by hand, passes them to FromSdlEvent and checks the InputEvent that
// comes back, or the empty optional for an event the engine ignores. Each event starts zeroed, so
// a test sets the fields that matter and the rest read as 0. SDL_Event is a union, so the member
// filled in has to match the event type.
class SdlInputTest : public testing_support::EngineFixture {};

TEST_F(SdlInputTest, FingersAndTheMouseBecomeBottomLeftPixels) {
  // No display: the runner's 1280 x 720.
  SDL_Event finger{};
  finger.tfinger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  finger.tfinger.fingerId = 7;
  // Finger coordinates are fractions of the window with y running down: 0.25 * 1280 = 320, and y
  // 0, the top edge, becomes 720.
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.0f;
  std::optional<InputEvent> e = FromSdlEvent(finger);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, InputEventKind::Touch);
  // The engine's touchId carries SDL's fingerId; SDL's own touchId, 1 here, names the device.
  EXPECT_EQ(e->touchId, 7);
  EXPECT_EQ(e->phase, TouchPhase::Began);
  EXPECT_EQ(e->position, glm::vec2(320.0f, 720.0f));

  SDL_Event button{};
  button.button.type = SDL_MOUSEBUTTONUP;
  // SDL numbers the right button 3, the engine 1. Mouse positions are already in pixels, so y is
  // just flipped: 720 - 20 = 700.
  button.button.button = SDL_BUTTON_RIGHT;
  button.button.x = 10;
  button.button.y = 20;
  e = FromSdlEvent(button);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, InputEventKind::MouseButton);
  EXPECT_EQ(e->button, 1);
  EXPECT_FALSE(e->down);
  EXPECT_EQ(e->position, glm::vec2(10.0f, 700.0f));
}

TEST_F(SdlInputTest, EventsMadeUpFromTheOtherDeviceAreDropped) {
  SDL_Event fake{};
  fake.tfinger.type = SDL_FINGERDOWN;
  // SDL can report one press as both a finger and a mouse event; passing both on would count it
  // twice.
  fake.tfinger.touchId = SDL_MOUSE_TOUCHID;
  EXPECT_FALSE(FromSdlEvent(fake));
  SDL_Event fakeMouse{};
  fakeMouse.button.type = SDL_MOUSEBUTTONDOWN;
  fakeMouse.button.button = SDL_BUTTON_LEFT;
  fakeMouse.button.which = SDL_TOUCH_MOUSEID;
  EXPECT_FALSE(FromSdlEvent(fakeMouse));
}

TEST_F(SdlInputTest, KeysKeepModifiersRepeatsAndTheBackButton) {
  SDL_Event key{};
  key.key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_z;
  // Left and right variants of a modifier fold into one engine flag.
  key.key.keysym.mod = KMOD_LCTRL | KMOD_RSHIFT;
  key.key.repeat = 1;
  std::optional<InputEvent> e = FromSdlEvent(key);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->key, KeyCode::Z);
  EXPECT_TRUE(e->down);
  EXPECT_TRUE(e->repeat);
  EXPECT_EQ(e->modifiers, kModControl | kModShift);

  key.key.keysym.sym = SDLK_AC_BACK;
  EXPECT_EQ(FromSdlEvent(key)->key, KeyCode::Escape);
  key.key.keysym.sym = SDLK_CAPSLOCK;  // a key the game has no name for
  EXPECT_FALSE(FromSdlEvent(key));
}

TEST_F(SdlInputTest, WindowEventsBecomeFocusLossSizeAndQuit) {
  SDL_Event window{};
  window.window.type = SDL_WINDOWEVENT;
  window.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  window.window.data1 = 800;
  window.window.data2 = 600;
  EXPECT_EQ(FromSdlEvent(window)->size, glm::ivec2(800, 600));
  window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_EQ(FromSdlEvent(window)->kind, InputEventKind::FocusLost);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(FromSdlEvent(quit)->kind, InputEventKind::Quit);
}

}  // namespace
