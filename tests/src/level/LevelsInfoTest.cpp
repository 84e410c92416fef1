/*
 * Checks the per-level progress list: how it is first created, written as XML, changed by wins and
 * started anew when the stored text is unreadable. Tests get a list through Loaded(), change it
 * with SetLeveleCompleted and read Items directly. A second Loaded() after Restart() shows what
 * reached the preferences and not just memory. Wins also pay into the wallet, so gem totals build
 * up over a test and depend on the order of its calls.
 */
#include "src/level/LevelsInfo.h"

#include "src/core/PersistenceFixture.h"
#include "src/core/Serializer.h"
#include "src/core/SettingsService.h"
#include "src/economy/GameInfoServices.h"

namespace mechanova {
namespace {

class LevelsInfoTest : public tests::PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    RegisterSettingsService();
    RegisterGameInfoServices();
  }
  // Dereferences the lookup unchecked, so it relies on SetUp having registered the game info
  // services.
  IGameInfoServices& Wallet() { return *ServiceLocator::Get<IGameInfoServices>(); }
  LevelsInfo Loaded() {
    LevelsInfo info;
    info.Load();
    return info;
  }
  // A missing list and an empty one look alike here; tests that care about the difference check
  // has_value() instead.
  static std::vector<std::string> Ids(const LevelInfoItem& item) {
    return item.ActivatedBonusesIds.value_or(std::vector<std::string>{});
  }
};

TEST_F(LevelsInfoTest, AFirstStartCreatesAndStoresTheList) {
  // Without a stored key, Load has to build the list itself.
  ASSERT_FALSE(engine::PlayerPrefs::HasKey("LevelsInfo"));
  LevelsInfo info = Loaded();
  ASSERT_EQ(info.Items.size(), 100u);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(info.Items[i].LevelNumber, i + 1);
    EXPECT_EQ(info.Items[i].State, i == 0 ? LevelStateEnum::Current : LevelStateEnum::Locked);
    EXPECT_EQ(info.Items[i].StarsCount, 0);
    EXPECT_EQ(info.Items[i].Scores, 0);
    EXPECT_FALSE(info.Items[i].ActivatedBonusesIds.has_value());
  }
  // The test saves nothing itself, so a key found after this must have been stored by Load.
  Restart();
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("LevelsInfo"));
  EXPECT_EQ(engine::SecurePlayerPrefs::GetString("LevelsInfo"), "");  // plain, not sealed
  EXPECT_EQ(Loaded().Items.size(), 100u);
}

TEST_F(LevelsInfoTest, StoredFormIsTheStandardXmlOfTheItems) {
  LevelInfoItem first{1,
                      LevelStateEnum::Completed,
                      3,
                      1200,
                      std::nullopt,
                      std::vector<std::string>{"id-a", "id-b"}};
  LevelInfoItem second{2, LevelStateEnum::Current, 0, 0, std::nullopt, std::nullopt};
  const std::string xml = Serializer::SerializeObject(std::vector<LevelInfoItem>{first, second});
  // The whole text is compared, so element order, indentation and header all count. State is
  // written by name, and a field without a value, such as the second item's bonuses, gets no
  // element.
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
            "<ArrayOfLevelInfoItem xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
            "  <LevelInfoItem>\n"
            "    <LevelNumber>1</LevelNumber>\n"
            "    <State>Completed</State>\n"
            "    <StarsCount>3</StarsCount>\n"
            "    <Scores>1200</Scores>\n"
            "    <ActivatedBonusesIds>\n"
            "      <string>id-a</string>\n"
            "      <string>id-b</string>\n"
            "    </ActivatedBonusesIds>\n"
            "  </LevelInfoItem>\n"
            "  <LevelInfoItem>\n"
            "    <LevelNumber>2</LevelNumber>\n"
            "    <State>Current</State>\n"
            "    <StarsCount>0</StarsCount>\n"
            "    <Scores>0</Scores>\n"
            "  </LevelInfoItem>\n"
            "</ArrayOfLevelInfoItem>");
  auto back = Serializer::DeserializeObject<std::vector<LevelInfoItem>>(xml);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].State, LevelStateEnum::Completed);
  EXPECT_EQ(Ids(back[0]), (std::vector<std::string>{"id-a", "id-b"}));
  EXPECT_FALSE(back[1].ActivatedBonusesIds.has_value());
  EXPECT_FALSE(back[1].Scene.has_value());

  // An empty list of bonuses is kept as an empty list, not as none.
  first.ActivatedBonusesIds->clear();
  auto empty = Serializer::DeserializeObject<std::vector<LevelInfoItem>>(
      Serializer::SerializeObject(std::vector<LevelInfoItem>{first}));
  EXPECT_NE(Serializer::SerializeObject(std::vector<LevelInfoItem>{first})
                .find("<ActivatedBonusesIds />"),
            std::string::npos);
  // Ids() would return an empty list either way, so only has_value() proves the distinction
  // survives the round trip.
  EXPECT_TRUE(empty[0].ActivatedBonusesIds.has_value());
}

