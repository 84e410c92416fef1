#include "src/parts/BallObject.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"

namespace mechanova {

void BallObject::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::AudioSource* source = ObjectSoundAudioSource.Get();
  if (!source) return;
  // The source keeps the volume within 0..1, so hits beyond VolumeKoef are simply full.
  source->SetVolume(glm::length(collision.RelativeVelocity()) / VolumeKoef);
  source->Play();
}

}  // namespace mechanova
