// Effects by name, the mixer levels in decibels, and the music's cross-fade between the
// building and the running loop.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "src/core/MainBootstrapper.h"
#include "src/media/AudioManager.h"
#include "src/media/DoubleAudioSource.h"
#include "src/media/MixerLevels.h"
#include "src/shell/ShellFixture.h"

namespace mechanova::tests {
namespace {

// Fixture around the shared mixer. AudioMixer::Main() is reached statically, so its parameters are
// reset before the test and again after it; without that, a level set by one test could show up in
// the next.
class AudioTest : public ShellTest {
 protected:
  AudioTest() {
    engine::AudioMixer::Main().ResetParameters();
    engine::GameObject::Create("Bootstrapper")->AddComponent<MainBootstrapper>();
  }
  ~AudioTest() override { engine::AudioMixer::Main().ResetParameters(); }

  // Builds a player by hand: source first, then the manager, then its clip list. Play-on-awake is
  // off, so a source that is playing later was started by PlaySound.
  static AudioManager* MakePlayer(const std::string& name) {
    auto* object = engine::GameObject::Create(name);
    object->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    auto* player = object->AddComponent<AudioManager>();
    for (const char* clip : {"sfx_hint", "sfx_level_win"}) {
      player->_clips.push_back(engine::AudioClip::Load(clip));
    }
    return player;
  }
};

TEST_F(AudioTest, EffectsAreFoundByNameWhateverTheCaseAndOnePlayerLives) {
  AudioManager* player = MakePlayer("Player");
  ASSERT_NE(player->FindClip("SFX_HINT"), nullptr);
  EXPECT_EQ(player->FindClip("SFX_HINT")->Name(), "sfx_hint");
  EXPECT_EQ(player->FindClip("sfx_no_such_sound"), nullptr);
  player->PlaySound("SFX_HINT");
  EXPECT_TRUE(player->Source()->IsPlaying());
  player->PlaySound("sfx_no_such_sound");  // nothing, and no harm
  player->Stop();
  EXPECT_FALSE(player->Source()->IsPlaying());

  // A handle rather than a pointer, because the duplicate is expected to be gone after the next
  // frame and a raw pointer could not be tested for that.
  engine::Handle<engine::GameObject> second(&MakePlayer("Second")->GetGameObject());
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(AudioManager::Instance.Get(), player);
  EXPECT_EQ(IAudioManager::Current(), player);
}

TEST_F(AudioTest, VolumesGoToTheMixerInDecibelsAndAreStored) {
  auto* levels = engine::GameObject::Create("Mixer")->AddComponent<MixerLevels>();
  Step();  // the stored defaults (0.5) go on at the first frame
  float db = 0.0f;
  ASSERT_TRUE(engine::AudioMixer::Main().GetFloat("SoundVolume", db));
  EXPECT_NEAR(db, -6.0206f, 1e-3f);
  // Levels map to 20 * log10(level): 0.5 gives -6.02, 0.1 gives -20 and 1 gives 0. Zero has no
  // logarithm, so it lands on the floor of -144.
  const std::pair<float, float> table[] = {{1.0f, 0.0f}, {0.0f, -144.0f}, {0.1f, -20.0f}};
  for (auto [level, decibels] : table) {
    levels->SetMusicVolume(level);
    ASSERT_TRUE(engine::AudioMixer::Main().GetFloat("MusicVolume", db));
    EXPECT_NEAR(db, decibels, 1e-4f) << level;
  }
  // The loop's last level, 0.1, is what remains stored, as a linear volume and not in decibels.
  EXPECT_FLOAT_EQ(StorageManager::Audio().MusicVolume(), 0.1f);
  EXPECT_FLOAT_EQ(MixerLevels::ToDecibels(std::nanf("")), -144.0f);
}

TEST_F(AudioTest, CrossFadeSwapsTheLoopsAndANewOneStartsFromTheVolumesReached) {
  auto* object = engine::GameObject::Create("Music");
  auto* music = object->AddComponent<DoubleAudioSource>();
  auto make = [&](const char* clip, float volume) {
    engine::AudioSourceSettings settings;
    settings.clip = engine::AudioClip::Load(clip);
    settings.loop = true;
    settings.volume = volume;
    settings.playOnAwake = false;
    return object->AddComponent<engine::AudioSource>(settings);
  };
  engine::AudioSource* build = make("music_build", 1.0f);
  engine::AudioSource* run = make("music_run", 0.0f);
  music->_source0 = build;
  music->_source1 = run;
  // The building loop alone is started here; PlayModeMusic has to start the running one itself.
  build->Play();

  music->PlayModeMusic();
  EXPECT_TRUE(run->IsPlaying());
  // One second lands near the middle of the fade, where the two volumes add up to about 1.
  Seconds(1.0);
  float runHalfway = run->Volume();
  EXPECT_GT(runHalfway, 0.3f);
  EXPECT_LT(runHalfway, 0.7f);
  EXPECT_NEAR(build->Volume(), 1.0f - runHalfway, 0.05f);

  music->PlayConstructingModeMusic();  // back before the fade is over
  // Two frames are enough to tell: a fade up still at work would have lifted the running loop
  // above the volume noted before.
  Step(2);
  EXPECT_LE(run->Volume(), runHalfway);  // the old fade up was cancelled
  Seconds(2.1);
  EXPECT_FLOAT_EQ(build->Volume(), 1.0f);
  EXPECT_FLOAT_EQ(run->Volume(), 0.0f);
  EXPECT_TRUE(run->IsPlaying());  // silent, still looping
}

}  // namespace
}  // namespace mechanova::tests
