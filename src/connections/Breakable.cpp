/*
 * Watches one link against the link its hinge connects to and snaps it when bent or stretched too
 * far. Awake starts a repeating check and OnEnable resets the state; the check looks up the
 * connected link once, measures angle and distance, and calls Break. Break releases the hinge,
 * hides the link and starts the effect and sound. Links under one parent can share a break count,
 * and all links share one audio source.
 */
#include "src/connections/Breakable.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "src/connections/PhysicConnection.h"
#include "src/level/GameManager.h"

namespace mechanova {

namespace {

// A link bent or pulled exactly to its limit holds: float noise in the measurement (a few
// millionths) must not decide it.
constexpr float kAngleTolerance = 1e-3f;     // degrees
constexpr float kDistanceTolerance = 1e-5f;  // share of the limit

// Uses atan2 in double precision, which stays accurate near 0 and 180 degrees where acos loses
// digits. A zero-length vector gives 0, so it cannot cause a break.
float UnsignedAngle(glm::vec3 a, glm::vec3 b) {
  double la = glm::length(a), lb = glm::length(b);
  if (la <= 0.0 || lb <= 0.0) return 0.0f;
  double cross = glm::length(glm::cross(glm::dvec3(a), glm::dvec3(b)));
  double dot = glm::dot(glm::dvec3(a), glm::dvec3(b));
  return static_cast<float>(glm::degrees(std::atan2(cross, dot)));
}

}  // namespace

void Breakable::Awake() {
  // Only the first link to find the shared handle empty makes the player; later links reuse it.
  if (!audioSrc) {
    engine::GameObject* player =
        engine::GameObject::Create(kSoundPlayerName, &GetGameObject().GetScene());
    if (engine::Camera* camera = engine::Camera::Main()) {
      player->GetTransform().SetPosition(camera->GetTransform().Position());
    }
    auto* source = player->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    audioSrc = source;
  }
  InvokeRepeating("BrekableUpdate", 0.0f, kCheckPeriod, [this] { BrekableUpdate(); });
}

void Breakable::OnEnable() {
  breakCount = 0;
  Broken = false;
  jointGot = false;
  if (!tr) tr = &GetTransform();
  if (!joint) joint = GetGameObject().GetComponent<engine::HingeJoint2D>();
  // Without a shared limit any configured maximum is overwritten with 1, as breakCount was just
  // reset to 0.
  if (!limitBreakCount) maxBreakCount = breakCount + 1;
}

void Breakable::BrekableUpdate() {
  // The repeat begun in Awake is not cancelled on disable, so a disabled link must skip the check
  // itself.
  if (!Enabled()) return;
  if (!GameManager::IsGameStarted || breakCount >= maxBreakCount || Broken) return;
  engine::HingeJoint2D* hinge = joint.Get();
  engine::Transform* self = tr.Get();
  if (hinge && hinge->ConnectedBody() && self) {
    // Looked up once per enable; OnEnable clears jointGot so that a re-enabled link finds its
    // neighbour afresh.
    if (!jointGot) {
      engine::Rigidbody2D* body = hinge->ConnectedBody();
      connectedObject = &body->GetTransform();
      connectedJoint = body->GetGameObject().GetComponent<engine::HingeJoint2D>();
      jointGot = true;
    }
    engine::Transform* other = connectedObject.Get();
    // The bend counts only if the connected body has a hinge of its own; the distance test below
    // does not need one. With the default 30 degrees, 30.0005 holds and 30.002 breaks.
    if (connectedJoint && other &&
        UnsignedAngle(self->Up(), other->Up()) > breakAngle + kAngleTolerance) {
      Break();
    }
    if (other && glm::length(self->Position() - other->Position()) >
                     breakDistance * (1.0f + kDistanceTolerance)) {
      Break();
    }
  }
  hinge = joint.Get();
  // A link whose hinge is gone or was switched off elsewhere is marked broken without Break, so it
  // gets no effect or sound.
  if (!hinge || (jointGot && !hinge->Enabled())) Broken = true;
}

void Breakable::Break() {
  if (limitBreakCount) {
    if (engine::Transform* parent = GetTransform().Parent()) {
      // The children include this link, so its own count rises here too. With a maximum of 3, the
      // third counted break stops the checks of all links under this parent.
      for (engine::Transform* sibling : parent->Children()) {
        if (auto* link = sibling->GetGameObject().GetComponent<Breakable>()) ++link->breakCount;
      }
    } else {
      ++breakCount;
    }
  }
  if (engine::HingeJoint2D* hinge = joint.Get()) {
    hinge->SetEnabled(false);
    // As a trigger the collider no longer pushes other bodies.
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetIsTrigger(true);
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  }
  if (!breakFX.empty()) {
    glm::vec3 at = GetTransform().Position();
    if (engine::GameObject* fx = engine::Templates::Instantiate(breakFX, at, glm::vec3(0.0f))) {
      engine::Destroy(fx, 1.0f);
    }
  }
  // While the shared source is still playing, further breaks stay silent instead of restarting the
  // clip.
  if (engine::AudioSource* source = audioSrc.Get(); source && !source->IsPlaying()) {
    source->SetEnabled(true);
    source->SetClip(chainBreakSound);
    source->Play();
  }
  Broken = true;
  if (Connection) Connection->SplitRenderer();
}

}  // namespace mechanova
