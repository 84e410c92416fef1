// The level list of the main scene: one button per level for the first 40 levels of the
// progress list, scrolled to the level to play next.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace mechanova {

class LevelsView : public engine::Component {
 public:
  static constexpr int kListedLevels = 40;
  // The list stays at its start for the first levels; from this one on it centres.
  static constexpr int kFirstCentredLevel = 5;

  // Template path of one level button (carrying a LevelItem).
  std::string ItemPerfab;

  // Builds the buttons from the progress list (once, when the view starts).
  void Build();

 protected:
  void Start() override { Build(); }
};

}  // namespace mechanova
