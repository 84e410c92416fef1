/*
 * Keeps a flask whole until a dynamic body that belongs to a part touches it, then frees its
 * shards. Start records the crystal's look and each shard's pose, which Deactivate later writes
 * back, so Start has to run first. During a run both contact callbacks start Explode, which waits
 * one physics step, makes the glass passable and decides whether to call Break. The flag
 * _isBreaked lets a flask break once per run, and Activate clears it.
 */
#include "src/parts/FlaskObject.h"

#include <random>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace mechanova {

namespace {

// The crystal's idle wobble: one slow swing per cycle that fades within it.
constexpr float kShakeSeconds = 3.0f;
constexpr float kShakeStrength = 0.15f;
constexpr int kShakeVibrato = 1;

engine::Collider2D* ColliderOf(engine::Rigidbody2D& shard) {
  return shard.GetGameObject().GetComponent<engine::Collider2D>();
}

}  // namespace

void FlaskObject::Start() {
  if (engine::GameObject* crystal = Crystal.Get()) {
    _crystalIntitialScale = crystal->GetTransform().LocalScale();
    if (auto* sprite = crystal->GetComponent<engine::SpriteRenderer>()) {
      _crystalIntitialColor = sprite->color;
    }
  }
  // Both lists run parallel to Parts and are matched by index in Deactivate, so they are rebuilt
  // together from empty.
  _initialPartsPosition.clear();
  _initialPartsRotation.clear();
  for (auto& handle : Parts) {
    engine::Rigidbody2D* shard = handle.Get();
    if (!shard) {
      // A missing shard still takes a slot. With Parts holding a shard, a gap and a shard, the
      // last one's pose stays at index 2.
      _initialPartsPosition.emplace_back(0.0f);
      _initialPartsRotation.emplace_back(0.0f);
      continue;
    }
    _initialPartsPosition.push_back(shard->GetTransform().LocalPosition());
    _initialPartsRotation.push_back(shard->GetTransform().EulerAngles());
    if (engine::Collider2D* collider = ColliderOf(*shard)) collider->SetEnabled(true);
    shard->SetBodyType(engine::RigidbodyType2D::Static);
    shard->SetSimulated(false);
  }

  BaseObject::Start();

  if (engine::GameObject* crystal = Crystal.Get()) {
    std::mt19937& random = engine::Random::Generator();
    // Each flask draws its own value, so several flasks in a level need not wobble alike.
    float randomness = std::uniform_real_distribution<float>(0.0f, 100.0f)(random);
    engine::Tween::ShakePosition(crystal->GetTransform(), kShakeSeconds, kShakeStrength,
                                 kShakeVibrato, randomness, false, true)
        .SetLoops(-1);
  }
}

void FlaskObject::Activate() {
  SetMechanicActivated(false);
  _isBreaked = false;
  BaseObject::Activate();
  // Explode turns this collider into a trigger, so it is made solid again for every run.
  if (engine::Collider2D* collider = FirstCollider()) collider->SetIsTrigger(false);
  for (auto& handle : Parts) {
    if (engine::Rigidbody2D* shard = handle.Get()) {
      // Shard colliders stay off while the flask is whole, so they can't take hits meant for the
      // glass; Break turns them on.
      if (engine::Collider2D* collider = ColliderOf(*shard)) collider->SetEnabled(false);
    }
  }
}

void FlaskObject::Deactivate() {
  for (size_t i = 0; i < Parts.size(); ++i) {
    engine::Rigidbody2D* shard = Parts[i].Get();
    // The size test covers a call that comes before Start has filled the lists.
    if (!shard || i >= _initialPartsPosition.size()) continue;
    shard->GetTransform().SetLocalPosition(_initialPartsPosition[i]);
    shard->GetTransform().SetEulerAngles(_initialPartsRotation[i]);
    shard->SetBodyType(engine::RigidbodyType2D::Static);
    shard->SetSimulated(false);
    if (engine::Collider2D* collider = ColliderOf(*shard)) collider->SetEnabled(false);
  }
  if (engine::GameObject* crystal = Crystal.Get()) {
    // The animator is rebound first, so the scale and colour written next are the ones that stay
    // after a burst animation.
    if (auto* animator = crystal->GetComponent<engine::Animator>()) animator->Rebind();
    crystal->GetTransform().SetLocalScale(_crystalIntitialScale);
    if (auto* sprite = crystal->GetComponent<engine::SpriteRenderer>()) {
      sprite->color = _crystalIntitialColor;
    }
  }
  BaseObject::Deactivate();
}

void FlaskObject::OnCollisionEnter2D(const engine::Collision2D& collision) {
  StartCoroutine(Explode(this, collision.Collider()));
}

// Replaces the base's start-of-overlap check: while building, a flask is marked forbidden
// by the keeps-overlapping report one step later.
void FlaskObject::OnTriggerEnter2D(engine::Collider2D& other) {
  // After a first harmless touch the collider is a trigger, so later hits arrive here and can
  // still break the flask.
  StartCoroutine(Explode(this, &other));
}

// Static and given handles, because the flask or the other collider may be destroyed during the
// wait; both are looked up again afterwards.
engine::Routine FlaskObject::Explode(engine::Handle<FlaskObject> self,
                                     engine::Handle<engine::Collider2D> other) {
  co_await engine::WaitForFixedUpdate();
  FlaskObject* flask = self.Get();
  if (!flask) co_return;
  // Whatever touched it, bodies pass through the glass from now on.
  if (engine::Collider2D* collider = flask->FirstCollider()) collider->SetIsTrigger(true);

  engine::Collider2D* hit = other.Get();
  // Two contacts in one step start two routines. The first to pass breaks the flask, and the
  // second finds _isBreaked set and stops here.
  if (!hit || !flask->isActive || flask->_isBreaked) co_return;
  engine::GameObject& hitter = hit->GetGameObject();
  // The body and the part component must both sit on the object that owns the collider, so a hit
  // by a child piece without them doesn't count.
  auto* body = hitter.GetComponent<engine::Rigidbody2D>();
  if (!body || body->BodyType() != engine::RigidbodyType2D::Dynamic) co_return;
  if (!hitter.GetComponent<BaseObject>()) co_return;
  flask->Break();
}

void FlaskObject::Break() {
  _isBreaked = true;
  if (engine::AudioSource* source = ObjectSoundAudioSource.Get()) source->Play();
  if (engine::GameObject* crystal = Crystal.Get(); crystal && crystal->ActiveInHierarchy()) {
    if (auto* animator = crystal->GetComponent<engine::Animator>()) {
      animator->Play(CrystalBurstState);
    }
  }
  // Taken before the loop, so the flask's survival can be tested after a listener call without
  // touching its members.
  engine::Handle<FlaskObject> self(this);
  const glm::vec3 centre = GetTransform().Position();
  for (auto& handle : Parts) {
    engine::Rigidbody2D* shard = handle.Get();
    if (!shard) continue;
    if (engine::Collider2D* collider = ColliderOf(*shard)) collider->SetEnabled(true);
    shard->SetBodyType(engine::RigidbodyType2D::Dynamic);
    shard->SetSimulated(true);
    // The shard must be dynamic and simulated before the push. The force is (10, 10), about 14.1
    // along the up-right diagonal, and as it acts at the flask's centre, a shard lying off that
    // line also starts to spin.
    shard->AddForceAtPosition({ShardForce, ShardForce}, {centre.x, centre.y});
    SetMechanicActivated(true);
    if (OnMechanicActivate) OnMechanicActivate();
    // The listener may have ended the level and the play area with it.
    if (!self) return;
  }
}

}  // namespace mechanova
