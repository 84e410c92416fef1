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

}  // namespace
