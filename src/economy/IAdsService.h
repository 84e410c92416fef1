// Adverts: what the level controller needs for the rewarded "more time" offer. The full
// service comes with the economy; while it is not registered, no advert is ever ready.
#pragma once

#include <functional>

#include "src/core/ServiceLocator.h"

namespace mechanova {

class IAdsService : public IService {
 public:
  virtual bool IsRewardedReady() = 0;
  // Shows the rewarded advert; the completion action runs when it ends finished or skipped.
  virtual void ShowRewarded() = 0;
  virtual void SetOnRewardedCompleted(std::function<void()> action) = 0;
};

}  // namespace mechanova
