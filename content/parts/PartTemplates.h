// The registration of each part template, one file per kind; RegisterParts calls them all.
#pragma once

namespace mechanova::templates {

// Template paths.
inline constexpr const char* BallPath = "Parts/Ball";
inline constexpr const char* FlaskGoalPath = "Parts/FlaskGoal";
inline constexpr const char* FlaskBonusPath = "Parts/FlaskBonus";
inline constexpr const char* FlaskFailPath = "Parts/FlaskFail";
inline constexpr const char* ChutePath = "Parts/Chute";
inline constexpr const char* TubePath = "Parts/Tube";
inline constexpr const char* TrampolinePath = "Parts/Trampoline";
inline constexpr const char* MagnetPath = "Parts/Magnet";
inline constexpr const char* WallPath = "Parts/Wall";
inline constexpr const char* BlockPath = "Parts/Block";
inline constexpr const char* GroundPath = "Parts/Ground";
inline constexpr const char* PlatformPath = "Parts/Platform";
inline constexpr const char* PlatformShortPath = "Parts/PlatformShort";

void RegisterBall();
void RegisterFlasks();
void RegisterChute();
void RegisterTube();
void RegisterTrampoline();
void RegisterMagnet();
void RegisterScenery();
// "Toolbox/<key>" for every catalogue row: the part's picture as a toolbox icon.
void RegisterToolboxIcons();

}  // namespace mechanova::templates
