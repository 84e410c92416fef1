#pragma once

namespace engine {
class GameObject;
}

namespace mechanova {

// The energy and gem counters of a screen's top bar, kept at the top right corner of
// `dialogCanvas` (the scene's dialog canvas: the dialogs open above them).
void AddEconomyCounters(engine::GameObject& dialogCanvas);

}  // namespace mechanova
