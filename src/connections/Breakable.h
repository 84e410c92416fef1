// A rope or belt link that snaps: during a run it checks every half second how sharply it
// bends against the link it hangs on and how far it has been pulled from it, and breaks past
// either limit. Scissors blades break it at once. A broken link lets go, stops colliding,
// disappears, plays the snapping sound (one sound for all links, never two at once) and cuts
// its connection's drawing there.
// Depends on: the scene core, physics, audio, PhysicConnection, GameManager's run flag.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/ResetRegistry.h"
#include "engine/scene/Transform.h"

namespace mechanova {

class PhysicConnection;

class Breakable : public engine::Component {
 public:
  // Seconds between two checks.
  static constexpr float kCheckPeriod = 0.5f;
  static constexpr const char* kSoundPlayerName = "Break Sound Player";

  // Plays the snapping sound; shared by every link, made on first need.
  static inline engine::Handle<engine::AudioSource> audioSrc;
  static inline const bool kResetHook =
      engine::ResetRegistry::Add("Breakable", [] { audioSrc.Reset(); });

  // Degrees between this link's up direction and the connected link's.
  float breakAngle = 30.0f;
  // World units between the two links' positions.
  float breakDistance = 1.3f;
  // Count breaks across the links under the same parent; without it each link breaks once.
  bool limitBreakCount = false;
  int maxBreakCount = 3;
  std::shared_ptr<engine::AudioClip> chainBreakSound;
  // Template path of the effect shown where the link breaks; empty: none.
  std::string breakFX;

  // The joint by which this link hangs on the next one (default: its own first one).
  engine::Handle<engine::HingeJoint2D> joint;
  engine::Handle<engine::HingeJoint2D> connectedJoint;
  engine::Handle<engine::Transform> connectedObject;
  engine::Handle<engine::Transform> tr;
  bool Broken = false;
  bool jointGot = false;
  int breakCount = 0;
  // Set when the connection is drawn; cleared when the connection goes.
  PhysicConnection* Connection = nullptr;

  void BrekableUpdate();
  void Break();

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace mechanova
