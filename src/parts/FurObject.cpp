/*
 * Runs a one-shot reaction to a hit on either board. A child piece reports the hit to
 * OnChildObjectCollisionEnter2D, which starts Close. That routine plays the sound, switches the
 * wind on, sets a timer to switch it off and then turns the boards a little each frame. The flag
 * _isClosed blocks a second gust until Deactivate clears it and lays the boards flat again.
 */
#include "src/parts/FurObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/level/GameManager.h"

namespace mechanova {

namespace {

// Works on local angles, so the boards close relative to the part however it is turned.
void TurnBy(engine::GameObject& board, float degrees) {
  glm::vec3 e = board.GetTransform().LocalEulerAngles();
  board.GetTransform().SetLocalEulerAngles({e.x, e.y, e.z + degrees});
}

// Local turn in the plane, -180 to 180.
float SignedZ(engine::GameObject& board) {
  // Brings an angle given as 0 to 360 into the signed range. A board at 359.9 reads as -0.1;
  // unconverted, it would count as past ClosedAngle and the closing would stop at once.
  float z = board.GetTransform().LocalEulerAngles().z;
  return z > 180.0f ? z - 360.0f : z;
}

}  // namespace

void FurObject::Activate() {
  BaseObject::Activate();
  if (engine::GameObject* wind = WindEffector.Get()) wind->SetActive(false);
  // The colliders trade places: the object's first one gives way to those of the boards and the
  // body, which take the hits during the run.
  if (engine::Collider2D* first = FirstCollider()) first->SetEnabled(false);
  for (auto* collider : {On<engine::Collider2D>(TopEdge), On<engine::Collider2D>(BottomEdge),
                         On<engine::Collider2D>(Body)}) {
    if (collider) collider->SetEnabled(true);
  }
}

void FurObject::OnChildObjectCollisionEnter2D(const engine::Collision2D&,
                                              engine::GameObject& child) {
  if (_isClosed || !GameManager::IsGameStarted) return;
  // Pieces are told apart by object name, so renaming a board in the template without changing
  // these constants makes it ignore hits.
  if (child.Name() != BottomEdgeName && child.Name() != TopEdgeName) return;
  StartCoroutine(Close(this));
}

engine::Routine FurObject::Close(engine::Handle<FurObject> self) {
  {
    FurObject* fur = self.Get();
    if (!fur) co_return;
    if (engine::AudioSource* source = fur->ObjectSoundAudioSource.Get()) source->Play();
    fur->_isClosed = true;
    if (engine::ParticleSystem* particles = fur->WindParticles.Get()) particles->Play();
    if (engine::GameObject* wind = fur->WindEffector.Get()) {
      // The gust follows the flip: 0 facing right, 180 facing left.
      if (auto* effector = wind->GetComponent<engine::AreaEffector2D>()) {
        effector->SetForceAngle(fur->GetTransform().EulerAngles().y);
      }
      wind->SetActive(true);
    }
    // The gust is timed in seconds and apart from the loop below, so it ends while the boards are
    // still closing.
    fur->Invoke("DeactivateWindEffector", GustSeconds, [fur] { fur->DeactivateWindEffector(); });
  }
  while (true) {
    // The pointer is fetched anew after every wait, since the part may be destroyed between
    // frames.
    FurObject* fur = self.Get();
    if (!fur) co_return;
    engine::GameObject* top = fur->TopEdge.Get();
    engine::GameObject* bottom = fur->BottomEdge.Get();
    // Stopping when the run ends keeps this loop from turning the boards again after Deactivate
    // has reset them.
    if (!top || !bottom || SignedZ(*bottom) >= ClosedAngle || !fur->isActive) co_return;
    // The step is per frame, not per second: 12 degrees at 0.1 takes about 120 frames, two seconds
    // at 60 frames a second. The boards turn in opposite directions by equal amounts.
    TurnBy(*top, -ClosingStep);
    TurnBy(*bottom, ClosingStep);
    co_await engine::NextFrame();
  }
}

void FurObject::DeactivateWindEffector() {
  if (engine::GameObject* wind = WindEffector.Get()) wind->SetActive(false);
}

void FurObject::Deactivate() {
  BaseObject::Deactivate();
  if (engine::Collider2D* first = FirstCollider()) first->SetEnabled(true);
  for (auto* collider : {On<engine::Collider2D>(TopEdge), On<engine::Collider2D>(BottomEdge),
                         On<engine::Collider2D>(Body)}) {
    if (collider) collider->SetEnabled(false);
  }
  for (auto* board : {TopEdge.Get(), BottomEdge.Get()}) {
    if (!board) continue;
    glm::vec3 e = board->GetTransform().LocalEulerAngles();
    // Clears just the turn that Close added and keeps x and y.
    board->GetTransform().SetLocalEulerAngles({e.x, e.y, 0.0f});
  }
  if (engine::GameObject* nozzle = Fun.Get()) nozzle->GetTransform().SetLocalScale({1, 1, 1});
  _isClosed = false;
}

void FurObject::SetSpriteColor(engine::Color color) {
  for (auto* sprite : {On<engine::SpriteRenderer>(TopEdge), On<engine::SpriteRenderer>(BottomEdge),
                       On<engine::SpriteRenderer>(Fun), On<engine::SpriteRenderer>(Body)}) {
    if (sprite) sprite->color = color;
  }
}

}  // namespace mechanova
