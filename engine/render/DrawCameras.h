// The scene pass of the display: every camera, in depth order, draws the renderers it sees.
#pragma once

struct SDL_Renderer;

namespace engine {

void DrawCameras(SDL_Renderer* renderer, int width, int height);

}  // namespace engine
