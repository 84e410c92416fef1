// Where the game reads its packaged files and keeps the player's data.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Paths {
 public:
  // Folders searched in order for packaged files: the build's generated assets (sounds,
  // fonts), then the repository's assets. MECHANOVA_ASSETS, if set, is searched first.
  static const std::vector<std::filesystem::path>& AssetRoots();
  static void SetAssetRoots(std::vector<std::filesystem::path> roots);
  // The first existing file at `relative` under the asset roots.
  static std::optional<std::filesystem::path> FindAsset(const std::filesystem::path& relative);

  // The application's data folder (preferences, caches, screenshots). By default the user's
  // data folder ($XDG_DATA_HOME/mechanova or ~/.local/share/mechanova); --data-dir overrides.
  // Created on first use.
  static const std::filesystem::path& DataPath();
  static void SetDataPath(std::filesystem::path path);
};

}  // namespace engine
