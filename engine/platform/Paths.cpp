/*
 * Finds packaged files by trying an ordered list of folders, and picks and creates the writable
 * data folder. Both settings share one state built on first use, which is when the asset
 * environment variable is read; the data folder is resolved later, when first requested. Setters
 * change that state in place, so references returned earlier show the new values.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {
namespace {

std::vector<std::filesystem::path> DefaultAssetRoots() {
  std::vector<std::filesystem::path> roots;
  if (const char* env = std::getenv("MECHANOVA_ASSETS"); env && *env) roots.emplace_back(env);
  roots.emplace_back(MECHANOVA_BUILD_ASSETS);
  roots.emplace_back(MECHANOVA_SOURCE_ASSETS);
  return roots;
}

std::filesystem::path DefaultDataPath() {
  // A variable set to an empty string counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "mechanova";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "mechanova";
  }
  return std::filesystem::temp_directory_path() / "mechanova";
}

struct PathState {
  std::vector<std::filesystem::path> assetRoots = DefaultAssetRoots();
  std::filesystem::path dataPath;
  bool dataReady = false;
};

PathState& State() {
  static PathState state;
  return state;
}

}  // namespace

const std::vector<std::filesystem::path>& Paths::AssetRoots() {
  return State().assetRoots;
}

void Paths::SetAssetRoots(std::vector<std::filesystem::path> roots) {
  State().assetRoots = std::move(roots);
}

std::optional<std::filesystem::path> Paths::FindAsset(const std::filesystem::path& relative) {
  for (const auto& root : State().assetRoots) {
    std::error_code ec;
    auto candidate = root / relative;
    // With the error_code overload, a candidate that cannot be examined is skipped instead of
    // throwing.
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

const std::filesystem::path& Paths::DataPath() {
  auto& state = State();
  if (!state.dataReady) {
    if (state.dataPath.empty()) state.dataPath = DefaultDataPath();
    std::error_code ec;
    std::filesystem::create_directories(state.dataPath, ec);
    if (ec)
      Log::Error("Cannot create data folder " + state.dataPath.string() + ": " + ec.message());
    // Set even after a failure, so creation is not retried until SetDataPath clears the flag.
    state.dataReady = true;
  }
  return state.dataPath;
}

void Paths::SetDataPath(std::filesystem::path path) {
  auto& state = State();
  state.dataPath = std::move(path);
  state.dataReady = false;
}

}  // namespace engine
