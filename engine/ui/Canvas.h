// The dialog layer: a canvas (the scene's "DialogCanvas") drawn above the UI toolkit by its
// own camera, laid out in units of a screen `referenceHeight` high with the origin at the
// screen's centre. Graphics below it draw and take touches in hierarchy order (later on top).
// The canvas keeps its whole hierarchy on its own layer, so a dialog made from a template and
// hung under it is drawn by the canvas's camera only. Give the canvas a layer no other camera
// draws: its camera draws every renderer on that layer.
//
// A CanvasGroup fades everything below it (alpha) and can make it ignore touches
// (blocksRaycasts) or stop its buttons and sliders (interactable). Touches on the dialog layer
// are not stopped by the toolkit's input block, and what a dialog takes reaches nothing below.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Camera;
class GameObject;
class Graphic;

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;
  // Every canvas that exists, in creation order (enabled or not).
  static const std::vector<Canvas*>& All();

  int sortingOrder = 0;        // higher canvases draw and take touches first
  int referenceHeight = 1080;  // canvas units from the bottom of the screen to the top
  float cameraDepth = 100.0f;  // the canvas's camera draws after cameras of lower depth

  // The camera that draws this canvas (made on its object when it has none).
  Camera* GetCamera() const;

  // The graphic object on the dialog layer under `screen` (the topmost canvas first), and
  // the camera it was found through; null when no dialog graphic is there.
  static GameObject* Raycast(const glm::vec2& screen, Camera** through = nullptr);
  // Brings every canvas's camera, layer and drawing order up to date (the UI module runs it
  // before drawing).
  static void SyncAll();

 protected:
  void Awake() override;
  void LateUpdate() override { Sync(); }

 private:
  void Sync();
};

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The alpha of everything below `object` from the groups above it (and on it).
  static float AlphaAt(const GameObject& object);
  // Whether buttons and sliders on `object` may be used, by the groups above it.
  static bool InteractableAt(const GameObject& object);
  // Whether graphics on `object` take touches, by the groups above it.
  static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace engine
