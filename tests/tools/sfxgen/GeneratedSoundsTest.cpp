// Checks of the clips the build wrote into its assets: present, readable, audible, never
// clipped, and free of clicks at their edges or at a loop's seam.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "tools/sfxgen/Analysis.h"
#include "tools/sfxgen/Recipes.h"
#include "tools/sfxgen/Wav.h"

namespace sfxgen {
// Failure messages name the clip rather than print a pointer.
void PrintTo(const Recipe* recipe, std::ostream* os) {
  *os << recipe->name;
}
}  // namespace sfxgen

namespace {

using sfxgen::Recipe;

std::filesystem::path SoundPath(std::string_view name) {
  return std::filesystem::path(MECHANOVA_BUILD_ASSETS) / "Sounds" / (std::string(name) + ".wav");
}

TEST(GeneratedSounds, EveryClipTheGameAsksForIsGenerated) {
  const char* names[] = {
      "sfx_end_of_time",
      "sfx_wrong_position",
      "sfx_hint",
      "sfx_panel_slide",
      "sfx_element_delete",
      "sfx_element_put",
      "sfx_element_start_move",
      "sfx_element_start_rotate",
      "sfx_mission_window",
      "sfx_level_win",
      "sfx_level_fail",
      "glass_break",
      "balloon_pop",
      "hamster_run",
      "fan_hum",
      "bellows_gust",
      "scissors_snip",
      "scales_clank",
      "trampoline_spring",
      "magnet_hum",
      "ball_knock",
      "rope_snap",
      "button_click",
      "music_build",
      "music_run",
  };
  for (const char* name : names) {
    EXPECT_NE(sfxgen::FindRecipe(name), nullptr) << name;
    EXPECT_TRUE(std::filesystem::exists(SoundPath(name))) << name;
  }
  for (const char* loop : {"hamster_run", "fan_hum", "magnet_hum", "music_build", "music_run"})
    EXPECT_TRUE(sfxgen::FindRecipe(loop)->loop) << loop;
}

// A rebuilt generator must write the very same files: nothing depends on time, addresses or
// uninitialised memory. Three clips cover noise, a loop and the sequencer.
TEST(GeneratedSounds, FilesMatchAFreshRender) {
  for (const char* name : {"glass_break", "hamster_run", "music_build"}) {
    const sfxgen::Signal clip = sfxgen::RenderClip(*sfxgen::FindRecipe(name));
    const std::vector<uint8_t> expected = sfxgen::EncodeWav(clip.samples, clip.sampleRate);
    std::ifstream file(SoundPath(name), std::ios::binary);
    const std::vector<uint8_t> actual((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
    EXPECT_TRUE(actual == expected) << name;
  }
}

struct LoadedClip {
  sfxgen::WavData wav;
  std::vector<float> samples;
  sfxgen::ClipStats stats;
};

// Each file is read and measured once for all the checks below.
const LoadedClip* Load(std::string_view name) {
  static std::map<std::string, std::optional<LoadedClip>, std::less<>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    std::optional<LoadedClip> loaded;
    if (auto wav = sfxgen::ReadWav(SoundPath(name), nullptr); wav && !wav->pcm.empty()) {
      loaded = LoadedClip{*wav, sfxgen::ToFloat(*wav), {}};
      loaded->stats = sfxgen::Analyse(loaded->samples, wav->sampleRate);
    }
    it = cache.emplace(std::string(name), std::move(loaded)).first;
  }
  return it->second ? &*it->second : nullptr;
}

class GeneratedClip : public testing::TestWithParam<const Recipe*> {
 protected:
  void SetUp() override {
    const LoadedClip* clip = Load(GetParam()->name);
    ASSERT_NE(clip, nullptr) << "missing or unreadable: " << SoundPath(GetParam()->name);
    _wav = &clip->wav;
    _samples = clip->samples;
    _stats = clip->stats;
  }
  const sfxgen::WavData* _wav = nullptr;
  std::span<const float> _samples;
  sfxgen::ClipStats _stats;
};

TEST_P(GeneratedClip, IsMonoPcmOfASensibleLength) {
  EXPECT_EQ(_wav->channels, 1);
  EXPECT_EQ(_wav->bitsPerSample, 16);
  EXPECT_TRUE(_wav->sampleRate == 44100 || _wav->sampleRate == 22050) << _wav->sampleRate;
  const std::string_view name = GetParam()->name;
  if (name.starts_with("music_")) {
    EXPECT_GE(_stats.seconds, 15.0);
    EXPECT_LE(_stats.seconds, 30.0);
  } else {
    EXPECT_GE(_stats.seconds, 0.05);
    EXPECT_LE(_stats.seconds, 10.5);
    // A shorter loop repeats so often that it sounds mechanical.
    if (GetParam()->loop) {
      EXPECT_GE(_stats.seconds, 1.0);
    }
  }
}

TEST_P(GeneratedClip, IsAudibleAndNeverClips) {
  EXPECT_GT(_stats.loudness, 0.05) << "quieter than -26 dBFS at its loudest";
  EXPECT_GT(_stats.peak, 0.1);
  EXPECT_LE(_stats.peak, sfxgen::kPeakCeiling + 1e-3);
  // Not a pure low rumble nor hiss: the energy sits where a phone speaker plays it.
  EXPECT_GT(_stats.centroidHz, 150.0);
  EXPECT_LT(_stats.centroidHz, 8000.0);
}

TEST_P(GeneratedClip, EdgesDoNotClick) {
  const std::span<const float> s = _samples;
  const size_t tenMs = size_t(_wav->sampleRate / 100);
  if (GetParam()->loop) {
    // Played end to start: the wrap must bend the waveform no more than the clip does inside,
    // and neither end may be faded, or every repeat would dip.
    EXPECT_LE(_stats.seamBend, _stats.typicalBend);
    EXPECT_GT(_stats.headRms, 0.25 * _stats.rms);
    EXPECT_GT(_stats.tailRms, 0.25 * _stats.rms);
  } else {
    EXPECT_LT(std::abs(s.front()), 1e-3);
    EXPECT_LT(std::abs(s.back()), 1e-3);
    EXPECT_LT(sfxgen::Rms(s.last(tenMs)), 0.015) << "still ringing when it is cut off";
  }
}

std::vector<const Recipe*> AllRecipes() {
  std::vector<const Recipe*> out;
  for (const Recipe& r : sfxgen::Recipes()) out.push_back(&r);
  return out;
}

INSTANTIATE_TEST_SUITE_P(All, GeneratedClip, testing::ValuesIn(AllRecipes()),
                         [](const testing::TestParamInfo<const Recipe*>& info) {
                           return std::string(info.param->name);
                         });

}  // namespace
