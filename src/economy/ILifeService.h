// Energy (lives): what the level controller needs of it. The full service comes with the
// economy; while it is not registered, a won level refunds nothing.
#pragma once

#include "src/core/ServiceLocator.h"

namespace mechanova {

class ILifeService : public IService {
 public:
  // Gives `count` units back, up to the cap.
  virtual void AddEnergy(int count) = 0;
};

}  // namespace mechanova
