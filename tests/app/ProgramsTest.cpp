// The programs as a player and a designer start them.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

std::string Program(const char* name) {
  return std::string(MECHANOVA_PROGRAM_DIR) + "/" + name;
}

// Runs through the shell with all output discarded. Anything but a normal exit, such as death by a
// signal, gives -1, so it can't be mistaken for success.
int RunCommand(const std::string& command) {
  int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a command prints (standard output and error together), and its exit status.
std::string Output(const std::string& command, int& exitStatus) {
  std::string text;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  // exitStatus is left untouched on this path, so the caller's initial value stands.
  if (!pipe) return text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  // Comes after reading to the end: pclose waits for the command, and closing the pipe earlier
  // could break a command that is still writing.
  const int status = pclose(pipe);
  exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return text;
}

// A final newline adds no empty entry: "a\nb\n" gives two lines, so the size is the number of
// lines printed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One statement's single result on a preferences database, or "" when it has none.
std::string Query(const std::filesystem::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string result;
  // A missing file in an existing folder opens as an empty database; preparing a query on its
  // absent table then fails and the result stays "".
  if (sqlite3_open(database.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    // A single step is enough even for an UPDATE with RETURNING, as SQLite makes all the changes
    // before it hands out the first row. A NULL column also ends as "".
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0)) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    // Must precede the close, which SQLite refuses while a statement is open. A null statement
    // from a failed prepare is accepted.
    sqlite3_finalize(s);
  }
  // Outside the if because a failed open usually leaves a handle that still has to be released.
  sqlite3_close(db);
  return result;
}

