/*
 * Turns object paths into injected touches and steps the host after each one, so the engine
 * handles it before the next. A press finds the object, picks a point on it and checks by raycast
 * that the touch would land there before pushing anything. Tap, Hold and Drag are built from
 * Press, MoveTo and Release, which share the finger's last position and whether it is down. An
 * action that cannot be carried out records a test failure, and those that return a bool then
 * return false.
 */
#include "support/Player.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/TestHost.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

namespace testing_support {
namespace {

using engine::GameObject;

// The world point a finger aims at on the object: the middle of what takes its touches.
glm::vec3 AimPoint(GameObject& object) {
  // The object's own components come before its children's, and touch areas before drawn
  // rectangles; with none of these, the object's position is used.
  if (auto* area = object.GetComponent<engine::UIBoxCollider>()) return area->GetBounds().center;
  if (auto* collider = object.GetComponent<engine::Collider2D>())
    return collider->GetBounds().center;
  if (auto* graphic = object.GetComponent<engine::Graphic>()) {
    // The rectangle holds two opposite corners, (x, y) and (z, w), in local space: (0, 0, 100, 40)
    // has its middle at (50, 20), which is then moved into the world.
    glm::vec4 r = graphic->LocalRect();
    return object.GetTransform().TransformPoint({(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f, 0.0f});
  }
  if (auto* widget = object.GetComponent<engine::UIWidget>()) {
    glm::vec4 r = widget->LocalRect();
    return object.GetTransform().TransformPoint({(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f, 0.0f});
  }
  if (auto* area = object.GetComponentInChildren<engine::UIBoxCollider>()) {
    return area->GetBounds().center;
  }
  if (auto* collider = object.GetComponentInChildren<engine::Collider2D>()) {
    return collider->GetBounds().center;
  }
  return object.GetTransform().Position();
}

// Whether a touch that reaches `hit` is a touch on `target` (a label on a button, a part's
// collider on a child of it).
bool SameThing(GameObject* hit, GameObject& target) {
  if (!hit) return false;
  // Ancestry counts in both directions, but two siblings are different things.
  return hit == &target || hit->GetTransform().IsChildOf(&target.GetTransform()) ||
         target.GetTransform().IsChildOf(&hit->GetTransform());
}

}  // namespace

GameObject* Player::Find(std::string_view path) {
  return GameObject::Find(path);
}

glm::vec2 Player::WorldToScreen(glm::vec2 world) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    ADD_FAILURE() << "No camera to see the world through";
    return {};
  }
  return glm::vec2(camera->WorldToScreenPoint({world, 0.0f}));
}

std::optional<glm::vec2> Player::ScreenPointOf(std::string_view path) {
  GameObject* object = GameObject::Find(path);
  if (!object) {
    ADD_FAILURE() << "No active object at \"" << path << "\"";
    return std::nullopt;
  }
  glm::vec3 aim = AimPoint(*object);
  auto cameras = engine::Camera::AllCameras();
  std::string inTheWay;
  // The topmost camera first: it is the one the finger meets.
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    engine::Camera* camera = *it;
    if (!camera->SeesLayer(object->Layer())) continue;
    glm::vec2 screen(camera->WorldToScreenPoint(aim));
    // A hit on something else is not final, as the next camera down may show the object at another
    // point.
    GameObject* hit = engine::UICamera::Raycast(screen);
    if (SameThing(hit, *object)) return screen;
    // Only the first obstacle is kept, the one met through the topmost camera that sees the layer.
    if (inTheWay.empty()) inTheWay = hit ? "\"" + hit->Name() + "\" takes the touch" : "nothing";
  }
  // Still empty only when no camera got past the layer test; a raycast that hit nothing has
  // already written "nothing".
  if (inTheWay.empty()) inTheWay = "no camera draws its layer";
  ADD_FAILURE() << "\"" << path << "\" cannot be touched: " << inTheWay
                << (engine::UICamera::IsDisabled ? " (input is blocked)" : "");
  return std::nullopt;
}

bool Player::Press(std::string_view path) {
  auto screen = ScreenPointOf(path);
  if (!screen) return false;
  // Comes after the target check, so a failed press leaves a held finger alone. A successful one
  // lifts the old touch first, keeping downs and ups paired.
  if (_down) Release();
  _finger = *screen;
  _down = true;
  _host.GetRunner().PushEvent(engine::InputInjector::TouchDown(_finger.x, _finger.y, fingerId));
  _host.Step();
  return true;
}

void Player::Release() {
  if (!_down) return;
  _down = false;
  _host.GetRunner().PushEvent(engine::InputInjector::TouchUp(_finger.x, _finger.y, fingerId));
  _host.Step();
}

bool Player::Tap(std::string_view path) {
  if (!Press(path)) return false;
  Release();
  return true;
}

bool Player::Hold(std::string_view path, double seconds) {
  if (!Press(path)) return false;
  _host.StepSeconds(seconds);
  Release();
  return true;
}

void Player::MoveTo(glm::vec2 screen, int steps) {
  if (!_down) {
    ADD_FAILURE() << "MoveTo without a finger down";
    return;
  }
  glm::vec2 from = _finger;
  // With zero or fewer steps the loop would not run and the finger would stay put; one step jumps
  // straight to the target.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    // Measured from the fixed start, so the last step has fraction 1 and ends at the target: from
    // 0 to 80 in 8 steps gives 10, 20 and so on to 80.
    _finger = from + (screen - from) * (static_cast<float>(i) / static_cast<float>(steps));
    _host.GetRunner().PushEvent(engine::InputInjector::TouchMove(_finger.x, _finger.y, fingerId));
    _host.Step();
  }
}

bool Player::Drag(std::string_view path, glm::vec2 toScreen, int steps) {
  if (!Press(path)) return false;
  MoveTo(toScreen, steps);
  Release();
  return true;
}

bool Player::Drag(std::string_view path, std::string_view toPath, int steps) {
  GameObject* target = GameObject::Find(toPath);
  if (!target) {
    ADD_FAILURE() << "No active object at \"" << toPath << "\" to drag to";
    return false;
  }
  // Where it lies on the screen; what is over it does not matter, the dragged thing will be.
  glm::vec3 aim = AimPoint(*target);
  auto cameras = engine::Camera::AllCameras();
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    if ((*it)->SeesLayer(target->Layer())) {
      // The end point is worked out before the press, so the drag does not follow a target that
      // moves meanwhile.
      return Drag(path, glm::vec2((*it)->WorldToScreenPoint(aim)), steps);
    }
  }
  ADD_FAILURE() << "No camera draws \"" << toPath << "\"";
  return false;
}

std::string Player::Text(std::string_view path) {
  GameObject* object = GameObject::Find(path);
  if (!object) {
    ADD_FAILURE() << "No active object at \"" << path << "\"";
    return {};
  }
  // A label anywhere on or below the object wins over a dialog text.
  if (auto* label = object->GetComponentInChildren<engine::UILabel>()) return label->Text();
  if (auto* text = object->GetComponentInChildren<engine::Text>()) return text->text;
  ADD_FAILURE() << "\"" << path << "\" shows no text";
  return {};
}

}  // namespace testing_support
