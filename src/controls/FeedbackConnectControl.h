// The connect handle of the selection ring: pressed, it drops the selected part's link and
// pulls a new rope or belt out of the part to a free end under the finger; released over a
// part of the same kind, it links the two, and over anything else it leaves the part
// unlinked (which is how a link is removed). A belt is at most MaxDistance long: its end
// stops on a circle around the part while the finger goes on; a rope follows anywhere.
// While dragging, the parts the link could go to are tinted.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/physics/Physics2D.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIEvents.h"
#include "src/controls/FeedbackControl.h"

namespace engine {
class GameObject;
}

namespace mechanova {

class BaseObject;
class IConnectableObject;

class FeedbackConnectControl : public engine::Component,
                               public engine::IUIEventHandler,
                               public IConnectHandle {
 public:
  // ---- set in the scene ----
  // The link's free end while dragged: a body with a circle collider, off outside a drag.
  engine::Handle<engine::GameObject> ConnectableTempObject;
  engine::Color ConnectableElementsColor{0.6f, 1.0f, 0.6f, 1.0f};
  // Layers searched when the finger lets go over empty space.
  engine::LayerMask RayMask = engine::Physics2D::kDefaultRaycastLayers;
  std::string BeltConnectSprite = "Art/Controls/HandleConnectBelt";
  std::string BeltDisconnectSprite = "Art/Controls/HandleDisconnectBelt";
  std::string RopeConnectSprite = "Art/Controls/HandleConnect";
  std::string RopeDisconnectSprite = "Art/Controls/HandleDisconnect";
  // Longest belt, world units; the handle sets it when it starts.
  float MaxDistance = 5.0f;
  static constexpr float kBeltMaxDistance = 20.0f;

  void OnPress(bool isPressed) override;
  void InitSprites(BaseObject* activeObject) override;
  bool IsConnecting() const { return _isConnecting; }
  bool IsRopeConnection() const { return _IsRopeConnection; }

  // A + unit(B − A) × x.
  static glm::vec3 LerpByDistance(glm::vec3 a, glm::vec3 b, float x);

 protected:
  void Start() override;
  void Update() override;

 private:
  FeedbackControl* Ring();
  void StartCoonnection();
  void StopConnection();
  void SetConnectableElementsColor(engine::Color color);
  IConnectableObject* FindTarget(BaseObject& part) const;
  glm::vec3 PointerOnGame() const;

  engine::Handle<FeedbackControl> _feedbackControl;
  bool _isConnecting = false;
  glm::vec3 _startControlPosition{0.0f};
  bool _IsRopeConnection = false;
};

}  // namespace mechanova
