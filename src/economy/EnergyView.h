// The energy counter of the top bar: units left (or "∞" during an unlimited period), the time
// to the next refill or to the end of the period, and the gem balance. A tap opens the store.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvents.h"
#include "src/economy/SceduleService.h"

namespace mechanova {

class IGameInfoServices;
class ILifeService;

class EnergyView : public engine::Component, public engine::IUIEventHandler {
 public:
  static constexpr int kCountFontSize = 35;
  static constexpr int kUnlimitedFontSize = 50;  // "∞" reads small at the count's size

  engine::Handle<engine::Text> timerText;
  engine::Handle<engine::Text> countEnergyText;
  engine::Handle<engine::Text> gemsCount;
  std::string _sourceClickSound = "button_click";
  engine::Handle<engine::GameObject> normalEnergySprite;
  engine::Handle<engine::GameObject> unlimitedEnergySprite;

  void OnClick() override;

  void OnTimerUpdate();
  void OnUnlimitedEnergyTimerUpdate();
  void OnDisableUlimitedEnergy();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowEnergyCount();
  void UpdateIcons();
  bool Unlimited() const;

  ILifeService* _life = nullptr;
  ISceduleService* _scedule = nullptr;
  IGameInfoServices* _wallet = nullptr;
  TriggerTypeActionPtr triggertypeAction;
  TriggerTypeActionPtr triggertypeUnlimitedEnergyAction;
  engine::EventList<int>::Id _takeHandler = 0;
  engine::EventList<int>::Id _addHandler = 0;
  engine::EventList<>::Id _disableHandler = 0;
};

// The gem counter.
class GemsView : public engine::Component {
 public:
  engine::Handle<engine::Text> gemsCount;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  IGameInfoServices* _wallet = nullptr;
};

}  // namespace mechanova
