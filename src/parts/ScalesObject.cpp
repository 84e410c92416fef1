/*
 * Frees the beam to tilt during a run and puts it back afterwards. Activate records the beam's
 * pose before the simulation moves it and Deactivate writes that pose back, so a Deactivate needs
 * an Activate before it. Rotation calls from outside go to the beam, not to the stand.
 */
#include "src/parts/ScalesObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace mechanova {

void ScalesObject::Start() {
  BaseObject::Start();
  IsStatic = true;
}

// Reads the same angles SetRotation writes, so a stored tilt comes back as it was.
glm::vec3 ScalesObject::GetRotation() {
  engine::GameObject* arm = ScalesArm.Get();
  return arm ? arm->GetTransform().EulerAngles() : BaseObject::GetRotation();
}

void ScalesObject::SetRotation(glm::vec3 rotation) {
  if (engine::GameObject* arm = ScalesArm.Get()) arm->GetTransform().SetEulerAngles(rotation);
}

void ScalesObject::Activate() {
  BaseObject::Activate();
  if (engine::Collider2D* first = FirstCollider()) first->SetEnabled(false);
  if (engine::GameObject* arm = ScalesArm.Get()) {
    if (auto* body = arm->GetComponent<engine::Rigidbody2D>()) {
      body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
    _scalesArmStartPosition = arm->GetTransform().LocalPosition();
    _scalesArmStartRotation = arm->GetTransform().EulerAngles();
  }
}

void ScalesObject::Deactivate() {
  BaseObject::Deactivate();
  if (engine::Collider2D* first = FirstCollider()) first->SetEnabled(true);
  if (engine::GameObject* arm = ScalesArm.Get()) {
    if (auto* body = arm->GetComponent<engine::Rigidbody2D>()) {
      // Made static before the pose is restored, so the beam is no longer a moving body when it is
      // put back.
      body->SetBodyType(engine::RigidbodyType2D::Static);
    }
    arm->GetTransform().SetLocalPosition(_scalesArmStartPosition);
    arm->GetTransform().SetEulerAngles(_scalesArmStartRotation);
  }
}

void ScalesObject::Turn() {
  if (engine::GameObject* arm = ScalesArm.Get()) {
    // Only the sign of z changes: a tilt of 15 degrees becomes -15, and a level beam stays level.
    glm::vec3 e = arm->GetTransform().EulerAngles();
    arm->GetTransform().SetRotation(engine::Transform::FromEuler({e.x, e.y, -e.z}));
  }
}

void ScalesObject::OnChildObjectCollisionEnter2D(const engine::Collision2D&, engine::GameObject&) {
  engine::AudioSource* source = ObjectSoundAudioSource.Get();
  // A clank still sounding is left to finish, so a quick row of hits does not restart it.
  if (source && !source->IsPlaying()) source->Play();
}

void ScalesObject::SetSpriteColor(engine::Color color) {
  for (auto* piece : {ScalesLeg.Get(), ScalesArm.Get(), LeftScalepan.Get(), RightScalepan.Get()}) {
    if (!piece) continue;
    if (auto* sprite = piece->GetComponent<engine::SpriteRenderer>()) sprite->color = color;
  }
}

}  // namespace mechanova
