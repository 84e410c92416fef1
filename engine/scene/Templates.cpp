/*
 * Keeps builders in a single map keyed by path and runs them to make object hierarchies.
 * Instantiate looks the path up, opens a construction bracket on the target scene, creates a root,
 * lets the builder fill it and only then attaches it to the parent. The overload that takes a
 * position wraps the plain one in an outer bracket on the same scene, so brackets nest.
 */
#include "engine/scene/Templates.h"

#include <map>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// A function-local static is built on first use, so a registration made from another static
// initialiser still finds a live map.
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
  static std::map<std::string, Templates::Builder, std::less<>> registry;
  return registry;
}

}  // namespace

void Templates::Register(const std::string& path, Builder builder) {
  Registry()[path] = std::move(builder);
}

void Templates::UnRegister(const std::string& path) {
  Registry().erase(path);
}

bool Templates::Exists(const std::string& path) {
  return Registry().count(path) > 0;
}

std::vector<std::string> Templates::Paths(std::string_view prefix) {
  std::vector<std::string> out;
  for (const auto& [path, builder] : Registry()) {
    // An empty prefix matches every path. The result is sorted, since the map is walked in key
    // order.
    if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
  }
  return out;
}

std::string Templates::CloneName(std::string_view path) {
  size_t slash = path.rfind('/');
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return std::string(last) + "(Clone)";
}

GameObject* Templates::Instantiate(const std::string& path, Transform* parent, Scene* scene) {
  auto it = Registry().find(path);
  if (it == Registry().end()) return nullptr;
  Builder builder = it->second;  // a builder may register templates while it runs
  Scene& target = parent ? parent->GetGameObject().GetScene()
                         : (scene ? *scene : SceneManager::GetActiveScene());
  target.BeginConstruction();
  GameObject* root = GameObject::Create(CloneName(path), &target);
  builder(*root);
  // Named again because the builder may have renamed the root.
  root->SetName(CloneName(path));
  if (parent) root->GetTransform().SetParent(parent, false);
  target.EndConstruction();
  return root;
}

GameObject* Templates::Instantiate(const std::string& path, const glm::vec3& position,
                                   const glm::vec3& eulerDegrees, Transform* parent) {
  auto it = Registry().find(path);
  if (it == Registry().end()) return nullptr;
  Scene& target = parent ? parent->GetGameObject().GetScene() : SceneManager::GetActiveScene();
  target.BeginConstruction();
  // The outer bracket is still open after this call, so the world placement below is set before
  // construction ends.
  GameObject* root = Instantiate(path, parent);
  root->GetTransform().SetPosition(position);
  root->GetTransform().SetEulerAngles(eulerDegrees);
  target.EndConstruction();
  return root;
}

void Templates::Clear() {
  Registry().clear();
}

}  // namespace engine
