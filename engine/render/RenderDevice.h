// The SDL objects behind the display, for the engine's drawing code (render contexts, display
// passes, texture uploads) and its tests. Public engine headers name only RenderDevice and
// DeviceTexture, so the layers above never see SDL.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

class Texture;

struct RenderDevice {
  SDL_Renderer* sdl = nullptr;
  SDL_Window* window = nullptr;   // none when headless
  SDL_Surface* target = nullptr;  // the headless frame
};

// One size of a texture uploaded to a device.
struct DeviceTexture {
  SDL_Texture* sdl = nullptr;
  SDL_Renderer* owner = nullptr;
};

// Copies any SDL surface (converted to RGBA8); the caller keeps the surface.
std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface, std::string name = {});

}  // namespace engine
