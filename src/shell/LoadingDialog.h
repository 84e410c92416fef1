// The loading screen shown while a scene loads: a progress bar from 0 to 1.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

namespace mechanova {

class LoadingDialog : public engine::Component {
 public:
  engine::Handle<engine::Slider> ProgressBar;

  void SetProgress(float progress);
  float Progress() const;

 protected:
  void Awake() override { SetProgress(0.0f); }
};

}  // namespace mechanova
