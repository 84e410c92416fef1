// The game's program-wide state goes back to its start-up value when a test host comes or
// goes, so no fixture has to remember it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/TestHost.h"
#include "engine/scene/Templates.h"
#include "src/core/BaseBootstrapper.h"
#include "src/core/ResourceLocator.h"
#include "src/core/ServiceLocator.h"
#include "src/level/GameManager.h"
#include "src/level/LevelBuilder.h"
#include "src/shell/StartupDialogsController.h"

using namespace mechanova;

namespace {

// An interface of the test's own, so registering it cannot clash with a real service.
class IProbe : public IService {
 public:
  virtual void Touch() = 0;
};
class Probe : public IProbe {
 public:
  void Touch() override {}
};
// Serves only as a type to register with the ResourceLocator.
class ProbeDialog : public engine::Component {};

// One piece of static state: its name for the failure trace, a way to move it off its start value,
// and a check that it is back. The ResourceLocator case asks for a count of 0, so the whole
// registry must be empty, not just the probe's entry gone.
struct Case {
  const char* state;
  std::function<void()> change;
  std::function<bool()> isAsAtStart;
};

TEST(ResetHooksTest, ANewHostFindsTheGameAsItStarted) {
  const Case cases[] = {
      {"GameManager::IsGameStarted", [] { GameManager::IsGameStarted = true; },
       [] { return !GameManager::IsGameStarted; }},
      {"GameManager::IsEditorMode", [] { GameManager::IsEditorMode = true; },
       [] { return !GameManager::IsEditorMode; }},
      {"GameManager::_levelData", [] { GameManager::_levelData.LevelTime = 99; },
       [] { return GameManager::_levelData.LevelTime == LevelData{}.LevelTime; }},
      {"LevelBuilder::_levelData", [] { LevelBuilder::_levelData.LevelTime = 99; },
       [] { return LevelBuilder::_levelData.LevelTime == LevelData{}.LevelTime; }},
      {"BaseBootstrapper::IsInitialized", [] { BaseBootstrapper::IsInitialized = true; },
       [] { return !BaseBootstrapper::IsInitialized; }},
      {"StartupDialogsController::_isInitialized",
       [] { StartupDialogsController::_isInitialized = true; },
       [] { return !StartupDialogsController::_isInitialized; }},
      {"ServiceLocator",
       [] { ServiceLocator::RegisterService<IProbe>(std::make_unique<Probe>(), false); },
       [] { return !ServiceLocator::Has<IProbe>(); }},
      {"ResourceLocator", [] { ResourceLocator::Register<ProbeDialog>("Dialogs/Probe"); },
       [] { return ResourceLocator::Count() == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    {
      // Lives in its own block, so its destructor has run before the check that follows.
      engine::TestHost host;
      c.change();
      // Proves that the change took hold; otherwise the later checks would pass without any reset.
      ASSERT_FALSE(c.isAsAtStart());
    }
    EXPECT_TRUE(c.isAsAtStart()) << "after the host went";
    // Changed while no host exists, so only the construction of the next one can put it back. Both
    // ends of a host's life are thus tested apart.
    c.change();
    engine::TestHost next;
    EXPECT_TRUE(c.isAsAtStart()) << "when the next host came";
  }
}

}  // namespace
