// The dialog service: opens every pop-up by class and knows which are open.
#pragma once

#include "src/core/ServiceLocator.h"

namespace mechanova {

class IDialogService : public IService {
 public:
  // True while at least one dialog is open.
  virtual bool HasOpenedDialogs() const = 0;
};

}  // namespace mechanova
