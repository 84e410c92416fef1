// Every SVG under Art/ must rasterise through SDL_image's built-in SVG reader, which silently
// drops what it does not understand (text, filters, masks, CSS, <use>) instead of failing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "engine/platform/TextResources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Relative path under Art/ -> file, the first asset root that has it winning.
std::map<std::string, fs::path> ArtFiles() {
  std::map<std::string, fs::path> files;
  for (const auto& root : Paths::AssetRoots()) {
    std::error_code ec;
    if (!fs::is_directory(root / "Art", ec)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Art", ec)) {
      if (entry.is_regular_file() && entry.path().extension() == ".svg") {
        files.emplace(fs::relative(entry.path(), root / "Art").generic_string(), entry.path());
      }
    }
  }
  return files;
}

struct Raster {
  int width = 0;
  int height = 0;
  std::vector<Uint8> alpha;  // one per pixel
  std::vector<Uint8> rgba;   // four per pixel, row by row

  const Uint8* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

Raster Rasterise(const fs::path& file) {
  Raster raster;
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) return raster;
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) return raster;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return raster;
  raster.width = rgba->w;
  raster.height = rgba->h;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) raster.alpha.push_back(row[x * 4 + 3]);
    raster.rgba.insert(raster.rgba.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return raster;
}

TEST(Art, EverySvgRastersToAVisibleImage) {
  auto files = ArtFiles();
  ASSERT_FALSE(files.empty()) << "no SVG under Art/ in any asset root";
  for (const auto& [name, file] : files) {
    SCOPED_TRACE(name);
    auto raster = Rasterise(file);
    ASSERT_GT(raster.width, 0) << IMG_GetError();
    ASSERT_GT(raster.height, 0);
    auto visible =
        std::count_if(raster.alpha.begin(), raster.alpha.end(), [](Uint8 a) { return a >= 128; });
    EXPECT_GT(visible, static_cast<long>(raster.alpha.size() / 20)) << "almost nothing drawn";
    // Scenery is drawn behind everything and tiled: a hole would show the clear colour.
    if (name.find("Background") != std::string::npos && !name.starts_with("Controls/")) {
      EXPECT_EQ(visible, static_cast<long>(raster.alpha.size())) << "a background has holes";
    }
  }
}

TEST(Art, SvgsUseOnlyWhatTheRasteriserDraws) {
  const char* unsupported[] = {"<text", "<filter", "<mask",    "<style",    "style=",
                               "<use",  "<image",  "<pattern", "<clipPath", "<foreignObject"};
  // In bounding-box units the rasteriser misreads bare fractions ("1" as one pixel): write
  // percentages, or switch the gradient to user space.
  std::regex gradientTag(R"(<(linear|radial)Gradient\b[^>]*>)");
  std::regex elementTag(R"(<[a-zA-Z]+\b[^>]*>)");
  std::regex bareFraction(R"(\b(x1|y1|x2|y2|cx|cy|r|fx|fy)="[0-9.]+")");
  for (const auto& [name, file] : ArtFiles()) {
    SCOPED_TRACE(name);
    auto text = ReadTextFile(file.string());
    ASSERT_TRUE(text.has_value());
    for (const char* tag : unsupported) {
      EXPECT_EQ(text->find(tag), std::string::npos) << tag;
    }
    // The rasteriser applies fill-opacity and stroke-opacity to flat colours only; a gradient
    // stays opaque. Fade a gradient with opacity instead.
    for (std::sregex_iterator it(text->begin(), text->end(), elementTag), end; it != end; ++it) {
      std::string tag = it->str();
      for (const char* paint : {"fill", "stroke"}) {
        std::string url = std::string(paint) + "=\"url(";
        std::string fade = std::string(paint) + "-opacity=";
        if (tag.find(url) != std::string::npos && tag.find(fade) != std::string::npos) {
          ADD_FAILURE() << "gradient " << paint << " faded with " << paint << "-opacity: " << tag;
        }
      }
    }
    for (std::sregex_iterator it(text->begin(), text->end(), gradientTag), end; it != end; ++it) {
      std::string tag = it->str();
      if (tag.find("userSpaceOnUse") != std::string::npos) continue;
      EXPECT_FALSE(std::regex_search(tag, bareFraction)) << tag;
    }
  }
}

// A game background spans the world the fitted camera shows: 20 x 11.25 units.
TEST(Art, GameBackgroundsSpanTheWorld) {
  int found = 0;
  for (const auto& [name, file] : ArtFiles()) {
    if (!name.starts_with("Backgrounds/Background")) continue;
    SCOPED_TRACE(name);
    ++found;
    auto raster = Rasterise(file);
    EXPECT_EQ(raster.width, 2000);
    EXPECT_EQ(raster.height, 1125);
  }
  EXPECT_EQ(found, 3);
}

// Pictures laid end to end along x (rope and belt textures, ground strips, wall blocks) must
// meet without a visible seam: the last column has to run on into the first.
TEST(Art, TilingPicturesJoinWithoutASeam) {
  const char* tiles[] = {"Connections/Rope.svg", "Connections/Belt.svg", "Backgrounds/Ground.svg",
                         "Backgrounds/Wall.svg"};
  auto files = ArtFiles();
  for (const char* name : tiles) {
    SCOPED_TRACE(name);
    auto found = files.find(name);
    if (found == files.end()) continue;  // drawn later
    auto raster = Rasterise(found->second);
    ASSERT_GT(raster.width, 2);
    double difference = 0;
    for (int y = 0; y < raster.height; ++y) {
      const Uint8* first = raster.Pixel(0, y);
      const Uint8* last = raster.Pixel(raster.width - 1, y);
      for (int c = 0; c < 4; ++c) difference += std::abs(first[c] - last[c]);
    }
    difference /= raster.height * 4.0;
    EXPECT_LT(difference, 24.0) << "the ends do not match";
  }
}

TEST(Art, PressedButtonsMatchTheSizeOfTheirNormalLook) {
  auto files = ArtFiles();
  for (const auto& [name, file] : files) {
    const std::string suffix = "Pressed.svg";
    if (name.size() <= suffix.size() || !name.ends_with(suffix)) continue;
    auto normal = name.substr(0, name.size() - suffix.size()) + ".svg";
    SCOPED_TRACE(name);
    auto found = files.find(normal);
    ASSERT_NE(found, files.end()) << "no " << normal;
    auto pressed = Rasterise(file);
    auto plain = Rasterise(found->second);
    EXPECT_EQ(pressed.width, plain.width);
    EXPECT_EQ(pressed.height, plain.height);
  }
}

}  // namespace
}  // namespace engine
