/*
 * Opening the dialog starts a coroutine that keeps the skip button by handle and activates it only
 * if it still exists after the delay.
 */
#include "src/shell/TutorialDialog.h"

#include "engine/scene/GameObject.h"

namespace mechanova {

namespace {

engine::Routine ShowAfter(engine::Handle<engine::GameObject> button, double seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (engine::GameObject* b = button.Get()) b->SetActive(true);
}

}  // namespace

void TutorialDialog::OnOpen(const DialogParams& /*param*/) {
  StartCoroutine(ShowAfter(_buttonSkip, kSkipDelay));
}

}  // namespace mechanova
