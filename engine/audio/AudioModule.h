// The runner's audio module: opens sound output when the program starts rather than at its
// first sound (headless: the dummy driver), and silences everything when the runner ends.
#pragma once

#include "engine/scene/Runner.h"

namespace engine {

class AudioModule : public EngineModule {
 public:
  AudioModule();
  ~AudioModule() override;
};

}  // namespace engine
