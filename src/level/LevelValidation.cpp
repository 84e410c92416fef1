/*
 * Judges level texts and reports each as one summary line. ValidateLevelFiles expands its
 * arguments to files, CheckLevelFile reads each one, and CheckLevelText parses it and gathers
 * findings through Problems. A text is valid only when it parses, mentions a level member and has
 * no findings. The summary shows the first finding and counts the rest, so the order in which
 * Problems collects them decides what the designer reads.
 */
#include "src/level/LevelValidation.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <set>

#include "engine/platform/JsonObjects.h"
#include "engine/platform/TextResources.h"
#include "src/level/LevelCatalogue.h"
#include "src/level/LevelText.h"

namespace mechanova {
namespace {

namespace fs = std::filesystem;

LevelCheck Error(std::string what) {
  return {false, "error: " + std::move(what)};
}

// Counted(1, "part", "parts") gives "1 part"; 0 and 2 take the plural.
std::string Counted(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Indexes count from zero: ("LevelObjects", 2, "ObjectID") gives "at LevelObjects[2].ObjectID: ",
// which is the third part.
std::string At(const char* list, size_t index, const char* member) {
  return "at " + std::string(list) + "[" + std::to_string(index) + "]." + member + ": ";
}

std::string Quoted(std::string_view text) {
  return "\"" + engine::ShortExcerpt(text) + "\"";
}

// What the game would read without complaint but a designer wants to hear about.
std::vector<std::string> Problems(std::string_view text, const LevelData& level,
                                  std::span<const LevelObject> catalogue) {
  // Findings about the JSON members come first, so a misspelt member is reported ahead of the
  // faults it may cause further down.
  std::vector<std::string> problems = engine::JsonMemberFindings<LevelData>(text);
  auto key = [&](const char* list, size_t i, const std::string& objectKey) {
    if (objectKey.empty()) {
      problems.push_back(At(list, i, "ObjectKey") + "no key");
    } else if (!catalogue.empty() && !GetObjectByKey(catalogue, objectKey)) {
      problems.push_back(At(list, i, "ObjectKey") + Quoted(objectKey) +
                         " names no catalogue entry");
    }
  };
  if (level.LevelTime < 0) {
    problems.push_back("at LevelTime: negative time " + std::to_string(level.LevelTime));
  }
  std::set<std::string, std::less<>> ids;
  for (size_t i = 0; i < level.LevelObjects.size(); ++i) {
    const auto& part = level.LevelObjects[i];
    key("LevelObjects", i, part.ObjectKey);
    // Parts without an ID are not compared with each other. For a repeated ID the insert fails, so
    // the later part is the one reported.
    if (!part.ObjectID.empty() && !ids.insert(part.ObjectID).second) {
      problems.push_back(At("LevelObjects", i, "ObjectID") + Quoted(part.ObjectID) +
                         " is used by an earlier part");
    }
  }
  // Needs its own pass after all IDs are collected, because a rope on part 0 may name part 3. The
  // comparison is exact, including letter case.
  for (size_t i = 0; i < level.LevelObjects.size(); ++i) {
    const auto& connected = level.LevelObjects[i].ConnectedObjectID;
    if (!connected.empty() && !ids.count(connected)) {
      problems.push_back(At("LevelObjects", i, "ConnectedObjectID") + Quoted(connected) +
                         " names no part of this level");
    }
  }
  for (size_t i = 0; i < level.CartObjects.size(); ++i) {
    key("CartObjects", i, level.CartObjects[i].ObjectKey);
    if (level.CartObjects[i].Amount < 0) {
      problems.push_back(At("CartObjects", i, "Amount") + "negative amount");
    }
  }
  return problems;
}

// The files a command-line argument stands for: itself, or a folder's level texts by name.
std::vector<std::string> Expanded(const std::string& argument) {
  std::error_code ec;
  // A path that does not exist is no folder either, so it is passed on as it stands and
  // CheckLevelFile reports it.
  if (!fs::is_directory(argument, ec)) return {argument};
  std::vector<std::string> files;
  // Looks at the folder's own files, not at subfolders. Extensions are compared exactly, so
  // "L1.TXT" is passed over.
  for (const auto& entry : fs::directory_iterator(argument, ec)) {
    const auto extension = entry.path().extension();
    if (entry.is_regular_file(ec) && (extension == ".txt" || extension == ".json")) {
      files.push_back(entry.path().string());
    }
  }
  // Directory order is unspecified; sorting keeps the report the same from run to run. It sorts as
  // text, so "L10.txt" comes before "L2.txt".
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

LevelCheck CheckLevelText(std::string_view text, std::span<const LevelObject> catalogue) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Error("empty file");
  // ParseLevelText drops the mark too, but the member search and Problems below read this same
  // text and need it gone.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  LevelResult parsed = ParseLevelText(text);
  if (!parsed.Ok()) return Error(parsed.Error);
  const LevelData& level = *parsed.Level;

  // A JSON object with none of the level's members is some other file.
  static constexpr const char* kMembers[] = {"\"LevelTime\"", "\"GoalText\"", "\"LevelObjects\"",
                                             "\"CartObjects\""};
  // A plain search for the quoted names anywhere in the text, at any depth. It is needed because
  // an object with none of them can still parse, leaving a level of default values.
  bool anyMember = false;
  for (const char* member : kMembers) anyMember = anyMember || text.find(member) != text.npos;
  const std::vector<std::string> problems = Problems(text, level, catalogue);
  if (!anyMember) {
    // The first unknown member may be a level member misspelt; say which.
    return Error("not a level: none of LevelTime, GoalText, LevelObjects, CartObjects" +
                 (problems.empty() ? std::string() : " (" + problems.front() + ")"));
  }
  // Three problems give the first one followed by " (and 2 more problems)"; a single problem gets
  // no suffix.
  if (!problems.empty()) {
    std::string more =
        problems.size() > 1
            ? " (and " + Counted(problems.size() - 1, "more problem", "more problems") + ")"
            : "";
    return Error(problems.front() + more);
  }
  return {true, "OK: " + Counted(level.LevelObjects.size(), "part", "parts") + ", " +
                    Counted(level.CartObjects.size(), "toolbox entry", "toolbox entries")};
}

LevelCheck CheckLevelFile(const std::string& path, std::span<const LevelObject> catalogue) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return Error("no such file");
  if (!fs::is_regular_file(path, ec)) return Error("not a file");
  auto text = engine::ReadTextFile(path);
  if (!text) return Error("cannot read the file");
  return CheckLevelText(*text, catalogue);
}

// Carries on after a failure so that each file gets its line, and remembers any failure for the
// exit code. A folder without level texts counts as a failure; an empty argument list gives 0.
int ValidateLevelFiles(const std::vector<std::string>& arguments, std::ostream& out,
                       std::span<const LevelObject> catalogue) {
  bool allValid = true;
  for (const auto& argument : arguments) {
    const std::vector<std::string> files = Expanded(argument);
    if (files.empty()) {
      out << argument << ": error: no level texts (.txt, .json) in this folder\n";
      allValid = false;
    }
    for (const auto& file : files) {
      LevelCheck check;
      // One file that cannot be checked must not cost the lines of the others.
      try {
        check = CheckLevelFile(file, catalogue);
      } catch (const std::exception& e) {
        check = Error(std::string("cannot be checked: ") + e.what());
      }
      // Flushed per file, so finished results are visible even if a later file stops the run.
      out << file << ": " << check.Summary << "\n" << std::flush;
      allValid = allValid && check.Valid;
    }
  }
  return allValid ? 0 : 1;
}

}  // namespace mechanova
