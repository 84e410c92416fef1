/*
 * Turns the speed of a belt-driven wheel into wind. Each physics step of a run FixedUpdate reads
 * the wheel body through ObjectRigibody and calls StartWind or StopWind when the speed crosses the
 * threshold. The flag _isCoolerRuned remembers which side the wheel is on, so sound, animation,
 * effector and particles are touched at a crossing and not at every step. Activate saves the pose
 * of a movable part and Deactivate puts it back, so the two must come in pairs.
 */
#include "src/parts/CoolerObject.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace mechanova {

engine::Rigidbody2D* CoolerObject::ObjectRigibody() {
  return On<engine::Rigidbody2D>(Roller);
}

void CoolerObject::Start() {
  StartBelt();
  BaseObject::Start();
  GetGameObject().SetLayer(FanLayer);
}

void CoolerObject::Activate() {
  BeltConnectableObject::Activate();
  // The wheel's collider is on for the run, and for a movable part the object's first collider
  // goes off; Deactivate swaps them back.
  if (auto* collider = On<engine::Collider2D>(Roller)) collider->SetEnabled(true);
  if (!IsStatic) {
    // Saved before the run can move the part. Deactivate tests the same IsStatic flag, so a static
    // part neither saves nor restores a pose.
    startPosition = GetTransform().LocalPosition();
    startRotation = GetTransform().EulerAngles();
    if (engine::Collider2D* first = FirstCollider()) first->SetEnabled(false);
  }
  // The wind area.
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
}

void CoolerObject::FixedUpdate() {
  if (!isActive) return;
  engine::Rigidbody2D* wheel = ObjectRigibody();
  if (!wheel) return;
  float omega = wheel->AngularVelocity();
  float threshold = static_cast<float>(StartVelocity);
  // Exactly at the threshold nothing changes; a wheel that reverses passes below it first.
  if (std::fabs(omega) > threshold && !_isCoolerRuned) {
    // The sign of the speed picks the direction. With StartVelocity 50, a wheel at -60 has size
    // 60, above 50, so the wind starts inverse; at 40 it would stop.
    StartWind(omega < 0.0f);
  } else if (std::fabs(omega) < threshold && _isCoolerRuned) {
    StopWind();
  }
}

void CoolerObject::StartWind(bool inverse) {
  if (engine::AudioSource* source = ObjectSoundAudioSource.Get()) {
    source->SetLoop(true);
    source->Play();
  }
  if (auto* animator = On<engine::Animator>(Cooler)) {
    animator->SetEnabled(true);
    animator->speed = 1.0f;
    animator->Play("Cooler", 0.0f);
  }
  _isCoolerRuned = true;
  _inverseWind = inverse;
  if (auto* effector = GetComponent<engine::AreaEffector2D>()) {
    effector->SetEnabled(true);
    // The force angle is the part's own turn in the plane, read once as the wind starts. A reverse
    // wind keeps that angle and negates the magnitude, -2 instead of 2, so it pulls back along the
    // same line.
    effector->SetForceAngle(GetTransform().EulerAngles().z);
    effector->SetForceMagnitude(_inverseWind ? -WindForce : WindForce);
  }
  if (auto* animator = On<engine::Animator>(Cooler)) animator->SetBool("Inverse", _inverseWind);
  engine::ParticleSystem* wind =
      _inverseWind ? WindParticlesBackward.Get() : WindParticlesForward.Get();
  if (wind) wind->Play();
}

void CoolerObject::StopWind() {
  if (engine::AudioSource* source = ObjectSoundAudioSource.Get()) source->Stop();
  if (auto* animator = On<engine::Animator>(Cooler)) {
    // Speed 0 freezes the blades and Rebind returns them to their starting pose; StartWind sets
    // the speed back to 1.
    animator->speed = 0.0f;
    animator->Rebind();
  }
  if (auto* effector = GetComponent<engine::AreaEffector2D>()) effector->SetEnabled(false);
  _isCoolerRuned = false;
  for (auto* wind : {WindParticlesForward.Get(), WindParticlesBackward.Get()}) {
    if (wind) wind->Stop();
  }
}

void CoolerObject::Deactivate() {
  BeltConnectableObject::Deactivate();
  if (engine::AudioSource* source = ObjectSoundAudioSource.Get(); source && source->IsPlaying()) {
    source->Stop();
  }
  if (auto* collider = On<engine::Collider2D>(Roller)) collider->SetEnabled(false);
  if (auto* body = ObjectRigibody()) {
    body->SetBodyType(engine::RigidbodyType2D::Static);
    // Clears the speed that FixedUpdate compares with the threshold, so the wheel carries none
    // over into the next run.
    body->SetAngularVelocity(0.0f);
  }
  if (!IsStatic) {
    GetTransform().SetLocalPosition(startPosition);
    GetTransform().SetEulerAngles(startRotation);
    if (engine::Collider2D* first = FirstCollider()) first->SetEnabled(true);
  }
  if (auto* animator = On<engine::Animator>(Cooler)) {
    animator->speed = 0.0f;
    animator->Rebind();
  }
  // The run may end with the wind blowing. Were the flag left set, the next run would skip
  // StartWind when the wheel speeds up.
  _isCoolerRuned = false;
  for (auto* wind : {WindParticlesForward.Get(), WindParticlesBackward.Get()}) {
    if (wind) wind->Stop();
  }
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
  if (auto* effector = GetComponent<engine::AreaEffector2D>()) effector->SetEnabled(false);
}

void CoolerObject::SetSpriteColor(engine::Color color) {
  for (auto* sprite : {On<engine::SpriteRenderer>(Cooler), On<engine::SpriteRenderer>(Roller)}) {
    if (sprite) sprite->color = color;
  }
}

}  // namespace mechanova
