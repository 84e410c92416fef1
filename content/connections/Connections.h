// The link templates of ropes and belts and the materials they are drawn with.
#pragma once

namespace mechanova {

// Template paths of one link and the spacing their owners build them at.
inline constexpr const char* kRopeChainPath = "Connections/RopeChain";
inline constexpr const char* kBeltChainPath = "Connections/BeltChain";
inline constexpr float kRopeSpacing = 0.1f;
inline constexpr float kBeltSpacing = 0.2f;
inline constexpr float kConnectionWidth = 0.1f;

inline constexpr const char* kRopeMaterialPath = "Materials/Rope";
inline constexpr const char* kRopeShadowMaterialPath = "Materials/RopeShadow";
inline constexpr const char* kBeltMaterialPath = "Materials/Belt";
inline constexpr const char* kBeltShadowMaterialPath = "Materials/BeltShadow";

void RegisterConnections();

}  // namespace mechanova
