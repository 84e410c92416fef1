// The level editor against a real level server: a level opens in its stored version, a moved
// part is saved as the next version, the version buttons step between them, and a save the
// server does not take is told on screen with the layout kept. The designers' pull writes
// every level's working file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

#include "ServerHarness.h"
#include "content/scenes/GameScene.h"
#include "engine/platform/TextResources.h"
#include "engine/platform/WebRequest.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "src/level/GameManager.h"
#include "src/level/LevelBuilder.h"
#include "src/level/LevelText.h"
#include "src/level/LevelsDataManager.h"
#include "src/media/LocalizedLabel.h"
#include "src/net/PlatformService.h"
#include "src/parts/BaseObject.h"
#include "src/shell/ShellFixture.h"

namespace mechanova::tests {
namespace {

// Fixture with two ways to the server: the editor uses the static PlatformService settings, while
// Push and Fetch use short-lived clients of their own. What a test reads back is therefore what
// the server holds, not what the editor remembers.
class EditorTest : public ShellTest {
 protected:
  // The settings are static and would outlive the test, leaving the next one pointed at a server
  // that has stopped.
  ~EditorTest() override { PlatformService::UseSettings("", ""); }

  // Stores `text` as the next version of level `n` through a client of the test's own.
  ApplicationDataDto Push(const std::string& url, int n, const std::string& text) {
    // The callbacks write to locals by reference, so the function steps the host until one of them
    // has run. A failed save leaves no record; the caller then gets a default one.
    PlatformService client(net_testing::MakeRunner(), url, "");
    std::optional<ApplicationDataDto> saved;
    bool done = false;
    client.SaveValue(
        LevelsDataManager::ServerKey(n), text,
        [&](auto r) {
          saved = r;
          done = true;
        },
        [&] { done = true; });
    EXPECT_TRUE(net_testing::StepUntil(Host(), [&] { return done; }));
    return saved.value_or(ApplicationDataDto{});
  }
  // Gives nothing when the load fails, and likewise when the stored text does not parse as a
  // level.
  std::optional<LevelData> Fetch(const std::string& url, int n, int64_t version) {
    PlatformService client(net_testing::MakeRunner(), url, "");
    std::optional<ApplicationDataDto> loaded;
    bool done = false;
    client.LoadValue(
        LevelsDataManager::ServerKey(n), version,
        [&](auto r) {
          loaded = r;
          done = true;
        },
        [&] { done = true; });
    EXPECT_TRUE(net_testing::StepUntil(Host(), [&] { return done; }));
    if (!loaded) return std::nullopt;
    return ParseLevelText(loaded->value).Level;
  }

