#include "src/level/LevelText.h"

#include "src/core/JsonSerializer.h"

namespace mechanova {

std::string WriteLevelText(const LevelData& level) {
  return JsonSerializer().Serialize(level);
}

LevelResult ParseLevelText(std::string_view text) {
  // A UTF-8 byte-order mark, as some editors write, is not part of the text.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  try {
    LevelData level = JsonSerializer().Deserialize<LevelData>(text);
    // A toolbox reference in a text names an engine object of some earlier run; it is ignored.
    for (auto& part : level.LevelObjects) part.ToolboxItem = {};
    return LevelResult::Success(std::move(level));
  } catch (const SerializationError& e) {
    return LevelResult::Failure(e.what());
  }
}

}  // namespace mechanova
