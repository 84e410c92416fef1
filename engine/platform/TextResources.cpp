/*
 * Turns an extensionless resource path into a file by trying extensions in a fixed order, and
 * reads or replaces whole files. Load and Exists share one lookup, though Load can still fail when
 * the file it finds cannot be read.
 */
#include "engine/platform/TextResources.h"

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Paths.h"

namespace engine {
namespace {

constexpr const char* kExtensions[] = {".txt", ".json", ".xml"};

std::optional<std::filesystem::path> Find(std::string_view path) {
  // Two dots anywhere refuse the path, even inside a name such as "a..b".
  if (path.empty() || path.find("..") != std::string_view::npos) return std::nullopt;
  for (const char* ext : kExtensions) {
    if (auto found = Paths::FindAsset(std::string(path) + ext)) return found;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> TextResources::Load(std::string_view path) {
  auto file = Find(path);
  if (!file) return std::nullopt;
  return ReadTextFile(file->string());
}

bool TextResources::Exists(std::string_view path) {
  return Find(path).has_value();
}

std::optional<std::string> ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // An empty file passes this check and gives an empty string, not nullopt.
  if (in.bad()) return std::nullopt;
  return buffer.str();
}

bool WriteTextFileAtomic(const std::string& path, std::string_view text) {
  std::error_code ec;
  auto target = std::filesystem::path(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string temp = path + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = std::fflush(f) == 0 && ok;
  // The data must reach the disk before the rename, or a power loss could leave the new name on an
  // empty file. With ok on the right, each call still runs after an earlier failure.
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
  }
  return true;
}

}  // namespace engine
