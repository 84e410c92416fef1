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

// Plays real clips through audio sources on scene objects and checks what reaches the device:
// which voices run, and at what channel volume from 0 to 128. A source's own volume, its mixer
// group and the state of the listeners together decide that volume, also for sounds already
// playing. Play, Stop, enabling, activation and destruction decide whether a voice exists at all.
// The device, mixer, clip cache and log are shared by the whole process, so counts such as
// PlayingCount cover every source alive. The last test runs with an output driver that cannot
// open.
class AudioSourceTest : public testing_support::EngineFixture {
 protected:
  AudioSourceTest() {
    // An emptied cache makes each test load its clips afresh, so no result depends on what an
    // earlier test loaded.
    AudioClip::ClearCache();
    Log::SetEcho(false);
  }
  ~AudioSourceTest() override { Log::SetEcho(true); }

  // Play on awake is on unless the settings turn it off, so the source may already be playing when
  // this returns.
  AudioSource* MakeSource(AudioSourceSettings settings, const std::string& name = "Speaker") {
    return GameObject::Create(name)->AddComponent<AudioSource>(std::move(settings));
  }
  // Names the clip in the failure but still returns the null pointer, so a test that goes on to
  // dereference the clip asserts on it first.
  static std::shared_ptr<AudioClip> Clip(std::string_view name) {
    auto clip = AudioClip::Load(name);
    EXPECT_TRUE(clip) << name;
    return clip;
  }
};

TEST_F(AudioSourceTest, ClipsLoadByNameOnceAndShared) {
  auto click = Clip("button_click");
  ASSERT_TRUE(click);
  EXPECT_EQ(click->Name(), "button_click");
  EXPECT_EQ(click->Frequency(), 44100);
  EXPECT_EQ(click->Channels(), 1);
  EXPECT_NEAR(click->Length(), 0.09f, 0.005f);
  // Equal pointers show that the second load returned the cached clip and not a second copy.
  EXPECT_EQ(AudioClip::Load("button_click"), click);
}

TEST_F(AudioSourceTest, AMissingClipIsLoggedOnceAndPlaysNothing) {
  EXPECT_EQ(AudioClip::Load("no_such_clip"), nullptr);
  EXPECT_EQ(AudioClip::Load("no_such_clip"), nullptr);
  int lines = 0;
  for (const std::string& line : Log::Lines())
    lines += line.find("no_such_clip") != std::string::npos;
  // The failed name is remembered: two loads leave one line.
  EXPECT_EQ(lines, 1);

  // The source is created with a null clip. Play on awake, an explicit Play and a null one-shot
  // must all pass without starting a voice.
  AudioSource* source = MakeSource({.clip = AudioClip::Load("no_such_clip")});
  source->Play();
  source->PlayOneShot(nullptr);
  Step();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlaysAndStopsOnTheDummyDriver) {
  // Looping keeps the voice alive through the ten steps however fast they run, and play on awake
  // is off so that the first check sees a silent source.
  AudioSource* source = MakeSource({.clip = Clip("fan_hum"), .loop = true, .playOnAwake = false});
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_TRUE(AudioDevice::IsOpen()) << "headless runs open the dummy driver";
  EXPECT_GE(source->GetVoice().channel, 0);
  Step(10);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(AudioDevice::PlayingCount(), 0);
}

