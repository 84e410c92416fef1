/*
 * Builds, scales, cuts and joins RGBA8 pictures held as tightly packed rows, and writes them as
 * PNG. The constructors make pixels exactly width * height * 4 bytes long, and the copying methods
 * rely on that for their index arithmetic. Resized and Cropped return new pictures, while Paste
 * changes this one in place.
 */
#include "engine/render/RgbaImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace engine {
namespace {

uint8_t Byte(float channel) {
  // The added half rounds to the nearest step, since the cast cuts off: 0.5 becomes 127.5 + 0.5 =
  // 128.
  return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

RgbaImage::RgbaImage(int w, int h, Color fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
  pixels.resize(static_cast<size_t>(width) * height * 4);
  const uint8_t rgba[4] = {Byte(fill.r), Byte(fill.g), Byte(fill.b), Byte(fill.a)};
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = rgba[i % 4];
}

RgbaImage::RgbaImage(int w, int h, std::vector<uint8_t> data)
    : width(w), height(h), pixels(std::move(data)) {
  // Data of the wrong length leaves an empty picture: 2 x 2 needs exactly 16 bytes.
  if (width < 0 || height < 0 || pixels.size() != static_cast<size_t>(width) * height * 4) {
    *this = RgbaImage();
  }
}

RgbaImage RgbaImage::Resized(int newWidth, int newHeight) const {
  RgbaImage out(newWidth, newHeight, Color{0, 0, 0, 0});
  if (Empty() || out.Empty()) return out;
  for (int y = 0; y < out.height; ++y) {
    const int y0 = y * height / out.height;
    // Source rows y0 to y1 - 1 feed this row. Going from 5 rows to 2 they are 0-1 and 2-4; going
    // from 2 to 4, the max keeps one row where the division would give none.
    const int y1 = std::max(y0 + 1, (y + 1) * height / out.height);
    for (int x = 0; x < out.width; ++x) {
      const int x0 = x * width / out.width;
      const int x1 = std::max(x0 + 1, (x + 1) * width / out.width);
      uint32_t sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        const uint8_t* row = &pixels[(static_cast<size_t>(sy) * width + x0) * 4];
        for (int sx = x0; sx < x1; ++sx, row += 4) {
          for (int c = 0; c < 4; ++c) sum[c] += row[c];
        }
      }
      const uint32_t count = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
      uint8_t* target = &out.pixels[(static_cast<size_t>(y) * out.width + x) * 4];
      // Half the count is added to round to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3.
      for (int c = 0; c < 4; ++c) target[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return out;
}

RgbaImage RgbaImage::Cropped(int x, int y, int w, int h) const {
  const int left = std::clamp(x, 0, width);
  const int top = std::clamp(y, 0, height);
  // Clamping from left keeps the width from going negative when the rectangle lies outside. With x
  // = -2 and w = 5, columns 0 to 2 remain.
  const int right = std::clamp(x + w, left, width);
  const int bottom = std::clamp(y + h, top, height);
  RgbaImage out(right - left, bottom - top, Color{0, 0, 0, 0});
  if (out.Empty()) return RgbaImage();
  for (int row = 0; row < out.height; ++row) {
    std::copy_n(&pixels[(static_cast<size_t>(top + row) * width + left) * 4], out.width * 4,
                &out.pixels[static_cast<size_t>(row) * out.width * 4]);
  }
  return out;
}

void RgbaImage::Paste(const RgbaImage& other, int x, int y) {
  const int left = std::max(x, 0);
  const int right = std::min(x + other.width, width);
  if (left >= right || other.Empty()) return;
  for (int row = std::max(y, 0); row < std::min(y + other.height, height); ++row) {
    // Skips the source pixels cut off at the top and left: at x = -3 each row starts from column 3
    // of the other picture.
    std::copy_n(&other.pixels[(static_cast<size_t>(row - y) * other.width + (left - x)) * 4],
                (right - left) * 4, &pixels[(static_cast<size_t>(row) * width + left) * 4]);
  }
}

bool RgbaImage::SavePng(const std::string& path, std::string* error) const {
  if (Empty()) {
    if (error) *error = "nothing to write to " + path;
    return false;
  }
  // SDL only reads the pixels; the surface does not own them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (error) *error = std::string("cannot make a picture: ") + SDL_GetError();
    return false;
  }
  const int result = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (result != 0) {
    if (error) *error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
