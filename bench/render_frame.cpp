// Drawing cost: a headless 1280 x 720 frame (software renderer) with 300 sprites of the
// game's art, 10 textured lines of 200 points with their shadow lines' worth of points, and
// two particle systems; and the start-up cost of the game's art with an empty raster cache
// (every SVG rasterised) and with a filled one (pixels read back from the data folder).
// Last line: frame-ms, the mean time of one whole frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/materials/Materials.h"
#include "engine/TestHost.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace {

namespace fs = std::filesystem;

// A data folder of its own, so the player's raster cache is neither used nor touched.
class ScratchData {
 public:
  // The random suffix keeps runs that overlap in separate folders. The data path is global, so
  // this object has to exist before any art is loaded that should be cached in its folder.
  ScratchData() {
    std::random_device rd;
    _path = fs::temp_directory_path() / ("mechanova-bench-" + std::to_string(rd()));
    fs::create_directories(_path);
    engine::Paths::SetDataPath(_path);
  }
  // The error code overload keeps a failed removal from throwing out of the destructor.
  ~ScratchData() {
    std::error_code ec;
    fs::remove_all(_path, ec);
  }
  // Removes the cached rasters but keeps the data folder itself. A cache that was never written is
  // no error.
  void Empty() {
    std::error_code ec;
    fs::remove_all(_path / "raster-cache", ec);
  }

 private:
  fs::path _path;
};

// Draws diagonal bands four pixels wide: x + y from 0 to 3 is light, 4 to 7 dark, and so on. The
// pattern repeats every 8 pixels, which divides both 32 and 16, so repeated tiles join without a
// seam.
std::shared_ptr<engine::Texture> RopeTexture() {
  std::vector<uint8_t> pixels(32 * 16 * 4);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 32; ++x) {
      uint8_t* p = &pixels[(y * 32 + x) * 4];
      bool strand = ((x + y) / 4) % 2 == 0;
      p[0] = strand ? 196 : 150, p[1] = strand ? 150 : 110, p[2] = strand ? 92 : 64, p[3] = 255;
    }
  }
  return engine::Texture::FromPixels(32, 16, std::move(pixels), "Rope");
}

