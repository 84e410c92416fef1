// Scenes by name. A scene is built by a registered builder; loading replaces the active scene
// (never additive) over several frames, with a progress value from 0 to 1. Objects marked
// with DontDestroyOnLoad live in a persistent scene that no load touches.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class AsyncOperation {
 public:
  float Progress() const { return _progress; }
  bool IsDone() const { return _done; }
  const std::string& SceneName() const { return _scene; }
  // Called once, in the frame the new scene is ready.
  std::function<void()> completed;

 private:
  friend class SceneManager;
  std::string _scene;
  float _progress = 0.0f;
  bool _done = false;
  int _stage = 0;
  bool _immediate = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void RegisterScene(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);

  static Scene& GetActiveScene();
  static Scene& PersistentScene();
  // The active scene, then the persistent one (if it exists).
  static std::vector<Scene*> LoadedScenes();

  // Starts loading over the next frames; the old scene stays active until the new one is
  // built, and goes in the same step. Returns null (and logs) for an unknown name.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Loads at once when called outside a frame, else at the end of the current frame.
  static bool LoadScene(const std::string& name);
  static bool IsLoading();

  // All components of type T in every loaded scene.
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* scene : LoadedScenes()) {
      auto part = scene->FindObjectsOfType<T>(includeInactive);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  }
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  // Destroys every scene, the persistent one too, and forgets pending loads (not builders).
  static void UnloadAll();
  static void ClearRegistry();
  // Forgets one builder; false when there was none under `name`.
  static bool UnRegisterScene(const std::string& name);

 private:
  friend class SceneLoop;
  static void ProcessLoading();
};

}  // namespace engine
