// A fresh data folder per test, so the preference stores never touch the player's own, and a
// way to act out a restart of the game. Shared by the core, level and economy suites
// (included as "src/core/PersistenceFixture.h" from the tests folder).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "src/core/ServiceLocator.h"
#include "src/core/StorageManager.h"

namespace mechanova::tests {

class PersistenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mechanova-test-XXXXXX";
    _dataDir = mkdtemp(pattern);
    Restart();
    engine::Paths::SetDataPath(_dataDir);
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }

  void TearDown() override {
    Restart();
    engine::WallClock::UseSystemClock();
    engine::Log::SetEcho(true);
    std::filesystem::remove_all(_dataDir);
  }

  // What a new process would start with: no services, nothing loaded, the store reopened.
  static void Restart() {
    StorageManager::Reset();
    ServiceLocator::Reset();
    engine::PreferenceStorage::Close();
  }

  std::filesystem::path _dataDir;
};

}  // namespace mechanova::tests
