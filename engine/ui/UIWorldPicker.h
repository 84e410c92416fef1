// How the game camera's dispatcher finds the game object under a world point.
#pragma once

#include "engine/ui/UICamera.h"

namespace engine {

// The picker used when none is set: the physics point query (the collider nearest the camera
// at the point, triggers included while physics queries hit triggers).
const UICamera::WorldPicker& DefaultWorldPicker();

}  // namespace engine
