// Packaged text resources, addressed by path without extension: "Levels/L12" is the file
// assets/Levels/L12.txt (or .json) under one of the asset roots.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TextResources {
 public:
  // The text, or nullopt when no such resource exists or it cannot be read.
  static std::optional<std::string> Load(std::string_view path);
  static bool Exists(std::string_view path);
};

// Whole-file helpers for the rest of the engine; nullopt / false on any failure.
std::optional<std::string> ReadTextFile(const std::string& path);
// Writes through a temporary file and a rename, so a crash leaves the old file or the new one.
bool WriteTextFileAtomic(const std::string& path, std::string_view text);

}  // namespace engine
