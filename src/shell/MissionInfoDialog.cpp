/*
 * Serves as start notice or pause menu, chosen by the first open parameter, with false (pause) as
 * the fallback. OnOpen sets buttons, title and message to match, and the pause buttons run their
 * callback before closing.
 */
#include "src/shell/MissionInfoDialog.h"

#include <random>

#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "src/media/LocalizedLabel.h"
#include "src/shell/MissionSounds.h"

namespace mechanova {

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool show) {
  if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

}  // namespace

std::string MissionInfoDialog::MessageKey(int level) {
  // Level 2 gives "MissionText2"; level 7, or a number below 1, draws one of 4, 5 and 6, so
  // reopening the dialog there can change the text.
  if (level >= 1 && level <= 3) return "MissionText" + std::to_string(level);
  std::mt19937& random = engine::Random::Generator();
  return "MissionText" + std::to_string(std::uniform_int_distribution<int>(4, 6)(random));
}

void MissionInfoDialog::OnOpen(const DialogParams& param) {
  _isStart = FirstParam(param, false);
  Show(_buttonOk, _isStart);
  Show(_buttonSelectLevel, !_isStart);
  Show(_buttonOptions, !_isStart);
  Show(_buttonContinue, !_isStart);
  if (LocalizedLabel* title = _title.Get()) title->SetKey(_isStart ? "TitleMission" : "TitlePause");
  if (LocalizedLabel* message = _message.Get()) message->SetKey(MessageKey(CurrentLevelNumber()));
  PlayEffect("sfx_mission_window");
}

void MissionInfoDialog::OptionsPressed() {
  if (onOptionsPressed) onOptionsPressed();
  Close();
}

void MissionInfoDialog::SelectLevelPressed() {
  if (onSelectLevelPressed) onSelectLevelPressed();
  Close();
}

void MissionInfoDialog::ContinuePressed() {
  if (onContinuePressed) onContinuePressed();
  Close();
}

}  // namespace mechanova
