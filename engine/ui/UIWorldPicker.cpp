#include "engine/ui/UIWorldPicker.h"

namespace engine {

const UICamera::WorldPicker& DefaultWorldPicker() {
  static const UICamera::WorldPicker picker;
  return picker;
}

}  // namespace engine
