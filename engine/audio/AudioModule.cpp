/*
 * Opens sound output on construction; destruction halts the sounds but leaves the output open.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioDevice.h"

namespace engine {

AudioModule::AudioModule() {
  AudioDevice::EnsureOpen();
}

AudioModule::~AudioModule() {
  AudioDevice::StopAll();
}

}  // namespace engine
