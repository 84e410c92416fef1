// A small animator: named states, each a clip of key-framed properties of the object or of
// its children (by path, "Blade" or "Arm/Pan"): sprite frames, local rotation in the plane,
// local position, local scale and sprite alpha. The default state (the first added, unless
// set) plays when the animator is enabled; Play(state) starts a state from its beginning;
// transitions switch states when a boolean parameter takes a value, and a state may run
// backwards while a parameter is true (a fan turning the other way). Rebind puts every
// animated property back to the pose the animator found before animating.
// Time is game time scaled by `speed`, so speed 0 holds the pose.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Transform;
class SpriteRenderer;

enum class AnimatedProperty {
  SpriteFrame,    // the target's SpriteRenderer sprite; frames hold until the next key
  LocalRotation,  // turn in the plane, degrees (x of the key); 0 to 360 is one full turn
  LocalPosition,  // xyz
  LocalScale,     // xyz
  Alpha,          // the target's SpriteRenderer colour alpha (x of the key)
};

struct AnimationTrack {
  std::string path;  // child path from the animator's object; empty: the object itself
  AnimatedProperty property = AnimatedProperty::LocalRotation;
  std::vector<std::pair<float, glm::vec3>> keys;                  // (seconds, value)
  std::vector<std::pair<float, std::shared_ptr<Sprite>>> frames;  // SpriteFrame only
  bool stepped = false;  // hold each key until the next instead of blending

  static AnimationTrack Keys(std::string path, AnimatedProperty property,
                             std::vector<std::pair<float, glm::vec3>> keys) {
    AnimationTrack track;
    track.path = std::move(path);
    track.property = property;
    track.keys = std::move(keys);
    return track;
  }
  static AnimationTrack Frames(std::string path,
                               std::vector<std::pair<float, std::shared_ptr<Sprite>>> frames) {
    AnimationTrack track;
    track.path = std::move(path);
    track.property = AnimatedProperty::SpriteFrame;
    track.frames = std::move(frames);
    return track;
  }
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = true;
  std::vector<AnimationTrack> tracks;
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1.0f;
  // While this boolean parameter is true the state runs backwards.
  std::string reverseParameter;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::string parameter;
  bool value = true;
};

class Animator : public Component {
 public:
  float speed = 1.0f;

  void AddState(AnimatorState state);
  void AddTransition(AnimatorTransition transition);
  void SetDefaultState(const std::string& name) { _defaultState = name; }
  bool HasState(const std::string& name) const;

  // Starts `state` at `normalizedTime` (0 = its beginning) and shows that pose at once.
  // Unknown names log a line and change nothing.
  void Play(const std::string& state, float normalizedTime = 0.0f);
  void SetBool(const std::string& parameter, bool value);
  bool GetBool(const std::string& parameter) const;

  // Back to the initial pose: every animated property as found before the first frame of
  // animation, the default state at its beginning.
  void Rebind();

  const std::string& CurrentState() const { return _current; }
  // Seconds into the current state / its share of the clip length (may pass 1 when looping).
  float StateTime() const { return _time; }
  float NormalizedTime() const;
  // Advances by `seconds` of animation time (what each frame does with deltaTime * speed).
  void Advance(float seconds);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct Binding {
    std::string path;
    AnimatedProperty property;
    Handle<Transform> transform;
    Handle<SpriteRenderer> sprite;
    // The initial pose.
    glm::vec3 vector{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::shared_ptr<Sprite> frame;
    bool found = false;
  };
  const AnimatorState* State(const std::string& name) const;
  Binding* Bind(const AnimationTrack& track);
  void BindAll();
  void Apply();
  void CheckTransitions();

  std::vector<AnimatorState> _states;
  std::vector<AnimatorTransition> _transitions;
  std::map<std::string, bool> _parameters;
  std::vector<Binding> _bindings;
  std::string _defaultState;
  std::string _current;
  float _time = 0.0f;
  bool _holdPose = false;  // after Rebind: keep the initial pose until time moves
};

}  // namespace engine
