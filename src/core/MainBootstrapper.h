#pragma once

#include "src/core/BaseBootstrapper.h"

namespace mechanova {

class MainBootstrapper : public BaseBootstrapper {
 public:
  // Releases the UI's input block once no dialog is open; scheduled by name after a dialog
  // closes.
  void DisableUICamera();

  // Where the screenshot taken now would be written.
  static std::string ScreenshotPath();

 protected:
  void Initialize() override;
  void Update() override;

 private:
  void KeepLocalization();
  void RegestrationDialogs();
  void RegestrationServices();
  void RegestrationEditorService();
};

}  // namespace mechanova