// The data directory lies inside the temporary one, so the run neither reads nor changes a
// player's stored preferences.
TEST(Programs, HeadlessGameWritesAScreenshotOfTheWindowSize) {
  testing_support::TempDir dir;
  std::string png = (dir.Path() / "out.png").string();
  ASSERT_EQ(RunCommand(Program("mechanova") + " --headless --frames 60 --screenshot " + png +
                       " --data-dir " + (dir.Path() / "data").string()),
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
  std::string empty = (dir.Path() / "empty.txt").string();
  // Creates a file of zero bytes: the path exists, so the refusal is about the content.
  std::ofstream(empty).close();
  EXPECT_NE(RunCommand(Program("mechanova-levels") + " validate " + empty), 0);
  // Naming no file at all must not count as "everything valid".
  EXPECT_NE(RunCommand(Program("mechanova-levels") + " validate"), 0);
}

std::string ShippedLevel(int n) {
  return std::string(MECHANOVA_SOURCE_ASSETS) + "/Levels/L" + std::to_string(n) + ".txt";
}

// A missing or undecodable file gives false, so one check covers both that the picture was written
// and that it is 1280 x 720.
bool IsScreenSizedPng(const std::string& png) {
  SDL_Surface* image = IMG_Load(png.c_str());
  if (!image) return false;
  bool sized = image->w == 1280 && image->h == 720;
  SDL_FreeSurface(image);
  return sized;
}

TEST(Programs, GameOpensALevelDirectlyAndOffersNoLevelPastTheLast) {
  testing_support::TempDir dir;
  std::string png = (dir.Path() / "level.png").string();
  std::string data = " --data-dir " + (dir.Path() / "data").string();
  ASSERT_EQ(RunCommand(Program("mechanova") + " --level 2 --headless --frames 20 --screenshot " +
                       png + data),
            0);
  EXPECT_TRUE(IsScreenSizedPng(png));
  // Levels count from 1, so 999 and 0 test both ends of the range. Both reuse the data directory
  // of the run that succeeded.
  EXPECT_NE(RunCommand(Program("mechanova") + " --level 999 --headless --frames 5" + data), 0);
  EXPECT_NE(RunCommand(Program("mechanova") + " --level 0 --headless --frames 5" + data), 0);
}

TEST(Programs, LevelToolRunsAndRendersLevels) {
  testing_support::TempDir dir;
  const std::string tool = Program("mechanova-levels");
  // With the hints level 1 is won, which is what run expects by default. The next two calls leave
  // the hints out and stop after one second: that passes as undecided when asked for, and fails
  // otherwise.
  EXPECT_EQ(RunCommand(tool + " run --hints " + ShippedLevel(1)), 0);
  EXPECT_EQ(RunCommand(tool + " run --seconds 1 --expect undecided " + ShippedLevel(1)), 0);
  EXPECT_NE(RunCommand(tool + " run --seconds 1 " + ShippedLevel(1)), 0);  // expected won
  std::string png = (dir.Path() / "render.png").string();
  ASSERT_EQ(RunCommand(tool + " render " + ShippedLevel(1) + " " + png + " --hints"), 0);
  EXPECT_TRUE(IsScreenSizedPng(png));
  std::string broken = (dir.Path() / "L7.txt").string();
  // JSON cut off after the colon, so both run and certify have to report a text they can't parse.
  std::ofstream(broken) << "{\"LevelTime\": ";
  EXPECT_NE(RunCommand(tool + " run " + broken), 0);
  EXPECT_NE(RunCommand(tool + " certify " + broken), 0);
}

// Two levels to a row: a broken text keeps its cell (with the game's message) and fails the
// command, but the sheet is still written.
TEST(Programs, LevelToolDrawsTheContactSheetAndThePartsSheet) {
  testing_support::TempDir dir;
  const std::string tool = Program("mechanova-levels");
  std::string broken = (dir.Path() / "L7.txt").string();
  std::ofstream(broken) << "{\"LevelTime\": ";
  std::string sheet = (dir.Path() / "sheet.png").string();
  // Starts at 0 so that the nonzero status expected below can only come from the command itself.
  int status = 0;
  std::string said = Output(tool + " sheet --columns 2 " + sheet + " " + broken + " " +
                                ShippedLevel(2) + " " + ShippedLevel(1),
                            status);
  EXPECT_NE(status, 0);
  EXPECT_NE(said.find("L7.txt: "), std::string::npos) << said;
  SDL_Surface* image = IMG_Load(sheet.c_str());
  ASSERT_NE(image, nullptr);
  // Cells are 320 x 180 with 8 pixels around them. Three levels in two columns need two rows,
  // giving 664 x 384; if the broken level lost its cell, one row would do and the height would be
  // 196.
  EXPECT_EQ(image->w, 8 + 2 * (320 + 8));
  EXPECT_EQ(image->h, 8 + 2 * (180 + 8));
  SDL_FreeSurface(image);

  std::string parts = (dir.Path() / "parts.png").string();
  ASSERT_EQ(RunCommand(tool + " parts " + parts), 0);
  EXPECT_TRUE(IsScreenSizedPng(parts));
}

TEST(Programs, ValidateOverAFolderOfBrokenTextsSaysOneLinePerFile) {
  testing_support::TempDir dir;
  // The letter prefixes put the names in alphabetical order, and the checks below pair output line
  // i with entry i, so a new entry must keep that order. Only the first text is valid. Among the
  // others, 1e400 is too large for a double, and the byte E9 before a quote is not valid UTF-8.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"a_valid.txt", R"({"LevelTime":30,"LevelObjects":[{"ObjectKey":"Ball"}],"CartObjects":[]})"},
      {"b_overflow.txt", R"({"LevelTime":30,"Unknown":1e400})"},
      {"c_long_integer.txt", "{\"LevelTime\":" + std::string(10000, '9') + "}"},
      {"d_twice.txt", R"({"LevelObjects":[{"ObjectKey":"Ball"}],"LevelObjects":[]})"},
      {"e_misspelt.txt", R"({"LevelTme":30,"LevelObjects":[]})"},
      {"f_null.txt", R"({"LevelTime":null,"LevelObjects":[]})"},
      {"g_no_key.txt", R"({"CartObjects":[{"Amount":2}]})"},
      {"h_negative.txt", R"({"LevelTime":-1,"LevelObjects":[]})"},
      {"i_unknown_key.txt", R"({"LevelObjects":[{"ObjectKey":"NoSuchPart"}]})"},
      {"j_empty.txt", ""},
      {"k_not_json.txt", "LevelTime = 30"},
      {"l_not_utf8.txt", "{\"GoalText\":\"caf\xE9\"}"},
  };
  for (const auto& [name, text] : texts) std::ofstream(dir.Path() / name) << text;

  int status = -1;
  const std::string out =
      Output(Program("mechanova-levels") + " validate " + dir.Path().string(), status);
  // Exactly 1, not merely nonzero: a crash would show as -1 or another status.
  EXPECT_EQ(status, 1) << out;
  const auto lines = Lines(out);
  ASSERT_EQ(lines.size(), texts.size()) << out;
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string prefix = (dir.Path() / texts[i].first).string() + ": ";
    // Searching backwards from position 0 can only match at the start, so this is a "starts with"
    // test.
    EXPECT_EQ(lines[i].rfind(prefix, 0), 0u) << lines[i];
    // The verdict must follow the path directly, with nothing between them.
    EXPECT_EQ(lines[i].find(i == 0 ? "OK: 1 part" : "error: "), prefix.size()) << lines[i];
    // Keeps messages short: the number of 10000 digits must not be echoed whole.
    EXPECT_LT(lines[i].size(), prefix.size() + 160) << lines[i];
  }
}

