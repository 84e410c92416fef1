/*
 * Drives a belt from a wheel with a hinge motor that stays off until the part is touched. Activate
 * readies the wheel, OnTriggerEnter2D switches on the sound, the figure's animation and the motor,
 * and Deactivate switches them off again. The running direction lives in the sign of the motor
 * speed, which ReverseMotor negates from both Start and Turn. IsRunning reads the joint's motor
 * switch, so there is no separate flag to keep in step.
 */
#include "src/parts/HamsterObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace mechanova {

engine::Rigidbody2D* HamsterObject::ObjectRigibody() {
  return On<engine::Rigidbody2D>(HumsterWheel);
}

engine::HingeJoint2D* HamsterObject::WheelMotor() const {
  return On<engine::HingeJoint2D>(HumsterWheel);
}

bool HamsterObject::IsRunning() const {
  engine::HingeJoint2D* motor = WheelMotor();
  return motor && motor->UseMotor();
}

void HamsterObject::Start() {
  StartBelt();
  BaseObject::Start();
  // A part that starts out flipped needs its motor to match. A y angle of 180 is above 100, so a
  // template speed of 90 becomes -90; at 0 the speed stays as given.
  if (GetTransform().EulerAngles().y > 100.0f) ReverseMotor();
}

void HamsterObject::ReverseMotor() {
  if (engine::HingeJoint2D* motor = WheelMotor()) {
    engine::JointMotor2D settings = motor->Motor();
    settings.motorSpeed = -settings.motorSpeed;
    // The settings are a local copy, so the new speed takes effect only once it is handed back to
    // the joint.
    motor->SetMotor(settings);
    motor->SetUseMotor(false);
  }
}

void HamsterObject::Activate() {
  BeltConnectableObject::Activate();
  if (auto* collider = On<engine::Collider2D>(HumsterWheel)) collider->SetEnabled(true);
  SetKinematicRecursive(false, this);
  if (!IsStatic) {
    // The pose is kept for Deactivate, which puts a movable part back where it stood before the
    // run.
    startPosition = GetTransform().LocalPosition();
    startRotation = GetTransform().EulerAngles();
  }
}

void HamsterObject::OnTriggerEnter2D(engine::Collider2D& other) {
  // Touches while building and touches by belt links are dropped here, before sound, animation or
  // motor is switched on.
  if (!isActive || other.GetGameObject().Layer() == IgnoredLayer) return;
  if (engine::AudioSource* source = ObjectSoundAudioSource.Get()) {
    source->SetLoop(true);
    source->Play();
  }
  if (auto* animator = On<engine::Animator>(Humster)) animator->SetEnabled(true);
  if (engine::HingeJoint2D* motor = WheelMotor()) motor->SetUseMotor(true);
  // Off for the rest of the run: the hamster starts once.
  if (engine::Collider2D* first = FirstCollider()) first->SetEnabled(false);
}

void HamsterObject::Turn() {
  if (engine::GameObject* figure = Humster.Get()) {
    // A half turn about y points the part's local z the other way. Negating the figure's z, say
    // -0.1 to 0.1, keeps it on the same side of the wheel as seen by the camera.
    glm::vec3 p = figure->GetTransform().LocalPosition();
    figure->GetTransform().SetLocalPosition({p.x, p.y, -p.z});
  }
  ReverseMotor();
  BaseObject::Turn();
}

void HamsterObject::Deactivate() {
  BeltConnectableObject::Deactivate();
  if (auto* animator = On<engine::Animator>(Humster)) animator->SetEnabled(false);
  // The motor speed keeps its sign, so the next run turns the same way unless the part is flipped
  // in between.
  if (engine::HingeJoint2D* motor = WheelMotor()) motor->SetUseMotor(false);
  if (auto* collider = On<engine::Collider2D>(HumsterWheel)) collider->SetEnabled(false);
  if (auto* body = ObjectRigibody()) body->SetBodyType(engine::RigidbodyType2D::Static);
  if (!IsStatic) {
    GetTransform().SetLocalPosition(startPosition);
    GetTransform().SetEulerAngles(startRotation);
    if (engine::Collider2D* first = FirstCollider()) first->SetEnabled(true);
  }
  if (engine::AudioSource* source = ObjectSoundAudioSource.Get()) source->Stop();
}

void HamsterObject::SetSpriteColor(engine::Color color) {
  for (auto* sprite :
       {On<engine::SpriteRenderer>(HumsterWheel), On<engine::SpriteRenderer>(Humster)}) {
    if (sprite) sprite->color = color;
  }
}

}  // namespace mechanova
