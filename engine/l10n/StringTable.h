// One language's texts: a flat JSON object of key -> text, as the translators edit it.
// Parsing never throws; whatever is wrong with a file is reported as text for the log.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

using StringTable = std::unordered_map<std::string, std::string>;

// The table in `text`, or nullopt when it is not a JSON object (the reason goes to `problems`).
// Entries whose value is not a string are left out, each with a line in `problems`.
std::optional<StringTable> ParseStringTable(std::string_view text,
                                            std::vector<std::string>& problems);

// ParseStringTable of a file; an unreadable file is nullopt with a line in `problems`.
std::optional<StringTable> LoadStringTable(const std::filesystem::path& file,
                                           std::vector<std::string>& problems);

}  // namespace engine
