// The platform's events made into the engine's own (InputEvent.h). Only the runner and the
// engine's tests include this; it is the one place that reads SDL's input events.
#pragma once

#include <optional>

#include "engine/input/InputEvent.h"

union SDL_Event;

namespace engine {

// The engine's event for an SDL event, or nothing for events no module needs and for the
// mouse events SDL makes up from touches (and touches made up from the mouse), which would
// count one finger twice.
std::optional<InputEvent> FromSdlEvent(const SDL_Event& event);

}  // namespace engine
