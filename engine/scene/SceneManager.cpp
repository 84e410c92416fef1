#include "engine/scene/SceneManager.h"

#include <map>

#include "engine/platform/Log.h"
#include "engine/scene/SceneLoop.h"

namespace engine {
namespace {

struct State {
  std::map<std::string, SceneManager::Builder> builders;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::shared_ptr<AsyncOperation> loading;
};

State& S() {
  static State state;
  return state;
}

// The new scene is built before the old one goes, so there is never a moment without an
// active scene; the old scene's OnDestroy still runs before the new scene's Awake.
void Build(const std::string& name) {
  auto& s = S();
  std::unique_ptr<Scene> old = std::move(s.active);
  s.active = std::make_unique<Scene>(name);
  Scene& scene = *s.active;
  scene.BeginConstruction();
  auto it = s.builders.find(name);
  if (it != s.builders.end()) it->second(scene);
  old.reset();
  scene.EndConstruction();
}

}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  S().builders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) {
  return S().builders.count(name) > 0;
}

Scene& SceneManager::GetActiveScene() {
  auto& s = S();
  if (!s.active) s.active = std::make_unique<Scene>("Untitled");
  return *s.active;
}

Scene& SceneManager::PersistentScene() {
  auto& s = S();
  if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  return *s.persistent;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  auto& s = S();
  std::vector<Scene*> scenes;
  if (s.active) scenes.push_back(s.active.get());
  if (s.persistent) scenes.push_back(s.persistent.get());
  return scenes;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene not registered: " + name);
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->_scene = name;
  S().loading = op;
  return op;
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene not registered: " + name);
    return false;
  }
  if (!SceneLoop::InFrame()) {
    S().loading.reset();
    Build(name);
    return true;
  }
  auto op = LoadSceneAsync(name);
  op->_stage = 1;  // the whole change at the end of this frame
  op->_immediate = true;
  return true;
}

bool SceneManager::IsLoading() {
  return S().loading != nullptr;
}

void SceneManager::ProcessLoading() {
  auto& s = S();
  std::shared_ptr<AsyncOperation> op = s.loading;
  if (!op) return;
  // Stage 0: the request frame. 1: a frame of preparation. 2: the new scene is built and the
  // old one goes. 3: done.
  switch (op->_stage) {
    case 0:
      op->_progress = 0.1f;
      op->_stage = 1;
      return;
    case 1:
      op->_progress = 0.5f;
      op->_stage = 2;
      if (!op->_immediate) return;
      [[fallthrough]];
    case 2:
      Build(op->_scene);
      op->_progress = 0.9f;
      op->_stage = 3;
      if (!op->_immediate) return;
      [[fallthrough]];
    default:
      op->_progress = 1.0f;
      op->_done = true;
      if (s.loading == op) s.loading.reset();
      if (op->completed) op->completed();
      return;
  }
}

void SceneManager::UnloadAll() {
  auto& s = S();
  s.loading.reset();
  s.active.reset();
  s.persistent.reset();
}

void SceneManager::ClearRegistry() {
  S().builders.clear();
}

bool SceneManager::UnRegisterScene(const std::string& name) {
  return S().builders.erase(name) > 0;
}

}  // namespace engine
