// The programs as a player and a designer start them.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/EngineFixture.h"

namespace {

std::string Program(const char* name) {
  return std::string(MECHANOVA_PROGRAM_DIR) + "/" + name;
}

int RunCommand(const std::string& command) {
  int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Programs, HeadlessGameWritesAScreenshotOfTheWindowSize) {
  testing_support::TempDir dir;
  std::string png = (dir.path() / "out.png").string();
  ASSERT_EQ(RunCommand(Program("mechanova") + " --headless --frames 60 --screenshot " + png +
                       " --data-dir " + (dir.path() / "data").string()),
            0);
  SDL_Surface* image = IMG_Load(png.c_str());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 1280);
  EXPECT_EQ(image->h, 720);
  SDL_FreeSurface(image);
}

TEST(Programs, BadOptionsAreRefused) {
  ASSERT_EQ(RunCommand(Program("mechanova") + " --help"), 0);  // the program is there
  EXPECT_NE(RunCommand(Program("mechanova") + " --headless --frames -3"), 0);
  EXPECT_NE(RunCommand(Program("mechanova") + " --no-such-option"), 0);
}

TEST(Programs, ValidateSaysWhetherEveryLevelTextIsValid) {
  testing_support::TempDir dir;
  std::string empty = (dir.path() / "empty.txt").string();
  std::ofstream(empty).close();
  EXPECT_NE(RunCommand(Program("mechanova-levels") + " validate " + empty), 0);
  EXPECT_NE(RunCommand(Program("mechanova-levels") + " validate"), 0);
}

std::string ShippedLevel(int n) {
  return std::string(MECHANOVA_SOURCE_ASSETS) + "/Levels/L" + std::to_string(n) + ".txt";
}

bool IsScreenSizedPng(const std::string& png) {
  SDL_Surface* image = IMG_Load(png.c_str());
  if (!image) return false;
  bool sized = image->w == 1280 && image->h == 720;
  SDL_FreeSurface(image);
  return sized;
}

TEST(Programs, GameOpensALevelDirectlyAndOffersNoLevelPastTheLast) {
  testing_support::TempDir dir;
  std::string png = (dir.path() / "level.png").string();
  std::string data = " --data-dir " + (dir.path() / "data").string();
  ASSERT_EQ(RunCommand(Program("mechanova") + " --level 2 --headless --frames 20 --screenshot " +
                       png + data),
            0);
  EXPECT_TRUE(IsScreenSizedPng(png));
  EXPECT_NE(RunCommand(Program("mechanova") + " --level 999 --headless --frames 5" + data), 0);
  EXPECT_NE(RunCommand(Program("mechanova") + " --level 0 --headless --frames 5" + data), 0);
}

TEST(Programs, LevelToolRunsAndRendersLevels) {
  testing_support::TempDir dir;
  const std::string tool = Program("mechanova-levels");
  EXPECT_EQ(RunCommand(tool + " run --hints " + ShippedLevel(1)), 0);
  EXPECT_EQ(RunCommand(tool + " run --seconds 1 --expect undecided " + ShippedLevel(1)), 0);
  EXPECT_NE(RunCommand(tool + " run --seconds 1 " + ShippedLevel(1)), 0);  // expected won
  std::string png = (dir.path() / "render.png").string();
  ASSERT_EQ(RunCommand(tool + " render " + ShippedLevel(1) + " " + png + " --hints"), 0);
  EXPECT_TRUE(IsScreenSizedPng(png));
  std::string broken = (dir.path() / "L7.txt").string();
  std::ofstream(broken) << "{\"LevelTime\": ";
  EXPECT_NE(RunCommand(tool + " run " + broken), 0);
  EXPECT_NE(RunCommand(tool + " certify " + broken), 0);
}

}  // namespace
