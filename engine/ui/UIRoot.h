// The root of the UI toolkit's hierarchy ("UI Root"): widgets below it are laid out in UI
// units for a screen `manualHeight` units high, whatever the window's size; the width follows
// the window's aspect. It keeps the cameras below it showing exactly that height.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class UIRoot : public Component {
 public:
  UIRoot();
  ~UIRoot() override;

  int manualHeight = 1080;

  // UI units per screen pixel.
  float PixelSizeAdjustment() const;
  // The visible width and height in UI units.
  float ActiveWidth() const;
  float ActiveHeight() const { return static_cast<float>(manualHeight); }

  // UI units per screen pixel for an object under a root (1 when it has none).
  static float GetPixelSizeAdjustment(const GameObject& object);
  // Makes every root's cameras show its height (the UI module runs it each frame).
  static void ApplyAll();

 protected:
  void Awake() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
};

}  // namespace engine
