// Tutorial steps: what the level controller asks of them. The service comes with the hints
// and tutorial; while it is not registered, no step advances.
#pragma once

#include "src/core/ServiceLocator.h"

namespace mechanova {

class ITipsService : public IService {
 public:
  // The step is the next one to perform.
  virtual bool ShouldShowHint(int step) = 0;
  virtual void CompleteStep(int step) = 0;
};

}  // namespace mechanova
