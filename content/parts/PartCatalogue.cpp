/*
 * Builds the fixed table of part kinds and runs the registration of their templates. Each row
 * pairs a level-text key with the path of the part's template and that of its toolbox icon. The
 * table holds only strings and flags, so RegisterParts has to run before those paths can be
 * resolved to templates.
 */
#include "content/parts/PartCatalogue.h"

#include <string>

#include "content/parts/MachineTemplates.h"
#include "content/parts/PartTemplates.h"

namespace mechanova {

namespace {

// The toolbox path is derived, not passed: "Ball" gives "Toolbox/Ball". RegisterToolboxIcons joins
// its paths by the same rule, so the two must change together.
LevelObject Row(const char* key, const char* prefab, bool goal = false, bool bonus = false,
                bool failure = false) {
  LevelObject row;
  row.Key = key;
  row.IsGoal = goal;
  row.IsBonus = bonus;
  row.IsFile = failure;
  row.ObjectPrefab = prefab;
  row.ToolboxPrefab = std::string("Toolbox/") + key;
  return row;
}

}  // namespace

const std::vector<LevelObject>& PartCatalogue() {
  using namespace templates;
  // Built once, on the first call; later calls return a reference to the same rows.
  static const std::vector<LevelObject> catalogue{
      Row(keys::Ball, BallPath),
      Row(keys::FlaskGoal, FlaskGoalPath, true, false, false),
      Row(keys::FlaskBonus, FlaskBonusPath, false, true, false),
      Row(keys::FlaskFail, FlaskFailPath, false, false, true),
      Row(keys::Chute, ChutePath),
      Row(keys::Tube, TubePath),
      Row(keys::Trampoline, TrampolinePath),
      Row(keys::Magnet, MagnetPath),
      Row(keys::Wall, WallPath),
      Row(keys::Block, BlockPath),
      Row(keys::Ground, GroundPath),
      Row(keys::Platform, PlatformPath),
      Row(keys::PlatformShort, PlatformShortPath),
      Row(keys::Roller, RollerPath),
      Row(keys::Hamster, HamsterPath),
      Row(keys::Fan, FanPath),
      Row(keys::Hook, HookPath),
      Row(keys::Balloon, BalloonPath),
      Row(keys::Bellows, BellowsPath),
      Row(keys::Scissors, ScissorsPath),
      Row(keys::Scales, ScalesPath),
  };
  return catalogue;
}

void RegisterParts() {
  using namespace templates;
  RegisterBall();
  RegisterFlasks();
  RegisterChute();
  RegisterTube();
  RegisterTrampoline();
  RegisterMagnet();
  RegisterScenery();
  RegisterMachineParts();
  RegisterToolboxIcons();
}

}  // namespace mechanova
