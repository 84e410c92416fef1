/*
 * Start resolves the level number, the play area and the controller first, because every later
 * step reads them, then takes the record from PresetLevel or the built-in text, or hands over to
 * StartFromServer in editor mode. LoadLevel runs Build and then gives the controller its time and
 * toolbox counts, which FinishBuild turns into the visible toolbox. SaveLevelData reads the parts
 * back into a record and LoadLevelData runs Build on such a record again. Build creates all parts
 * before it links them.
 */
#include "src/level/LevelBuilder.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UIDragDropItem.h"
#include "engine/ui/UILabel.h"
#include "src/controls/ICameraMovement.h"
#include "src/core/SettingsService.h"
#include "src/core/StorageManager.h"
#include "src/level/GameManager.h"
#include "src/level/LevelCatalogue.h"
#include "src/level/LevelsDataManager.h"
#include "src/media/LocalizedLabel.h"
#include "src/parts/BaseObject.h"
#include "src/parts/FlaskObject.h"
#include "src/parts/IConnectableObject.h"
#include "src/shell/ScenesManager.h"

namespace mechanova {
namespace {

// The progress item of a level, when progress is kept in this process (the designers' tools
// keep none, so they never touch the player's preferences).
const LevelInfoItem* ProgressOf(int levelNumber) {
  // Callers treat null as no recorded progress, so bonuses then keep their crystals.
  if (!ServiceLocator::Has<ISettingsService>()) return nullptr;
  return StorageManager::Levels().Find(levelNumber);
}

// An absent list counts as one that holds nothing.
bool Contains(const std::optional<std::vector<std::string>>& ids, const std::string& id) {
  return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

}  // namespace

int LevelBuilder::BackgroundIndex(int level) {
  if (level <= 12) return 1;
  if (level <= 24) return 2;
  return 0;
}

// Without a ScenesManager, the level number and version keep the values already in their fields.
void LevelBuilder::Start() {
  if (ScenesManager* scenes = ScenesManager::Instance.Get()) {
    levelNumber = scenes->CurrentLevel;
    _version = scenes->CurrentLevelVersion;
  }
  if (engine::GameObject* zone = engine::GameObject::Find(GameManager::GameZoneName)) {
    _gameZone = &zone->GetTransform();
  }
  if (engine::GameObject* root = engine::GameObject::Find("UI Root")) {
    _gameManager = root->GetComponent<GameManager>();
  }
  ChooseBackground();

  // A preset wins even in editor mode, so it is built here at once.
  if (GameManager::IsEditorMode && !PresetLevel) {
    StartFromServer();
    return;
  }
  bool loaded = false;
  if (PresetLevel) {
    _levelData = *PresetLevel;
    LoadLevel(_levelData);
    loaded = true;
  } else {
    loaded = LoadLevelFromFile();
  }
  // After a failed load neither the toolbox nor the camera is set up; the message stays on screen.
  if (!loaded) return;
  FinishBuild();
}

// Must follow LoadLevel, which sets the ToolboxItems that FillToolbox works from.
void LevelBuilder::FinishBuild() {
  if (GameManager* manager = _gameManager.Get()) manager->FillToolbox();
  if (engine::GameObject* camera = engine::GameObject::Find("GameCamera")) {
    if (auto* movement = camera->GetComponent<ICameraMovement>()) movement->SetCameraSize();
  }
}

void LevelBuilder::ChooseBackground() {
  engine::SpriteRenderer* renderer = levelBackGround.Get();
  if (!renderer) return;
  // BackgroundIndex yields only 0, 1 or 2, so the array access stays in range for any level
  // number, zero and negatives included. An empty path keeps the sprite already there.
  const std::string& path = _levelBackGrounds[BackgroundIndex(levelNumber)];
  if (!path.empty()) renderer->SetSprite(engine::Sprite::Load(path));
}

bool LevelBuilder::LoadLevelFromFile() {
  LevelResult result = LevelsDataManager::LoadFromResources(levelNumber);
  if (!result.Ok()) {
    _loadError = result.Error;
    engine::Log::Warning(result.Error);
    ShowMessage(LocalizedLabel::Text("LevelNotAvailable") + "\n" + result.Error);
    return false;
  }
  _levelData = *result.Level;
  LoadLevel(_levelData);
  return true;
}

void LevelBuilder::ShowMessage(const std::string& text) {
  if (engine::UILabel* label = MessageLabel.Get()) {
    label->SetText(text);
    // The label sits on its panel; both show.
    for (engine::Transform* t = &label->GetTransform(); t; t = t->Parent()) {
      // The walk stops below the root, so only the label and its own ancestors are switched on.
      if (t->GetGameObject().Name() == "UI Root") break;
      t->GetGameObject().SetActive(true);
    }
  }
}

void LevelBuilder::LoadLevel(const LevelData& levelData) {
  Build(levelData, Pass::Load);
  GameManager* manager = _gameManager.Get();
  if (!manager) return;
  // A level time of 60 gives a maximum of 180 seconds.
  manager->MaxGameTime = levelData.LevelTime + 120;
  // In play the record alone decides the toolbox: old slots are dropped and new ones follow the
  // order of CartObjects, leaving out keys the catalogue lacks.
  if (!GameManager::IsEditorMode) {
    manager->ToolboxItems.clear();
    for (const CartDataObject& cart : levelData.CartObjects) {
      const LevelObject* entry = GetObjectByKey(_levelObjects, cart.ObjectKey);
      if (!entry) continue;
      manager->ToolboxItems.push_back({entry->ToolboxPrefab, cart.Amount});
    }
  } else {
    // The editor keeps its existing slots and only overwrites counts. Slots are matched by the
    // last segment of the template path, ignoring case; a slot the record doesn't mention keeps
    // its count.
    for (const CartDataObject& cart : levelData.CartObjects) {
      const LevelObject* entry = GetObjectByKey(_levelObjects, cart.ObjectKey);
      if (!entry) continue;
      std::string_view iconName = TemplateName(entry->ToolboxPrefab);
      for (ToolboxItem& slot : manager->ToolboxItems) {
        if (EqualsIgnoreCase(TemplateName(slot.ItemPerfab), iconName)) {
          slot.Count = cart.Amount;
          break;
        }
      }
    }
  }
}

// Leaves the controller's time and toolbox and the static record as they are; only the parts and
// the controller's part lists are replaced.
void LevelBuilder::LoadLevelData(const LevelData& levelData) {
  Build(levelData, Pass::Rebuild);
}

BaseObject* LevelBuilder::CreatePart(const LevelObject& entry, const LevelDataObject& record,
                                     Pass pass) {
  engine::Transform* zone = _gameZone.Get();
  engine::GameObject* object =
      engine::Templates::Instantiate(entry.ObjectPrefab, record.Position, glm::vec3(0.0f));
  if (!object) {
    engine::Log::Warning("No part template " + entry.ObjectPrefab);
    return nullptr;
  }
  if (zone) {
    object->GetTransform().SetParent(zone, true);
    // The zone's x scale is applied to all three axes: at 0.5 it halves the local scale the part
    // has after parenting.
    float scale = zone->LocalScale().x;
    object->GetTransform().SetLocalScale(object->GetTransform().LocalScale() * scale);
  }
  auto* part = object->GetComponent<BaseObject>();
  if (!part) return nullptr;
  part->SetRotation(record.Rotation);
  part->ObjectID = record.ObjectID;
  part->isHintObject = record.IsCartObject;
  // A freshly loaded part can be dragged only in the editor. On a rebuild the record decides, so
  // parts the player placed get back their drag state and their link to the toolbox cell.
  if (pass == Pass::Load) {
    part->IsDraggable = GameManager::IsEditorMode;
  } else {
    part->IsDraggable = record.IsInterctable;
    part->ToolBoxItem =
        dynamic_cast<engine::UIDragDropItem*>(engine::Object::Find(record.ToolboxItem.Target));
    // A recorded toolbox id marks a part that came from the toolbox; a null id means it belongs to
    // the level and can't be removed.
    part->IsRemovable = !record.ToolboxItem.Target.IsNull();
  }
  return part;
}

// Unknown keys and parts that can't be created are skipped, and the rest of the level is still
// built. Parts already in the play area are not removed here, so a caller that rebuilds must clear
// them first.
void LevelBuilder::Build(const LevelData& levelData, Pass pass) {
  GameManager* manager = _gameManager.Get();
  if (manager) {
    // A rebuild replaces every part, so the lists start again in both passes.
    manager->GoalObjects.clear();
    manager->FileObjects.clear();
    manager->BonusObjects.clear();
    manager->HintObjects.clear();
  }
  const LevelInfoItem* progress = ProgressOf(levelNumber);
  const bool editor = GameManager::IsEditorMode;

  std::vector<BaseObject*> created;
  for (const LevelDataObject& record : levelData.LevelObjects) {
    const LevelObject* entry = GetObjectByKey(_levelObjects, record.ObjectKey);
    if (!entry) continue;
    BaseObject* part = CreatePart(*entry, record, pass);
    if (!part) continue;
    // Outside the editor, solution parts are built but hidden, and listed so that the controller
    // can reveal them later.
    if (part->isHintObject && !editor) {
      if (manager) manager->HintObjects.push_back(part);
      part->GetGameObject().SetActive(false);
    }
    // Added before the controller check, so links are made even when there is no controller.
    created.push_back(part);
    if (!manager) continue;
    if (entry->IsGoal) manager->GoalObjects.push_back(part);
    if (entry->IsFile) manager->FileObjects.push_back(part);
    if (entry->IsBonus) {
      // A bonus collected earlier loses its crystal but still joins BonusObjects, so the list
      // covers every bonus part built.
      if (progress && Contains(progress->ActivatedBonusesIds, part->ObjectID)) {
        if (auto* flask = dynamic_cast<FlaskObject*>(part)) {
          if (engine::GameObject* crystal = flask->Crystal.Get()) crystal->SetActive(false);
        }
      }
      manager->BonusObjects.push_back(part);
    }
  }

  auto byId = [&created](const std::string& id) -> BaseObject* {
    for (BaseObject* part : created) {
      if (part->ObjectID == id) return part;
    }
    return nullptr;
  };
  // Linking needs a second loop because a record may name a part that comes later: if the first
  // record connects to the third, that part doesn't exist while the first is being created.
  for (const LevelDataObject& record : levelData.LevelObjects) {
    if (record.ConnectedObjectID.empty()) continue;
    BaseObject* first = byId(record.ObjectID);
    BaseObject* second = byId(record.ConnectedObjectID);
    if (!first || !second) continue;
    // A link with a solution part at either end waits, as that part is still hidden; the editor
    // shows such parts and ties them now.
    if (!editor && (first->isHintObject || second->isHintObject)) continue;
    if (auto* connectable = dynamic_cast<IConnectableObject*>(first)) {
      connectable->ConnectOnStart(&second->GetGameObject());
    }
  }
  _built = true;
}

// Fills only the part records; level time and cart objects keep their defaults, so a caller that
// needs them must add them. The result also replaces the static record.
LevelData LevelBuilder::SaveLevelData() {
  LevelData level;
  engine::Transform* zone = _gameZone.Get();
  if (zone) {
    for (engine::Transform* child : zone->Children()) {
      engine::GameObject& object = child->GetGameObject();
      if (object.IsDestroying()) continue;  // a part of the run that Stop is clearing away
      // Children whose names match no catalogue template, such as scenery, are left out of the
      // record.
      const LevelObject* entry = FindCatalogueEntry(_levelObjects, object.Name());
      if (!entry) continue;
      auto* part = object.GetComponent<BaseObject>();
      if (!part) continue;
      LevelDataObject record;
      // Parts that can't connect keep an empty id, which Build reads as no link.
      if (auto* connectable = dynamic_cast<IConnectableObject*>(part)) {
        record.ConnectedObjectID = connectable->GetConnectedObjectID();
      }
      record.ObjectID = part->ObjectID;
      // Storing the cell's id rather than a pointer lets CreatePart look the cell up again on a
      // rebuild.
      record.ToolboxItem.Target = part->ToolBoxItem.Id();
      record.ObjectKey = entry->Key;
      record.Position = child->Position();
      record.Rotation = part->GetRotation();
      record.IsCartObject = part->isHintObject;
      record.IsInterctable = part->IsDraggable;
      level.LevelObjects.push_back(std::move(record));
    }
  }
  _levelData = level;
  return level;
}

}  // namespace mechanova
