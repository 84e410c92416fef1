/*
 * Turns a language's JSON file into a map from key to text. LoadStringTable reads the file and
 * passes its text to ParseStringTable; both append to the caller's `problems` without clearing it.
 */
#include "engine/l10n/StringTable.h"

#include <nlohmann/json.hpp>

#include "engine/platform/TextResources.h"

namespace engine {

std::optional<StringTable> ParseStringTable(std::string_view text,
                                            std::vector<std::string>& problems) {
  // No exceptions: a translator's typo must not take the game down.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    problems.emplace_back("not valid JSON");
    return std::nullopt;
  }
  if (!json.is_object()) {
    problems.emplace_back("not a JSON object of key -> text");
    return std::nullopt;
  }
  StringTable table;
  table.reserve(json.size());
  for (auto it = json.begin(); it != json.end(); ++it) {
    // One bad entry does not cost the rest of the table: {"a": "x", "b": {"c": "y"}} gives just
    // "a" and one problem, as nested objects are not flattened.
    if (!it.value().is_string()) {
      problems.emplace_back("the value of '" + it.key() + "' is not a string");
      continue;
    }
    table.emplace(it.key(), it.value().get<std::string>());
  }
  return table;
}

std::optional<StringTable> LoadStringTable(const std::filesystem::path& file,
                                           std::vector<std::string>& problems) {
  auto text = ReadTextFile(file.string());
  if (!text) {
    problems.emplace_back("cannot be read");
    return std::nullopt;
  }
  return ParseStringTable(*text, problems);
}

}  // namespace engine
