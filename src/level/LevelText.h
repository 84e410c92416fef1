// The JSON text of a level record, and reading one back with a useful error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "src/level/LevelData.h"

namespace mechanova {

// A level record, or why there is none ("Level 12: parse error at line 1, column 5: ...").
struct LevelResult {
  std::optional<LevelData> Level;
  std::string Error;

  bool Ok() const { return Level.has_value(); }
  static LevelResult Success(LevelData level) { return {std::move(level), {}}; }
  static LevelResult Failure(std::string error) { return {std::nullopt, std::move(error)}; }
};

// One compact line; floats with the fewest digits that read back to the same value.
std::string WriteLevelText(const LevelData& level);

// Error texts name the position of a syntax error or the member of the wrong type.
LevelResult ParseLevelText(std::string_view text);

}  // namespace mechanova
