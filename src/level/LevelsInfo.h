// Progress of every level: locked, current or completed, stars, best score and the bonus parts
// already collected there. Kept as XML under "LevelsInfo" in the plain preference store.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ObjectFields.h"

namespace mechanova {

enum class LevelStateEnum : int32_t { Locked = 0, Current = 1, Completed = 2 };

constexpr auto EnumMembers(LevelStateEnum) {
  return std::array{engine::EnumMember{LevelStateEnum::Locked, "Locked"},
                    engine::EnumMember{LevelStateEnum::Current, "Current"},
                    engine::EnumMember{LevelStateEnum::Completed, "Completed"}};
}
constexpr std::string_view EnumTypeName(LevelStateEnum) {
  return "LevelStateEnum";
}

// Scene information of a level; never set, so never stored.
struct SceneInfo {
  static constexpr std::string_view TypeName = "SceneInfo";
  static constexpr auto Fields() { return engine::FieldList(); }
};

struct LevelInfoItem {
  int32_t LevelNumber = 0;  // from 1
  LevelStateEnum State = LevelStateEnum::Locked;
  int32_t StarsCount = 0;  // of the most recent win
  int32_t Scores = 0;      // best of any win
  std::optional<SceneInfo> Scene;
  // ObjectIDs of the bonus parts collected in wins of this level.
  std::optional<std::vector<std::string>> ActivatedBonusesIds;

  static constexpr std::string_view TypeName = "LevelInfoItem";
  static constexpr auto Fields() {
    using I = LevelInfoItem;
    return engine::FieldList(engine::Field("LevelNumber", &I::LevelNumber),
                             engine::Field("State", &I::State),
                             engine::Field("StarsCount", &I::StarsCount),
                             engine::Field("Scores", &I::Scores), engine::Field("Scene", &I::Scene),
                             engine::Field("ActivatedBonusesIds", &I::ActivatedBonusesIds));
  }
};

class LevelsInfo {
 public:
  static constexpr const char* Key = "LevelsInfo";
  static constexpr int InitialLevelCount = 100;
  // Gems paid for each bonus part collected for the first time.
  static constexpr int GemsPerNewBonus = 2;

  std::vector<LevelInfoItem> Items;

  // Reads the stored list; a first start builds levels 1..100 (level 1 current) and stores it.
  void Load();
  // Stores the list and flushes the store.
  void Save();

  // Records a win: stars of this win, best score, new bonuses (paying their gems through the
  // wallet), the next level unlocked. `gameCompleted` is set when there is no next level.
  // A level without an item changes nothing.
  void SetLeveleCompleted(int levelNumber, int stars, int score,
                          const std::vector<std::string>& activatedBonusesIds, bool& gameCompleted);
  bool IsLevelCompleted(int levelNumber) const;

  // The item of a level, or null.
  LevelInfoItem* Find(int levelNumber);
  const LevelInfoItem* Find(int levelNumber) const;

  static std::vector<LevelInfoItem> InitialItems();
};

}  // namespace mechanova
