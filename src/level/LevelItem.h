// One button of the level list: the level's number, its state's look, its stars, and a press
// that charges one energy and opens the level half a second later.
#pragma once

#include <array>
#include <string>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvents.h"
#include "src/level/LevelsInfo.h"

namespace mechanova {

class ILifeService;

class LevelItem : public engine::Component, public engine::IUIEventHandler {
 public:
  // The button's look in one state (set by the template).
  struct StateLook {
    std::string normalSprite;
    std::string pressedSprite;
    engine::Color label;
    engine::Color labelEffect;
  };

  LevelInfoItem InfoItem;
  // Indexed by LevelStateEnum: Locked, Current, Completed.
  std::array<StateLook, 3> Looks;

  int LevelNumber() const { return InfoItem.LevelNumber; }

  // Number, look and stars from InfoItem.
  void RefreshLabel();
  void OnClick() override;
  // Opens the level in the game scene.
  void LoadLevel();

  static constexpr float kLoadDelay = 0.5f;  // game seconds from the press to the load

 private:
  ILifeService* LifeService();
  void OpenNoLivesDialog();

  ILifeService* _lifeService = nullptr;
};

}  // namespace mechanova
