// The level designers' tool. `mechanova-levels validate FILE...` checks level texts.
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>
#include <vector>

#include "src/level/LevelValidation.h"

int main(int argc, char** argv) {
  CLI::App app{"Mechanova level tool"};
  app.require_subcommand(1);

  std::vector<std::string> files;
  auto* validate = app.add_subcommand("validate", "Check that level texts parse as levels");
  validate->add_option("FILE", files, "Level text files")->required();

  CLI11_PARSE(app, argc, argv);

  if (validate->parsed()) return mechanova::ValidateLevelFiles(files, std::cout);
  return 1;
}
