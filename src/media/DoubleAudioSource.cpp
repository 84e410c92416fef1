/*
 * Cross-fades two music sources by running one volume tween on each. CrossFade picks which source
 * rises and which falls, and Fade replaces the tween stored for it.
 */
#include "src/media/DoubleAudioSource.h"

namespace mechanova {

engine::Tween DoubleAudioSource::Fade(engine::AudioSource& source, engine::Tween& running, float to,
                                      float seconds) {
  // Otherwise the old and new tweens would both set this volume.
  running.Kill();
  // The tween outlives this call and perhaps the source, so it holds a handle and does nothing
  // once the source is gone.
  engine::Handle<engine::AudioSource> handle(&source);
  return engine::Tween::Float([handle] { return handle ? handle->Volume() : 0.0f; },
                              [handle](float v) {
                                if (engine::AudioSource* s = handle.Get()) s->SetVolume(v);
                              },
                              to, seconds)
      .SetTarget(&source);
}

void DoubleAudioSource::CrossFade(bool isPlayMode, float maxVolume, float fadingTime) {
  engine::AudioSource* incoming = (isPlayMode ? _source1 : _source0).Get();
  engine::AudioSource* outgoing = (isPlayMode ? _source0 : _source1).Get();
  // References, so the new tweens land in the fields where the next cross-fade finds and cancels
  // them. Each field stays with its own source in both directions.
  engine::Tween& incomingFade = isPlayMode ? _fade1 : _fade0;
  engine::Tween& outgoingFade = isPlayMode ? _fade0 : _fade1;
  if (incoming) {
    // Only a silent or stopped loop starts over; one still sounding fades back up in place.
    if (!incoming->IsPlaying()) incoming->Play();
    incomingFade = Fade(*incoming, incomingFade, maxVolume, fadingTime);
  }
  if (outgoing) outgoingFade = Fade(*outgoing, outgoingFade, 0.0f, fadingTime);
}

}  // namespace mechanova
