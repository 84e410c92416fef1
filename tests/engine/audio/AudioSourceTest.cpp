// Audio sources on scene objects, played through the dummy driver of a headless run, and the
// silent fallback when no sound output can be opened at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Decibels.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AudioSourceTest : public testing_support::EngineFixture {
 protected:
  AudioSourceTest() {
    AudioClip::ClearCache();
    Log::SetEcho(false);
  }
  ~AudioSourceTest() override { Log::SetEcho(true); }

  AudioSource* MakeSource(AudioSourceSettings settings, const std::string& name = "Speaker") {
    return GameObject::Create(name)->AddComponent<AudioSource>(std::move(settings));
  }
  static std::shared_ptr<AudioClip> Clip(std::string_view name) {
    auto clip = AudioClip::Load(name);
    EXPECT_TRUE(clip) << name;
    return clip;
  }
};

TEST_F(AudioSourceTest, ClipsLoadByNameOnceAndShared) {
  auto click = Clip("button_click");
  ASSERT_TRUE(click);
  EXPECT_EQ(click->name(), "button_click");
  EXPECT_EQ(click->frequency(), 44100);
  EXPECT_EQ(click->channels(), 1);
  EXPECT_NEAR(click->length(), 0.09f, 0.005f);
  EXPECT_EQ(AudioClip::Load("button_click"), click);
}

TEST_F(AudioSourceTest, AMissingClipIsLoggedOnceAndPlaysNothing) {
  EXPECT_EQ(AudioClip::Load("no_such_clip"), nullptr);
  EXPECT_EQ(AudioClip::Load("no_such_clip"), nullptr);
  int lines = 0;
  for (const std::string& line : Log::Lines())
    lines += line.find("no_such_clip") != std::string::npos;
  EXPECT_EQ(lines, 1);

  AudioSource* source = MakeSource({.clip = AudioClip::Load("no_such_clip")});
  source->Play();
  source->PlayOneShot(nullptr);
  Step();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlaysAndStopsOnTheDummyDriver) {
  AudioSource* source = MakeSource({.clip = Clip("fan_hum"), .loop = true, .playOnAwake = false});
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(AudioDevice::IsOpen()) << "headless runs open the dummy driver";
  EXPECT_GE(source->voice().channel, 0);
  Step(10);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(AudioDevice::PlayingCount(), 0);
}

TEST_F(AudioSourceTest, AOneShotClipEndsByItself) {
  AudioSource* source = MakeSource({.clip = Clip("button_click"), .playOnAwake = false});
  source->Play();
  ASSERT_TRUE(source->isPlaying());
  // The dummy driver consumes sound in real time; the clip lasts 0.09 s.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (source->isPlaying() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsButOneShotsOverlapAndStopCutsAll) {
  AudioSource* source = MakeSource({.clip = Clip("music_build"), .playOnAwake = false});
  source->Play();
  source->Play();
  EXPECT_EQ(AudioDevice::PlayingCount(), 1) << "a second Play restarts the first";
  auto glass = Clip("glass_break");
  source->PlayOneShot(glass);
  source->PlayOneShot(glass);
  EXPECT_EQ(AudioDevice::PlayingCount(), 3);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(AudioDevice::PlayingCount(), 0);
}

TEST_F(AudioSourceTest, ManySourcesPlayAtOnce) {
  auto hum = Clip("magnet_hum");
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 70; ++i)
    sources.push_back(MakeSource({.clip = hum, .loop = true}, "Magnet " + std::to_string(i)));
  Step();
  for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(AudioDevice::PlayingCount(), 70);
  EXPECT_GE(AudioDevice::ChannelCount(), 70);
}

TEST_F(AudioSourceTest, GroupLevelsReachWhatPlays) {
  AudioMixer& mixer = AudioMixer::Main();
  AudioSource* effect =
      MakeSource({.clip = Clip("fan_hum"), .output = &mixer.sound(), .volume = 0.5f, .loop = true});
  AudioSource* music =
      MakeSource({.clip = Clip("music_run"), .output = &mixer.music(), .loop = true});
  AudioSource* direct = MakeSource({.clip = Clip("hamster_run"), .volume = 0.25f, .loop = true});
  EXPECT_EQ(AudioDevice::ChannelVolume(effect->voice()), 64);

  mixer.SetFloat("SoundVolume", LinearToDecibels(0.5));
  EXPECT_FLOAT_EQ(effect->EffectiveVolume(), 0.25f);
  EXPECT_EQ(AudioDevice::ChannelVolume(effect->voice()), 32)
      << "applies to a sound already playing";
  EXPECT_EQ(AudioDevice::ChannelVolume(music->voice()), 128);

  mixer.SetFloat("MasterVolume", kMixerFloorDecibels);
  EXPECT_EQ(effect->EffectiveVolume(), 0.0f);
  EXPECT_EQ(AudioDevice::ChannelVolume(effect->voice()), 0);
  EXPECT_EQ(AudioDevice::ChannelVolume(music->voice()), 0);
  EXPECT_EQ(AudioDevice::ChannelVolume(direct->voice()), 32) << "unrouted sources ignore the mixer";
  EXPECT_TRUE(effect->isPlaying()) << "a muted sound keeps its place";

  mixer.ResetParameters();
  effect->SetVolume(2.0f);
  EXPECT_EQ(effect->volume(), 1.0f);
  EXPECT_EQ(AudioDevice::ChannelVolume(effect->voice()), 128);
  effect->SetOutputAudioMixerGroup(&mixer.music());
  mixer.SetFloat("MusicVolume", LinearToDecibels(0.25));
  EXPECT_EQ(AudioDevice::ChannelVolume(effect->voice()), 32);
}

