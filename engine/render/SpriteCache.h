// The raster cache behind Sprite::Load. Each SVG is rasterised once per process (kept by path
// in memory) and the pixels are written to Paths::DataPath()/raster-cache, keyed by the
// asset path, the file's size and modification time and the raster size, so the next start
// reads the pixels back instead of rasterising; an edited SVG is rasterised again and its
// entry replaced. A cache file that is damaged or belongs to another version reads as a miss.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite;

class SpriteCache {
 public:
  struct Stats {
    uint64_t memoryHits = 0;
    uint64_t diskHits = 0;
    uint64_t rasterised = 0;
    uint64_t failures = 0;
  };

  static std::shared_ptr<Sprite> Load(const std::string& path, float pixelsPerUnit);
  // Loads every SVG under `folder` of the asset roots (e.g. "Art"); returns how many loaded.
  static size_t Preload(const std::string& folder);
  // Every SVG asset path (without extension) under `folder`, sorted.
  static std::vector<std::string> List(const std::string& folder);

  // Forgets the sprites held in memory (the disk cache stays).
  static void ClearMemory();
  static std::filesystem::path DiskFolder();
  static const Stats& GetStats();
  static void ResetStats();
};

}  // namespace engine
