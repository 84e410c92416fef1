// The scene pass of the display: every camera, in depth order, draws the renderers it sees.
#pragma once

namespace engine {

struct RenderDevice;

void DrawCameras(RenderDevice& device, int width, int height);

}  // namespace engine
