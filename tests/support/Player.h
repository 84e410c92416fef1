// A player's hands for tests: tap, press, hold, drag and read what is on the screen by the
// path of the object ("UI Root/ButtonPlay", "DialogCanvas/LevelDialog/Next", "Ball(Clone)"),
// the way a player would, through injected touches and the event dispatcher:
//
//   GetPlayer().Tap("UI Root/ButtonPlay");
//   GetPlayer().Drag("UI Root/Toolbox/Cell0", GetPlayer().WorldToScreen({2.0f, -1.0f}));
//   EXPECT_EQ(GetPlayer().Text("UI Root/Gems/Label"), "12");
//
// A touch goes to the centre of the object's touch area (its UIBoxCollider, 2D collider or
// dialog graphic), as seen through the topmost camera that draws the object's layer. When
// something else would take that touch (a dialog over the button, the input block) or the
// object is missing or inactive, the action fails the test with what is in the way and
// returns false, so a test can stop: ASSERT_TRUE(GetPlayer().Tap("...")).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class TestHost;
}  // namespace engine

namespace testing_support {

class Player {
 public:
  explicit Player(engine::TestHost& host) : _host(host) {}

  // Down, one frame, up, one frame: a click reaches the object.
  bool Tap(std::string_view path);
  // Down and one frame; the finger stays down until Release.
  bool Press(std::string_view path);
  // Lifts the finger where it is, and one frame.
  void Release();
  // Press, `seconds` of frames, Release (a press-and-hold).
  bool Hold(std::string_view path, double seconds);
  // From the object to a screen point or to another object's centre, in `steps` frames of
  // movement, then up there.
  bool Drag(std::string_view path, glm::vec2 toScreen, int steps = 8);
  bool Drag(std::string_view path, std::string_view toPath, int steps = 8);
  // Moves the pressed finger on to a screen point in `steps` frames (after Press).
  void MoveTo(glm::vec2 screen, int steps = 8);

  // The text of the label or dialog text on the object (or the first below it); empty, and a
  // test failure, when there is none.
  std::string Text(std::string_view path);
  // The active object at `path`, or null (no failure).
  static engine::GameObject* Find(std::string_view path);
  // The screen point a touch on the object would use, when it is reachable; fails otherwise.
  std::optional<glm::vec2> ScreenPointOf(std::string_view path);
  // Screen pixels of a world point through the main game camera.
  static glm::vec2 WorldToScreen(glm::vec2 world);

  int fingerId = 0;

 private:
  engine::TestHost& _host;
  glm::vec2 _finger{0.0f};
  bool _down = false;
};

}  // namespace testing_support
