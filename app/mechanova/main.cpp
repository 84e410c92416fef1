// mechanova: the game, and with --editor the level editor on the level web service.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>

#include "content/Content.h"
#include "content/scenes/GameScene.h"
#include "engine/Modules.h"
#include "engine/input/InputRecorder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Display.h"
#include "engine/scene/Runner.h"
#include "engine/scene/SceneManager.h"
#include "src/level/BuiltInLevels.h"
#include "src/level/GameManager.h"
#include "src/net/PlatformService.h"

// Everything that can be refused from the options alone is settled before the runner exists, so a
// bad replay file or level ends with 2 and no window. Failures to open the display or the recorder
// end with 1, and otherwise the runner's own status is returned.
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
  std::string recordPath;
  std::string replayPath;
  bool fixedDt = false;
  app.add_option("--record", recordPath, "Write every input event the game receives to FILE");
  app.add_option("--replay", replayPath,
                 "Feed the input recorded in FILE instead of the live input (ends with the "
                 "recording unless --frames says otherwise)");
  app.add_flag("--fixed-dt", fixedDt,
               "Advance every frame by exactly 1/60 s, the wall clock from the recording's "
               "start (or 2026-06-01 12:00 UTC)");
  CLI11_PARSE(app, argc, argv);

  // Stays null without --replay, and the later steps test it for that. It is shared because the
  // input replay below takes it too.
  std::shared_ptr<engine::InputRecording> replay;
  if (!replayPath.empty()) {
    std::ifstream in(replayPath, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "mechanova: cannot read %s\n", replayPath.c_str());
      return 2;
    }
    try {
      replay = std::make_shared<engine::InputRecording>(engine::ReadRecording(in));
    } catch (const engine::RecordingError& e) {
      std::fprintf(stderr, "mechanova: %s: %s\n", replayPath.c_str(), e.what());
      return 2;
    }
    // The recorded positions belong to the recorded screen and level.
    if (replay->screen) {
      options.width = replay->screen->x;
      options.height = replay->screen->y;
    }
    // The command line wins over the recording. The test is whether the option was given, not its
    // value, since the defaults are valid values too.
    if (replay->level && !app.count("--level")) level = *replay->level;
    if (!app.count("--frames")) options.frames = replay->FramesToReplay();
  }
  if (fixedDt) {
    // Chance, too, repeats: the same crystals shake the same way in every replay.
    engine::Random::Seed(engine::Random::kFixedSeed);
    options.fixedFrameSeconds = 1.0 / 60.0;
    // A recording without a start time gets the same fixed clock as a run with no recording at
    // all.
    engine::WallClock::Set(replay && replay->start
                               ? *replay->start
                               : engine::WallClock::TimePoint(std::chrono::seconds(1780315200)));
  }

  // Chosen before the settings call, because the server and key are kept for later and DIR is
  // where preferences go.
  if (!dataDir.empty()) engine::Paths::SetDataPath(dataDir);
  mechanova::PlatformService::UseSettings(server, apiKey);
  mechanova::GameManager::IsEditorMode = editor;
  // --editor alone opens level 1, while --editor --level 0 or --editor --version 3 keeps level 0.
  if (editor && level == 0 && version == -1 && !app.count("--level")) level = 1;
  // 0 is also the default and then means the start scene, so only an explicit --level 0 is refused
  // here.
  if (level == 0 && app.count("--level") && !editor) {
    std::fprintf(stderr, "mechanova: level 0 exists only in the editor\n");
    return 2;
  }
  // This also covers a level number taken from the recording.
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
  // Must be set before the run, as the picture is read back only after the last frame.
  if (!screenshot.empty()) display->SetKeepFrames(true);
  if (replay) runner.ReplaceLiveInput(engine::InputReplay(replay));
  if (!recordPath.empty()) {
    std::string error;
    // Only a level above 0 is noted in the file. Recorded with --level 3, a later --replay without
    // --level opens level 3 by itself; with nothing noted, the replay leaves the level at its
    // default.
    auto recorder = engine::InputRecorder::Open(
        recordPath, runner, level > 0 ? std::optional<int>(level) : std::nullopt, error);
    if (!recorder) {
      std::fprintf(stderr, "mechanova: %s\n", error.c_str());
      return 1;
    }
    runner.AddModule(std::move(recorder));
  }
  mechanova::RegisterContent();
  // The editor goes straight to the game scene even for level 0, which outside the editor leads to
  // the start scene.
  if (editor || level > 0) {
    mechanova::OpenGameSceneDirectly(level, version);
  } else {
    engine::SceneManager::LoadScene(mechanova::kStartScene);
  }
  int status = runner.Run();
  // A failed save turns even a good run into status 1; a successful one leaves the runner's status
  // as it is.
  if (!screenshot.empty() && !display->SaveScreenshot(screenshot)) status = 1;
  return status;
}
