// Colours as four floats from 0 to 1 (red, green, blue, alpha), straight (not premultiplied)
// alpha. Tables that give 8-bit values go through FromBytes.
#pragma once

#include <cstdint>

namespace engine {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Component-wise product (a tint applied over a material colour).
  friend constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  friend constexpr bool operator==(Color x, Color y) = default;

  // Linear blend; t outside [0, 1] is clamped.
  static Color Lerp(Color from, Color to, float t);
  // Each channel as an 8-bit value, rounded and clamped.
  uint8_t R8() const { return ToByte(r); }
  uint8_t G8() const { return ToByte(g); }
  uint8_t B8() const { return ToByte(b); }
  uint8_t A8() const { return ToByte(a); }

 private:
  static uint8_t ToByte(float v) {
    float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<uint8_t>(c * 255.0f + 0.5f);
  }
};

}  // namespace engine
