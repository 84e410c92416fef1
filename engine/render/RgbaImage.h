// A picture in memory, RGBA8 rows with the top row first, as Display::ReadPixels gives a
// frame. For tools that put several frames on one sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  RgbaImage() = default;
  RgbaImage(int width, int height, Color fill);
  RgbaImage(int width, int height, std::vector<uint8_t> pixels);

  bool Empty() const { return width <= 0 || height <= 0; }
  // Each new pixel the average of the ones it covers (smaller), or the nearest (larger).
  RgbaImage Resized(int newWidth, int newHeight) const;
  // The part inside the rectangle, clipped to the picture.
  RgbaImage Cropped(int x, int y, int w, int h) const;
  // Copies `other` over this picture with its top left corner at (x, y), clipped.
  void Paste(const RgbaImage& other, int x, int y);
  // False with the reason when the file cannot be written.
  bool SavePng(const std::string& path, std::string* error = nullptr) const;
};

}  // namespace engine
