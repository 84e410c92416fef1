#pragma once

namespace mechanova {

void RegisterScenes();

}  // namespace mechanova