TEST_F(AudioSourceTest, AOneShotClipEndsByItself) {
  AudioSource* source = MakeSource({.clip = Clip("button_click"), .playOnAwake = false});
  source->Play();
  ASSERT_TRUE(source->IsPlaying());
  // The dummy driver consumes sound in real time; the clip lasts 0.09 s.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Waits on the real clock, since scene steps do not move the driver along. The deadline only
  // stops a hung test; the check after the loop tells a finished clip from a timeout.
  while (source->IsPlaying() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsButOneShotsOverlapAndStopCutsAll) {
  AudioSource* source = MakeSource({.clip = Clip("music_build"), .playOnAwake = false});
  source->Play();
  source->Play();
  EXPECT_EQ(AudioDevice::PlayingCount(), 1) << "a second Play restarts the first";
  auto glass = Clip("glass_break");
  source->PlayOneShot(glass);
  source->PlayOneShot(glass);
  // One voice from Play and two overlapping one-shots make three. The one-shots belong to the
  // source too, so a single Stop ends them all.
  EXPECT_EQ(AudioDevice::PlayingCount(), 3);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(AudioDevice::PlayingCount(), 0);
}

TEST_F(AudioSourceTest, ManySourcesPlayAtOnce) {
  auto hum = Clip("magnet_hum");
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 70; ++i)
    sources.push_back(MakeSource({.clip = hum, .loop = true}, "Magnet " + std::to_string(i)));
  Step();
  for (AudioSource* s : sources) EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(AudioDevice::PlayingCount(), 70);
  // Every source needs a channel of its own, so the device must offer at least as many channels as
  // there are sources.
  EXPECT_GE(AudioDevice::ChannelCount(), 70);
}

TEST_F(AudioSourceTest, GroupLevelsReachWhatPlays) {
  AudioMixer& mixer = AudioMixer::Main();
  AudioSource* effect =
      MakeSource({.clip = Clip("fan_hum"), .output = &mixer.Sound(), .volume = 0.5f, .loop = true});
  AudioSource* music =
      MakeSource({.clip = Clip("music_run"), .output = &mixer.Music(), .loop = true});
  AudioSource* direct = MakeSource({.clip = Clip("hamster_run"), .volume = 0.25f, .loop = true});
  // Channel volume is the effective volume times 128: 0.5 * 128 = 64.
  EXPECT_EQ(AudioDevice::ChannelVolume(effect->GetVoice()), 64);

  mixer.SetFloat("SoundVolume", LinearToDecibels(0.5));
  // The source's own 0.5 times the group's 0.5 gives 0.25, and 0.25 * 128 = 32 on the channel.
  EXPECT_FLOAT_EQ(effect->EffectiveVolume(), 0.25f);
  EXPECT_EQ(AudioDevice::ChannelVolume(effect->GetVoice()), 32)
      << "applies to a sound already playing";
  EXPECT_EQ(AudioDevice::ChannelVolume(music->GetVoice()), 128);

  // Master at the floor silences both groups. The direct source has no group, so it stays at 0.25
  // * 128 = 32.
  mixer.SetFloat("MasterVolume", kMixerFloorDecibels);
  EXPECT_EQ(effect->EffectiveVolume(), 0.0f);
  EXPECT_EQ(AudioDevice::ChannelVolume(effect->GetVoice()), 0);
  EXPECT_EQ(AudioDevice::ChannelVolume(music->GetVoice()), 0);
  EXPECT_EQ(AudioDevice::ChannelVolume(direct->GetVoice()), 32)
      << "unrouted sources ignore the mixer";
  EXPECT_TRUE(effect->IsPlaying()) << "a muted sound keeps its place";

  mixer.ResetParameters();
  effect->SetVolume(2.0f);
  // Volume is clamped to 1, so asking for 2 gives the full 128.
  EXPECT_EQ(effect->Volume(), 1.0f);
  EXPECT_EQ(AudioDevice::ChannelVolume(effect->GetVoice()), 128);
  effect->SetOutputAudioMixerGroup(&mixer.Music());
  mixer.SetFloat("MusicVolume", LinearToDecibels(0.25));
  // Moving the source to the Music group takes effect on the voice in progress: 1.0 * 0.25 * 128 =
  // 32.
  EXPECT_EQ(AudioDevice::ChannelVolume(effect->GetVoice()), 32);
}

