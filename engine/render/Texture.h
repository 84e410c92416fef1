// A picture for drawing: RGBA8 pixels kept in memory, so the picture outlives the renderer
// (each test host and each window makes its own), plus half-size copies made on demand for
// drawing far smaller than rasterised (SDL_Renderer has no mipmaps, and the software renderer
// samples the nearest texel, which would sparkle). The SDL textures are made lazily for the
// current renderer and dropped when that renderer goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct RenderDevice;
struct DeviceTexture;

class Texture {
 public:
  // `rgba` holds width * height * 4 bytes, top row first, straight alpha.
  Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba,
                                             std::string name = {});
  // A one-colour texture (white by default: tinting gives any colour).
  static std::shared_ptr<Texture> Solid(int width, int height, uint8_t r = 255, uint8_t g = 255,
                                        uint8_t b = 255, uint8_t a = 255);
  // A white round dot fading to transparent at its rim, for particles.
  static std::shared_ptr<Texture> SoftDot(int diameter = 32);

  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::string& Name() const { return _name; }
  const std::vector<uint8_t>& Pixels() const { return _levels.front().pixels; }
  // The pixel at (x, y) from the top left; zeros outside.
  void PixelAt(int x, int y, uint8_t rgba[4]) const;

  // The device's copy to draw with when one texel of the full-size picture covers
  // `screenPixelsPerTexel` screen pixels (below 0.5 a smaller copy is used). Null when the
  // device cannot make textures.
  DeviceTexture* Get(RenderDevice& device, float screenPixelsPerTexel = 1.0f);

  // Every device-side texture is about to go with `device` (the display calls this before
  // closing it).
  static void ReleaseAll(RenderDevice& device);

 private:
  struct Level {
    int width;
    int height;
    std::vector<uint8_t> pixels;
    std::unique_ptr<DeviceTexture> uploaded;
  };
  void MakeLevel(size_t index);
  void Release();

  int _width;
  int _height;
  std::string _name;
  std::vector<Level> _levels;
};

}  // namespace engine
