/*
 * Draws the energy counter and the gem balance. Energy changes arrive as events and the countdowns
 * as timer triggers, both bound in OnEnable and released in OnDisable, while the gem text and the
 * "full" label are refreshed in Update. The normal and the unlimited countdown share one timer
 * text, so the handlers check which mode is running. A null _life means the view is not bound, and
 * most methods then do little or nothing.
 */
#include "src/economy/EnergyView.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "src/core/DateTimeEx.h"
#include "src/economy/GameInfoServices.h"
#include "src/economy/ILifeService.h"
#include "src/economy/StoreDialog.h"
#include "src/media/IAudioManager.h"
#include "src/media/LocalizedLabel.h"
#include "src/shell/IDialogService.h"

namespace mechanova {
namespace {

// The smallest time left among the triggers, or none.
bool NearestTimeLeft(const std::vector<TimeTriggerPtr>& triggers, engine::TimeSpan& left) {
  // min_element on an empty list returns the end iterator, which must not be dereferenced. With
  // triggers at 90 and 30 seconds the result is 30 seconds; with none, left stays as it was.
  if (triggers.empty()) return false;
  left = (*std::min_element(triggers.begin(), triggers.end(), [](auto& a, auto& b) {
           return a->TimeToAction < b->TimeToAction;
         }))->TimeToAction;
  return true;
}

}  // namespace

void EnergyView::OnEnable() {
  // Without both services nothing is bound and _life stays null, which Update and OnDisable take
  // as their sign to return.
  if (!ServiceLocator::Has<ILifeService>() || !ServiceLocator::Has<ISceduleService>()) return;
  _life = ServiceLocator::Get<ILifeService>();
  _scedule = ServiceLocator::Get<ISceduleService>();
  _wallet =
      ServiceLocator::Has<IGameInfoServices>() ? ServiceLocator::Get<IGameInfoServices>() : nullptr;
  // The callbacks hold a handle instead of this, so one that fires after the view is destroyed
  // gets null and does nothing.
  engine::Handle<EnergyView> self(this);
  triggertypeAction = std::make_shared<TriggerTypeAction>(
      TimeTriggerType::ENERGY, TimeTriggerAction::ON_TIMER_UPDATE, [self] {
        if (EnergyView* view = self.Get()) view->OnTimerUpdate();
      });
  triggertypeUnlimitedEnergyAction = std::make_shared<TriggerTypeAction>(
      TimeTriggerType::UNLIMITED_ENERGY, TimeTriggerAction::ON_TIMER_UPDATE, [self] {
        if (EnergyView* view = self.Get()) view->OnUnlimitedEnergyTimerUpdate();
      });
  _takeHandler = _life->TakeEnergyAction.Add([self](int) {
    if (EnergyView* view = self.Get()) view->ShowEnergyCount();
  });
  _addHandler = _life->AddEnergyAction.Add([self](int) {
    if (EnergyView* view = self.Get()) view->ShowEnergyCount();
  });
  // The action objects are kept as members because OnDisable must pass the same ones to
  // Unsubscribe.
  _scedule->Subscribe(triggertypeAction);
  _scedule->Subscribe(triggertypeUnlimitedEnergyAction);
  ShowEnergyCount();
  UpdateIcons();
  _disableHandler = _life->OnDisableUnlimitedEnergy.Add([self] {
    if (EnergyView* view = self.Get()) view->OnDisableUlimitedEnergy();
  });
  // Comes after ShowEnergyCount so that a period already running replaces the number with "∞" at
  // once, without waiting for the next timer update. Without such a trigger it only refreshes the
  // icons.
  OnUnlimitedEnergyTimerUpdate();
}

void EnergyView::OnDisable() {
  // The services outlive every screen, unless the whole game is being torn down.
  if (!_life || !ServiceLocator::Has<ILifeService>() ||
      ServiceLocator::Get<ILifeService>() != _life) {
    // The old pointer is only compared, never followed: when the registry is empty or holds
    // another service, the lists the handlers were added to may be gone.
    _life = nullptr;
    return;
  }
  _life->TakeEnergyAction.Remove(_takeHandler);
  _life->AddEnergyAction.Remove(_addHandler);
  _life->OnDisableUnlimitedEnergy.Remove(_disableHandler);
  _scedule->Unsubscribe(triggertypeAction);
  _scedule->Unsubscribe(triggertypeUnlimitedEnergyAction);
  _life = nullptr;
}

bool EnergyView::Unlimited() const {
  return _life && _life->IsUnlimitedEnergy();
}

void EnergyView::Update() {
  if (!_life) return;
  // Full energy leaves no refill to count down to, so the label takes the timer's place. During an
  // unlimited period the text belongs to that period's countdown and is left alone.
  if (_life->EnergyIsFull() && !Unlimited()) {
    if (engine::Text* timer = timerText.Get()) timer->text = LocalizedLabel::Text("full");
  }
  if (engine::Text* gems = gemsCount.Get(); gems && _wallet) {
    gems->text = std::to_string(_wallet->Gems());
  }
}

void EnergyView::OnTimerUpdate() {
  UpdateIcons();
  // Keeps a refill timer that is still ticking from overwriting the time left of the unlimited
  // period.
  if (!_life || Unlimited()) return;
  engine::TimeSpan left;
  if (NearestTimeLeft(_scedule->GetTriggers(TimeTriggerType::ENERGY), left)) {
    if (engine::Text* timer = timerText.Get()) timer->text = DateTimeEx::ToTimeLeft(left);
  }
}

void EnergyView::OnUnlimitedEnergyTimerUpdate() {
  UpdateIcons();
  if (!_scedule) return;
  engine::TimeSpan left;
  if (NearestTimeLeft(_scedule->GetTriggers(TimeTriggerType::UNLIMITED_ENERGY), left)) {
    if (engine::Text* timer = timerText.Get()) timer->text = DateTimeEx::ToTimeLeft(left);
    if (engine::Text* count = countEnergyText.Get()) {
      count->text = "\u221E";
      count->fontSize = kUnlimitedFontSize;
    }
  }
}

void EnergyView::OnDisableUlimitedEnergy() {
  // Undoes the larger size set for "∞" before the number is written back: 50 returns to 35.
  if (engine::Text* count = countEnergyText.Get()) count->fontSize = kCountFontSize;
  UpdateIcons();
  ShowEnergyCount();
}

void EnergyView::ShowEnergyCount() {
  if (!_life) return;
  if (engine::Text* count = countEnergyText.Get()) {
    count->text = std::to_string(_life->GetCurrentEnergy());
  }
}

void EnergyView::UpdateIcons() {
  const bool unlimited = Unlimited();
  // The two sprites are switched as opposites, so one call from any handler is enough to match the
  // current mode.
  if (engine::GameObject* normal = normalEnergySprite.Get()) normal->SetActive(!unlimited);
  if (engine::GameObject* infinite = unlimitedEnergySprite.Get()) infinite->SetActive(unlimited);
}

void EnergyView::OnClick() {
  if (IAudioManager* audio = IAudioManager::Current()) audio->PlaySound(_sourceClickSound);
  if (!ServiceLocator::Has<IDialogService>()) return;
  // Open can yield null, in which case no category is chosen.
  if (auto* store = ServiceLocator::Get<IDialogService>()->Open<StoreDialog>()) {
    store->SetCategory(3);
  }
}

void GemsView::OnEnable() {
  _wallet =
      ServiceLocator::Has<IGameInfoServices>() ? ServiceLocator::Get<IGameInfoServices>() : nullptr;
}

void GemsView::Update() {
  // Polled each frame, so a changed balance shows without an event; with no wallet registered the
  // text keeps its last content.
  if (engine::Text* gems = gemsCount.Get(); gems && _wallet) {
    gems->text = std::to_string(_wallet->Gems());
  }
}

}  // namespace mechanova
