/*
 * Gives the runner one new instance of each standard module and passes on its ownership; the
 * display comes last and is built from the options the runner already holds.
 */
#include "engine/Modules.h"

#include <memory>

#include "engine/audio/AudioModule.h"
#include "engine/input/InputModule.h"
#include "engine/render/Display.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {

void InstallStandardModules(Runner& runner) {
  runner.AddModule(std::make_unique<InputModule>());
  runner.AddModule(std::make_unique<TweenManager>());
  runner.AddModule(std::make_unique<AudioModule>());
  runner.AddModule(std::make_unique<UIEventSystem>());
  runner.AddModule(std::make_unique<Display>(runner.Options()));
}

}  // namespace engine
