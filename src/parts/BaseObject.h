// The base of every machine part: its identity in the level, what the player may do with it,
// the press and held drag that move it while building, the forbidden position (overlapping
// another part while selected), tinting and the outline of its sprites, the hint look, the
// flip, and the switch between construction (Deactivate) and the running machine (Activate).
// Each kind of part derives from it and extends the virtual steps.
//
// Relies on the level controller's class-wide flags and on the selection ring found on
// "FeedbackControl"; while the ring is absent, presses select nothing.
// Gotcha: the construction state needs the part's overlap area to report overlaps while
// nothing moves, so every part watches its own overlaps (the engine's overlap test).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Collision2D.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UIEvents.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class UIDragDropItem;
}  // namespace engine

namespace mechanova {

class IFeedbackControl;

class BaseObject : public engine::Component,
                   public engine::IUIEventHandler,
                   public engine::ICollisionHandler2D {
 public:
  using OnMechanicActivateDelegate = std::function<void()>;

  // Identity within the level: a GUID text, made at start when empty.
  std::string ObjectID;
  // The toolbox drag item this part came from; empty for the level's own parts.
  engine::Handle<engine::UIDragDropItem> ToolBoxItem;
  // Set by the level controller on goal and failure parts; called when the mechanism fires.
  OnMechanicActivateDelegate OnMechanicActivate;
  // The mechanism has fired during this run.
  bool IsMechanicActivated() const { return _isMechanicActivated; }

  // ---- what the player may do; set per kind in the part template ----
  bool IsStatic = false;  // never moves in the run: Activate keeps its body static
  bool IsDraggable = false;
  bool IsRotatable = false;
  bool IsConnectable = false;
  bool IsTurnable = false;
  bool IsRemovable = true;  // written by the level builder; no behaviour here reads it
  bool SoundEffectEnabled = true;
  float SoundEffectVolume = 1.0f;

  // The selection ring, found at start by its object's name.
  engine::Handle<IFeedbackControl> FeedbackCntrol;
  // The part's own sound and its mixer group; a source is made at start when both are set.
  std::shared_ptr<engine::AudioClip> ObjectSound;
  engine::AudioMixerGroup* ObjectSoundMixerGroup = nullptr;

  // While selected, the part overlaps another part. Play refuses while any part has it.
  bool ForbiddenPosition = false;
  // One of the level's solution parts, shown only as a hint.
  bool isHintObject = false;

  // Name of the objects that hold shadows: never tinted; no outline for any name that
  // begins with it.
  static constexpr const char* ShadowName = "SHADOW";
  static constexpr const char* OutlineMaterialPath = "Materials/SpriteOutline";
  // A press must be held this long (physics clock, seconds) before the part follows it.
  static constexpr float DragHoldSeconds = 0.1f;
  // How fast the part closes in on the finger: the share of the gap per second of frame.
  static constexpr float DragSmoothing = 50.0f;
  static constexpr float TurnSeconds = 0.2f;
  // Each PlaceOnTop raises the sorting order by this much.
  static constexpr int PlaceOnTopStep = 4;

  // ---- what other parts of the game call ----
  // The toolbox calls Press(true, true) on a part it has just made under the finger.
  void Press(bool isPressed, bool interactImmediatly);
  // Pointer down (true) or up (false) over one of the part's colliders.
  void OnPress(bool isPressed) override;
  // Makes this part the selected one.
  void SetFeedbackControlPosition();
  // Draws the whole part above the others: every sprite's sorting order goes up by 4.
  void PlaceOnTop();

  virtual glm::vec3 GetRotation();
  virtual void SetRotation(glm::vec3 rotation);
  // Construction -> run, and back.
  virtual void Activate();
  virtual void Deactivate();
  // Tints every sprite of the part except its shadows.
  virtual void SetSpriteColor(engine::Color color);
  // Flips the part with a short turn about its vertical axis.
  virtual void Turn();
  // Every sprite of the part becomes fully transparent.
  virtual void MakeTransparent();

  // Routines for the caller to run: the fade-in of a revealed hint, and the red blink of a
  // part in a forbidden position (`repeats` cycles). They end by themselves if the part goes.
  engine::Routine SetSpriteAnimColor();
  engine::Routine SetAnimForbidden(int repeats);

  // The hint look: bodies static, colliders and shadows off, transparent.
  void SetObjectAsHint();
  // Marks (or clears) the forbidden position and tells the selection ring; nothing in the
  // level editor.
  void SetForbiddenPosition(bool flag);

  // The part takes part in a running machine (between Activate and Deactivate).
  bool IsActive() const { return isActive; }
  bool IsPressed() const { return _isPressed; }

 protected:
  // The start-up step; kinds that extend it call this first or last.
  void Start() override;
  void LateUpdate() override;

  // Overlap reports from the engine (construction time: the forbidden position).
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

  void SetMechanicActivated(bool activated) { _isMechanicActivated = activated; }
  // The selection ring if it is there.
  IFeedbackControl* Feedback() const;
  // The part's own body and first collider, if any.
  engine::Rigidbody2D* Body() const;
  // A component of one of the part's pieces, null once the piece is gone.
  template <class T>
  static T* On(const engine::Handle<engine::GameObject>& piece) {
    engine::GameObject* o = piece.Get();
    return o ? o->GetComponent<T>() : nullptr;
  }
  engine::Collider2D* FirstCollider() const;
  // Marks or clears the forbidden position for an overlap with `other`, when it counts.
  void CheckForbidden(engine::Collider2D& other, bool overlapping);

  engine::Handle<engine::AudioSource> ObjectSoundAudioSource;
  glm::vec3 startPosition{0.0f};
  glm::vec3 startRotation{0.0f};
  bool isActive = false;

 private:
  void BuildRenderers();
  void Drag();
  static engine::Routine FadeIn(engine::Handle<BaseObject> self);
  static engine::Routine Blink(engine::Handle<BaseObject> self, int repeats);

  bool _isMechanicActivated = false;
  glm::vec3 _dragOffsetPosition{0.0f};
  bool _isPressed = false;
  float _pressStartTime = 0.0f;
  std::vector<engine::Handle<engine::SpriteRenderer>> _renderers;
  bool _renderersBuilt = false;
};

}  // namespace mechanova
