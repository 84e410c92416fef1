/*
 * Counts the listeners that exist and those that are on, and derives from both a level of 0 or 1
 * that AudioDevice multiplies into its volumes. Each change to the counts refreshes what is
 * playing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {

int existing = 0;
int listening = 0;

}  // namespace

AudioListener::AudioListener() {
  ++existing;
  AudioDevice::RefreshVolumes();
}

AudioListener::~AudioListener() {
  if (_listening) --listening;
  --existing;
  AudioDevice::RefreshVolumes();
}

double AudioListener::Level() {
  return existing == 0 || listening > 0 ? 1.0 : 0.0;
}

void AudioListener::OnEnable() {
  // The flag keeps a listener from being counted twice, and lets the destructor lower the count
  // only if OnDisable has not.
  if (!_listening) ++listening;
  _listening = true;
  AudioDevice::RefreshVolumes();
}

void AudioListener::OnDisable() {
  if (_listening) --listening;
  _listening = false;
  AudioDevice::RefreshVolumes();
}

}  // namespace engine
