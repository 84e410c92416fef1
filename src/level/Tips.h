// The tutorial's scene pieces.
//
// Tips shows the pointers and messages of one step while that step is to be performed, on the
// level it belongs to. TipsController advances the steps from the toolbox panel's expand and
// collapse and from drags out of the toolbox. GoalArrowAnimation moves a pointer back and
// forth towards its target, also towards a play-area object seen from the interface.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace mechanova {

class ITipsService;

class Tips : public engine::Component {
 public:
  int _step = 0;
  int _level = 1;
  // Keep the items from the moment the step is next until it is completed.
  bool _showToPerform = false;
  std::vector<engine::Handle<engine::GameObject>> _tipsItems;
  std::vector<engine::Handle<engine::GameObject>> _showAfterComplete;

  // Whether the items show now, by the rules of the step, the level and the progress.
  bool ShouldShowItems(ITipsService& tips, int currentLevel) const;

 protected:
  void Update() override;
};

class TipsController : public engine::Component {
 public:
  // Collapsing without a drag undoes the panel step after this long, game seconds.
  static constexpr float kUndoExpandDelay = 0.7f;

  void OnExpandPressed();
  void OnCollapsePressed();
  void OnDragStart();
  void OnDragEnd(bool transforToGameObjec);

  bool IsDraging() const { return _isDraging; }

  // The controller of the loaded game scene, or null.
  static TipsController* Find();

 protected:
  void Awake() override;

 private:
  bool _isDraging = false;
};

class GoalArrowAnimation : public engine::Component {
 public:
  float _speed = 0.6f;
  bool _useLocalPosition = false;
  engine::Handle<engine::Transform> _toPosition;
  engine::Handle<engine::Camera> _UICamear;
  engine::Handle<engine::Camera> _GameCamera;

  // Where the pointer heads now (world space, or local with `_useLocalPosition`).
  glm::vec3 Target() const;
  // Where each move starts, in world space.
  glm::vec3 From() const { return _from; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Restart();
  void StopMoving();
  bool SeenThroughCameras() const;
  glm::vec3 ParentAt() const;

  glm::vec3 _home{0.0f};  // local position it moves from
  glm::vec3 _parentAt{0.0f};
  glm::vec3 _from{0.0f};
  glm::vec3 _movingTo{0.0f};
  engine::Tween _tween;
  bool _moving = false;
};

}  // namespace mechanova
