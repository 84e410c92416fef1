/*
 * Converts between screen pixels and UI units from the ratio of manualHeight to the screen height,
 * and sizes the cameras below each root to match. Roots enter a shared registry on construction
 * and leave it on destruction, which lets ApplyAll reach them without searching the scene.
 */
#include "engine/ui/UIRoot.h"

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

std::vector<UIRoot*>& Registry() {
  static std::vector<UIRoot*> all;
  return all;
}

}  // namespace

UIRoot::UIRoot() {
  Registry().push_back(this);
}

UIRoot::~UIRoot() {
  std::erase(Registry(), this);
}

float UIRoot::PixelSizeAdjustment() const {
  int h = Screen::Height();
  // With manualHeight 1080 on a screen 540 pixels high, one pixel covers 2 units.
  return h > 0 ? static_cast<float>(manualHeight) / h : 1.0f;
}

float UIRoot::ActiveWidth() const {
  int h = Screen::Height();
  return h > 0 ? static_cast<float>(manualHeight) * Screen::Width() / h : manualHeight;
}

float UIRoot::GetPixelSizeAdjustment(const GameObject& object) {
  auto* root = object.GetComponentInParent<UIRoot>();
  return root ? root->PixelSizeAdjustment() : 1.0f;
}

void UIRoot::Apply() {
  if (manualHeight < 1) manualHeight = 1;
  for (Camera* camera : GetGameObject().GetComponentsInChildren<Camera>()) {
    // An orthographic size is half the visible height, so 1080 units need 540.
    camera->orthographicSize = manualHeight * 0.5f;
  }
}

void UIRoot::ApplyAll() {
  for (UIRoot* root : Registry()) {
    if (root->IsActiveAndEnabled()) root->Apply();
  }
}

}  // namespace engine
