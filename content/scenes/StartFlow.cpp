/*
 * Creates the objects that hold the start-up services and, for the start scene, a timer that
 * leaves the splash. The services can be built without the timer, by a caller that opens another
 * scene itself. The timer relies on the scene manager, so BuildStartFlow builds the services
 * first.
 */
#include "content/scenes/StartFlow.h"

#include <array>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "src/media/AudioManager.h"
#include "src/media/LanguageDetector.h"
#include "src/media/MixerLevels.h"
#include "src/shell/ScenesManager.h"

namespace mechanova {

namespace {

constexpr std::array kEffects = {
    "sfx_end_of_time",        "sfx_wrong_position",       "sfx_hint",
    "sfx_panel_slide",        "sfx_element_delete",       "sfx_element_put",
    "sfx_element_start_move", "sfx_element_start_rotate", "sfx_mission_window",
    "sfx_level_win",          "sfx_level_fail",
};

// Leaves the splash for the main menu.
class StartFlow : public engine::Component {
 protected:
  void Start() override {
    // The scene manager is looked up when the delay ends, not in Start, so it does not matter
    // which of the two components starts first.
    Invoke("Leave", kSplashSeconds, [] { ScenesManager::Get().LoadMainMenu(false); });
  }
};

void BuildAudio(engine::Scene& scene) {
  auto* object = engine::GameObject::Create("AudioManager", &scene);
  engine::AudioSourceSettings settings;
  settings.output = &engine::AudioMixer::Main().Sound();
  settings.playOnAwake = false;
  object->AddComponent<engine::AudioSource>(settings);
  // Silent until the stored volumes are on the mixer.
  auto* listener = object->AddComponent<engine::AudioListener>();
  listener->SetEnabled(false);
  auto* levels = object->AddComponent<MixerLevels>();
  levels->MasterListener = listener;
  auto* player = object->AddComponent<AudioManager>();
  for (const char* name : kEffects) {
    // A clip that does not load is left out instead of being stored as null, so positions in
    // _clips need not match those in kEffects.
    if (auto clip = engine::AudioClip::Load(name)) player->_clips.push_back(clip);
  }
}

}  // namespace

void BuildStartServices(engine::Scene& scene) {
  BuildAudio(scene);
  engine::GameObject::Create("LanguageDetector", &scene)->AddComponent<LanguageDetector>();
  engine::GameObject::Create("ScenesManager", &scene)->AddComponent<ScenesManager>();
}

void BuildStartFlow(engine::Scene& scene) {
  BuildStartServices(scene);
  engine::GameObject::Create("StartFlow", &scene)->AddComponent<StartFlow>();
}

}  // namespace mechanova
