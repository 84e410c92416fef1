// How the game camera's dispatcher finds the game object under a world point.
#pragma once

#include "engine/ui/UICamera.h"

namespace engine {

// The picker used when none is set: the first 2D physics collider at the point.
const UICamera::WorldPicker& DefaultWorldPicker();

}  // namespace engine
