// A test fixture with a fresh headless engine: empty scenes, a fixed frame time of 1/60 s,
// a wall clock that moves only with the frames, a temporary data folder, and a player's hands
// for touching objects by their path.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/TestHost.h"
#include "support/Player.h"

namespace testing_support {

// A fresh, empty folder under the system's temporary folder, removed on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;

  engine::TestHost& Host() { return *_host; }
  // Touches by object path (Player.h): GetPlayer().Tap("UI Root/ButtonPlay").
  Player& GetPlayer() { return *_player; }
  void Step(int frames = 1) { _host->Step(frames); }
  const std::filesystem::path& DataDir() const { return _dataDir.Path(); }

 private:
  TempDir _dataDir;
  std::unique_ptr<engine::TestHost> _host;
  std::unique_ptr<Player> _player;
};

}  // namespace testing_support
