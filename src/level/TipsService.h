// The tutorial's progress: the number of the last completed step, kept in the settings store
// under "TipsProgress" and written back at every change, so it survives restarts.
#pragma once

#include <string>

#include "src/level/ITipsService.h"

namespace mechanova {

class ISettingsService;

class TipsService : public ITipsService {
 public:
  static constexpr const char* TipsProgressKey = "TipsProgress";

  // Reads the progress from the registered settings store (0 without one).
  TipsService();

  bool ShouldShowHint(int step) override { return step == _step + 1; }
  bool IsStepCompleted(int step) override { return _step >= step; }
  void CompleteStep(int step) override;
  void InCompletedStep(int step) override;
  std::string GetHintLocalKey(int step) override;

  int Step() const { return _step; }

 private:
  void Store();

  ISettingsService* _settings = nullptr;
  int _step = 0;
};

void RegisterTipsService();

}  // namespace mechanova
