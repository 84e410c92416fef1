/*
 * Start reads the arguments left for this scene and Update polls the back key once a frame, while
 * the remaining handlers hand the scene's links to the device. No state is kept between calls.
 */
#include "src/shell/UIManager.h"

#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIPlayTween.h"
#include "src/shell/IDialogService.h"
#include "src/shell/ScenesManager.h"

namespace mechanova {

void UIManager::Start() {
  engine::Device::SetSleepTimeout(engine::Device::kNeverSleep);
  // Instance is read instead of Get(), which would create a manager; without one the list stays
  // closed.
  if (ScenesManager* scenes = ScenesManager::Instance.Get();
      scenes && scenes->GetSceneArgument<bool>(ScenesManager::GoToLevels)) {
    ShowMissionsList();
  }
}

void UIManager::ShowMissionsList() {
  engine::GameObject* start = engine::GameObject::Find(StartButton);
  if (!start) return;
  auto tweens = start->GetComponents<engine::UIPlayTween>();
  // Plays the button's first two tweens at most; fewer are fine.
  for (size_t i = 0; i < tweens.size() && i < 2; ++i) tweens[i]->Play(true);
}

void UIManager::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  if (!ServiceLocator::Has<IDialogService>()) return;
  auto* dialogs = ServiceLocator::Get<IDialogService>();
  if (!dialogs->HasOpenedDialogs()) return;
  // The top dialog decides through CloseAction what the key does.
  if (BaseDialog* last = dialogs->GetLastDialog()) last->CloseAction();
}

void UIManager::Exit() {
  engine::Device::MoveTaskToBack();
}

void UIManager::OpenFacebookUrl() {
  // The app link fails where the social network's app is not installed; the web page then.
  if (!engine::Device::OpenURL(FacebookAppUrl)) engine::Device::OpenURL(FacebookWebUrl);
}

void UIManager::Zynthos() {
  engine::Device::OpenURL(OtherGameUrl);
}

void UIManager::RateUs() {
  engine::Device::OpenURL(ContactMailUrl);
}

}  // namespace mechanova
