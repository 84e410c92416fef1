/*
 * Plays a balloon's burst in two steps and undoes it after the run. Explode starts the animation
 * and sound and schedules Exploded, which 0.2 seconds later hides the sprite and shadow and
 * switches off the collider. Deactivate brings these back, while the burst flag stays set until
 * the next Activate.
 */
#include "src/parts/BalloonObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "src/parts/Shadow.h"

namespace mechanova {

void BalloonObject::Activate() {
  RopeConnectableObject::Activate();
  _isExploded = false;
}

void BalloonObject::Explode() {
  if (_isExploded) return;
  if (auto* animator = GetComponent<engine::Animator>()) {
    animator->SetEnabled(true);
    animator->speed = 1.0f;
    animator->Play(BurstState, 0.0f);
  }
  Invoke("Exploded", BurstSeconds, [this] { Exploded(); });
  if (engine::AudioSource* source = ObjectSoundAudioSource.Get()) source->Play();
  _isExploded = true;
}

void BalloonObject::Exploded() {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
  if (auto* polygon = GetComponent<engine::PolygonCollider2D>()) polygon->SetEnabled(false);
  // The scale goes from -1.5, which lifts the balloon, to 1, so the body falls from here on.
  if (engine::Rigidbody2D* body = Body()) body->SetGravityScale(1.0f);
  if (auto* shadow = GetComponent<Shadow>()) shadow->SetEnabled(false);
}

void BalloonObject::Deactivate() {
  RopeConnectableObject::Deactivate();
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(true);
  if (auto* polygon = GetComponent<engine::PolygonCollider2D>()) polygon->SetEnabled(true);
  if (engine::Rigidbody2D* body = Body()) body->SetGravityScale(RiseGravityScale);
  if (auto* animator = GetComponent<engine::Animator>()) {
    // At speed 0 the rebound animator stays at its start until Explode sets the speed to 1.
    animator->speed = 0.0f;
    animator->Rebind();
  }
  if (auto* shadow = GetComponent<Shadow>()) shadow->SetEnabled(true);
}

}  // namespace mechanova
