/*
 * Owns the SDL renderer and its window or memory surface, and runs the frame. Render clears, runs
 * the passes in order, copies the pixels when they are needed, presents, and then writes any
 * screenshot that is waiting. Screenshots and pixel reads use the copy in _lastFrame, not the
 * renderer. If setup fails, the constructor logs and returns without a renderer, and Render then
 * does nothing.
 */
#include "engine/render/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/DrawCameras.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
Display* current = nullptr;
}

Display::Display(const RunnerOptions& options)
    : _headless(options.headless),
      _width(options.width),
      _height(options.height),
      _device(std::make_unique<RenderDevice>()) {
  if (_headless) {
    // Has to be set before the video subsystem starts, which is when SDL chooses its driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("SDL video init failed: ") + SDL_GetError());
    return;
  }
  if (_headless) {
    _device->target =
        SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (_device->target) _device->sdl = SDL_CreateSoftwareRenderer(_device->target);
  } else {
    _device->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         _width, _height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_device->window) {
      _device->sdl = SDL_CreateRenderer(_device->window, -1, SDL_RENDERER_ACCELERATED);
      // Falls back to software drawing when no accelerated renderer can be made.
      if (!_device->sdl)
        _device->sdl = SDL_CreateRenderer(_device->window, -1, SDL_RENDERER_SOFTWARE);
      float ddpi = 0, hdpi = 0, vdpi = 0;
      if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_device->window), &ddpi, &hdpi, &vdpi) == 0 &&
          ddpi > 0) {
        _dpi = ddpi;
      }
      // On a high-DPI display the output can have more pixels than the window size asked for, and
      // drawing works in those pixels.
      SDL_GetRendererOutputSize(_device->sdl, &_width, &_height);
    }
  }
  if (!_device->sdl) {
    Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(_device->sdl, SDL_BLENDMODE_BLEND);
  AddPass(kScenePass, [this](RenderDevice& device) { DrawCameras(device, _width, _height); });
  // The first display to open stays current; a later one does not replace it.
  if (!current) current = this;
}

// Order matters: textures belong to the renderer, and the renderer draws on the surface or window,
// so each is released before what it depends on.
Display::~Display() {
  if (current == this) current = nullptr;
  if (_device->sdl) {
    Texture::ReleaseAll(*_device);
    SDL_DestroyRenderer(_device->sdl);
  }
  if (_device->target) SDL_FreeSurface(_device->target);
  if (_device->window) SDL_DestroyWindow(_device->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Display::IsOpen() const {
  return _device->sdl != nullptr;
}

Display* Display::Current() {
  return current;
}

int Display::AddPass(int order, Pass pass) {
  int id = _nextPass++;
  Entry entry{id, order, std::move(pass)};
  // upper_bound lands after equal orders, which keeps them in the order added: a new 0 among 0, 0,
  // 10 goes in at index 2.
  auto at = std::upper_bound(_passes.begin(), _passes.end(), order,
                             [](int o, const Entry& e) { return o < e.order; });
  _passes.insert(at, std::move(entry));
  return id;
}

void Display::RemovePass(int id) {
  std::erase_if(_passes, [id](const Entry& e) { return e.id == id; });
}

void Display::OnEvent(const InputEvent& event) {
  // Only a window is resized; the headless surface keeps the size it was created with.
  if (event.kind == InputEventKind::WindowSize && _device->sdl && _device->window) {
    SDL_GetRendererOutputSize(_device->sdl, &_width, &_height);
  }
}

void Display::Render() {
  if (!_device->sdl) return;
  SDL_SetRenderDrawColor(_device->sdl, static_cast<Uint8>(_clear[0] * 255),
                         static_cast<Uint8>(_clear[1] * 255), static_cast<Uint8>(_clear[2] * 255),
                         255);
  SDL_RenderClear(_device->sdl);
  // Copy: a pass may add or remove passes.
  std::vector<Entry> passes = _passes;
  for (auto& entry : passes) entry.pass(*_device);
  // Headless frames are kept for tests and screenshots; a window's only when asked for.
  if (_headless || _keepFrames || !_pendingScreenshot.empty()) Capture();
  // Capture has to come first, because SDL does not promise the back buffer's contents after
  // presenting.
  SDL_RenderPresent(_device->sdl);
  if (!_pendingScreenshot.empty()) {
    std::string path = std::move(_pendingScreenshot);
    // A moved-from string has unspecified contents, and a path left here would trigger another
    // screenshot next frame.
    _pendingScreenshot.clear();
    WritePng(path);
  }
}

void Display::Capture() {
  _lastFrame.assign(static_cast<size_t>(_width) * _height * 4, 0);
  SDL_RenderReadPixels(_device->sdl, nullptr, SDL_PIXELFORMAT_RGBA32, _lastFrame.data(),
                       _width * 4);
}

std::vector<uint8_t> Display::ReadPixels() const {
  return _lastFrame;
}

void Display::PixelAt(int x, int y, uint8_t rgba[4]) const {
  // Four bytes per pixel, rows from the top: at width 1280, pixel (2, 1) starts at byte (1280 + 2)
  // * 4 = 5128. Before any frame is captured the result is all zeros.
  size_t i = (static_cast<size_t>(y) * _width + x) * 4;
  for (int k = 0; k < 4; ++k) rgba[k] = i + 3 < _lastFrame.size() ? _lastFrame[i + k] : 0;
}

bool Display::SaveScreenshot(const std::string& path) {
  if (!_headless && !_keepFrames) {
    _pendingScreenshot = path;
    // True here means only that the request is queued; a failure in the later write shows up in
    // the log alone.
    return true;
  }
  return WritePng(path);
}

bool Display::WritePng(const std::string& path) {
  if (_lastFrame.empty()) {
    Log::Error("No frame to save yet: " + path);
    return false;
  }
  // The surface borrows _lastFrame's memory, so the buffer must stay unchanged until the surface
  // is freed; freeing it leaves the pixels in place.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(_lastFrame.data(), _width, _height, 32,
                                                            _width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(std::string("Cannot save screenshot: ") + SDL_GetError());
    return false;
  }
  int result = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (result != 0) {
    Log::Error("Cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
