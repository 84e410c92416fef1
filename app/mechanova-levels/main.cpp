// The level designers' tool: `validate` checks level texts; `run` plays levels headless at
// full speed; `render` draws a level as the player first sees it, `sheet` all of them at once and
// `parts` every part kind; `certify` proves levels fair;
// `pull`, `push` and `versions` talk to the level web service.
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>
#include <vector>

#include "app/mechanova-levels/LevelCommands.h"
#include "app/mechanova-levels/ServerCommands.h"
#include "app/mechanova-levels/Sheets.h"
#include "content/parts/PartCatalogue.h"
#include "src/level/LevelValidation.h"

// Each option is bound to a local variable by reference and filled in during parsing, so these
// variables have to live until after CLI11_PARSE. Their initial values are the defaults for
// options left out. Afterwards the one subcommand that was parsed picks the function to call,
// whose result becomes the exit status.
int main(int argc, char** argv) {
  CLI::App app{"Mechanova level tool"};
  // Exactly one subcommand: none, or two at once, is a parse error.
  app.require_subcommand(1);

  std::vector<std::string> files;
  auto* validate = app.add_subcommand("validate", "Check that level texts parse as levels");
  validate->add_option("FILE", files, "Level text files, or folders of them")->required();

  mechanova::RunCommand runCommand;
  auto* run = app.add_subcommand("run", "Play levels headless at full speed after pressing Play");
  run->add_option("FILE", runCommand.files, "Level text files")->required();
  run->add_flag("--hints", runCommand.hints, "Place the level's solution parts first");
  // The check applies only to a value that is typed in, so 0 cannot be given but remains the
  // default, which means each level's own time.
  run->add_option("--seconds", runCommand.seconds,
                  "Simulated seconds at most (default: the level's time)")
      ->check(CLI::PositiveNumber);
  // RunLevels compares this text with OutcomeName, so the list has to match the names that
  // function returns.
  run->add_option("--expect", runCommand.expect, "The outcome every level must have")
      ->check(CLI::IsMember({"won", "lost", "undecided"}));

  std::string renderFile;
  std::string renderOut;
  bool renderHints = false;
  double renderAt = 0.0;
  auto* render =
      app.add_subcommand("render", "Draw a level in construction mode as a 1280x720 PNG");
  render->add_option("FILE", renderFile, "Level text file")->required();
  render->add_option("OUT", renderOut, "PNG file to write")->required();
  render->add_flag("--hints", renderHints, "Show the level's solution parts in place");
  // 0 is accepted and is also the default, so "--at 0" is the same as leaving the option out.
  render->add_option("--at", renderAt, "Press Play and draw after this many simulated seconds")
      ->check(CLI::NonNegativeNumber);

  std::vector<std::string> sheetFiles;
  std::string sheetOut;
  bool sheetHints = false;
  int sheetColumns = 5;
  auto* sheet = app.add_subcommand("sheet", "Draw every level, numbered, on one contact sheet");
  // OUT is added before FILE, the reverse of `render`, so the first word is the picture and the
  // rest are levels: "sheet all.png L1.txt L2.txt".
  sheet->add_option("OUT", sheetOut, "PNG file to write")->required();
  sheet->add_option("FILE", sheetFiles, "Level text files")->required();
  sheet->add_flag("--hints", sheetHints, "Show each level's solution parts in place");
  sheet->add_option("--columns", sheetColumns, "Levels to a row (default 5)")
      ->check(CLI::Range(1, 20));
  std::string partsOut;
  auto* parts =
      app.add_subcommand("parts", "Draw every part kind, named, on one screen at game size");
  parts->add_option("OUT", partsOut, "PNG file to write")->required();

  std::vector<std::string> certifyFiles;
  auto* certify = app.add_subcommand(
      "certify", "Prove levels fair: lost without help, won with the solution, also nudged");
  certify->add_option("FILE", certifyFiles, "Level text files")->required();
  std::string shortcutsFile;
  // Left out, the path stays empty and CertifyLevels tries no shortcuts.
  certify->add_option(
      "--shortcuts", shortcutsFile,
      "Shortcuts tried per level (\"Ln: what = Key x y degrees, ...\"), none may win");

  mechanova::ServerOptions server;
  std::string pullDir;
  // Shared by `push` and `versions`, which cannot clash because only one subcommand runs.
  int serverLevel = 0;
  std::string pushFile;
  // Gives the three web service commands the same options, all writing into the one `server`. It
  // is captured by reference, since CLI11 keeps pointers to its fields until parsing.
  auto serverOptions = [&server](CLI::App* command) {
    command
        ->add_option("--server", server.url,
                     "The level web service's root, like http://127.0.0.1:8080/api")
        ->required();
    command
        ->add_option("--api-key", server.apiKey,
                     "The service's API key (also from MECHANOVA_API_KEY, which keeps it out of "
                     "the process list)")
        ->envname("MECHANOVA_API_KEY");
    command->add_option("--ca", server.caFile, "Trust the certificates in this PEM file too")
        ->check(CLI::ExistingFile);
  };
  auto* pull =
      app.add_subcommand("pull", "Write the latest version of levels 0 to 40 to the working files");
  serverOptions(pull);
  // Left out, `pullDir` is empty and PullLevels writes below the stored working root.
  pull->add_option("--dir", pullDir, "Resources folder to write DIR/Levels/L{n}.txt into");
  auto* push = app.add_subcommand("push", "Publish a level text as the level's next version");
  serverOptions(push);
  // Level 0 is allowed, as the server's levels start there; no upper limit is checked here.
  push->add_option("N", serverLevel, "Level number")->required()->check(CLI::NonNegativeNumber);
  push->add_option("FILE", pushFile, "Level text file")->required();
  auto* versions = app.add_subcommand("versions", "List the stored versions of a level");
  serverOptions(versions);
  versions->add_option("N", serverLevel, "Level number")->required()->check(CLI::NonNegativeNumber);

  // Returns from main on a parse error, and also after printing help, so the lines below see only
  // complete, checked options.
  CLI11_PARSE(app, argc, argv);

  // `parsed()` is true only for the subcommand named on the command line, so the order of these
  // tests does not matter.
  if (validate->parsed()) {
    return mechanova::ValidateLevelFiles(files, std::cout, mechanova::PartCatalogue());
  }
  if (run->parsed()) return mechanova::RunLevels(runCommand, std::cout);
  if (render->parsed()) {
    return mechanova::RenderLevelFile(renderFile, renderOut, renderHints, renderAt, std::cout);
  }
  if (sheet->parsed()) {
    return mechanova::DrawLevelSheet(sheetFiles, sheetOut, sheetHints, sheetColumns, std::cout);
  }
  if (parts->parsed()) return mechanova::DrawPartsSheet(partsOut, std::cout);
  if (certify->parsed()) return mechanova::CertifyLevels(certifyFiles, shortcutsFile, std::cout);
  if (pull->parsed()) return mechanova::PullLevels(server, pullDir, std::cout);
  if (push->parsed()) return mechanova::PushLevel(server, serverLevel, pushFile, std::cout);
  if (versions->parsed()) return mechanova::ListVersions(server, serverLevel, std::cout);
  // Not reached after a successful parse as long as every subcommand has its branch above; one
  // added without a branch would end here with status 1.
  return 1;
}
