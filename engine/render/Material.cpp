/*
 * Keeps builders and the materials they made in two maps keyed by path. Load returns a made
 * material if there is one and otherwise runs the builder and stores its result, so later callers
 * share it.
 */
#include "engine/render/Material.h"

#include <map>

#include "engine/platform/Log.h"

namespace engine {
namespace {

struct Registry {
  std::map<std::string, Material::Builder> builders;
  std::map<std::string, std::shared_ptr<Material>> loaded;
};

// Created at the first call, so registering during static initialisation works in whatever order
// the files start.
Registry& State() {
  static Registry registry;
  return registry;
}

}  // namespace

void Material::Register(const std::string& path, Builder builder) {
  auto& state = State();
  state.builders[path] = std::move(builder);
  // The next Load uses the new builder; holders of the old material keep it.
  state.loaded.erase(path);
}

void Material::UnRegister(const std::string& path) {
  State().builders.erase(path);
  State().loaded.erase(path);
}

std::shared_ptr<Material> Material::Load(const std::string& path) {
  auto& state = State();
  if (auto found = state.loaded.find(path); found != state.loaded.end()) return found->second;
  auto builder = state.builders.find(path);
  if (builder == state.builders.end()) {
    Log::Error("Material not found: " + path);
    return nullptr;
  }
  auto material = builder->second();
  if (!material) {
    Log::Error("Material template made nothing: " + path);
    return nullptr;
  }
  state.loaded[path] = material;
  return material;
}

void Material::ClearLoaded() {
  State().loaded.clear();
}

}  // namespace engine
