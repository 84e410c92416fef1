/*
 * Checks where level texts are read from and written to: built-in levels found under the asset
 * roots, working files saved and loaded under a working root, and validation of files given by
 * path. The fixture points the engine's asset roots at a folder inside the test's data directory,
 * so a test can write a level there and load it back as a built-in one. The asset roots are
 * engine-wide state, so they are put back after each test.
 */
#include <fstream>
#include <sstream>

#include "engine/platform/Paths.h"
#include "src/core/PersistenceFixture.h"
#include "src/level/LevelValidation.h"
#include "src/level/LevelsDataManager.h"

namespace mechanova {
namespace {

class LevelSourcesTest : public tests::PersistenceTest {
 protected:
  // The base goes first because _assets is built from its _dataDir. The old roots must be read
  // before they are replaced, or TearDown would have nothing to restore.
  void SetUp() override {
    PersistenceTest::SetUp();
    _savedRoots = engine::Paths::AssetRoots();
    _assets = _dataDir / "assets";
    std::filesystem::create_directories(_assets / "Levels");
    engine::Paths::SetAssetRoots({_assets});
  }
  void TearDown() override {
    engine::Paths::SetAssetRoots(_savedRoots);
    PersistenceTest::TearDown();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next line reads it. Binary mode keeps line ends as written. The stream creates no folders;
  // SetUp has made Levels.
  void WriteAsset(const std::string& name, const std::string& text) {
    std::ofstream(_assets / "Levels" / name, std::ios::binary) << text;
  }
  std::vector<std::filesystem::path> _savedRoots;
  std::filesystem::path _assets;
};

TEST_F(LevelSourcesTest, NamesOfResourcesAndWorkingFiles) {
  EXPECT_EQ(LevelsDataManager::ResourcePath(12), "Levels/L12");
  EXPECT_EQ(LevelsDataManager::ResourcePath(0), "Levels/L0");
  EXPECT_EQ(LevelsDataManager::WorkingFilePath(12).string(),
            _dataDir.string() + "/Mechanova/Resources/Levels/L12.txt");
  LevelsDataManager::SetWorkingRoot(_assets);
  EXPECT_EQ(LevelsDataManager::WorkingFilePath(12), _assets / "Levels" / "L12.txt");
  Restart();
  EXPECT_EQ(LevelsDataManager::WorkingRoot(), _assets);  // a stored setting
  // An empty path clears the setting, which brings back the default root under the data directory.
  LevelsDataManager::SetWorkingRoot({});
  EXPECT_EQ(LevelsDataManager::WorkingRoot().string(), _dataDir.string() + "/Mechanova/Resources");
}

TEST_F(LevelSourcesTest, BuiltInTextsLoadOrSayWhyNot) {
  WriteAsset("L1.txt", R"({"LevelTime":45,"LevelObjects":[{"ObjectKey":"Ball"}]})");
  WriteAsset("L2.txt", "{\"LevelTime\":45,\n \"LevelObjects\":[{\"ObjectKey\":}]}");
  WriteAsset("L3.txt", R"({"LevelTime":"soon"})");

  LevelResult one = LevelsDataManager::LoadFromResources(1);
  ASSERT_TRUE(one.Ok()) << one.Error;
  EXPECT_EQ(one.Level->LevelTime, 45);
  EXPECT_EQ(one.Level->LevelObjects.size(), 1u);

  // Each error must name the level and its resource path as well as the reason. Only fragments are
  // compared, which leaves the rest of the wording free. No L41.txt is written, so that row covers
  // a missing text.
  const struct {
    int level;
    const char* fragments[2];
  } failures[] = {
      {2, {"Level 2 (Levels/L2)", "line 2, column"}},
      {3, {"Level 3 (Levels/L3)", "at LevelTime: expected an integer"}},
      {41, {"Level 41", "no level text Levels/L41"}},
  };
  for (const auto& f : failures) {
    LevelResult result = LevelsDataManager::LoadFromResources(f.level);
    EXPECT_FALSE(result.Ok());
    for (const char* fragment : f.fragments) {
      EXPECT_NE(result.Error.find(fragment), std::string::npos) << result.Error;
    }
  }
}

TEST_F(LevelSourcesTest, WorkingFilesAreSavedAndLoaded) {
  LevelData level;
  level.LevelTime = 90;
  level.CartObjects = {{"Rope", 3}};
  LevelDataObject part;
  part.ObjectKey = "Balloon";
  part.Position = {0.3f, -1.7f, 0.0f};
  level.LevelObjects = {part};

  // Loading before the first save must fail, not hand back an empty level.
  EXPECT_FALSE(LevelsDataManager::LoadFromFile(7).Ok());
  ASSERT_TRUE(LevelsDataManager::SaveLevelData(level, 7));
  LevelResult back = LevelsDataManager::LoadFromFile(7);
  ASSERT_TRUE(back.Ok()) << back.Error;
  EXPECT_EQ(back.Level->LevelTime, 90);
  EXPECT_EQ(back.Level->LevelObjects[0].Position, part.Position);

  level.LevelTime = 10;
  ASSERT_TRUE(LevelsDataManager::SaveLevelData(level, 7));
  // The second save replaces the file: the time is now 10, not 90.
  EXPECT_EQ(LevelsDataManager::LoadFromFile(7).Level->LevelTime, 10);

  // Pointed at the assets folder, a saved working file is the built-in level.
  LevelsDataManager::SetWorkingRoot(_assets);
  ASSERT_TRUE(LevelsDataManager::SaveLevelData(level, 8));
  // This test wrote no built-in level 8 itself, so the three ropes can only come from the save
  // above.
  EXPECT_EQ(LevelsDataManager::LoadFromResources(8).Level->CartObjects[0].Amount, 3);

  // A root that is a file cannot hold levels: the save fails and says so.
  std::ofstream(_dataDir / "plainfile") << "x";
  // No Levels folder can be made beneath a regular file, so the write has to fail.
  LevelsDataManager::SetWorkingRoot(_dataDir / "plainfile");
  std::string error;
  EXPECT_FALSE(LevelsDataManager::SaveLevelData(level, 9, &error));
  EXPECT_NE(error.find("Level 9: cannot write"), std::string::npos);
}

TEST_F(LevelSourcesTest, ValidateReportsEachFileAndFailsIfAnyIsInvalid) {
  WriteAsset("good.txt", R"({"LevelTime":30,"CartObjects":[{"ObjectKey":"Rope","Amount":2}]})");
  WriteAsset("empty.txt", "");
  WriteAsset("text.txt", "hello");
  WriteAsset("shape.txt", R"({"LevelTime":30,"CartObjects":{"Rope":2}})");
  auto path = [&](const char* name) { return (_assets / "Levels" / name).string(); };

  std::ostringstream out;
  EXPECT_EQ(ValidateLevelFiles({path("good.txt")}, out), 0);
  // The counts are of list entries, not amounts: two ropes are one toolbox entry, and the absent
  // LevelObjects counts as 0 parts.
  EXPECT_EQ(out.str(), path("good.txt") + ": OK: 0 parts, 1 toolbox entry\n");

  std::ostringstream all;
  // Four of the five files are bad and the result is still 1, so it is a pass or fail code, not a
  // count.
  EXPECT_EQ(ValidateLevelFiles({path("good.txt"), path("empty.txt"), path("text.txt"),
                                path("shape.txt"), path("missing.txt")},
                               all),
            1);
  std::istringstream lines(all.str());
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  // One line per file, in the order given, even after a bad one. The assert protects the indexing
  // below.
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[1], path("empty.txt") + ": error: empty file");
  EXPECT_EQ(got[2].rfind(path("text.txt") + ": error: parse error at line 1, column 1", 0), 0u);
  EXPECT_EQ(got[3],
            path("shape.txt") + ": error: at CartObjects: expected an array, found an object");
  EXPECT_EQ(got[4], path("missing.txt") + ": error: no such file");
}

}  // namespace
}  // namespace mechanova
