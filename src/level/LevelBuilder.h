// Turns a level record into machine parts in the play area "GameZone" and the play area
// back into a record: the level at scene start, the snapshot taken at Play and the rebuild at
// Stop. It sits on the scene object "LevelBuilder" beside the level controller.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/ResetRegistry.h"
#include "src/level/LevelData.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
class UILabel;
}  // namespace engine

namespace mechanova {

class BaseObject;
class GameManager;

class LevelBuilder : public engine::Component {
 public:
  static constexpr const char* ObjectName = "LevelBuilder";

  // The record most recently loaded or snapshotted.
  static inline LevelData _levelData;
  static inline const bool kResetHook =
      engine::ResetRegistry::Add("LevelBuilder", [] { _levelData = {}; });

  engine::Handle<engine::Transform> _gameZone;
  engine::Handle<GameManager> _gameManager;
  // The object catalogue, in lookup order.
  std::vector<LevelObject> _levelObjects;
  int levelNumber = 1;
  // Background art paths by level range (see BackgroundIndex).
  std::array<std::string, 3> _levelBackGrounds;
  engine::Handle<engine::SpriteRenderer> levelBackGround;
  int64_t _version = -1;
  int64_t _maxVersion = -1;

  // A record to build instead of the built-in text of `levelNumber` (designers' tools).
  std::optional<LevelData> PresetLevel;
  // Where a level that cannot be opened says so; hidden while the level is fine.
  engine::Handle<engine::UILabel> MessageLabel;

  // The built-in text of `levelNumber`; false, with the reason on screen, when it is missing
  // or broken (the play area then stays empty).
  bool LoadLevelFromFile();
  void LoadLevel(const LevelData& levelData);
  LevelData SaveLevelData();
  void LoadLevelData(const LevelData& levelData);

  // Why the level could not be opened, or empty.
  const std::string& LoadError() const { return _loadError; }
  // True once the level of this scene is in place.
  bool IsBuilt() const { return _built; }

  // ---- level editor: the level comes from and goes to the web service ----
  // Saves the play area as the level's next version (after stopping a run first).
  void SaveLevelClick();
  // Reopen the scene on the version before or after this one.
  void Rollback();
  void NextLevel();
  // Shows the rollback and next buttons where there is a version to step to.
  void RefreshEditorButtons();
  // True while a save waits for the service.
  bool IsSaving() const { return _saving; }
  // The play area as the editor stores it: the record of the parts, the time field's number
  // as the level's time, and every toolbox slot's count.
  LevelData EditorLevelData();
  // Where the editor tells the designer the version shown and how a save went.
  engine::Handle<engine::UILabel> EditorStatusLabel;

  // Which of the three backgrounds a level shows: the second up to level 12, the third for
  // 13 to 24, the first from 25 on.
  static int BackgroundIndex(int level);

 protected:
  void Start() override;

 private:
  enum class Pass { Load, Rebuild };
  void Build(const LevelData& levelData, Pass pass);
  BaseObject* CreatePart(const LevelObject& entry, const LevelDataObject& record, Pass pass);
  void ShowMessage(const std::string& text);
  void ChooseBackground();
  void StartFromServer();
  engine::Routine BuildWhenLoaded();
  engine::Routine SaveAfterStop();
  void SaveToServer();
  void ShowEditorStatus(const std::string& text);
  void FinishBuild();

  bool _serverAnswered = false;
  bool _saving = false;

  std::string _loadError;
  bool _built = false;
};

}  // namespace mechanova
