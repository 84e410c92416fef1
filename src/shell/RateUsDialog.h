// Asks the player to rate the game and sends them to its store listing.
#pragma once

#include <string>

#include "src/shell/BaseDialog.h"

namespace mechanova {

class RateUsDialog : public BaseDialog {
 public:
  static constexpr const char* IsRateUsShowedKey = "IsRateUsShowed";

  // This game's store listing, set by the template.
  std::string StoreUrl;

  void RateUs();

 protected:
  void OnOpen(const DialogParams& param) override;
};

}  // namespace mechanova
