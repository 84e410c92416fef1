// The platform modules every program runs with (display, input, audio, ...), installed in
// the order their frame work needs: input before the scenes, drawing after.
#pragma once

#include "engine/scene/Runner.h"

namespace engine {

void InstallStandardModules(Runner& runner);

}  // namespace engine
