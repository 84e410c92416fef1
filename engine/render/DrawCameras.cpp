/*
 * Draws the scene once per active camera, lowest depth first. For each one it clears if asked,
 * gathers the enabled renderers on layers the camera sees, sorts them and lets them draw through a
 * context made for that camera.
 */
#include "engine/render/DrawCameras.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

void DrawCameras(RenderDevice& device, int width, int height) {
  struct Item {
    Renderer* renderer;
    float depth;
  };
  std::vector<Item> items;
  for (Camera* camera : Camera::AllCameras()) {
    if (camera->clearFlags == CameraClearFlags::SolidColor) {
      const Color& c = camera->backgroundColor;
      SDL_SetRenderDrawColor(device.sdl, c.R8(), c.G8(), c.B8(), 255);
      SDL_RenderClear(device.sdl);
    }
    items.clear();
    for (Renderer* r : Renderer::All()) {
      if (!r || !r->IsActiveAndEnabled() || !camera->SeesLayer(r->GetGameObject().Layer()))
        continue;
      // The depth is read once, so the sort compares fixed values.
      items.push_back({r, r->SortDepth()});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.renderer->sortingOrder != b.renderer->sortingOrder) {
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
      }
      if (a.depth != b.depth) return a.depth > b.depth;  // further from the camera first
      // std::sort is not stable; the serial settles ties so that equal items do not swap between
      // frames.
      return a.renderer->Serial() < b.renderer->Serial();
    });
    RenderContext context(device, *camera, width, height);
    for (const Item& item : items) {
      // A renderer drawn earlier may have switched this one off.
      if (item.renderer->IsActiveAndEnabled()) item.renderer->Draw(context);
    }
    // Removes any clip rectangle still set, so it cannot cut off the next camera or pass.
    SDL_RenderSetClipRect(device.sdl, nullptr);
  }
}

}  // namespace engine
