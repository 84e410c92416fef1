// mechanova: the game and the level editor.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "content/Content.h"
#include "content/scenes/GameScene.h"
#include "engine/Modules.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Display.h"
#include "engine/scene/Runner.h"
#include "engine/scene/SceneManager.h"
#include "src/level/BuiltInLevels.h"

int main(int argc, char** argv) {
  CLI::App app{"Mechanova: a physics puzzle of machines, ropes and belts"};
  engine::RunnerOptions options;
  std::string screenshot;
  std::string dataDir;
  int level = 0;
  app.add_flag("--headless", options.headless, "Run with no window and no audio device");
  app.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", screenshot, "Write the last frame as a PNG file");
  app.add_option("--data-dir", dataDir, "Keep preferences and screenshots in DIR");
  app.add_option("--level", level, "Open level N's game scene directly")
      ->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);

  if (!dataDir.empty()) engine::Paths::SetDataPath(dataDir);
  if (level > 0 && !mechanova::IsLevelOffered(level)) {
    std::fprintf(stderr, "mechanova: there is no level %d (the game has levels 1 to %d)\n", level,
                 mechanova::LastBuiltInLevel());
    return 2;
  }

  engine::Runner runner(options);
  engine::InstallStandardModules(runner);
  auto* display = runner.GetModule<engine::Display>();
  if (!display || !display->IsOpen()) {
    std::fprintf(stderr, "mechanova: cannot open the display\n");
    return 1;
  }
  if (!screenshot.empty()) display->SetKeepFrames(true);
  mechanova::RegisterContent();
  if (level > 0) {
    mechanova::OpenGameSceneDirectly(level);
  } else {
    engine::SceneManager::LoadScene(mechanova::kStartScene);
  }
  int status = runner.Run();
  if (!screenshot.empty() && !display->SaveScreenshot(screenshot)) status = 1;
  return status;
}
