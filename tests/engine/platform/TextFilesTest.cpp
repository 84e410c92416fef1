/*
 * Checks that engine::WriteTextFileAtomic replaces a file whole, and that its ".tmp" neighbour is
 * gone after success and after failure, in a temporary folder made for each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/TextResources.h"

namespace {

namespace fs = std::filesystem;

class TextFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's real name over the six Xs, so this has to be a writable array.
    char pattern[] = "/tmp/mechanova-files-XXXXXX";
    _dir = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(_dir); }
  fs::path _dir;
};

TEST_F(TextFilesTest, AnAtomicWriteReplacesTheFileAndLeavesNoTemporaryBehind) {
  // "sub" does not exist yet, so the first write also has to create the folder.
  const std::string file = (_dir / "sub" / "L1.txt").string();
  ASSERT_TRUE(engine::WriteTextFileAtomic(file, "first"));
  ASSERT_TRUE(engine::WriteTextFileAtomic(file, "second"));
  EXPECT_EQ(engine::ReadTextFile(file), "second");
  EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(TextFilesTest, AFailedRenameLeavesNoTemporaryBehind) {
  // A folder that is not empty stands where the file should go: the rename cannot replace it.
  const fs::path target = _dir / "L1.txt";
  fs::create_directories(target / "kept");
  EXPECT_FALSE(engine::WriteTextFileAtomic(target.string(), "text"));
  EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
  EXPECT_TRUE(fs::is_directory(target / "kept"));
}

}  // namespace