// A replaced key file costs the protected values, never the plain progress list, and the log
// says why the protected values are gone.
TEST(Programs, TheGameStartsOverAReplacedKeyFileAndKeepsTheProgressList) {
  testing_support::TempDir dir;
  const auto data = dir.Path() / "data";
  const std::string game =
      Program("mechanova") + " --headless --frames 20 --data-dir " + data.string();
  // The first run creates the preferences that the rest of the test alters.
  ASSERT_EQ(RunCommand(game), 0);
  const auto database = data / "preferences.sqlite3";
  ASSERT_EQ(Query(database, "SELECT count(*) FROM prefs WHERE key = 'LevelsInfo'"), "1");
  // Plants a score the game did not write itself. 777 tells a list that was kept from one written
  // afresh, which would hold 0 again.
  Query(database,
        "UPDATE prefs SET value = replace(value, '<Scores>0</Scores>', '<Scores>777</Scores>') "
        "WHERE key = 'LevelsInfo' RETURNING 1");
  // Opening the stream empties the file first, so these 32 equal bytes replace the old key
  // entirely.
  std::ofstream(data / "preferences.key", std::ios::binary) << std::string(32, '\x42');

  int status = -1;
  const std::string log = Output(game, status);
  // Losing the protected values is not fatal: the game still runs its 20 frames and exits
  // normally.
  EXPECT_EQ(status, 0) << log;
  EXPECT_NE(log.find("do not open with the key"), std::string::npos) << log;
  EXPECT_NE(log.find("version cannot be read"), std::string::npos) << log;
  EXPECT_EQ(Query(database,
                  "SELECT count(*) FROM prefs WHERE key = 'LevelsInfo' AND "
                  "value LIKE '%<Scores>777</Scores>%'"),
            "1");
}

// A quick level: one ball for the goal, one for the bonus. Certified as it is, but not when a
// listed shortcut (the goal ball alone) wins, nor when the list of shortcuts cannot be read.
TEST(Programs, CertifyRefusesALevelThatAListedShortcutWins) {
  testing_support::TempDir dir;
  const std::string tool = Program("mechanova-levels");
  const std::string level = (dir.Path() / "L7.txt").string();
  // Builds one placed object as JSON. The number passed as id has to differ per part, as it
  // becomes the ObjectID: 4 gives "id4".
  auto part = [](const char* key, float x, float y, bool cart, int id) {
    return std::string("{\"ObjectKey\":\"") + key + "\",\"Position\":{\"x\":" + std::to_string(x) +
           ",\"y\":" + std::to_string(y) +
           ",\"z\":0},\"Rotation\":{\"x\":0,\"y\":0,\"z\":0},\"ObjectID\":\"id" +
           std::to_string(id) + "\",\"IsCartObject\":" + (cart ? "true" : "false") + "}";
  };
  // Each ball starts straight above a flask, at x 0 for the goal and x 3 for the bonus, so falling
  // is enough to win. The cart's amount of 2 matches the two balls marked as cart objects.
  std::ofstream(level) << "{\"LevelTime\":4,\"GoalText\":\"\",\"LevelObjects\":[" +
                              part("Ground", 0, -5.3f, false, 1) + "," +
                              part("FlaskGoal", 0, -4.59f, false, 2) + "," +
                              part("FlaskBonus", 3, -4.59f, false, 3) + "," +
                              part("Ball", 0, -3, true, 4) + "," + part("Ball", 3, -3, true, 5) +
                              "],\"CartObjects\":[{\"ObjectKey\":\"Ball\",\"Amount\":2}]}";
  const std::string shortcuts = (dir.Path() / "shortcuts.txt").string();
  // Shows that the level passes without a list, so the failures below come from the shortcuts.
  EXPECT_EQ(RunCommand(tool + " certify " + level), 0);
  // Each write replaces the whole list, so each check sees just its own entries. This ball falls
  // at x 1.5, halfway between the flasks, and wins nothing.
  std::ofstream(shortcuts) << "# tried\nL7: the ball beside the goal = Ball 1.5 -3 0\n";
  EXPECT_EQ(RunCommand(tool + " certify --shortcuts " + shortcuts + " " + level), 0);
  std::ofstream(shortcuts) << "L7: the goal ball alone = Ball 0 -3 0\n";
  EXPECT_NE(RunCommand(tool + " certify --shortcuts " + shortcuts + " " + level), 0);
  // One ball more than the two the cart holds.
  std::ofstream(shortcuts) << "L7: three balls = Ball 0 -3 0, Ball 1 -3 0, Ball 2 -3 0\n";
  EXPECT_NE(RunCommand(tool + " certify --shortcuts " + shortcuts + " " + level), 0);
  // A tie to another placement ("to=#1") is not a comment; a reference past the list is refused.
  std::ofstream(shortcuts) << "L7: tied balls = Ball 1.5 -3 0, Ball 5 -3 0 to=#1  # a note\n";
  EXPECT_EQ(RunCommand(tool + " certify --shortcuts " + shortcuts + " " + level), 0);
  // The list has a single placement, so #3 points past its end.
  std::ofstream(shortcuts) << "L7: tied to nothing = Ball 1.5 -3 0 to=#3\n";
  EXPECT_NE(RunCommand(tool + " certify --shortcuts " + shortcuts + " " + level), 0);
  std::ofstream(shortcuts) << "L7 without a colon\n";
  EXPECT_NE(RunCommand(tool + " certify --shortcuts " + shortcuts + " " + level), 0);
}

