// The chute: a simple building shape that gives way to its real walls for the run. Its
// object carries two sets of colliders, one enabled while building, the other for the run.
#pragma once

#include "src/parts/BaseObject.h"

namespace mechanova {

class ChuteObject : public BaseObject {
 public:
  void Activate() override;
  void Deactivate() override;

 private:
  void SwapColliders();
};

}  // namespace mechanova
