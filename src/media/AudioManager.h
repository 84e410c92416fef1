// The one player of sound effects by name. The first one created becomes Instance and lives
// across scene changes; a later one (another scene's copy) destroys itself.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/ResetRegistry.h"
#include "src/media/IAudioManager.h"

namespace mechanova {

class AudioManager : public engine::Component, public IAudioManager {
 public:
  static inline engine::Handle<AudioManager> Instance;
  static inline const bool kResetHook =
      engine::ResetRegistry::Add("AudioManager", [] { Instance.Reset(); });

  // The effects, each known by its clip name; set by the scene.
  std::vector<std::shared_ptr<engine::AudioClip>> _clips;

  // The first clip whose name matches without regard to case, played once over what plays;
  // a name without a clip plays nothing.
  void PlaySound(std::string_view soundName) override;
  // Cuts every effect playing.
  void Stop() override;

  std::shared_ptr<engine::AudioClip> FindClip(std::string_view soundName) const;
  engine::AudioSource* Source() const { return _audioSource.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::AudioSource> _audioSource;
};

}  // namespace mechanova