// The scene of the frame benchmark, in the host's active scene.
void BuildScene() {
  // The fixed seed gives the same scene in each run, so timings can be compared. Every value comes
  // from this one sequence: a draw added in the middle changes all that follow.
  std::mt19937 random(42);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  auto* cameraObject = engine::GameObject::Create("GameCamera");
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // Matches the heights from -6 to 6 over which the sprites are scattered.
  camera->orthographicSize = 6.0f;

  auto art = engine::SpriteCache::List("Art/UI");
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (const auto& path : art) {
    if (auto sprite = engine::Sprite::Load(path)) sprites.push_back(sprite);
  }
  // Without any loadable art a plain box stands in, which also keeps the modulo by sprites.size()
  // below from dividing by zero.
  if (sprites.empty()) {
    sprites.push_back(engine::Sprite::Create(engine::Texture::Solid(64, 64), "Box"));
  }
  auto outline = engine::Material::Load("Materials/SpriteOutline");
  for (int i = 0; i < 300; ++i) {
    auto* object = engine::GameObject::Create("Sprite");
    object->GetTransform().SetPosition({uniform(-10, 10), uniform(-6, 6), uniform(-1, 1)});
    // Every fifth sprite is turned half round about the y axis, so the frame includes sprites seen
    // from behind.
    object->GetTransform().SetEulerAngles({0, i % 5 == 0 ? 180.0f : 0.0f, uniform(0, 360)});
    // Parts of a level are about a world unit across.
    const auto& sprite = sprites[i % sprites.size()];
    // Brings the longer side to between 0.6 and 1.2 units whatever the drawing's size. A sprite of
    // 2 x 4 with a draw of 0.8 gets scale 0.2 and measures 0.4 x 0.8.
    float scale = uniform(0.6f, 1.2f) / std::max(sprite->Size().x, sprite->Size().y);
    object->GetTransform().SetLocalScale({scale, scale, 1});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>(sprite);
    // Orders run from 0 to 6, so the ropes, at order 3, are sorted in among the sprites. Every
    // fourth sprite, 75 in all, takes the outline material when it could be loaded.
    renderer->sortingOrder = i % 7;
    if (i % 4 == 0 && outline) renderer->SetSharedMaterial(outline);
  }

  // One material serves all ten lines.
  auto rope = std::make_shared<engine::Material>("Rope");
  rope->mainTexture = RopeTexture();
  rope->mainTextureScale = {200, 0.95f};
  for (int l = 0; l < 10; ++l) {
    auto* object = engine::GameObject::Create("Rope");
    auto* line = object->AddComponent<engine::LineRenderer>();
    std::vector<glm::vec3> points;
    float y = -5.0f + l * 1.1f;
    for (int k = 0; k < 200; ++k) {
      // Dividing by 199 rather than 200 puts the last point exactly at the right end: k = 0 gives
      // -9.5 and k = 199 gives 9.5. The phase l gives each rope a different wave.
      float x = -9.5f + 19.0f * k / 199.0f;
      points.push_back({x, y + 0.4f * std::sin(x * 1.3f + l), 0});
    }
    line->SetPositions(std::move(points));
    line->SetWidth(0.12f);
    line->SetSharedMaterial(rope);
    line->sortingOrder = 3;
  }

  auto* wind = engine::GameObject::Create("Wind")->AddComponent<engine::ParticleSystem>();
  // Rate times longest lifetime bounds the load: at most about 120 x 1.6 = 192 particles live at
  // once here, and 150 x 0.9 = 135 in the sparks.
  wind->rateOverTime = 120;
  wind->startLifetime = {1.0f, 1.6f};
  wind->startSpeed = {3, 5};
  wind->startSize = {0.04f, 0.08f};
  wind->angle = 0;
  wind->spread = 8;
  wind->shape = engine::ParticleShape::Box;
  wind->boxSize = {1, 4};
  wind->stretch = true;
  wind->startColor = {1, 1, 1, 0.6f};
  // Fades in over the first fifth of a particle's life and out over the rest.
  wind->colorOverLifetime.keys = {{0, {1, 1, 1, 0}}, {0.2f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  wind->randomSeed = 3;

  auto* sparksObject = engine::GameObject::Create("Sparks");
  sparksObject->GetTransform().SetPosition({3, 2, 0});
  auto* sparks = sparksObject->AddComponent<engine::ParticleSystem>();
  sparks->rateOverTime = 150;
  sparks->startLifetime = {0.4f, 0.9f};
  sparks->startSpeed = {2, 6};
  sparks->startSize = {0.05f, 0.12f};
  sparks->spread = 70;
  sparks->gravityModifier = 0.6f;
  sparks->startColor = engine::Color::FromBytes(255, 214, 90);
  sparks->sizeOverLifetime.keys = {{0, 1.0f}, {1, 0.2f}};
  sparks->randomSeed = 5;
}

// The order of the members matters: the scratch folder is set up before the host exists and, as
// members are destroyed in reverse, removed only after the host is gone.
struct FrameScene {
  ScratchData data;
  std::unique_ptr<engine::TestHost> host;
  FrameScene() {
    engine::Log::SetEcho(false);
    host = std::make_unique<engine::TestHost>();
    host->GetRunner().AddModule(std::make_unique<engine::Display>(host->GetRunner().Options()));
    BuildScene();
    host->Step(90);  // particles reach their steady state, textures are made
  }
};

// Building and warming up the scene happens before the timed loop. One iteration is one frame, so
// the iteration rate is the frame rate.
void BM_RenderFrame(benchmark::State& state) {
  FrameScene scene;
  for (auto _ : state) scene.host->Step();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ArtStartup(benchmark::State& state) {
  ScratchData data;
  bool filled = state.range(0) != 0;
  size_t loaded = 0;
  if (filled) engine::SpriteCache::Preload("Art");
  for (auto _ : state) {
    // The clearing is kept out of the measured time. Sprites in memory are dropped in both cases,
    // so each timed Preload has to go to the raster cache, or rasterise again when that was
    // emptied too.
    state.PauseTiming();
    engine::SpriteCache::ClearMemory();
    if (!filled) data.Empty();
    state.ResumeTiming();
    loaded = engine::SpriteCache::Preload("Art");
  }
  state.counters["drawings"] = static_cast<double>(loaded);
  state.SetLabel(filled ? "filled raster cache" : "empty raster cache");
  engine::SpriteCache::ClearMemory();
}
BENCHMARK(BM_ArtStartup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// Times a single Preload for the printed summary. The first clear drops what earlier benchmarks
// left in memory; the second drops the sprites of the filling pass, so that only its files can
// help the timed one.
double MeasureArtStartupMs(bool filled) {
  ScratchData data;
  engine::SpriteCache::ClearMemory();
  if (filled) engine::SpriteCache::Preload("Art");
  engine::SpriteCache::ClearMemory();
  auto start = std::chrono::steady_clock::now();
  engine::SpriteCache::Preload("Art");
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  engine::SpriteCache::ClearMemory();
  return ms;
}

// The mean over one timed stretch, with the scene's construction and warm-up left out. The count
// must be above zero, as it is the divisor.
double MeasureFrameMs(int frames) {
  FrameScene scene;
  auto start = std::chrono::steady_clock::now();
  scene.host->Step(frames);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
             .count() /
         frames;
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before any scene is built, since BuildScene loads the outline material by name.
  mechanova::RegisterMaterials();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("art drawings: %zu\n", engine::SpriteCache::List("Art").size());
  std::printf("art-startup-empty-cache-ms: %.1f\n", MeasureArtStartupMs(false));
  std::printf("art-startup-filled-cache-ms: %.1f\n", MeasureArtStartupMs(true));
  double frameMs = MeasureFrameMs(300);
  std::printf("frames-per-second: %.1f\n", 1000.0 / frameMs);
  std::printf("frame-ms: %.2f\n", frameMs);
  return 0;
}
