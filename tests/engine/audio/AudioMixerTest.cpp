// Decibel conversions and the mixer's groups and exposed volume parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

// Checks the conversion between linear level and decibels, then the mixer tree built on it: named
// groups under Master, each driven by an exposed volume parameter in decibels. A parameter sets
// its own group's level, and the effective level multiplies that by the levels of the parents. The
// mixer is one shared object, so the fixture resets it around each test. This NaN feeds both the
// conversions and the mixer's refusal of values that are not numbers.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Decibels, FromLinear) {
  // The rule is 20 * log10(level): 0.5 gives -6.0206 and 0.1 gives -20. Zero, negative and NaN
  // levels have no usable logarithm and give -144.
  const std::pair<double, float> cases[] = {
      {1.0, 0.0f},    {0.5, -6.0206f}, {0.1, -20.0f},   {2.0, 6.0206f},
      {0.0, -144.0f}, {-0.5, -144.0f}, {kNaN, -144.0f}, {1e-4, -80.0f},
  };
  for (const auto& [level, db] : cases) EXPECT_NEAR(LinearToDecibels(level), db, 1e-3) << level;
}

TEST(Decibels, ToLinear) {
  // The way back is 10^(db / 20), so -20 gives 0.1. At -144 and below, and for NaN, the result is
  // plain silence.
  const std::pair<double, double> cases[] = {
      {0.0, 1.0},    {-6.0206, 0.5}, {-20.0, 0.1}, {6.0206, 2.0},
      {-144.0, 0.0}, {-300.0, 0.0},  {kNaN, 0.0},  {-HUGE_VAL, 0.0},
  };
  for (const auto& [db, level] : cases) EXPECT_NEAR(DecibelsToLinear(db), level, 1e-5) << db;
  for (double level : {0.001, 0.25, 0.75, 1.0})
    EXPECT_NEAR(DecibelsToLinear(LinearToDecibels(level)), level, 1e-6);
}

class MixerTest : public ::testing::Test {
 protected:
  MixerTest() {
    // Parameters set by an earlier test would otherwise still be in force, as Main() hands out the
    // same mixer each time. The log is emptied so that counted lines belong to this test.
    mixer.ResetParameters();
    Log::Clear();
    Log::SetEcho(false);
  }
  ~MixerTest() override {
    mixer.ResetParameters();
    Log::SetEcho(true);
  }
  AudioMixer& mixer = AudioMixer::Main();
};

TEST_F(MixerTest, HasEffectsAndMusicUnderMaster) {
  EXPECT_EQ(mixer.Sound().Name(), "Sound");
  EXPECT_EQ(mixer.Music().Name(), "Music");
  EXPECT_EQ(mixer.Sound().Parent(), &mixer.Master());
  EXPECT_EQ(mixer.Music().Parent(), &mixer.Master());
  EXPECT_EQ(mixer.FindGroup("Music"), &mixer.Music());
  EXPECT_EQ(mixer.FindGroup("Voices"), nullptr);
  for (const char* parameter : {"MasterVolume", "SoundVolume", "MusicVolume"}) {
    // Starts away from the expected 0 so that a read which writes nothing is noticed.
    float db = 1.0f;
    EXPECT_TRUE(mixer.GetFloat(parameter, db)) << parameter;
    EXPECT_EQ(db, 0.0f) << parameter;
  }
}

TEST_F(MixerTest, ParametersSetTheirGroupsInDecibels) {
  ASSERT_TRUE(mixer.SetFloat("SoundVolume", LinearToDecibels(0.5)));
  EXPECT_NEAR(mixer.Sound().Level(), 0.5, 1e-6);
  EXPECT_NEAR(mixer.Music().Level(), 1.0, 1e-9);
  float db = 0;
  ASSERT_TRUE(mixer.GetFloat("SoundVolume", db));
  EXPECT_NEAR(db, -6.0206f, 1e-3);

  // Levels multiply down the tree.
  ASSERT_TRUE(mixer.SetFloat("MasterVolume", LinearToDecibels(0.5)));
  // Sound is 0.5 under a master of 0.5, so 0.25; music is 1.0 under the same master, so 0.5.
  EXPECT_NEAR(mixer.Sound().EffectiveLevel(), 0.25, 1e-6);
  EXPECT_NEAR(mixer.Music().EffectiveLevel(), 0.5, 1e-6);

  ASSERT_TRUE(mixer.ClearFloat("MasterVolume"));
  EXPECT_NEAR(mixer.Sound().EffectiveLevel(), 0.5, 1e-6);
}

TEST_F(MixerTest, TheFloorAndSilenceMute) {
  for (float db : {-80.0f, -144.0f, -1000.0f}) {
    // By the formula -80 dB would be 0.0001, but the mixer treats it as the floor and gives
    // exactly 0. Only the level is cut; the parameter reads back unclamped.
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", db));
    EXPECT_EQ(mixer.Music().Level(), 0.0) << db;
    float read = 0;
    mixer.GetFloat("MusicVolume", read);
    EXPECT_EQ(read, db) << "the value is kept as given";
  }
  ASSERT_TRUE(mixer.SetFloat("MusicVolume", -79.0f));
  EXPECT_GT(mixer.Music().Level(), 0.0);
}

TEST_F(MixerTest, UnknownNamesAndNonNumbersChangeNothingAndAreLoggedOnce) {
  EXPECT_FALSE(mixer.SetFloat("EffectsVolume", -6.0f));
  EXPECT_FALSE(mixer.SetFloat("EffectsVolume", -6.0f));
  EXPECT_FALSE(mixer.SetFloat("soundvolume", -6.0f));  // names are exact
  float db = 5.0f;
  EXPECT_FALSE(mixer.GetFloat("EffectsVolume", db));
  // A failed read leaves the caller's variable untouched.
  EXPECT_EQ(db, 5.0f);

  ASSERT_TRUE(mixer.SetFloat("SoundVolume", -12.0f));
  EXPECT_FALSE(mixer.SetFloat("SoundVolume", kNaN));
  EXPECT_FALSE(mixer.SetFloat("SoundVolume", std::numeric_limits<float>::infinity()));
  mixer.GetFloat("SoundVolume", db);
  EXPECT_EQ(db, -12.0f);

  int effects = 0;
  // Each comparison adds 0 or 1. Two failed sets and one failed get used this name, yet one line
  // is expected.
  for (const std::string& line : Log::Lines())
    effects += line.find("EffectsVolume") != std::string::npos;
  EXPECT_EQ(effects, 1);
}

TEST_F(MixerTest, AddedGroupsExposeTheirVolume) {
  AudioMixerGroup& ui = mixer.AddGroup("Interface", &mixer.Sound());
  EXPECT_EQ(&mixer.AddGroup("Interface"), &ui) << "a name is one group";
  EXPECT_EQ(ui.VolumeParameter(), "InterfaceVolume");
  ASSERT_TRUE(mixer.SetFloat("InterfaceVolume", LinearToDecibels(0.5)));
  ASSERT_TRUE(mixer.SetFloat("SoundVolume", LinearToDecibels(0.5)));
  // 0.5 * 0.5 shows the group still hangs under Sound after the second AddGroup call, which named
  // no parent.
  EXPECT_NEAR(ui.EffectiveLevel(), 0.25, 1e-6);
}

}  // namespace
