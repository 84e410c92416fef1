// The one object that survives every scene change and switches between the main scene and
// the game scene behind a loading screen. It remembers which level (and, for the editor,
// which stored version of it) the game scene shows, and hands named arguments to the next
// scene.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/ResetRegistry.h"

namespace engine {
class AsyncOperation;
}

namespace mechanova {

class LoadingDialog;

class ScenesManager : public engine::Component {
 public:
  static constexpr const char* MainScene = "MainScene";
  static constexpr const char* GameScene = "GameScene";
  static constexpr const char* EditorScene = "EditorScene";
  static constexpr const char* LoadingDialogPath = "Dialogs/LoadingDialog";
  static constexpr const char* GoToLevels = "goToLevels";

  using Arguments = std::map<std::string, std::any>;

  static inline engine::Handle<ScenesManager> Instance;
  static inline const bool kResetHook =
      engine::ResetRegistry::Add("ScenesManager", [] { Instance.Reset(); });

  int CurrentLevel = 1;
  int64_t CurrentLevelVersion = -1;  // -1: none

  void LoadLevel(int levelNumber);
  void LoadLevel(int levelNumber, int64_t version);
  void LoadScene(const std::string& sceneName, Arguments arguments);
  void LadSceneAsync(const std::string& scene);
  void LoadMainMenu(bool goToLevels);

  const Arguments& GetSceneArguments() const { return sceneArguments; }
  // The value under `key` when it holds a T, else T's default.
  template <class T>
  T GetSceneArgument(const std::string& key) const {
    auto it = sceneArguments.find(key);
    if (it == sceneArguments.end()) return T{};
    if (const T* value = std::any_cast<T>(&it->second)) return *value;
    return T{};
  }

  // Whether a load is under way, and the loading screen showing it (null when none).
  bool IsLoading() const { return _loading; }
  LoadingDialog* CurrentLoadingDialog() const;

  // The scene manager, created in the persistent scene when none exists yet.
  static ScenesManager& Get();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine Load(std::string scene);

  Arguments sceneArguments;
  bool _loading = false;
  engine::Handle<LoadingDialog> _loadingDialog;
};

}  // namespace mechanova