TEST_F(AudioSourceTest, PlayOnAwakeEnabledAndActive) {
  auto hum = Clip("fan_hum");
  EXPECT_TRUE(MakeSource({.clip = hum, .loop = true})->IsPlaying()) << "plays on creation";
  EXPECT_FALSE(MakeSource({.clip = hum, .loop = true, .playOnAwake = false})->IsPlaying());

  AudioSource* off = MakeSource({.clip = hum, .loop = true, .enabled = false});
  EXPECT_FALSE(off->IsPlaying());
  off->Play();
  EXPECT_FALSE(off->IsPlaying()) << "a disabled source plays nothing";
  // Enabling a source for the first time counts as its awake moment, so no second Play is needed.
  off->SetEnabled(true);
  EXPECT_TRUE(off->IsPlaying()) << "enabling it plays on awake";
  off->SetEnabled(false);
  EXPECT_FALSE(off->IsPlaying());

  AudioSource* onObject = MakeSource({.clip = hum, .loop = true});
  onObject->GetGameObject().SetActive(false);
  EXPECT_FALSE(onObject->IsPlaying()) << "deactivating the object stops it";
  onObject->GetGameObject().SetActive(true);
  EXPECT_TRUE(onObject->IsPlaying());

  // The voice handle is copied out first, because the source goes away with its object and must
  // not be asked afterwards.
  const Voice voice = onObject->GetVoice();
  Destroy(&onObject->GetGameObject());
  // Destruction is carried out by the step, so the check has to come after it.
  Step();
  EXPECT_FALSE(AudioDevice::IsPlaying(voice)) << "destroying the object stops it";
}

TEST_F(AudioSourceTest, ListenersHoldSoundBackWhileAllAreOff) {
  AudioSource* hum = MakeSource({.clip = Clip("fan_hum"), .loop = true});
  EXPECT_EQ(AudioDevice::ChannelVolume(hum->GetVoice()), 128) << "no listener at all: heard";
  auto* listener = GameObject::Create("Listener")->AddComponent<AudioListener>();
  EXPECT_EQ(AudioDevice::ChannelVolume(hum->GetVoice()), 128);
  listener->SetEnabled(false);
  // A listener exists but none is enabled, which mutes the channel. The voice itself keeps
  // running.
  EXPECT_EQ(AudioDevice::ChannelVolume(hum->GetVoice()), 0);
  AudioSource* later = MakeSource({.clip = Clip("magnet_hum"), .loop = true});
  // A sound started during the muted stretch begins at 0 as well and comes up with the others once
  // the listener is back.
  EXPECT_EQ(AudioDevice::ChannelVolume(later->GetVoice()), 0);
  listener->SetEnabled(true);
  EXPECT_EQ(AudioDevice::ChannelVolume(hum->GetVoice()), 128);
  EXPECT_EQ(AudioDevice::ChannelVolume(later->GetVoice()), 128);
  listener->SetEnabled(false);
  // Destroying the disabled listener moves the scene from "all listeners off" to "no listener at
  // all", and the second state is audible.
  Destroy(&listener->GetGameObject());
  Step();
  EXPECT_EQ(AudioDevice::ChannelVolume(hum->GetVoice()), 128) << "the last listener went away";
}

// No sound output at all: the game goes on, sounds last as long as they would have.
TEST(AudioWithoutOutput, RunsSilentlyAndLogsOnce) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // The text is copied because the setenv call below may invalidate the pointer getenv returned.
  const std::optional<std::string> saved =
      previous ? std::optional<std::string>(previous) : std::nullopt;
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  // An output left open by an earlier test would stay in use; closing it makes the next opening
  // read the changed variable.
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
    EXPECT_TRUE(shortOne->IsPlaying());
    // 0.2 s outlasts the clip's 0.09 s. With no driver to consume the sound, its end is reckoned
    // from the clip's length, while a looping source goes on until stopped.
    host.StepSeconds(0.2);
    EXPECT_FALSE(shortOne->IsPlaying()) << "over after the clip's length";
    EXPECT_TRUE(looping->IsPlaying());
    looping->Stop();
    EXPECT_FALSE(looping->IsPlaying());
  }
  int lines = 0;
  for (const std::string& line : Log::Lines())
    lines += line.find("Sound is off") != std::string::npos;
  // Two sources tried to play, but the lost output is reported a single time.
  EXPECT_EQ(lines, 1);
  Log::SetEcho(true);
  // A variable that was not set before is removed again, not left as an empty string.
  if (saved) {
    setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  AudioDevice::Close();  // the next test opens output afresh
}

}  // namespace
