// Energy (lives): entering a level costs a unit, winning gives one back, and each spent unit
// comes back on its own timer. While the service is not registered, a won level refunds
// nothing.
#pragma once

#include "engine/platform/DateTime.h"
#include "engine/ui/EventList.h"
#include "src/core/ServiceLocator.h"

namespace mechanova {

class ILifeService : public IService {
 public:
  // Handlers are added and removed by the views; the argument is the number of units.
  engine::EventList<int> TakeEnergyAction;
  engine::EventList<int> AddEnergyAction;
  engine::EventList<> OnDisableUnlimitedEnergy;

  virtual int MaxEnergyCount() const = 0;
  virtual void SetMaxEnergyCount(int value) = 0;
  virtual bool IsUnlimitedEnergy() const = 0;
  virtual void SetIsUnlimitedEnergy(bool value) = 0;

  // Never refuses: callers check the energy and the unlimited flag first.
  virtual void TakeEnergy(int count) = 0;
  virtual int GetCurrentEnergy() const = 0;
  // Negative counts store 0.
  virtual void SetCurrentEnergy(int count) = 0;
  // A refill within the cap.
  virtual void AddEnergy(int count) = 0;
  virtual void FillMaxEnergy() = 0;
  // True at or above the cap; then the pending refills are dropped too.
  virtual bool EnergyIsFull() = 0;
  virtual void EnableUnlimitedEnergy(engine::TimeSpan timeOfUnlimitedEnergy) = 0;
  // Bought units, beyond the cap.
  virtual void AddExtraEnergy(int count) = 0;
  virtual void CheckNotifications() = 0;
  virtual bool IsFullEnergyWithShowDialog() = 0;
  // The units arrive through the refill path a second from now.
  virtual void DelayedAddEnergy(int count) = 0;
  virtual void ProofEnergy() = 0;
};

}  // namespace mechanova
