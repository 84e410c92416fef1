// The game camera's movement, on the scene object "GameCamera": fitting the level, and the
// overview a run starts with. While absent, the camera keeps the view the scene gave it.
#pragma once

namespace mechanova {

class ICameraMovement {
 public:
  virtual ~ICameraMovement() = default;
  // Fits the camera to the level just built.
  virtual void SetCameraSize() = 0;
  virtual void MoveToCenter() = 0;
  virtual void ZoomOut() = 0;
};

}  // namespace mechanova
