// Device services: open a link in the platform's browser, store or mail app, send the game to
// the background, keep the screen awake. With no real display (headless runs and tests) links
// are not opened; a test can put its own opener in to see what would have been opened.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Device {
 public:
  // Asks the platform to open `url`; false when it cannot (logged).
  static bool OpenURL(const std::string& url);
  using UrlOpener = std::function<bool(const std::string& url)>;
  // Replaces how links are opened; an empty opener goes back to the platform's.
  static void SetUrlOpener(UrlOpener opener);

  // Sends the game to the background (minimises the window); the process goes on.
  static void MoveTaskToBack();

  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  // kNeverSleep keeps the screen on while the game runs; kSystemSetting gives it back.
  static void SetSleepTimeout(int timeout);
  static int SleepTimeout();
};

}  // namespace engine