  // Opens the editor on level `n` as `mechanova --editor --server URL --level n` does.
  void OpenEditor(const std::string& url, int n, int64_t version = -1) {
    // Address and editor mode are set before the scene is opened, because the level is loaded as
    // part of opening it. A version of -1 asks for the latest.
    PlatformService::UseSettings(url, "");
    GameManager::IsEditorMode = true;
    RegisterContent();
    OpenGameSceneDirectly(n, version);
    WaitForBuilt();
  }
  // Needed after opening and again after a version button, since the level is then built anew. The
  // asserts in here leave this helper but do not stop the calling test.
  void WaitForBuilt() {
    ASSERT_TRUE(WaitForScene(kGameScene));
    ASSERT_TRUE(net_testing::StepUntil(Host(), [&] {
      // Looked up again on each poll: the builder from before a reload may be gone, and the new
      // one may not exist yet.
      builder = LevelBuilderNow();
      return builder && builder->IsBuilt();
    }));
    // Gives a dialog the time to appear, so that its absence below means something.
    Seconds(1.0);
    // The player's start dialogs (mission, tutorial) would only stand in the designer's way.
    EXPECT_FALSE(GetPlayer().Find("ButtonOk")) << "a start dialog opened in the editor";
  }
  LevelBuilder* LevelBuilderNow() {
    auto* object = engine::GameObject::Find(LevelBuilder::ObjectName);
    return object ? object->GetComponent<LevelBuilder>() : nullptr;
  }
  // Finds a part by its ObjectID, which is the same in the stored record and in a rebuilt scene,
  // whereas part pointers do not survive a rebuild.
  BaseObject* Part(const std::string& id) {
    for (engine::Transform* child :
         engine::GameObject::Find(GameManager::GameZoneName)->GetTransform().Children()) {
      auto* part = child->GetGameObject().GetComponent<BaseObject>();
      if (part && part->ObjectID == id) return part;
    }
    return nullptr;
  }
  // A part the finger can name: the only one of its kind in the play area.
  BaseObject* UniquePart() {
    // Names are counted over all children first, then the first part with a count of 1 is taken.
    // Drag addresses objects by a path of names, and a name used twice would not say which part is
    // meant.
    std::map<std::string, int> names;
    auto children = engine::GameObject::Find(GameManager::GameZoneName)->GetTransform().Children();
    for (engine::Transform* child : children) ++names[child->GetGameObject().Name()];
    for (engine::Transform* child : children) {
      auto* part = child->GetGameObject().GetComponent<BaseObject>();
      if (part && names[child->GetGameObject().Name()] == 1) return part;
    }
    return nullptr;
  }
  // A missing object and a hidden one both give false, so a false result alone does not prove that
  // the button exists.
  bool Shown(const std::string& path) {
    auto* object = engine::GameObject::Find(path);
    return object && object->ActiveInHierarchy();
  }
  std::string Status() {
    auto* object = engine::GameObject::Find("UI Root/EditorStatus");
    return object ? object->GetComponent<engine::UILabel>()->Text() : "";
  }
  // Waits for the save to end, whichever way it ends; callers tell success from failure by the
  // status line. The two extra frames let the labels and buttons catch up.
  void Save() {
    ASSERT_TRUE(TapOn("UI Root/SaveButton"));
    ASSERT_TRUE(net_testing::StepUntil(Host(), [&] { return !builder->IsSaving(); }));
    Step(2);
  }

