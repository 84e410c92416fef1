/*
 * Keeps the player's level progress in memory and mirrors it in the preference store as serialized
 * text. Load fills Items from that text, or from a fresh list when there is none or it cannot be
 * read. Recording a win edits the items in place and saves at once. Lookups compare level numbers,
 * not positions in the list. Load has to run before a win is recorded, because an empty list
 * yields no item and the win is then dropped.
 */
#include "src/level/LevelsInfo.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "src/core/Serializer.h"
#include "src/economy/GameInfoServices.h"

namespace mechanova {

std::vector<LevelInfoItem> LevelsInfo::InitialItems() {
  std::vector<LevelInfoItem> items(InitialLevelCount);
  for (int i = 0; i < InitialLevelCount; ++i) items[i].LevelNumber = i + 1;
  items[0].State = LevelStateEnum::Current;
  return items;
}

void LevelsInfo::Load() {
  if (!engine::PlayerPrefs::HasKey(Key)) {
    Items = InitialItems();
    Save();
    return;
  }
  const std::string stored = engine::PlayerPrefs::GetString(Key);
  try {
    Items = Serializer::DeserializeObject<std::vector<LevelInfoItem>>(stored);
  } catch (const engine::SerializationError& e) {
    // Start over rather than fail to start, but keep the damaged text for a look later.
    const std::string keep = std::string(Key) + ".damaged";
    engine::Log::Error(std::string("Level progress cannot be read (") + e.what() +
                       "); starting anew, the old text is kept under " + keep);
    // Set before Save, so the one flush there also covers the damaged copy.
    engine::PlayerPrefs::SetString(keep, stored);
    Items = InitialItems();
    Save();
  }
}

void LevelsInfo::Save() {
  engine::PlayerPrefs::SetString(Key, Serializer::SerializeObject(Items));
  engine::PlayerPrefs::Save();
}

LevelInfoItem* LevelsInfo::Find(int levelNumber) {
  auto it = std::find_if(Items.begin(), Items.end(),
                         [&](const LevelInfoItem& i) { return i.LevelNumber == levelNumber; });
  // The pointer leads into Items, so it is good only until the vector is reassigned or grows.
  return it == Items.end() ? nullptr : &*it;
}

const LevelInfoItem* LevelsInfo::Find(int levelNumber) const {
  // The other overload only reads Items, so the cast shares one search without changing a const
  // object.
  return const_cast<LevelsInfo*>(this)->Find(levelNumber);
}

void LevelsInfo::SetLeveleCompleted(int levelNumber, int stars, int score,
                                    const std::vector<std::string>& activatedBonusesIds,
                                    bool& gameCompleted) {
  gameCompleted = false;
  LevelInfoItem* item = Find(levelNumber);
  if (!item) return;
  if (!item->ActivatedBonusesIds) item->ActivatedBonusesIds.emplace();
  auto& collected = *item->ActivatedBonusesIds;

  // A bonus named twice in one win is still one bonus.
  std::vector<std::string> fresh;
  // With "a" already collected and "a", "b", "b" activated, fresh ends as just "b" and pays 1 * 2
  // = 2 gems.
  for (const auto& id : activatedBonusesIds) {
    if (std::find(collected.begin(), collected.end(), id) == collected.end() &&
        std::find(fresh.begin(), fresh.end(), id) == fresh.end()) {
      fresh.push_back(id);
    }
  }
  if (!fresh.empty()) {
    // The wallet is fetched only when gems are due, so a win without new bonuses does not need
    // that service.
    auto* wallet = ServiceLocator::Get<IGameInfoServices>();
    wallet->SetGems(wallet->Gems() + GemsPerNewBonus * static_cast<int>(fresh.size()));
  }
  collected.insert(collected.end(), fresh.begin(), fresh.end());

  item->State = LevelStateEnum::Completed;
  item->StarsCount = stars;
  if (item->Scores < score) item->Scores = score;

  if (LevelInfoItem* next = Find(levelNumber + 1)) {
    // Only a locked level moves up. Replaying level 3 after level 4 was won leaves level 4
    // completed.
    if (next->State == LevelStateEnum::Locked) next->State = LevelStateEnum::Current;
  } else {
    gameCompleted = true;
  }
  Save();
}

bool LevelsInfo::IsLevelCompleted(int levelNumber) const {
  const LevelInfoItem* item = Find(levelNumber);
  return item && item->State == LevelStateEnum::Completed;
}

}  // namespace mechanova
