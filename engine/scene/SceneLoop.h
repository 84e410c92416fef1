// One frame of the engine, in a fixed order:
//   physics steps (each: FixedUpdate, the scenes' systems step, routines waiting for a step)
//   -> Update -> routines and scheduled calls -> LateUpdate -> end-of-frame destruction
//   -> scene loading.
// Input comes before and rendering after; the Runner adds them.
#pragma once

#include <functional>

namespace engine {

class SceneLoop {
 public:
  // Runs the scene part of a frame of `realSeconds`; `afterFixedStep` runs after each step,
  // `afterUpdate` after every component's Update (before routines and LateUpdate).
  static void Frame(double realSeconds, const std::function<void()>& afterFixedStep = {},
                    const std::function<void()>& afterUpdate = {});
  static bool InFrame();
  // Forgets all scenes, routines and clocks: a test host starting afresh.
  static void ResetAll();
};

}  // namespace engine
