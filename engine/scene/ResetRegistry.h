// Program-wide state (statics, singletons, registries of settings) puts itself back here, so a
// test host starting afresh finds the program as it was at start-up and no test resets state
// by hand. Each piece of state registers its hook once, next to its definition — in the
// header when the state is an inline static there, since a .cpp file nobody calls into is not
// linked and its registration never runs:
//
//   class GameManager : ... {
//     static inline bool IsGameStarted = false;
//     static inline const bool kResetHook = engine::ResetRegistry::Add(
//         "GameManager", [] { IsGameStarted = false; Instance.Reset(); });
//   };
//
// The test host runs every hook after it has torn the scenes down (so OnDestroy code still
// saw the old state). Registries of builders (scenes, templates, materials) are content, set
// up once at start-up, and are not reset.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class ResetRegistry {
 public:
  // Registers `hook` under `name`; registering a name again replaces its hook (so code that
  // runs more than once may register). Returns true, to initialise a static with.
  static bool Add(const std::string& name, std::function<void()> hook);
  static bool Remove(const std::string& name);
  // Runs every hook in the order their names were first added.
  static void RunAll();
  static std::vector<std::string> Names();
};

}  // namespace engine
