// Text pictures for labels, made with SDL2_ttf from the DejaVu fonts copied into the build's
// Assets ("Fonts/DejaVuSans.ttf", "Fonts/DejaVuSans-Bold.ttf"), which cover Latin, Cyrillic
// and Greek. A text is rendered white once per font, pixel size and outline, and kept while it
// is used, so a label that does not change costs one quad a frame; colour is applied as a
// tint when drawing. Least recently used pictures are dropped beyond kCapacity pictures or
// kMaxBytes of pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

enum class TextLineAlign { Left, Center, Right };

struct TextRenderStyle {
  std::string font = "DejaVuSans";  // file name under Fonts/, without ".ttf"
  int pixelSize = 24;               // the font's size in screen pixels
  int outline = 0;                  // pixels: the glyphs' outline ring instead of the glyphs
  int wrapWidth = 0;                // pixels; 0 breaks lines only at '\n'
  TextLineAlign align = TextLineAlign::Left;  // of the lines within the block
};

class TextCache {
 public:
  static constexpr size_t kCapacity = 512;
  static constexpr size_t kMaxBytes = size_t{32} << 20;

  struct Stats {
    uint64_t rendered = 0;  // pictures made
    uint64_t hits = 0;      // pictures reused
  };

  // The white picture of `text`, or null for an empty text or a font that cannot be loaded
  // (reported in the log once per font).
  static std::shared_ptr<Texture> Render(const TextRenderStyle& style, std::string_view text);
  // The size in pixels the picture of `text` has (0 x 0 for nothing).
  static glm::ivec2 Measure(const TextRenderStyle& style, std::string_view text);
  // The height of one line of the font at that size, in pixels.
  static int LineHeight(const std::string& font, int pixelSize);
  // Whether the font file is found and loads.
  static bool HasFont(const std::string& font);

  static const Stats& GetStats();
  static void ResetStats();
  // Drops every picture (fonts stay open).
  static void Clear();
  static size_t Size();
  // Pixel bytes held.
  static size_t Bytes();
};

}  // namespace engine
