/*
 * Keeps pictures as RGBA bytes in memory and uploads them to an SDL renderer when they are first
 * drawn. Level 0 is the full picture, and each later level halves the one before it. Get picks a
 * level from the drawn scale, has MakeLevel build what is missing, and reuses the upload while the
 * renderer stays the same. Each texture is also listed in a shared registry from construction to
 * destruction, which lets ReleaseAll drop one renderer's uploads while the pixels stay ready for
 * another upload.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {
namespace {

// Live textures, so that a renderer going away can take its SDL textures with it.
std::vector<Texture*>& LiveTextures() {
  // Never destroyed: objects held in static caches may go after it at exit.
  static auto* live = new std::vector<Texture*>();
  return *live;
}

// Half size with an alpha-weighted box filter: transparent texels carry no colour, so the
// edges of a shape do not darken.
void Downsample(int w, int h, const std::vector<uint8_t>& src, int& ow, int& oh,
                std::vector<uint8_t>& out) {
  ow = std::max(1, w / 2);
  oh = std::max(1, h / 2);
  out.assign(static_cast<size_t>(ow) * oh * 4, 0);
  for (int y = 0; y < oh; ++y) {
    for (int x = 0; x < ow; ++x) {
      float sum[3] = {0, 0, 0};
      float alpha = 0;
      int n = 0;
      for (int dy = 0; dy < 2; ++dy) {
        // The clamp matters when a side is already 1: the same row or column is then read twice,
        // so the count stays at 4.
        int sy = std::min(h - 1, y * 2 + dy);
        for (int dx = 0; dx < 2; ++dx) {
          int sx = std::min(w - 1, x * 2 + dx);
          const uint8_t* p = &src[(static_cast<size_t>(sy) * w + sx) * 4];
          float a = p[3];
          sum[0] += p[0] * a;
          sum[1] += p[1] * a;
          sum[2] += p[2] * a;
          alpha += a;
          ++n;
        }
      }
      uint8_t* q = &out[(static_cast<size_t>(y) * ow + x) * 4];
      if (alpha > 0) {
        // Dividing by the summed alpha leaves the colour undimmed: two opaque texels of red 200
        // and two transparent ones give red 200 with alpha 128.
        for (int k = 0; k < 3; ++k) q[k] = static_cast<uint8_t>(sum[k] / alpha + 0.5f);
      }
      q[3] = static_cast<uint8_t>(alpha / n + 0.5f);
    }
  }
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : _width(std::max(1, width)), _height(std::max(1, height)), _name(std::move(name)) {
  // Makes the buffer fit the clamped size: missing bytes become transparent black and surplus ones
  // are cut, so later indexing by width and height stays in range.
  rgba.resize(static_cast<size_t>(_width) * _height * 4, 0);
  _levels.push_back({_width, _height, std::move(rgba), nullptr});
  LiveTextures().push_back(this);
}

Texture::~Texture() {
  Release();
  std::erase(LiveTextures(), this);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba,
                                             std::string name) {
  return std::make_shared<Texture>(width, height, std::move(rgba), std::move(name));
}

// Copies the surface into a new texture, or returns null if there is none or the conversion fails.
// The caller's surface is not freed here, only the converted one.
std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface, std::string name) {
  if (!surface) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    Log::Error(std::string("Cannot convert a picture: ") + SDL_GetError());
    return nullptr;
  }
  std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one at a time because a surface's pitch may be larger than width * 4, while
    // the texture's pixels are tightly packed.
    std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4, &pixels[static_cast<size_t>(y) * rgba->w * 4]);
  }
  SDL_UnlockSurface(rgba);
  auto texture = Texture::FromPixels(rgba->w, rgba->h, std::move(pixels), std::move(name));
  SDL_FreeSurface(rgba);
  return texture;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b,
                                        uint8_t a) {
  std::vector<uint8_t> pixels(static_cast<size_t>(std::max(1, width)) * std::max(1, height) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = r, pixels[i + 1] = g, pixels[i + 2] = b, pixels[i + 3] = a;
  }
  return FromPixels(width, height, std::move(pixels), "Solid");
}

std::shared_ptr<Texture> Texture::SoftDot(int diameter) {
  diameter = std::max(2, diameter);
  // Every byte starts at 255, so the dot is white throughout and the loop writes only alpha; a
  // fully transparent corner still has white colour.
  std::vector<uint8_t> pixels(static_cast<size_t>(diameter) * diameter * 4, 255);
  float radius = diameter * 0.5f;
  for (int y = 0; y < diameter; ++y) {
    for (int x = 0; x < diameter; ++x) {
      // Measured from the texel's centre and scaled so the rim is at distance 1. Halfway out, a is
      // 0.5, smoothstep keeps it at 0.5, and the stored alpha is 127.
      float dx = (x + 0.5f - radius) / radius, dy = (y + 0.5f - radius) / radius;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      a = a * a * (3.0f - 2.0f * a);  // smoothstep: a soft rim, a solid middle
      pixels[(static_cast<size_t>(y) * diameter + x) * 4 + 3] = static_cast<uint8_t>(a * 255.0f);
    }
  }
  return FromPixels(diameter, diameter, std::move(pixels), "SoftDot");
}

void Texture::PixelAt(int x, int y, uint8_t rgba[4]) const {
  for (int k = 0; k < 4; ++k) rgba[k] = 0;
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  const uint8_t* p = &Pixels()[(static_cast<size_t>(y) * _width + x) * 4];
  for (int k = 0; k < 4; ++k) rgba[k] = p[k];
}

// Builds the levels in order, since each is made from the previous one. It stops early at 1 by 1,
// so the requested index may not exist afterwards and the caller has to clamp it.
void Texture::MakeLevel(size_t index) {
  while (_levels.size() <= index) {
    const Level& last = _levels.back();
    if (last.width == 1 && last.height == 1) return;
    Level next;
    Downsample(last.width, last.height, last.pixels, next.width, next.height, next.pixels);
    _levels.push_back(std::move(next));
  }
}

DeviceTexture* Texture::Get(RenderDevice& device, float screenPixelsPerTexel) {
  SDL_Renderer* renderer = device.sdl;
  if (!renderer) return nullptr;
  // For a scale of 0.2 the loop steps through 0.2 and 0.4 and stops at 0.8, giving index 2, the
  // quarter-size copy. Zero or negative scales use the full picture.
  size_t index = 0;
  // A copy at half size each step while the picture is drawn under half its size.
  for (float s = screenPixelsPerTexel; s > 0.0f && s < 0.5f && index < 12; s *= 2.0f) ++index;
  MakeLevel(index);
  index = std::min(index, _levels.size() - 1);
  Level& level = _levels[index];
  if (!level.uploaded) level.uploaded = std::make_unique<DeviceTexture>();
  DeviceTexture& up = *level.uploaded;
  if (up.sdl && up.owner == renderer) return &up;
  // An upload works only with the renderer that made it, so one from another renderer is replaced
  // here.
  if (up.sdl && up.owner != renderer) {
    SDL_DestroyTexture(up.sdl);
    up.sdl = nullptr;
  }
  up.sdl = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                             level.width, level.height);
  // On failure the level keeps an empty entry with a null sdl pointer, so the next Get tries
  // again.
  if (!up.sdl) {
    Log::Error("Cannot make a texture for " + _name + ": " + SDL_GetError());
    return nullptr;
  }
  up.owner = renderer;
  SDL_UpdateTexture(up.sdl, nullptr, level.pixels.data(), level.width * 4);
  SDL_SetTextureBlendMode(up.sdl, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(up.sdl, SDL_ScaleModeLinear);
  return &up;
}

void Texture::Release() {
  for (auto& level : _levels) {
    if (level.uploaded && level.uploaded->sdl) SDL_DestroyTexture(level.uploaded->sdl);
    level.uploaded.reset();
  }
}

// Has to run while the renderer still exists, because destroying an SDL renderer also frees its
// textures and the pointers kept here would dangle. Uploads owned by other renderers are left
// alone.
void Texture::ReleaseAll(RenderDevice& device) {
  for (Texture* texture : LiveTextures()) {
    for (auto& level : texture->_levels) {
      if (level.uploaded && level.uploaded->sdl && level.uploaded->owner == device.sdl) {
        SDL_DestroyTexture(level.uploaded->sdl);
        level.uploaded.reset();
      }
    }
  }
}

}  // namespace engine
