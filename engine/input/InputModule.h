// The input module: turns finger, mouse, key and text events into the frame's touches,
// pointer and key states that Input (Input.h) shows. Events that arrive between frames are
// applied in BeginFrame, before the scenes run. A touch or key that goes down and up within
// one frame still shows its down for a whole frame; its up follows in the next frame.
// Tests and tools inject events with Runner::PushEvent (InputInjector.h builds them).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Runner.h"

namespace engine {

class InputModule : public EngineModule {
 public:
  // A second touch that begins within this many real seconds of the end of a tap, and
  // within kMultiTapInches of it, raises the tap count.
  static constexpr float kMultiTapSeconds = 0.4f;
  static constexpr float kMultiTapInches = 0.25f;
  // A touch that lasted longer than this or moved further than kMultiTapInches is no tap.
  static constexpr float kTapMaxSeconds = 0.5f;

  InputModule();
  ~InputModule() override;

  // The module the Input facade reads, or null.
  static InputModule* Current();

  // The size of the screen in pixels that y is flipped against: the display's when there is
  // one, otherwise the current runner's options.
  static glm::ivec2 ScreenSize();

  void OnEvent(const InputEvent& event) override;
  void BeginFrame() override;

 private:
  friend class Input;

  struct TouchState {
    Touch touch;
    int64_t platformFinger = 0;  // the platform's finger id, or kMouseFinger
    double beganAt = 0.0;
    float travelled = 0.0f;  // largest distance from rawPosition
  };
  struct LastTap {
    bool valid = false;
    glm::vec2 position{0.0f};
    double endedAt = 0.0;
    int count = 0;
  };
  static constexpr int64_t kMouseFinger = INT64_MIN;
  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

  // Applies one event; false when it must wait for the next frame (a second change of the
  // same finger, key or button within this frame).
  bool Apply(const InputEvent& event);
  bool TouchBegin(int64_t platformFinger, glm::vec2 position);
  bool TouchMove(int64_t platformFinger, glm::vec2 position);
  bool TouchEnd(int64_t platformFinger, glm::vec2 position, bool canceled);
  bool KeyChange(KeyCode key, bool down);
  void CancelEverything();
  TouchState* FindTouch(int64_t platformFinger);
  int FreeFingerId() const;
  float TapPixels() const;
  void PublishTouches();

  // Events held for the next frame.
  struct PendingEvents;
  std::unique_ptr<PendingEvents> _pending;
  std::vector<TouchState> _touches;
  std::vector<Touch> _published;
  std::vector<int64_t> _changedFingers;  // fingers whose phase changed this frame
  LastTap _lastTap;
  std::array<bool, kKeys> _held{};
  std::array<bool, kKeys> _down{};
  std::array<bool, kKeys> _up{};
  std::array<bool, kKeys> _changed{};
  glm::vec2 _pointer{0.0f};
  glm::vec2 _scroll{0.0f};
  std::string _text;
  double _lastFrameTime = 0.0;
  float _frameDelta = 0.0f;
};

}  // namespace engine