TEST_F(AudioSourceTest, PlayOnAwakeEnabledAndActive) {
  auto hum = Clip("fan_hum");
  EXPECT_TRUE(MakeSource({.clip = hum, .loop = true})->isPlaying()) << "plays on creation";
  EXPECT_FALSE(MakeSource({.clip = hum, .loop = true, .playOnAwake = false})->isPlaying());

  AudioSource* off = MakeSource({.clip = hum, .loop = true, .enabled = false});
  EXPECT_FALSE(off->isPlaying());
  off->Play();
  EXPECT_FALSE(off->isPlaying()) << "a disabled source plays nothing";
  off->SetEnabled(true);
  EXPECT_TRUE(off->isPlaying()) << "enabling it plays on awake";
  off->SetEnabled(false);
  EXPECT_FALSE(off->isPlaying());

  AudioSource* onObject = MakeSource({.clip = hum, .loop = true});
  onObject->gameObject().SetActive(false);
  EXPECT_FALSE(onObject->isPlaying()) << "deactivating the object stops it";
  onObject->gameObject().SetActive(true);
  EXPECT_TRUE(onObject->isPlaying());

  const Voice voice = onObject->voice();
  Destroy(&onObject->gameObject());
  Step();
  EXPECT_FALSE(AudioDevice::IsPlaying(voice)) << "destroying the object stops it";
}

TEST_F(AudioSourceTest, ListenersHoldSoundBackWhileAllAreOff) {
  AudioSource* hum = MakeSource({.clip = Clip("fan_hum"), .loop = true});
  EXPECT_EQ(AudioDevice::ChannelVolume(hum->voice()), 128) << "no listener at all: heard";
  auto* listener = GameObject::Create("Listener")->AddComponent<AudioListener>();
  EXPECT_EQ(AudioDevice::ChannelVolume(hum->voice()), 128);
  listener->SetEnabled(false);
  EXPECT_EQ(AudioDevice::ChannelVolume(hum->voice()), 0);
  AudioSource* later = MakeSource({.clip = Clip("magnet_hum"), .loop = true});
  EXPECT_EQ(AudioDevice::ChannelVolume(later->voice()), 0);
  listener->SetEnabled(true);
  EXPECT_EQ(AudioDevice::ChannelVolume(hum->voice()), 128);
  EXPECT_EQ(AudioDevice::ChannelVolume(later->voice()), 128);
  listener->SetEnabled(false);
  Destroy(&listener->gameObject());
  Step();
  EXPECT_EQ(AudioDevice::ChannelVolume(hum->voice()), 128) << "the last listener went away";
}

// No sound output at all: the game goes on, sounds last as long as they would have.
TEST(AudioWithoutOutput, RunsSilentlyAndLogsOnce) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  const std::optional<std::string> saved =
      previous ? std::optional<std::string>(previous) : std::nullopt;
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  AudioDevice::Close();
  Log::Clear();
  Log::SetEcho(false);
  {
    TestHost host(1.0 / 60.0, RunnerOptions{});  // not headless: the driver named above is used
    auto click = AudioClip::Load("button_click");
    ASSERT_TRUE(click);
    auto* shortOne = GameObject::Create("A")->AddComponent<AudioSource>(
        AudioSourceSettings{.clip = click, .playOnAwake = false});
    auto* looping = GameObject::Create("B")->AddComponent<AudioSource>(
        AudioSourceSettings{.clip = click, .loop = true, .playOnAwake = false});
    shortOne->Play();
    looping->Play();
    EXPECT_FALSE(AudioDevice::IsOpen());
    EXPECT_TRUE(shortOne->isPlaying());
    host.StepSeconds(0.2);
    EXPECT_FALSE(shortOne->isPlaying()) << "over after the clip's length";
    EXPECT_TRUE(looping->isPlaying());
    looping->Stop();
    EXPECT_FALSE(looping->isPlaying());
  }
  int lines = 0;
  for (const std::string& line : Log::Lines())
    lines += line.find("Sound is off") != std::string::npos;
  EXPECT_EQ(lines, 1);
  Log::SetEcho(true);
  if (saved) {
    setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  AudioDevice::Close();  // the next test opens output afresh
}

}  // namespace
