/*
 * Closes the knives when the handle is struck and passes blade hits on to links and balloons. A
 * collision on the handle starts the Close coroutine, which turns the knives a degree a frame and
 * lets rope links meet the blades near the end. The layer rules it relies on belong to the whole
 * physics world, so the mask from before the first run is kept in one static shared by all
 * scissors, and OnDestroy, not Deactivate, puts it back.
 */
#include "src/parts/ScissorsObject.h"

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/connections/Breakable.h"
#include "src/level/GameManager.h"
#include "src/parts/BalloonObject.h"

namespace mechanova {

namespace {

// Maps angles above 180 to negative ones, so 350 reads as -10 and compares properly with the small
// blade angles.
float SignedZ(const engine::GameObject& knife) {
  float z = knife.GetTransform().LocalEulerAngles().z;
  return z > 180.0f ? z - 360.0f : z;
}

void TurnBy(engine::GameObject& knife, float degrees) {
  glm::vec3 e = knife.GetTransform().LocalEulerAngles();
  knife.GetTransform().SetLocalEulerAngles({e.x, e.y, e.z + degrees});
}

// What the blades' layer collided with before a run of scissors changed it.
std::optional<engine::LayerMask>& SavedBladeMask() {
  // Empty means that the layer rules are not changed at present.
  static std::optional<engine::LayerMask> saved;
  return saved;
}

}  // namespace

void ScissorsObject::RestoreLayerCollisions() {
  std::optional<engine::LayerMask>& saved = SavedBladeMask();
  if (!saved) return;
  engine::LayerMask mask = *saved;
  for (int layer : {FrameLayer, RopeLinkLayer}) {
    // A set bit in the mask means the layers collide, hence the negation: with bit 12 set and bit
    // 13 clear, the frame collides again and rope links stay ignored.
    engine::Physics2D::IgnoreLayerCollision(BladeLayer, layer, !((mask >> layer) & 1u));
  }
  // A second call then does nothing, and the next run saves a fresh mask.
  saved.reset();
}

void ScissorsObject::OnDestroy() {
  RestoreLayerCollisions();
}

void ScissorsObject::Activate() {
  BaseObject::Activate();
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
  for (auto* collider : {On<engine::Collider2D>(Knife1), On<engine::Collider2D>(Knife2)}) {
    if (collider) collider->SetEnabled(true);
  }
  _isClosed = false;
  // Only the first scissors to start save the mask; the next would save one already changed by the
  // first.
  if (!SavedBladeMask()) SavedBladeMask() = engine::Physics2D::GetLayerCollisionMask(BladeLayer);
  engine::Physics2D::IgnoreLayerCollision(BladeLayer, FrameLayer);
  engine::Physics2D::IgnoreLayerCollision(BladeLayer, RopeLinkLayer);
}

void ScissorsObject::OnChildObjectCollisionEnter2D(const engine::Collision2D& collisionInfo,
                                                   engine::GameObject& child) {
  if (!GameManager::IsGameStarted) return;
  engine::GameObject* other = collisionInfo.GetGameObject();
  if (!other) return;
  // Tests the one bit of the striker's layer: a mask of 256 has bit 8 set, so layer 8 closes the
  // scissors.
  if (child.Name() == HandleName && ((ActivateLayer >> other->Layer()) & 1u)) {
    StartCoroutine(Close(this));
    return;
  }
  if (child.Name() != BladeName) return;
  if (_isClosed) {
    if (auto* link = other->GetComponent<Breakable>()) link->Break();
  }
  if (auto* balloon = other->GetComponent<BalloonObject>()) balloon->Explode();
}

// Static and working from a handle, because the scissors may be destroyed between frames; the
// handle is read again after each wait.
engine::Routine ScissorsObject::Close(engine::Handle<ScissorsObject> self) {
  if (ScissorsObject* scissors = self.Get()) {
    if (engine::AudioSource* source = scissors->ObjectSoundAudioSource.Get()) source->Play();
    scissors->_isClosed = true;
  }
  for (int frame = 1;; ++frame) {
    ScissorsObject* scissors = self.Get();
    if (!scissors) co_return;
    engine::GameObject* knife1 = scissors->Knife1.Get();
    engine::GameObject* knife2 = scissors->Knife2.Get();
    if (!knife1) co_return;
    // Starting from 0 degrees, frame 22 finds the blade at 21, past CuttingAngle, and lets links
    // collide. Frame 23 makes the last turn, from 22 to 23, and frame 24 ends the loop.
    if (frame >= 2 && SignedZ(*knife1) > CuttingAngle) {
      engine::Physics2D::IgnoreLayerCollision(BladeLayer, RopeLinkLayer, false);
    }
    // Only the first knife is measured; the second just gets the same turns. Losing isActive also
    // ends the loop, so blades reset by Deactivate are not turned again.
    if (SignedZ(*knife1) < ClosedAngle && scissors->isActive) {
      TurnBy(*knife1, 1.0f);
      if (knife2) TurnBy(*knife2, 1.0f);
    } else {
      engine::Log::Info("closed");
      co_return;
    }
    co_await engine::NextFrame();
  }
}

void ScissorsObject::Deactivate() {
  BaseObject::Deactivate();
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
  for (auto* knife : {Knife1.Get(), Knife2.Get()}) {
    if (!knife) continue;
    if (auto* collider = knife->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    glm::vec3 e = knife->GetTransform().LocalEulerAngles();
    knife->GetTransform().SetLocalEulerAngles({e.x, e.y, 0.0f});
  }
}

void ScissorsObject::SetSpriteColor(engine::Color color) {
  for (auto* sprite : {On<engine::SpriteRenderer>(Knife1), On<engine::SpriteRenderer>(Knife2)}) {
    if (sprite) sprite->color = color;
  }
}

}  // namespace mechanova
