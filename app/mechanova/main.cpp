// mechanova: the game, and with --editor the level editor on the level web service.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <limits>

#include "content/Content.h"
#include "content/scenes/GameScene.h"
#include "engine/Modules.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Display.h"
#include "engine/scene/Runner.h"
#include "engine/scene/SceneManager.h"
#include "src/level/BuiltInLevels.h"
#include "src/level/GameManager.h"
#include "src/net/PlatformService.h"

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
      ->check(CLI::NonNegativeNumber);
  bool editor = false;
  std::string server;
  std::string apiKey;
  int64_t version = -1;
  app.add_flag("--editor", editor, "Edit levels stored on the level web service");
  app.add_option("--server", server,
                 "The level web service's root, like http://127.0.0.1:8080/api (kept for later)");
  app.add_option("--api-key", apiKey,
                 "The service's API key, kept sealed (also from MECHANOVA_API_KEY, which keeps "
                 "it out of the process list)")
      ->envname("MECHANOVA_API_KEY");
  app.add_option("--version", version, "With --editor: the stored version to open (-1: latest)")
      ->check(CLI::Range(int64_t{-1}, std::numeric_limits<int64_t>::max()));
  CLI11_PARSE(app, argc, argv);

  if (!dataDir.empty()) engine::Paths::SetDataPath(dataDir);
  mechanova::PlatformService::UseSettings(server, apiKey);
  mechanova::GameManager::IsEditorMode = editor;
  if (editor && level == 0 && version == -1 && !app.count("--level")) level = 1;
  if (level == 0 && app.count("--level") && !editor) {
    std::fprintf(stderr, "mechanova: level 0 exists only in the editor\n");
    return 2;
  }
  if (!editor && level > 0 && !mechanova::IsLevelOffered(level)) {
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
  if (editor || level > 0) {
    mechanova::OpenGameSceneDirectly(level, version);
  } else {
    engine::SceneManager::LoadScene(mechanova::kStartScene);
  }
  int status = runner.Run();
  if (!screenshot.empty() && !display->SaveScreenshot(screenshot)) status = 1;
  return status;
}
