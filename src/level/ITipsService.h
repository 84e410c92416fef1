// Tutorial steps: one stored number, the last step the player completed. Scene pieces ask
// whether their step is next and complete it. While the service is not registered, no step
// advances.
#pragma once

#include <string>

#include "src/core/ServiceLocator.h"

namespace mechanova {

class ITipsService : public IService {
 public:
  // The step is the next one to perform.
  virtual bool ShouldShowHint(int step) = 0;
  virtual bool IsStepCompleted(int step) = 0;
  virtual void CompleteStep(int step) = 0;
  // The step becomes the next one again.
  virtual void InCompletedStep(int step) = 0;
  // The text of "Hint{step}" in the current language.
  virtual std::string GetHintLocalKey(int step) = 0;
};

}  // namespace mechanova
