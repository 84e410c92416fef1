// Templates of the parts that carry ropes and belts or are triggered by a hit: the roller,
// the hamster wheel, the fan, the rope hook, the balloon, the bellows, the scissors and the
// scales. RegisterMachineParts registers them all.
#pragma once

namespace mechanova::templates {

inline constexpr const char* RollerPath = "Parts/Roller";
inline constexpr const char* HamsterPath = "Parts/Hamster";
inline constexpr const char* FanPath = "Parts/Fan";
inline constexpr const char* HookPath = "Parts/Hook";
inline constexpr const char* BalloonPath = "Parts/Balloon";
inline constexpr const char* BellowsPath = "Parts/Bellows";
inline constexpr const char* ScissorsPath = "Parts/Scissors";
inline constexpr const char* ScalesPath = "Parts/Scales";

void RegisterBeltParts();
void RegisterRopeParts();
void RegisterTriggeredParts();

inline void RegisterMachineParts() {
  RegisterBeltParts();
  RegisterRopeParts();
  RegisterTriggeredParts();
}

}  // namespace mechanova::templates
