/*
 * Composes two kinds of overview picture and saves each as a PNG. DrawLevelSheet renders the level
 * files one by one, shrinks each picture and pastes it into a grid cell chosen by its place in
 * level order. DrawPartsSheet instead builds one artificial level holding every catalogue part at
 * the spot kLayout gives it, and renders that once. Both rely on PictureOfLevel and report
 * problems on `out`.
 */
#include "app/mechanova-levels/Sheets.h"

#include <algorithm>
#include <filesystem>

#include "content/parts/PartCatalogue.h"
#include "content/play/LevelRun.h"
#include "engine/platform/TextResources.h"
#include "src/level/LevelText.h"

namespace mechanova {
namespace {

constexpr int kCellWidth = 320;  // a quarter of the screen: goals and parts still show
// Keeps the 16:9 shape of a 1280x720 picture, so shrinking does not distort it.
constexpr int kCellHeight = 180;
constexpr int kGap = 8;
const engine::Color kSheetColour = engine::Color::FromBytes(20, 36, 66);

std::string NameOf(const std::string& file) {
  return std::filesystem::path(file).filename().string();
}

}  // namespace

int DrawLevelSheet(const std::vector<std::string>& files, const std::string& png, bool hints,
                   int columns, std::ostream& out) {
  std::vector<std::string> ordered = files;
  // Sorted by number, so L2 comes before L10; files with the same number keep the order they were
  // given in.
  std::stable_sort(ordered.begin(), ordered.end(), [](const std::string& a, const std::string& b) {
    return LevelNumberOfFile(a) < LevelNumberOfFile(b);
  });
  // Guards the divisions and remainders by `columns` below.
  columns = std::max(1, columns);
  const int count = static_cast<int>(ordered.size());
  // Rounds up: 41 levels in 5 columns give (41 + 4) / 5 = 9 rows. With no files there is still one
  // empty row.
  const int rows = std::max(1, (count + columns - 1) / columns);
  // One gap before the first cell and one after each: 5 columns are 8 + 5 * 328 = 1648 pixels
  // wide, 9 rows 8 + 9 * 188 = 1700 high.
  engine::RgbaImage sheet(kGap + columns * (kCellWidth + kGap), kGap + rows * (kCellHeight + kGap),
                          kSheetColour);
  int status = 0;
  for (int i = 0; i < count; ++i) {
    const std::string& file = ordered[i];
    const int number = LevelNumberOfFile(file);
    // Stays a default level when the file cannot be read or parsed; PictureOfLevel is called all
    // the same.
    LevelData level;
    std::string error;
    if (auto text = engine::ReadTextFile(file)) {
      LevelResult parsed = ParseLevelText(*text);
      if (parsed.Ok()) {
        level = *parsed.Level;
      } else {
        error = parsed.Error;
      }
    } else {
      error = "cannot be read";
    }
    PictureOptions options;
    options.Hints = hints;
    options.Labels.push_back({"Level " + std::to_string(number), std::nullopt, 110});
    std::string problem;
    engine::RgbaImage picture = PictureOfLevel(level, number, options, &problem);
    // The reading or parsing error wins, because a problem with the default level drawn in its
    // place would only hide the cause.
    if (error.empty()) error = problem;
    if (!error.empty()) {
      out << NameOf(file) << ": " << error << "\n";
      status = 1;
    }
    // The cell is left in the sheet's colour; since the position comes from `i`, the levels after
    // it do not move up.
    if (picture.Empty()) continue;
    // For i = 7 in 5 columns: column 2, row 1, so the picture's corner is at x = 8 + 2 * 328 =
    // 664, y = 8 + 188 = 196.
    sheet.Paste(picture.Resized(kCellWidth, kCellHeight),
                kGap + (i % columns) * (kCellWidth + kGap),
                kGap + (i / columns) * (kCellHeight + kGap));
  }
  std::string error;
  if (!sheet.SavePng(png, &error)) {
    out << error << "\n";
    return 1;
  }
  out << count << " levels on " << png << "\n";
  return status;
}

namespace {

// Where each kind stands on the review sheet: the flasks and small parts above, the machines
// in the middle, the long scenery below, the ground where every level has it.
struct Placement {
  const char* key;
  glm::vec2 at;
  // Subtracted from y: the ball's name goes to 2.9 - 0.6 = 2.3, the wall's to -2.9 + 2.35 = -0.55,
  // above its centre. The ground's value is not used, as it gets no name.
  float nameBelow;  // how far under `at` the name goes, past the part's foot (above: < 0)
};
constexpr Placement kLayout[] = {
    {keys::Ball, {-7.2f, 2.9f}, 0.6f},        {keys::FlaskGoal, {-5.2f, 2.9f}, 0.85f},
    {keys::FlaskBonus, {-2.9f, 2.9f}, 0.85f}, {keys::FlaskFail, {-0.6f, 2.9f}, 0.85f},
    {keys::Hook, {1.3f, 2.9f}, 0.6f},         {keys::Balloon, {2.9f, 2.9f}, 0.85f},
    {keys::Magnet, {4.6f, 2.9f}, 0.85f},      {keys::Block, {6.6f, 2.9f}, 0.9f},
    {keys::Chute, {-6.6f, 0.2f}, 1.05f},      {keys::Tube, {-3.9f, 0.2f}, 0.7f},
    {keys::Roller, {-1.7f, 0.2f}, 0.8f},      {keys::Hamster, {0.3f, 0.2f}, 1.05f},
    {keys::Fan, {2.4f, 0.2f}, 0.9f},          {keys::Bellows, {4.6f, 0.2f}, 0.7f},
    {keys::Scissors, {7.0f, 0.2f}, 0.9f},     {keys::Wall, {-8.4f, -2.9f}, -2.35f},
    {keys::Platform, {-5.2f, -2.6f}, 0.6f},   {keys::PlatformShort, {-1.4f, -2.6f}, 0.6f},
    {keys::Trampoline, {1.3f, -2.8f}, 0.6f},  {keys::Scales, {4.4f, -2.6f}, 1.05f},
    {keys::Ground, {0.0f, -5.3f}, 0.0f},
};

}  // namespace

int DrawPartsSheet(const std::string& png, std::ostream& out) {
  LevelData level;
  level.LevelTime = 60;
  PictureOptions options;
  int n = 0;
  for (const LevelObject& kind : PartCatalogue()) {
    const Placement* place = nullptr;
    for (const Placement& p : kLayout) {
      if (kind.Key == p.key) place = &p;
    }
    // A kind added to the catalogue needs a row in kLayout too, or the whole command stops here
    // without a picture.
    if (!place) {
      out << kind.Key << ": has no place on the sheet\n";
      return 1;
    }
    LevelDataObject record;
    record.ObjectKey = kind.Key;
    record.Position = {place->at, 0.0f};
    // Numbered from "part-1", so no two parts share an ID.
    record.ObjectID = "part-" + std::to_string(++n);
    level.LevelObjects.push_back(record);
    if (kind.Key != keys::Ground) {
      options.Labels.push_back({kind.Key, place->at - glm::vec2(0.0f, place->nameBelow), 30});
    }
  }
  std::string error;
  engine::RgbaImage picture = PictureOfLevel(level, 5, options, &error);
  if (!error.empty() || picture.Empty()) {
    out << "the parts do not build: " << error << "\n";
    return 1;
  }
  if (!picture.SavePng(png, &error)) {
    out << error << "\n";
    return 1;
  }
  out << PartCatalogue().size() << " part kinds on " << png << "\n";
  return 0;
}

}  // namespace mechanova
