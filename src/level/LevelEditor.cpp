// The level builder's editor side: the level comes from the web service in the version the
// scene was opened on, every save becomes a new version there, and the version buttons reopen
// the scene on a neighbouring version.
#include <charconv>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "src/level/GameManager.h"
#include "src/level/LevelBuilder.h"
#include "src/level/LevelCatalogue.h"
#include "src/level/LevelsDataManager.h"
#include "src/media/LocalizedLabel.h"
#include "src/shell/ScenesManager.h"

namespace mechanova {
namespace {

// Puts two numbers into a localized pattern: "Version {0} of {1}" with 3 and 7 gives "Version 3 of
// 7". Only the first occurrence of each marker is replaced, and a pattern lacking a marker simply
// shows no such number.
std::string Filled(std::string text, int64_t first, int64_t second) {
  if (auto at = text.find("{0}"); at != std::string::npos) {
    text.replace(at, 3, std::to_string(first));
  }
  if (auto at = text.find("{1}"); at != std::string::npos) {
    text.replace(at, 3, std::to_string(second));
  }
  return text;
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// Lowers the answered flag before asking, so BuildWhenLoaded waits for this request and not an
// earlier one. The coroutine tests the flag, so an answer that arrives before it starts is not
// missed.
void LevelBuilder::StartFromServer() {
  _serverAnswered = false;
  _levelData = LevelData{};
  engine::Handle<LevelBuilder> self(this);
  LevelsDataManager::LoadFromServer(levelNumber, _version,
                                    [self](LevelData level, int64_t version, int64_t maxVersion) {
                                      LevelBuilder* builder = self.Get();
                                      if (!builder) return;
                                      _levelData = std::move(level);
                                      // The answered number replaces the requested one: -1 asks
                                      // for the latest, and Rollback and NextLevel need the real
                                      // number to count from.
                                      builder->_version = version;
                                      builder->_maxVersion = maxVersion;
                                      builder->_serverAnswered = true;
                                      builder->RefreshEditorButtons();
                                    });
  StartCoroutine(BuildWhenLoaded());
}

engine::Routine LevelBuilder::BuildWhenLoaded() {
  co_await engine::WaitUntil([this] { return _serverAnswered; });
  LoadLevel(_levelData);
  FinishBuild();
  ShowEditorStatus(Filled(LocalizedLabel::Text("EditorVersion"), _version, _maxVersion));
}

// At version 3 of 3 just Rollback shows, at 0 of 3 just Next. The limits matter because Rollback
// and NextLevel check no range themselves, and one step below 0 would ask for -1, the latest
// version.
void LevelBuilder::RefreshEditorButtons() {
  if (!GameManager::IsEditorMode) return;
  GameManager* manager = _gameManager.Get();
  if (!manager) return;
  SetShown(manager->NextButton, _version < _maxVersion);
  SetShown(manager->RollbackButton, _version > 0);
}

void LevelBuilder::Rollback() {
  if (ScenesManager* scenes = ScenesManager::Instance.Get()) {
    scenes->LoadLevel(levelNumber, _version - 1);
  }
}

void LevelBuilder::NextLevel() {
  if (ScenesManager* scenes = ScenesManager::Instance.Get()) {
    scenes->LoadLevel(levelNumber, _version + 1);
  }
}

// Turns a snapshot of the play area into a record fit for storing, so the fields that belong to
// snapshots alone are reset. Without a game manager, neither the timer field nor the toolbox slots
// are applied.
LevelData LevelBuilder::EditorLevelData() {
  LevelData level = SaveLevelData();
  for (LevelDataObject& record : level.LevelObjects) {
    record.ToolboxItem = {};
    record.IsInterctable = false;
  }
  GameManager* manager = _gameManager.Get();
  if (!manager) return level;
  // The field holds the level's own time, so an unedited level saves the time it had.
  if (engine::UIInput* input = manager->TimerInput.Get()) {
    const std::string& text = input->Value();
    int seconds = 0;
    // The whole field must be a number: "90" gives 90, while "90s", an empty field or a value too
    // large for int gives 0.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    level.LevelTime = (ec == std::errc() && end == text.data() + text.size()) ? seconds : 0;
  }
  for (const ToolboxItem& slot : manager->ToolboxItems) {
    // Slots hold icon template paths but level texts hold keys, so the key is looked up by
    // template name. A slot without a catalogue entry is left out of the save.
    const LevelObject* entry = GetToolboxByName(_levelObjects, TemplateName(slot.ItemPerfab));
    if (!entry) continue;
    level.CartObjects.push_back({entry->Key, slot.Count});
  }
  return level;
}

void LevelBuilder::SaveLevelClick() {
  if (_saving) return;  // one save at a time: the second would race the first's version
  if (GameManager::IsGameStarted) {
    if (GameManager* manager = _gameManager.Get()) manager->StopGame();
    StartCoroutine(SaveAfterStop());
    return;
  }
  SaveToServer();
}

// Holds _saving through the wait so that further presses are ignored. SaveToServer raises it again
// with no suspension in between, and takes its snapshot only then, after the run has stopped.
engine::Routine LevelBuilder::SaveAfterStop() {
  _saving = true;
  co_await engine::WaitForSecondsRealtime(0.3f);
  _saving = false;
  SaveToServer();
}

// Both callbacks have to lower _saving, or SaveLevelClick would ignore every later press. They
// reach the builder through a handle because the scene may be gone when the answer comes.
void LevelBuilder::SaveToServer() {
  _saving = true;
  ShowEditorStatus(LocalizedLabel::Text("EditorSaving"));
  engine::Handle<LevelBuilder> self(this);
  LevelsDataManager::SaveLevelDataToServer(
      EditorLevelData(), levelNumber,
      [self](std::optional<ApplicationDataDto> answer) {
        LevelBuilder* builder = self.Get();
        if (!builder) return;
        builder->_saving = false;
        if (!answer) {
          // Stored, but the answer did not say as what: the numbers stay as they were.
          builder->ShowEditorStatus(LocalizedLabel::Text("EditorSaved"));
          return;
        }
        builder->_version = answer->version;
        builder->_maxVersion = answer->maxVersion;
        builder->RefreshEditorButtons();
        builder->ShowEditorStatus(
            Filled(LocalizedLabel::Text("EditorVersion"), answer->version, answer->maxVersion));
      },
      [self] {
        // The play area stays as it is, so the designer can try again.
        LevelBuilder* builder = self.Get();
        if (!builder) return;
        builder->_saving = false;
        engine::Log::Error("Level " + std::to_string(builder->levelNumber) + ": save failed");
        builder->ShowEditorStatus(LocalizedLabel::Text("EditorSaveFailed"));
      });
}

void LevelBuilder::ShowEditorStatus(const std::string& text) {
  engine::UILabel* label = EditorStatusLabel.Get();
  if (!label) return;
  label->SetText(text);
  label->GetGameObject().SetActive(true);
}

}  // namespace mechanova