// An unreadable file gives an empty string rather than an error.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The recording of a player solving level 1, replayed with no window and fixed frame times:
// the level is won and stored as completed, and a second replay ends on the same picture.
TEST(Programs, ARecordedSolutionOfLevelOneReplaysToTheSameWin) {
  testing_support::TempDir dir;
  const std::string recording =
      std::string(MECHANOVA_SOURCE_ASSETS) + "/../tests/data/Level1Solved.txt";
  std::string pictures[2];
  for (int run = 0; run < 2; ++run) {
    // Each replay gets its own data directory, so the second can't start from the progress stored
    // by the first.
    const auto data = dir.Path() / ("data" + std::to_string(run));
    const auto png = dir.Path() / ("end" + std::to_string(run) + ".png");
    int status = -1;
    const std::string log =
        Output(Program("mechanova") + " --replay " + recording + " --headless --fixed-dt" +
                   " --data-dir " + data.string() + " --screenshot " + png.string(),
               status);
    ASSERT_EQ(status, 0) << log;
    // The pattern wants "Completed" after level 1's number and before a level 2 entry, so a
    // completed later level alone does not match.
    EXPECT_EQ(Query(data / "preferences.sqlite3",
                    "SELECT count(*) FROM prefs WHERE key = 'LevelsInfo' AND value LIKE "
                    "'%<LevelNumber>1</LevelNumber>%<State>Completed</State>%<LevelNumber>2<%'"),
              "1");
    pictures[run] = FileBytes(png);
  }
  // Two missing pictures would both read as empty and compare equal.
  EXPECT_FALSE(pictures[0].empty());
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print the bytes of both PNG files on
  // failure.
  EXPECT_TRUE(pictures[0] == pictures[1]) << "two replays ended on different pictures";
}

TEST(Programs, ABrokenRecordingIsRefusedWithItsLineNumber) {
  testing_support::TempDir dir;
  const auto broken = dir.Path() / "broken.txt";
  std::ofstream(broken) << "mechanova-input 1\n12 touch 0 began 10 20\n14 touch 0 flew 10 20\n";
  int status = -1;
  std::string log =
      Output(Program("mechanova") + " --headless --replay " + broken.string(), status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(log.find("broken.txt: line 3: unknown touch phase \"flew\""), std::string::npos) << log;
  // This file was never written: the exit status is the same 2, but the message differs.
  log = Output(Program("mechanova") + " --headless --replay " + (dir.Path() / "none.txt").string(),
               status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(log.find("cannot read"), std::string::npos) << log;
}

// What a recording holds: the run's start, screen and level, each event, and its length.
TEST(Programs, RecordingWritesTheHeaderAndTheRunsLength) {
  testing_support::TempDir dir;
  const auto out = dir.Path() / "input.txt";
  ASSERT_EQ(
      RunCommand(Program("mechanova") + " --level 1 --headless --fixed-dt --frames 5" +
                 " --data-dir " + (dir.Path() / "data").string() + " --record " + out.string()),
      0);
  // The file is compared byte for byte, start time included, so under these options the recorded
  // start can't follow the real clock. No input arrives, so no event stands between the level and
  // "end 5", the 5 being the frames asked for.
  EXPECT_EQ(FileBytes(out),
            "mechanova-input 1\nstart 2026-06-01T12:00:00.000Z\nscreen 1280 720\nlevel 1\n"
            "end 5\n");
}

}  // namespace
