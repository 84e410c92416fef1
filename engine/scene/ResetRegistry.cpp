#include "engine/scene/ResetRegistry.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

struct Hook {
  std::string name;
  std::function<void()> run;
};

// Built on first use: hooks register from static initialisers in any order.
std::vector<Hook>& Hooks() {
  static std::vector<Hook> hooks;
  return hooks;
}

}  // namespace

bool ResetRegistry::Add(const std::string& name, std::function<void()> hook) {
  auto& hooks = Hooks();
  auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.name == name; });
  if (it != hooks.end()) {
    it->run = std::move(hook);
  } else {
    hooks.push_back({name, std::move(hook)});
  }
  return true;
}

bool ResetRegistry::Remove(const std::string& name) {
  return std::erase_if(Hooks(), [&](const Hook& h) { return h.name == name; }) > 0;
}

void ResetRegistry::RunAll() {
  // A copy: a hook may register or remove others.
  std::vector<Hook> hooks = Hooks();
  for (const Hook& h : hooks) {
    if (h.run) h.run();
  }
}

std::vector<std::string> ResetRegistry::Names() {
  std::vector<std::string> names;
  for (const Hook& h : Hooks()) names.push_back(h.name);
  return names;
}

}  // namespace engine