TEST_F(LevelsInfoTest, RecordingAWin) {
  LevelsInfo info = Loaded();
  // Preset to the opposite value, so the check below proves that the call writes the flag.
  bool gameCompleted = true;
  info.SetLeveleCompleted(1, 2, 500, {"bonus-a", "bonus-b"}, gameCompleted);
  EXPECT_FALSE(gameCompleted);
  EXPECT_EQ(info.Items[0].State, LevelStateEnum::Completed);
  EXPECT_EQ(info.Items[0].StarsCount, 2);
  EXPECT_EQ(info.Items[0].Scores, 500);
  EXPECT_EQ(Ids(info.Items[0]), (std::vector<std::string>{"bonus-a", "bonus-b"}));
  EXPECT_EQ(info.Items[1].State, LevelStateEnum::Current);
  EXPECT_EQ(info.Items[2].State, LevelStateEnum::Locked);
  // Two new bonuses pay 4 gems, 2 apiece.
  EXPECT_EQ(Wallet().Gems(), 4);
  EXPECT_TRUE(info.IsLevelCompleted(1));
  EXPECT_FALSE(info.IsLevelCompleted(2));
  // A number beyond the list's 100 levels yields false.
  EXPECT_FALSE(info.IsLevelCompleted(500));

  // Again with a lower score, fewer stars, one known and one new bonus (named twice).
  info.SetLeveleCompleted(1, 1, 300, {"bonus-b", "bonus-c", "bonus-c"}, gameCompleted);
  // Stars follow the latest win even when it is worse, while the score keeps its best: 300 does
  // not replace 500.
  EXPECT_EQ(info.Items[0].StarsCount, 1);
  EXPECT_EQ(info.Items[0].Scores, 500);
  EXPECT_EQ(Ids(info.Items[0]), (std::vector<std::string>{"bonus-a", "bonus-b", "bonus-c"}));
  // Only bonus-c is new and its repeat is not paid, so 4 + 2 = 6.
  EXPECT_EQ(Wallet().Gems(), 6);

  // A better score replaces the old one; no bonuses pay nothing.
  info.SetLeveleCompleted(1, 3, 800, {}, gameCompleted);
  EXPECT_EQ(info.Items[0].Scores, 800);
  EXPECT_EQ(Wallet().Gems(), 6);

  // Winning a level whose next one is already completed leaves that one completed.
  info.SetLeveleCompleted(2, 3, 100, {}, gameCompleted);
  // This moves Current on to level 4, which is Items[3]; the replay of level 2 must not undo that.
  info.SetLeveleCompleted(3, 3, 100, {}, gameCompleted);
  info.SetLeveleCompleted(2, 1, 50, {}, gameCompleted);
  EXPECT_EQ(info.Items[2].State, LevelStateEnum::Completed);
  EXPECT_EQ(info.Items[3].State, LevelStateEnum::Current);

  // Every win is stored at once.
  Restart();
  LevelsInfo reloaded = Loaded();
  EXPECT_EQ(reloaded.Items[0].Scores, 800);
  EXPECT_EQ(Ids(reloaded.Items[0]).size(), 3u);
  EXPECT_EQ(reloaded.Items[3].State, LevelStateEnum::Current);
}

TEST_F(LevelsInfoTest, TheLastLevelCompletesTheGameAndUnknownLevelsChangeNothing) {
  LevelsInfo info = Loaded();
  bool gameCompleted = false;
  // Levels 1 to 99 are still unwon here, so the flag depends on winning the last level, not on
  // completing all.
  info.SetLeveleCompleted(100, 3, 900, {}, gameCompleted);
  EXPECT_TRUE(gameCompleted);
  EXPECT_EQ(info.Items[99].State, LevelStateEnum::Completed);

  // Taken after the valid win, so the comparison isolates what the call for level 101 does to the
  // store.
  const std::string before = engine::PlayerPrefs::GetString("LevelsInfo");
  gameCompleted = true;
  info.SetLeveleCompleted(101, 3, 900, {"x"}, gameCompleted);
  EXPECT_FALSE(gameCompleted);
  EXPECT_EQ(engine::PlayerPrefs::GetString("LevelsInfo"), before);
  EXPECT_EQ(Wallet().Gems(), 0);
}

TEST_F(LevelsInfoTest, DamagedStoredProgressIsKeptAsideAndStartedAnew) {
  // The text breaks off inside the State element, so it is not well-formed XML.
  engine::PlayerPrefs::SetString("LevelsInfo", "<ArrayOfLevelInfoItem><LevelInfoItem><State>Wo");
  engine::PlayerPrefs::Save();
  LevelsInfo info = Loaded();
  EXPECT_EQ(info.Items.size(), 100u);
  // The unreadable text is kept unchanged under its own key, so the new list does not destroy it.
  EXPECT_EQ(engine::PlayerPrefs::GetString("LevelsInfo.damaged"),
            "<ArrayOfLevelInfoItem><LevelInfoItem><State>Wo");
  EXPECT_TRUE(engine::Log::Contains("Level progress cannot be read"));
}

}  // namespace
}  // namespace mechanova
