/*
 * Passes device requests to SDL and keeps the link opener and the sleep timeout in function-local
 * statics. An installed opener takes precedence and is asked even with no display; only the
 * platform's own path needs one.
 */
#include "engine/platform/Device.h"

#include <SDL.h>

#include <cstring>

#include "engine/platform/Log.h"

namespace engine {

namespace {

Device::UrlOpener& Opener() {
  static Device::UrlOpener opener;
  return opener;
}

int& Timeout() {
  static int timeout = Device::kSystemSetting;
  return timeout;
}

bool HasRealDisplay() {
  // The driver name is null while SDL's video is not initialised.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

bool PlatformOpen(const std::string& url) {
  if (!HasRealDisplay()) return false;
  return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace

bool Device::OpenURL(const std::string& url) {
  bool opened = !url.empty() && (Opener() ? Opener()(url) : PlatformOpen(url));
  if (!opened) Log::Warning("Cannot open " + (url.empty() ? std::string("an empty link") : url));
  return opened;
}

void Device::SetUrlOpener(UrlOpener opener) {
  Opener() = std::move(opener);
}

void Device::MoveTaskToBack() {
  SDL_Window* window = SDL_GetKeyboardFocus();
  if (!window) window = SDL_GetMouseFocus();
  if (window) SDL_MinimizeWindow(window);
}

void Device::SetSleepTimeout(int timeout) {
  // Stored before the video check, so SleepTimeout reports the request even when SDL could not
  // apply it.
  Timeout() = timeout;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  // Values other than kNeverSleep all turn the screen saver back on.
  if (timeout == kNeverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

int Device::SleepTimeout() {
  return Timeout();
}

}  // namespace engine
