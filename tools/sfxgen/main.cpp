// sfxgen: writes the game's sounds as WAV files.
//   sfxgen --out DIR [--expect NAME...] [--only NAME...] [--report]
// --expect lists the clips the build declares as outputs; any difference from the recipes
// fails the run, so the build's file list cannot drift from what is generated.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tools/sfxgen/Analysis.h"
#include "tools/sfxgen/Recipes.h"
#include "tools/sfxgen/Wav.h"

namespace {

// The result becomes the exit status: 2 for a bad command line, while failed checks, renders and
// writes give 1.
int Usage() {
  std::fprintf(stderr, "usage: sfxgen --out DIR [--expect NAME...] [--only NAME...] [--report]\n");
  return 2;
}

}  // namespace

// Both name checks run before the output directory is created, so a mismatch leaves the disk
// untouched. Clips are then rendered and written one at a time in recipe order; the first failure
// ends the run, and clips written before it stay.
int main(int argc, char** argv) {
  std::filesystem::path out;
  std::vector<std::string> expect, only;
  bool haveExpect = false, report = false;
  // Points at the list that takes bare names, or null when none may follow. In "--only a b
  // --report c", a and b go to only, then --report clears the pointer and c is a usage error.
  std::vector<std::string>* list = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A trailing --out without a value matches no branch and ends in Usage().
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
      list = nullptr;
    } else if (arg == "--expect") {
      list = &expect;
      // Kept apart from the list's contents, so --expect with no names still runs the comparison.
      haveExpect = true;
    } else if (arg == "--only") {
      list = &only;
    } else if (arg == "--report") {
      report = true;
      list = nullptr;
    } else if (list && arg.rfind("--", 0) != 0) {
      list->push_back(arg);
    } else {
      return Usage();
    }
  }
  if (out.empty()) return Usage();

  if (haveExpect) {
    // Sets make order and repeats irrelevant. With a, b declared and b, c known, both loops
    // report, c as undeclared and a as having no recipe, before the run fails.
    std::set<std::string> declared(expect.begin(), expect.end()), known;
    for (const sfxgen::Recipe& r : sfxgen::Recipes()) known.emplace(r.name);
    bool same = declared == known;
    for (const std::string& name : known)
      if (!declared.count(name))
        std::fprintf(stderr, "sfxgen: clip %s is not declared\n", name.c_str());
    for (const std::string& name : declared)
      if (!known.count(name)) std::fprintf(stderr, "sfxgen: no recipe for %s\n", name.c_str());
    if (!same) return 1;
  }
  // Without this check the filter in the render loop would silently skip a misspelt name.
  for (const std::string& name : only)
    if (!sfxgen::FindRecipe(name)) {
      std::fprintf(stderr, "sfxgen: no recipe for %s\n", name.c_str());
      return 1;
    }

  std::error_code ec;
  // A directory that already exists is not an error here.
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", out.string().c_str(),
                 ec.message().c_str());
    return 1;
  }

  const auto started = std::chrono::steady_clock::now();
  if (report)
    std::printf("%-26s %6s %5s %8s %8s %9s\n", "clip", "sec", "loop", "peak dB", "loud dB",
                "centroid");
  for (const sfxgen::Recipe& recipe : sfxgen::Recipes()) {
    // An empty list selects every recipe.
    if (!only.empty() && std::find(only.begin(), only.end(), recipe.name) == only.end()) continue;
    try {
      const sfxgen::Signal clip = sfxgen::RenderClip(recipe);
      std::string error;
      const auto path = out / (std::string(recipe.name) + ".wav");
      if (!sfxgen::WriteWav(path, clip.samples, clip.sampleRate, &error)) {
        std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
        return 1;
      }
      if (report) {
        const sfxgen::ClipStats st = sfxgen::Analyse(clip.samples, clip.sampleRate);
        std::printf("%-26s %6.2f %5s %8.1f %8.1f %8.0f\n", std::string(recipe.name).c_str(),
                    st.seconds, recipe.loop ? "yes" : "", sfxgen::ToDecibels(st.peak),
                    sfxgen::ToDecibels(st.loudness), st.centroidHz);
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "sfxgen: %s\n", e.what());
      return 1;
    }
  }
  if (report) {
    // Includes writing and analysing the clips as well as rendering them.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::printf("rendered in %.2f s\n", took.count());
  }
  return 0;
}
