/*
 * Adds the dialog controller to the caller's object and builds one music object that carries two
 * looping sources, a fader over them, and a watcher that reads the game's started flag each frame
 * and tells the fader which loop to bring up.
 */
#include "content/scenes/GameSceneShell.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "src/level/GameManager.h"
#include "src/media/DoubleAudioSource.h"
#include "src/shell/DialogController.h"

namespace mechanova {

namespace {

// Switches the music when the machine starts or stops running.
class MusicByMode : public engine::Component {
 protected:
  void Update() override {
    bool running = GameManager::IsGameStarted;
    // Acts only on a change, so the fader gets one call per switch and none while the flag is
    // still false from the start.
    if (running == _running) return;
    _running = running;
    if (auto* music = GetComponent<DoubleAudioSource>()) {
      running ? music->PlayModeMusic() : music->PlayConstructingModeMusic();
    }
  }

 private:
  bool _running = false;
};

engine::AudioSource* Loop(engine::GameObject& object, const char* clip, float volume) {
  engine::AudioSourceSettings settings;
  settings.clip = engine::AudioClip::Load(clip);
  settings.output = &engine::AudioMixer::Main().Music();
  settings.loop = true;
  settings.volume = volume;
  // A source created at volume 0, as music_run is, does not play on awake.
  settings.playOnAwake = volume > 0.0f;
  return object.AddComponent<engine::AudioSource>(settings);
}

}  // namespace

void AddGameSceneShell(engine::Scene& scene, engine::GameObject& controllerObject) {
  controllerObject.AddComponent<DialogController>();

  auto* music = engine::GameObject::Create("Music", &scene);
  auto* fader = music->AddComponent<DoubleAudioSource>();
  fader->_source0 = Loop(*music, "music_build", DoubleAudioSource::kMaxVolume);
  fader->_source1 = Loop(*music, "music_run", 0.0f);
  music->AddComponent<MusicByMode>();
}

}  // namespace mechanova
