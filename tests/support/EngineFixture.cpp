/*
 * Gives each test its own engine and data folder: the path is set before the host is built, and
 * the folder is removed last.
 */
#include "support/EngineFixture.h"

#include <random>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace testing_support {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  do {
    _path = base / ("mechanova-test-" + std::to_string(rd()) + std::to_string(rd()));
  } while (std::filesystem::exists(_path));
  std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(_path, ec);
}

EngineFixture::EngineFixture() {
  engine::Paths::SetDataPath(_dataDir.Path());
  engine::Log::Clear();
  _host = std::make_unique<engine::TestHost>();
  _player = std::make_unique<Player>(*_host);
}

EngineFixture::~EngineFixture() {
  // The player refers to the host, so it goes first.
  _player.reset();
  _host.reset();
}

}  // namespace testing_support
