// Registers everything a designer would click together in an editor: scenes, templates,
// the object catalogue. Call once before loading the first scene.
#pragma once

namespace mechanova {

void RegisterContent();

// The scene the game starts in: it holds the start-up component.
inline constexpr const char* kStartScene = "StartScene";

}  // namespace mechanova
