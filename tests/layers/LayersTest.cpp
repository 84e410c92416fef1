// The layers above the engine never see SDL or Box2D: they include no header of either, and no
// engine header that does. The compiler enforces SDL (its include folder is the engine's
// private business); Box2D's headers sit on the default path, so this check is what holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path SourceRoot() {
  return fs::path(MECHANOVA_SOURCE_ASSETS).parent_path();
}

// Engine headers that wrap the libraries for the engine's own sources and its tests.
const std::set<std::string> kEngineInternals = {
    "engine/physics/Box2DBridge.h",  "engine/physics/PhysicsWorldDetail.h",
    "engine/physics/PhysicsWorld.h", "engine/input/SdlInput.h",
    "engine/render/RenderDevice.h",
};

// Library names that public engine headers still carry, each until the engine's own type
// replaces it: none left.
const std::set<std::string> kPendingNames = {};

std::vector<std::string> Includes(const fs::path& file) {
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<std::string> found;
  std::ifstream in(file);
  std::string line;
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, include)) found.push_back(m[1]);
  return found;
}

bool IsLibraryHeader(const std::string& header) {
  return header.starts_with("SDL") || header.starts_with("box2d/");
}

std::vector<fs::path> SourcesUnder(const std::string& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / folder)) {
    const auto ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
  }
  return files;
}

TEST(Layers, GameProgramsAndContentIncludeNeitherSdlNorBox2d) {
  for (const char* layer : {"src", "content", "app"}) {
    for (const auto& file : SourcesUnder(layer)) {
      const auto shown = fs::relative(file, SourceRoot()).string();
      for (const auto& header : Includes(file)) {
        EXPECT_FALSE(IsLibraryHeader(header)) << shown << " includes " << header;
        EXPECT_FALSE(kEngineInternals.contains(header)) << shown << " includes " << header;
      }
    }
  }
}

TEST(Layers, EngineHeadersKeepTheLibrariesInside) {
  for (const auto& file : SourcesUnder("engine")) {
    if (file.extension() != ".h") continue;
    const auto shown = fs::relative(file, SourceRoot()).string();
    if (kEngineInternals.contains(shown)) continue;
    for (const auto& header : Includes(file))
      EXPECT_FALSE(IsLibraryHeader(header)) << shown << " includes " << header;
  }
}

// What a header names outside its comments and strings: SDL_x and b2x identifiers, forward
// declarations included.
std::set<std::string> LibraryNames(const fs::path& file) {
  static const std::regex name(R"(\b(SDL_[A-Za-z]\w*|b2[A-Z]\w*)\b)");
  std::set<std::string> found;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find("//"));
    for (std::sregex_iterator it(line.begin(), line.end(), name), end; it != end; ++it)
      found.insert((*it)[1]);
  }
  return found;
}

TEST(Layers, PublicEngineHeadersNameNoLibraryType) {
  for (const auto& file : SourcesUnder("engine")) {
    if (file.extension() != ".h") continue;
    const auto shown = fs::relative(file, SourceRoot()).string();
    if (kEngineInternals.contains(shown)) continue;
    for (const auto& found : LibraryNames(file))
      EXPECT_TRUE(kPendingNames.contains(found)) << shown << " names " << found;
  }
}

}  // namespace
