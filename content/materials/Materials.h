// The material templates, by resource path.
#pragma once

namespace mechanova {

void RegisterMaterials();

}  // namespace mechanova
