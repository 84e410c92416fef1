#include "engine/platform/TextCase.h"

namespace engine {
namespace {

// Pairs of letters that sit side by side, the upper-case one on the even code point.
bool EvenUpper(char32_t c, char32_t first, char32_t last) {
  return c >= first && c <= last && c % 2 == 0;
}
// The same with the upper-case one on the odd code point.
bool OddUpper(char32_t c, char32_t first, char32_t last) {
  return c >= first && c <= last && c % 2 == 1;
}

// The next code point of `text` from `at`, moving `at` past it. A byte that does not start a
// well-formed sequence stands for itself, above every code point, so it equals only itself.
char32_t Next(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  }
  bool wellFormed = length > 0 && at + length <= text.size();
  for (size_t i = 1; wellFormed && i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) wellFormed = false;
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  // Overlong forms, surrogates and code points past the last one are not UTF-8.
  if (wellFormed && ((length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
                     (length == 4 && (c < 0x10000 || c > 0x10FFFF)))) {
    wellFormed = false;
  }
  if (!wellFormed) {
    ++at;
    return 0x110000 + lead;
  }
  at += length;
  return c;
}

}  // namespace

char32_t FoldCase(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  // Latin-1 and Latin Extended-A.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0xB5) return 0x3BC;  // the micro sign folds to mu
  if (c == 0x178) return 0xFF;
  if (c == 0x17F) return 's';
  if (EvenUpper(c, 0x100, 0x12F) || EvenUpper(c, 0x132, 0x137) || EvenUpper(c, 0x14A, 0x177) ||
      OddUpper(c, 0x139, 0x148) || OddUpper(c, 0x179, 0x17E)) {
    return c + 1;
  }
  // Greek.
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (c == 0x3C2) return 0x3C3;  // final sigma
  // Cyrillic.
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c == 0x4C0) return 0x4CF;
  if (EvenUpper(c, 0x460, 0x481) || EvenUpper(c, 0x48A, 0x4BF) || OddUpper(c, 0x4C1, 0x4CE) ||
      EvenUpper(c, 0x4D0, 0x52F)) {
    return c + 1;
  }
  // Latin Extended Additional (Vietnamese and others).
  if (c == 0x1E9E) return 0xDF;  // capital sharp s
  if (EvenUpper(c, 0x1E00, 0x1E95) || EvenUpper(c, 0x1EA0, 0x1EFF)) return c + 1;
  return c;
}

bool EqualsIgnoreCaseInvariant(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (FoldCase(Next(a, i)) != FoldCase(Next(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}

}  // namespace engine
