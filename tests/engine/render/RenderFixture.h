// A headless display, an asset folder of its own for SVG fixtures, and helpers to read the
// frame under a world point.
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace render_test {

using Rgba = std::array<int, 4>;

inline std::string SquareSvg(const std::string& fill, int w = 100, int h = 100) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\"><rect width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>";
}

// Left half red, right half blue: shows which way a picture faces.
inline std::string HalvesSvg() {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
         "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
         "<rect x=\"100\" width=\"100\" height=\"100\" fill=\"#0000ff\"/></svg>";
}

class RenderFixture : public testing_support::EngineFixture {
 protected:
  RenderFixture() {
    _savedRoots = engine::Paths::AssetRoots();
    engine::Paths::SetAssetRoots({_assets.Path()});
    engine::SpriteCache::ClearMemory();
    engine::SpriteCache::ResetStats();
    display = &Host().GetRunner().AddModule(
        std::make_unique<engine::Display>(Host().GetRunner().Options()));
  }
  ~RenderFixture() override {
    engine::SpriteCache::ClearMemory();
    engine::Paths::SetAssetRoots(_savedRoots);
  }

  const std::filesystem::path& Assets() const { return _assets.Path(); }
  void WriteAsset(const std::string& relative, const std::string& text) {
    auto path = _assets.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }

  // A camera at (x, y, -10) with `size`, clearing to black.
  engine::Camera* MakeCamera(float size = 5.0f, glm::vec2 at = {0, 0},
                             const std::string& name = "Camera") {
    auto* object = engine::GameObject::Create(name);
    object->GetTransform().SetPosition({at.x, at.y, -10.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = size;
    camera->backgroundColor = engine::Color::Black();
    return camera;
  }

  // The pixel of the last frame under a world point as `camera` sees it.
  Rgba PixelAtWorld(const engine::Camera& camera, glm::vec2 world) const {
    glm::vec3 s = camera.WorldToScreenPoint({world, 0.0f});
    return PixelAtScreen(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  // Screen pixels count from the bottom left, as touches do.
  Rgba PixelAtScreen(int x, int y) const {
    uint8_t p[4];
    display->PixelAt(x, display->Height() - 1 - y, p);
    return {p[0], p[1], p[2], p[3]};
  }

  engine::Display* display = nullptr;

 private:
  testing_support::TempDir _assets;
  std::vector<std::filesystem::path> _savedRoots;
};

inline bool IsRed(const Rgba& p) {
  return p[0] > 200 && p[1] < 60 && p[2] < 60;
}
inline bool IsBlue(const Rgba& p) {
  return p[2] > 200 && p[0] < 60 && p[1] < 60;
}
inline bool IsBlack(const Rgba& p) {
  return p[0] < 20 && p[1] < 20 && p[2] < 20;
}

}  // namespace render_test