  // Holds the database file. As a member it outlives a server declared in the test body, so the
  // server has stopped before the directory goes.
  testing_support::TempDir _dir;
  LevelBuilder* builder = nullptr;
};

// Loaded once and shared by the tests. The level must be among the text resources, as the result
// is dereferenced unchecked.
const std::string& LevelThreeText() {
  static const std::string text = *engine::TextResources::Load("Levels/L3");
  return text;
}

TEST_F(EditorTest, MovedPartIsSavedAsTheNextVersionAndRollbackShowsTheOldLayout) {
  net_testing::ServerProcess server(_dir.Path() / "levels.db");
  // Pushed before the editor opens; the first save of a key is version 0, so the editor's own save
  // will be version 1.
  Push(server.Url(), 3, LevelThreeText());
  const LevelData original = *ParseLevelText(LevelThreeText()).Level;

  OpenEditor(server.Url(), 3);
  BaseObject* part = UniquePart();
  ASSERT_NE(part, nullptr);
  LevelDataObject moved;
  // The record is kept for its position, which the rollback is checked against after the part has
  // moved.
  for (const auto& record : original.LevelObjects) {
    if (record.ObjectID == part->ObjectID) moved = record;
  }
  EXPECT_FALSE(Shown("UI Root/RollbackButton")) << "version 0 has nothing before it";
  EXPECT_FALSE(Shown("UI Root/NextButton"));
  EXPECT_TRUE(Shown("UI Root/SaveButton"));
  EXPECT_EQ(Status(), "Version 0 of 0");
  // The time field holds the level's own time.
  EXPECT_EQ(GameManager::Instance->TimerInput->Value(), std::to_string(original.LevelTime));
  Shot("editor-level3");

  // The designer drags a part a unit to the right and half a unit up.
  glm::vec3 from = part->GetTransform().Position();
  // The target is set in world units and then turned into screen coordinates, so the length of the
  // move does not depend on the window size.
  glm::vec2 target = GetPlayer().WorldToScreen({from.x + 1.0f, from.y + 0.5f});
  ASSERT_TRUE(GetPlayer().Drag(std::string(GameManager::GameRootName) + "/" +
                                   GameManager::GameZoneName + "/" + part->GetGameObject().Name(),
                               target));
  Seconds(0.3);
  // The full move is about 1.12 units, the root of 1 + 0.25. A part may settle a little off the
  // target, so 0.3 is enough to count as moved, and the later checks use the place it really took.
  glm::vec3 placed = part->GetTransform().Position();
  ASSERT_GT(glm::distance(placed, from), 0.3f) << "the drag did not move the part";

  Save();
  EXPECT_EQ(Status(), "Version 1 of 1");
  EXPECT_TRUE(Shown("UI Root/RollbackButton"));
  EXPECT_FALSE(Shown("UI Root/NextButton"));
  Shot("editor-saved");

  // Version 1 is asked for by number, which also shows that the save made a new version and did
  // not replace version 0.
  auto stored = Fetch(server.Url(), 3, 1);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->LevelTime, original.LevelTime) << "an unedited time stays the same";
  for (const CartDataObject& cart : original.CartObjects) {
    // Matched by key, so the order of the toolbox entries does not matter here.
    auto kept =
        std::find_if(stored->CartObjects.begin(), stored->CartObjects.end(),
                     [&](const CartDataObject& c) { return c.ObjectKey == cart.ObjectKey; });
    ASSERT_NE(kept, stored->CartObjects.end()) << cart.ObjectKey;
    EXPECT_EQ(kept->Amount, cart.Amount);
  }
  // Without this flag the loop would pass when the moved part is missing from the saved level.
  bool found = false;
  for (const auto& record : stored->LevelObjects) {
    if (record.ObjectID != moved.ObjectID) continue;
    found = true;
    EXPECT_NEAR(record.Position.x, placed.x, 1e-3);
    EXPECT_NEAR(record.Position.y, placed.y, 1e-3);
  }
  EXPECT_TRUE(found);

  // Back to version 0: the part stands where it stood.
  ASSERT_TRUE(TapOn("UI Root/RollbackButton"));
  WaitForBuilt();
  // Rolling back changes the version on show, not the number of versions: the maximum stays 1, and
  // the next button can lead back.
  EXPECT_EQ(Status(), "Version 0 of 1");
  EXPECT_FALSE(Shown("UI Root/RollbackButton"));
  EXPECT_TRUE(Shown("UI Root/NextButton"));
  // The old pointer belongs to the layout before the rebuild, so the part is looked up again by
  // its id.
  part = Part(moved.ObjectID);
  ASSERT_NE(part, nullptr);
  EXPECT_NEAR(part->GetTransform().Position().x, moved.Position.x, 1e-3);
  EXPECT_NEAR(part->GetTransform().Position().y, moved.Position.y, 1e-3);
  Shot("editor-rollback");

  ASSERT_TRUE(TapOn("UI Root/NextButton"));
  WaitForBuilt();
  EXPECT_EQ(Status(), "Version 1 of 1");
  EXPECT_NEAR(Part(moved.ObjectID)->GetTransform().Position().x, placed.x, 1e-3);
}

TEST_F(EditorTest, ToolboxCountsAndTimeAreSavedAsEdited) {
  net_testing::ServerProcess server(_dir.Path() / "levels.db");
  Push(server.Url(), 3, LevelThreeText());
  OpenEditor(server.Url(), 3);
  GameManager* game = GameManager::Instance.Get();
  // Slot 2 is edited below, so the toolbox has to reach at least that far.
  ASSERT_GT(game->ToolboxItems.size(), 3u) << "one slot per kind of part";
  game->TimerInput->SetValue("45");
  game->ToolboxItems[2].Count = 4;
  Save();
  auto stored = Fetch(server.Url(), 3, 1);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->LevelTime, 45);
  EXPECT_EQ(stored->CartObjects.size(), game->ToolboxItems.size()) << "empty slots too";
  // The saved entries follow the order of the slots, so slot 2 comes back at index 2.
  EXPECT_EQ(stored->CartObjects[2].Amount, 4);
}

