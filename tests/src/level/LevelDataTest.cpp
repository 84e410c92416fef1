/*
 * Checks the text form of a level, the catalogue lookups and the validator's summaries, all on
 * texts and catalogues built in memory. The exact text of SampleLevel is pinned first; the same
 * level, grown with random parts, then goes through a write and a parse. The catalogue and
 * validator tests walk tables of cases in a loop, so covering a new input mostly means adding a
 * row.
 */
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "src/level/LevelCatalogue.h"
#include "src/level/LevelText.h"
#include "src/level/LevelValidation.h"

namespace mechanova {
namespace {

// The fan links to the ball by copying its ObjectID, so the sample holds both an empty link and a
// real one. The fan leaves Rotation and IsCartObject unset, which puts the defaults into the
// expected text. Changing a value here means changing that text too, and the round trip relies on
// Rope coming first in CartObjects.
LevelData SampleLevel() {
  LevelData level;
  level.LevelTime = 60;
  level.GoalText = "Break the flask";
  LevelDataObject ball;
  ball.ObjectKey = "Ball";
  ball.Position = {1.5f, -2.0f, 0.0f};
  ball.Rotation = {0.0f, 180.0f, 45.0f};
  ball.ObjectID = "0b5c2a4e-9d1f-4c6b-8a7e-3f2d1c0b9a87";
  ball.ConnectedObjectID = "";
  ball.IsCartObject = true;
  LevelDataObject fan;
  fan.ObjectKey = "Fan";
  fan.Position = {0.1f, 3.3f, 0.0f};
  fan.ObjectID = "1c6d3b5f-0e2a-4d7c-9b8f-4a3e2d1c0b98";
  fan.ConnectedObjectID = ball.ObjectID;
  level.LevelObjects = {ball, fan};
  level.CartObjects = {{"Rope", 2}, {"Ball", 1}};
  return level;
}

// The whole string is compared, so member order, spacing and number form all count. Floats keep a
// decimal point (-2 becomes -2.0) while LevelTime and Amount stay integers, and 0.1f must come out
// as 0.1, not as the longer digits it has once widened to double.
TEST(LevelText, HasEveryMemberInItsOrderAndType) {
  EXPECT_EQ(WriteLevelText(SampleLevel()),
            R"({"LevelTime":60,"GoalText":"Break the flask","LevelObjects":[)"
            R"({"ObjectKey":"Ball","Position":{"x":1.5,"y":-2.0,"z":0.0},)"
            R"("Rotation":{"x":0.0,"y":180.0,"z":45.0},)"
            R"("ObjectID":"0b5c2a4e-9d1f-4c6b-8a7e-3f2d1c0b9a87","ConnectedObjectID":"",)"
            R"("IsCartObject":true,"IsInterctable":false,"ToolboxItem":{"instanceID":0}},)"
            R"({"ObjectKey":"Fan","Position":{"x":0.1,"y":3.3,"z":0.0},)"
            R"("Rotation":{"x":0.0,"y":0.0,"z":0.0},)"
            R"("ObjectID":"1c6d3b5f-0e2a-4d7c-9b8f-4a3e2d1c0b98",)"
            R"("ConnectedObjectID":"0b5c2a4e-9d1f-4c6b-8a7e-3f2d1c0b9a87",)"
            R"("IsCartObject":false,"IsInterctable":false,"ToolboxItem":{"instanceID":0}}],)"
            R"("CartObjects":[{"ObjectKey":"Rope","Amount":2},{"ObjectKey":"Ball","Amount":1}]})");
  // A default level still writes its four members; empty lists appear as [] and are not left out.
  EXPECT_EQ(WriteLevelText(LevelData{}),
            R"({"LevelTime":0,"GoalText":"","LevelObjects":[],"CartObjects":[]})");
}

TEST(LevelText, ReadsBackWhatItWrote) {
  // The fixed seed repeats the same parts on each run, so a failure can be reproduced.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
  LevelData level = SampleLevel();
  for (int i = 0; i < 200; ++i) {
    LevelDataObject part;
    part.ObjectKey = "Roller";
    part.Position = {coordinate(rng), coordinate(rng), 0.0f};
    // Stretches -50..50 to -360..360, a full turn either way.
    part.Rotation = {0.0f, 0.0f, coordinate(rng) * 7.2f};
    level.LevelObjects.push_back(part);
  }
  LevelResult back = ParseLevelText(WriteLevelText(level));
  ASSERT_TRUE(back.Ok()) << back.Error;
  // Both asserts stop the test here, because the loop reads through back.Level and indexes it by
  // the size of the written list.
  ASSERT_EQ(back.Level->LevelObjects.size(), level.LevelObjects.size());
  for (size_t i = 0; i < level.LevelObjects.size(); ++i) {
    const auto& a = level.LevelObjects[i];
    const auto& b = back.Level->LevelObjects[i];
    for (int k = 0; k < 3; ++k) {
      // Comparing bits is stricter than ==, which treats 0.0 and -0.0 as equal. The text must
      // carry enough digits for each float to come back unchanged, not merely close.
      ASSERT_EQ(std::bit_cast<uint32_t>(a.Position[k]), std::bit_cast<uint32_t>(b.Position[k]));
      ASSERT_EQ(std::bit_cast<uint32_t>(a.Rotation[k]), std::bit_cast<uint32_t>(b.Rotation[k]));
    }
    EXPECT_EQ(a.ObjectID, b.ObjectID);
    EXPECT_EQ(a.ConnectedObjectID, b.ConnectedObjectID);
    EXPECT_EQ(a.IsCartObject, b.IsCartObject);
  }
  EXPECT_EQ(back.Level->CartObjects[0].ObjectKey, "Rope");
  EXPECT_EQ(back.Level->CartObjects[0].Amount, 2);
  EXPECT_EQ(back.Level->GoalText, "Break the flask");
}

TEST(LevelText, AbsentAndEmptyMembersMeanTheSame) {
  // The text opens with a UTF-8 byte order mark, which the parser has to skip. It leaves out
  // LevelTime, GoalText and CartObjects, and gives one part an empty link and the other a null
  // one.
  LevelResult level = ParseLevelText(
      "\xEF\xBB\xBF{\"LevelObjects\":[{\"ObjectKey\":\"Ball\",\"ConnectedObjectID\":\"\","
      "\"ToolboxItem\":{\"instanceID\":4711}},{\"ObjectKey\":\"Fan\",\"ConnectedObjectID\":null}]"
      "}");
  ASSERT_TRUE(level.Ok()) << level.Error;
  EXPECT_EQ(level.Level->LevelTime, 0);
  EXPECT_EQ(level.Level->GoalText, "");
  EXPECT_TRUE(level.Level->CartObjects.empty());
  for (const auto& part : level.Level->LevelObjects) {
    EXPECT_EQ(part.ConnectedObjectID, "");
    EXPECT_TRUE(part.ToolboxItem.Target.IsNull());
  }
  // The reference a text carries means nothing once loaded, so a saved copy carries 0 again.
  EXPECT_NE(WriteLevelText(*level.Level).find(R"("ToolboxItem":{"instanceID":0})"),
            std::string::npos);
  // The search above is satisfied by a single part with 0, so this one makes sure that the number
  // read in is nowhere in the output.
  EXPECT_EQ(WriteLevelText(*level.Level).find("4711"), std::string::npos);
  EXPECT_EQ(level.Level->LevelObjects[0].Position, glm::vec3(0.0f));
}

TEST(LevelCatalogue, MatchesPlayAreaObjectsToTheirEntries) {
  // Ball and Ball2 share a part path, so the name Ball has to give the earlier entry. GoalFlask's
  // key differs from the end of its path, so FLASKGOAL is found only if that last path segment is
  // compared.
  const std::vector<LevelObject> catalogue = {
      {"Ball", false, false, false, "Parts/Ball", "Toolbox/BallIcon"},
      {"GoalFlask", true, false, false, "Parts/FlaskGoal", "Toolbox/FlaskGoalIcon"},
      {"Ball2", false, false, false, "Parts/Ball", "Toolbox/Ball2Icon"},
      {"Ölkanne", false, false, false, "Parts/Ölkanne", "Toolbox/ÖlkanneIcon"},
  };
  // Case is ignored beyond ASCII too (ÖLKANNE finds Ölkanne), but O does not stand for Ö. What
  // follows the name, from "(Clone)" or a space on, is dropped. A leading space or a bare
  // "(Clone)" leaves no name to match.
  const struct {
    const char* objectName;
    const char* key;  // nullptr: no entry
  } cases[] = {
      {"Ball", "Ball"},
      {"Ball(Clone)", "Ball"},
      {"Ball(Clone)(Clone)", "Ball"},
      {"Ball(Clone) 3", "Ball"},
      {"Ball copy(Clone)", "Ball"},
      {"bALL(Clone)", "Ball"},
      {"FLASKGOAL(Clone) (1)", "GoalFlask"},
      {"ölkanne(Clone) 2", "Ölkanne"},
      {"ÖLKANNE", "Ölkanne"},
      {"Olkanne", nullptr},
      {"Background", nullptr},
      {"(Clone)", nullptr},
      {" Ball", nullptr},
  };
  for (const auto& c : cases) {
    const LevelObject* entry = FindCatalogueEntry(catalogue, c.objectName);
    if (!c.key) {
      EXPECT_EQ(entry, nullptr) << c.objectName;
    } else {
      ASSERT_NE(entry, nullptr) << c.objectName;
      EXPECT_EQ(entry->Key, c.key) << c.objectName;
    }
  }
  EXPECT_EQ(CatalogueNameOf("Rope(Clone) 12"), "Rope");
  ASSERT_NE(GetObjectByKey(catalogue, "goalflask"), nullptr);
  EXPECT_TRUE(GetObjectByKey(catalogue, "goalflask")->IsGoal);
  EXPECT_EQ(GetObjectByKey(catalogue, "Nothing"), nullptr);
  ASSERT_NE(GetObjectByKey(catalogue, "ölkanne"), nullptr);
  EXPECT_EQ(GetToolboxByName(catalogue, "ölkanneicon")->Key, "Ölkanne");
  // The icon name tells Ball2 from Ball, which the shared part path cannot.
  EXPECT_EQ(GetToolboxByName(catalogue, "ball2icon")->Key, "Ball2");
  const std::vector<ToolboxItem> toolbox = {{"Toolbox/RopeIcon", 2}, {"Toolbox/BallIcon", 1}};
  // Toolbox entries are also matched by the last path segment in any case: BALLICON finds
  // Toolbox/BallIcon.
  EXPECT_EQ(GetToolboxItemByName(toolbox, "BALLICON")->Count, 1);
  EXPECT_EQ(GetToolboxItemByName(toolbox, "FanIcon"), nullptr);
}

TEST(LevelValidation, SaysWhatIsWrongWithEachText) {
  const struct {
    const char* text;
    bool valid;
    const char* summary;
  } cases[] = {
      {R"({"LevelTime":30,"LevelObjects":[{"ObjectKey":"Ball","ObjectID":"a"},)"
       R"({"ObjectKey":"Fan","ObjectID":"b","ConnectedObjectID":"a"}],)"
       R"("CartObjects":[{"ObjectKey":"Rope","Amount":1}]})",
       true, "OK: 2 parts, 1 toolbox entry"},
      {R"({"LevelTime":0,"GoalText":"","LevelObjects":[],"CartObjects":[]})", true,
       "OK: 0 parts, 0 toolbox entries"},
      {"", false, "error: empty file"},
      {"\n  \n", false, "error: empty file"},
      {"LevelTime: 30", false, "error: parse error at line 1, column 1"},
      {"{\"LevelTime\":30,\n\"GoalText\":}", false, "error: parse error at line 2, column 12"},
      {"[1,2,3]", false, "error: expected an object, found an array"},
      {R"({"Name":"Level 1"})", false, "error: not a level"},
      {R"({"LevelObjects":{"ObjectKey":"Ball"}})", false,
       "error: at LevelObjects: expected an array, found an object"},
      {R"({"LevelObjects":[{"ObjectKey":"Ball","Position":[1,2]}]})", false,
       "error: at LevelObjects[0].Position: expected an object, found an array"},
      {R"({"CartObjects":[{"ObjectKey":"Rope","Amount":"two"}]})", false,
       "error: at CartObjects[0].Amount: expected an integer, found a string"},
      {R"({"LevelObjects":[{"ObjectKey":"Ball","ObjectID":"a"},{"ObjectKey":"Fan","ObjectID":"a"}]})",
       false, "error: at LevelObjects[1].ObjectID: \"a\" is used by an earlier part"},
      {R"({"LevelObjects":[{"ObjectKey":"Fan","ObjectID":"b","ConnectedObjectID":"zz"}]})", false,
       "error: at LevelObjects[0].ConnectedObjectID: \"zz\" names no part of this level"},
      // What the game reads without complaint, but a designer wants to hear about.
      {R"({"LevelTime":30,"LevelObjects":[{"ObjectKey":"Ball"}],"LevelObjects":[]})", false,
       "error: member \"LevelObjects\" appears more than once (the last one counts)"},
      {R"({"LevelTme":30,"LevelObjects":[]})", false,
       "error: unknown member \"LevelTme\" (did you mean \"LevelTime\"?)"},
      {R"({"LevelObjects":[{"ObjectKey":"Ball","Postion":{"x":1}}]})", false,
       "error: at LevelObjects[0]: unknown member \"Postion\" (did you mean \"Position\"?)"},
      {R"({"LevelTime":null,"LevelObjects":[]})", false, "error: at LevelTime: null"},
      {R"({"CartObjects":[{"ObjectKey":"Rope","Amount":1},{"Amount":2}]})", false,
       "error: at CartObjects[1].ObjectKey: no key"},
      {R"({"LevelTime":-5,"LevelObjects":[]})", false, "error: at LevelTime: negative time -5"},
      {R"({"LevelTime":30,"GoalText":1e400})", false,
       "error: parse error at line 1, column 28: number overflow"},
      {R"({"LevelTme":30,"CartObjects":[{"Amount":-1}]})", false,
       "error: unknown member \"LevelTme\" (did you mean \"LevelTime\"?) (and 2 more problems)"},
  };
  for (const auto& c : cases) {
    LevelCheck check = CheckLevelText(c.text);
    EXPECT_EQ(check.Valid, c.valid) << c.text;
    // rfind from position 0 can match only at the start, so this is a prefix test: a row may leave
    // out whatever detail follows the expected words.
    EXPECT_EQ(check.Summary.rfind(c.summary, 0), 0u) << c.text << "\n -> " << check.Summary;
  }
}

TEST(LevelValidation, KeysMustNameCatalogueEntriesAndLongTokensAreQuotedShort) {
  const std::vector<LevelObject> catalogue = {{"Ball", false, false, false, "Parts/Ball", ""},
                                              {"Ölkanne", false, false, false, "Parts/Oil", ""}};
  // With a catalogue passed in, keys are looked up regardless of case. The table above passes
  // none, so keys such as Rope and Fan go through unchecked there.
  EXPECT_TRUE(CheckLevelText(R"({"LevelObjects":[{"ObjectKey":"ball"}],)"
                             R"("CartObjects":[{"ObjectKey":"ÖLKANNE","Amount":1}]})",
                             catalogue)
                  .Valid);
  // "Bal" is the beginning of Ball but must not match: the whole key counts.
  EXPECT_EQ(CheckLevelText(R"({"LevelObjects":[{"ObjectKey":"Ball"}],)"
                           R"("CartObjects":[{"ObjectKey":"Bal","Amount":1}]})",
                           catalogue)
                .Summary,
            "error: at CartObjects[0].ObjectKey: \"Bal\" names no catalogue entry");

  // An ID of 1,048,576 characters used twice triggers the duplicate error, which quotes the ID.
  // Unless the quote is shortened, the summary would be over a megabyte long.
  const std::string id(1 << 20, 'x');
  LevelCheck check = CheckLevelText(R"({"LevelObjects":[{"ObjectKey":"Ball","ObjectID":")" + id +
                                    R"("},{"ObjectKey":"Ball","ObjectID":")" + id + R"("}]})");
  EXPECT_FALSE(check.Valid);
  // The failure message is cut as well, so that a failing run does not print the whole ID.
  EXPECT_LT(check.Summary.size(), 200u) << check.Summary.substr(0, 300);
}

}  // namespace
}  // namespace mechanova
