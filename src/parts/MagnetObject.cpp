/*
 * Switches the magnet's field, particles and looping sound on for a run and off after it. The
 * part's object carries two colliders, told apart by type: the box is the field and the polygon is
 * the solid shape.
 */
#include "src/parts/MagnetObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace mechanova {

void MagnetObject::Start() {
  BaseObject::Start();
  if (engine::AudioSource* source = ObjectSoundAudioSource.Get()) source->SetLoop(true);
}

void MagnetObject::Activate() {
  BaseObject::Activate();
  if (engine::BoxCollider2D* field = FieldArea()) {
    field->SetEnabled(true);
    // As a trigger the field lets bodies pass into it, while the polygon set solid below still
    // stops them at the magnet itself.
    field->SetIsTrigger(true);
  }
  if (engine::PolygonCollider2D* shape = MagnetShape()) shape->SetIsTrigger(false);
  if (engine::GameObject* particles = MagneticParticles.Get()) particles->SetActive(true);
  if (engine::AudioSource* source = ObjectSoundAudioSource.Get()) {
    source->SetLoop(true);
    source->Play();
  }
}

void MagnetObject::Deactivate() {
  BaseObject::Deactivate();
  if (engine::BoxCollider2D* field = FieldArea()) field->SetEnabled(false);
  if (engine::GameObject* particles = MagneticParticles.Get()) particles->SetActive(false);
  if (engine::AudioSource* source = ObjectSoundAudioSource.Get()) source->Stop();
}

engine::BoxCollider2D* MagnetObject::FieldArea() const {
  // Looks up by type, so another box collider on this object could be taken for the field.
  return GetComponent<engine::BoxCollider2D>();
}

engine::PolygonCollider2D* MagnetObject::MagnetShape() const {
  return GetComponent<engine::PolygonCollider2D>();
}

}  // namespace mechanova