TEST_F(EditorTest, LevelNotOnTheServerOpensEmptyAtVersionOneOfOne) {
  net_testing::ServerProcess server(_dir.Path() / "levels.db");
  // Nothing was pushed for this level. The editor must still reach the built state, with its
  // buttons as they are at version 1 of 1: a way back and no way on.
  OpenEditor(server.Url(), 12);
  EXPECT_TRUE(Shown("UI Root/RollbackButton"));
  EXPECT_FALSE(Shown("UI Root/NextButton"));
  EXPECT_EQ(UniquePart(), nullptr) << "no parts";
}

TEST_F(EditorTest, FailedSaveIsShownAndTheLayoutStays) {
  // Held by pointer so that the server can be stopped in the middle of the test, after the level
  // has loaded.
  auto server = std::make_unique<net_testing::ServerProcess>(_dir.Path() / "levels.db");
  Push(server->Url(), 3, LevelThreeText());
  OpenEditor(server->Url(), 3);
  const size_t parts =
      engine::GameObject::Find(GameManager::GameZoneName)->GetTransform().Children().size();
  server.reset();  // the server goes away
  // A refused save also ends the saving state, otherwise this would wait until its time ran out.
  Save();
  EXPECT_EQ(Status(), LocalizedLabel::Text("EditorSaveFailed"));
  // Wrapped at its own size, not shrunk to fit one line.
  auto* label = engine::GameObject::Find("UI Root/EditorStatus")->GetComponent<engine::UILabel>();
  EXPECT_LE(label->PrintedSize().x, label->width);
  EXPECT_LE(label->PrintedSize().y, label->height);
  EXPECT_EQ(engine::GameObject::Find(GameManager::GameZoneName)->GetTransform().Children().size(),
            parts);
  // The button stays, so the designer can try again with the layout still in place.
  EXPECT_TRUE(Shown("UI Root/SaveButton"));
  Shot("editor-save-failed");
}

TEST_F(EditorTest, PullWritesEveryLevelsWorkingFile) {
  net_testing::ServerProcess server(_dir.Path() / "levels.db");
  for (int n = 0; n <= 40; ++n) Push(server.Url(), n, LevelThreeText());
  // Level 7 now has two versions. The pull must write the later one, which is told apart by its
  // time of 77.
  Push(server.Url(), 7, "{\"LevelTime\": 77}");
  auto home = _dir.Path() / "home";
  auto out = _dir.Path() / "resources";
  // Both home variables point into the temporary directory, which keeps the tool away from the
  // user's own data. Its output and errors go to one file.
  std::string command = "HOME=" + home.string() + " XDG_DATA_HOME=" + home.string() + " " +
                        MECHANOVA_PROGRAM_DIR + "/mechanova-levels pull --server " + server.Url() +
                        " --dir " + out.string() + " > " + (_dir.Path() / "pull.txt").string() +
                        " 2>&1";
  // The message after the assert is evaluated only on failure, so the log is read just when it is
  // needed.
  ASSERT_EQ(std::system(command.c_str()), 0) << *engine::ReadTextFile(_dir.Path() / "pull.txt");
  for (int n = 0; n <= 40; ++n) {
    auto text = engine::ReadTextFile(out / "Levels" / ("L" + std::to_string(n) + ".txt"));
    ASSERT_TRUE(text) << n;
    auto level = ParseLevelText(*text);
    ASSERT_TRUE(level.Ok()) << n;
    if (n == 7) {
      EXPECT_EQ(level.Level->LevelTime, 77);
    }
  }
}

}  // namespace
}  // namespace mechanova::tests
