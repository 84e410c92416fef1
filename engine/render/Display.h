// The screen: a window with its render device, or, headless, the software renderer drawing
// into a surface in memory, so a headless frame is exactly what a player would see.
// Drawing code registers passes that run in order every frame between clear and present;
// the cameras draw the scene in the pass of order kScenePass, so a pass of a higher order
// draws over everything the cameras drew.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Runner.h"

namespace engine {

struct RenderDevice;

class Display : public EngineModule {
 public:
  using Pass = std::function<void(RenderDevice&)>;

  // Opens the window (or the off-screen surface when headless). Check IsOpen().
  explicit Display(const RunnerOptions& options);
  ~Display() override;

  static Display* Current();

  bool IsOpen() const;
  bool IsHeadless() const { return _headless; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  // Dots per inch of the display; a phone-like 160 when the system cannot tell.
  float Dpi() const { return _dpi; }
  // What the passes draw on; check IsOpen() first.
  RenderDevice& Device() const { return *_device; }

  static constexpr int kScenePass = 0;

  // Passes draw in ascending `order`; equal orders in the order they were added.
  int AddPass(int order, Pass pass);
  void RemovePass(int id);

  void SetClearColor(float r, float g, float b) { _clear[0] = r, _clear[1] = g, _clear[2] = b; }

  // Writes the last presented frame as a PNG; false (and a log line) on failure. With a window
  // the next frame is written, as the last one is gone once presented.
  bool SaveScreenshot(const std::string& path);
  // Keeps every frame of a window too, so the last one can be saved once the loop has ended
  // (a program asked for a screenshot at exit). Headless frames are always kept.
  void SetKeepFrames(bool keep) { _keepFrames = keep; }
  // The last presented frame as RGBA8 rows (top row first).
  std::vector<uint8_t> ReadPixels() const;
  void PixelAt(int x, int y, uint8_t rgba[4]) const;

  void OnEvent(const InputEvent& event) override;
  void Render() override;

 private:
  struct Entry {
    int id;
    int order;
    Pass pass;
  };
  void Capture();
  bool WritePng(const std::string& path);

  bool _headless;
  int _width;
  int _height;
  float _dpi = 160.0f;
  std::unique_ptr<RenderDevice> _device;
  std::vector<Entry> _passes;
  int _nextPass = 1;
  float _clear[3] = {0.12f, 0.14f, 0.18f};
  std::vector<uint8_t> _lastFrame;  // RGBA8 copy of the last presented frame
  std::string _pendingScreenshot;
  bool _keepFrames = false;
};

}  // namespace engine
