// Runs routines and delayed calls for every component of every scene. Owners are checked
// through handles, so a routine never outlives its component.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class Component;

class Scheduler {
 public:
  static Scheduler& Get();

  // With a `target`, the routine also ends once the target is destroyed or marked for it.
  RoutineId Start(Component& owner, Routine routine, ObjectId target = {});
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  size_t RunningCount(const Component& owner) const;
  bool IsRunning(RoutineId id) const;

  void AddCall(Component& owner, const std::string& name, float delay, float repeatRate,
               std::function<void()> call, bool realtime);
  void CancelCalls(const Component& owner, const std::string* name);
  bool HasCalls(const Component& owner, const std::string* name) const;

  // After each physics step: routines waiting for it.
  void ResumeFixed();
  // Once a frame after Update: routines whose wait is over, then due calls.
  void ResumeFrame();

  // Drops everything (a test host starting afresh). Coroutine frames are destroyed.
  void Clear();

 private:
  struct Entry {
    RoutineId id;
    ObjectId owner;
    ObjectId target;  // null when tied to the owner only
    Routine::HandleType top;
    bool dead = false;
  };
  struct Call {
    ObjectId owner;
    std::string name;
    double due;
    double rate;
    bool realtime;
    std::function<void()> call;
    bool dead = false;
  };

  bool Ready(const Routine::promise_type& leaf, bool fixedPhase) const;
  // False (and the entry marked dead) once its owner or target is gone.
  bool Alive(Entry& entry);
  void Resume(size_t index);
  void Compact();

  std::vector<Entry> _entries;
  std::vector<Call> _calls;
  RoutineId _nextId = 1;
  RoutineId _running = 0;
  int _depth = 0;  // nesting of resume passes (a routine may start another)
  int64_t _completedFixedSteps = 0;

  friend void detail::BeginWait(Routine::promise_type&, WaitKind, double, std::function<bool()>,
                                bool);
};

}  // namespace engine
