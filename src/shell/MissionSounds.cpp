/*
 * Lets dialogs play effects and ask for the level without checking that an audio player or scene
 * manager exists.
 */
#include "src/shell/MissionSounds.h"

#include "src/media/IAudioManager.h"
#include "src/shell/ScenesManager.h"

namespace mechanova {

void PlayEffect(std::string_view name) {
  if (IAudioManager* player = IAudioManager::Current()) player->PlaySound(name);
}

int CurrentLevelNumber() {
  ScenesManager* scenes = ScenesManager::Instance.Get();
  return scenes ? scenes->CurrentLevel : 1;
}

}  // namespace mechanova
