// The play area's press handler: a press on empty ground dismisses the selection (unless the
// selected part sits in a forbidden position, which the selection control keeps).
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UIEvents.h"

namespace mechanova {

class GameZone : public engine::Component, public engine::IUIEventHandler {
 public:
  void OnPress(bool isPressed) override;
};

}  // namespace mechanova
