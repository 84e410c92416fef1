// The UI's handler lists are the engine's one listener mechanism.
#pragma once

#include "engine/scene/EventList.h"
