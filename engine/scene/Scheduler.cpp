/*
 * Runs coroutines and timed calls on behalf of components. Start runs a routine up to its first
 * wait, which BeginWait records in the promise; after that ResumeFixed and ResumeFrame test the
 * innermost waiting routine with Ready and continue it through Resume. Stopping or cancelling only
 * marks an entry dead. Compact frees dead entries once _depth is back to zero, so indices stay
 * valid and no coroutine is destroyed while it runs.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

// When A awaits B and B awaits C, this returns C, whose wait decides when the whole chain may go
// on.
Routine::HandleType Leaf(Routine::HandleType top) {
  while (top.promise().wait == WaitKind::Child && top.promise().child) {
    top = top.promise().child;
  }
  return top;
}

void ReportError(Routine::HandleType h) {
  if (!h.promise().error) return;
  try {
    std::rethrow_exception(h.promise().error);
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed with an unknown error");
  }
}

}  // namespace

void detail::BeginWait(Routine::promise_type& promise, WaitKind kind, double seconds,
                       std::function<bool()> condition, bool invert) {
  promise.wait = kind;
  // Frame and step numbers are noted so that Ready can insist on a later one. The deadline uses
  // the clock of its kind: 2 seconds asked for at game time 10 gives 12.
  promise.frame = Time::FrameCount();
  promise.fixedStep = Scheduler::Get()._completedFixedSteps;
  promise.condition = std::move(condition);
  promise.invert = invert;
  if (kind == WaitKind::Seconds) promise.until = Time::GetTime() + seconds;
  if (kind == WaitKind::RealSeconds) promise.until = Time::UnscaledTime() + seconds;
}

Scheduler& Scheduler::Get() {
  static Scheduler scheduler;
  return scheduler;
}

RoutineId Scheduler::Start(Component& owner, Routine routine, ObjectId target) {
  if (!routine.Valid()) return 0;
  RoutineId id = _nextId++;
  _entries.push_back({id, owner.GetInstanceID(), target, routine.Release()});
  // The first stretch runs inside this call, so the routine may already have finished when its id
  // is returned. An invalid routine gives 0.
  Resume(_entries.size() - 1);
  Compact();
  return id;
}

bool Scheduler::Ready(const Routine::promise_type& p, bool fixedPhase) const {
  switch (p.wait) {
    case WaitKind::None:
      return !fixedPhase;
    case WaitKind::FixedUpdate:
      // ResumeFixed raises the counter before asking, so a wait begun at count 7 ends in the pass
      // that makes it 8.
      return fixedPhase && _completedFixedSteps > p.fixedStep;
    case WaitKind::Child:
      return false;
    default:
      break;
  }
  // Frame, time and condition waits never end in the frame they began, so even a wait of 0 seconds
  // lasts until a later frame.
  if (fixedPhase || Time::FrameCount() <= p.frame) return false;
  switch (p.wait) {
    case WaitKind::Frame:
      return true;
    case WaitKind::Seconds:
      // The small tolerance keeps rounding in the summed clock from costing an extra frame.
      return Time::GetTime() + 1e-9 >= p.until;
    case WaitKind::RealSeconds:
      return Time::UnscaledTime() + 1e-9 >= p.until;
    case WaitKind::Until:
      // With invert set, the wait ends when the condition turns false. An empty condition is never
      // ready.
      return p.condition && (p.condition() != p.invert);
    default:
      return false;
  }
}

bool Scheduler::Alive(Entry& entry) {
  if (entry.dead) return false;
  if (!Object::Find(entry.owner)) return false;
  // A target is optional; when one is set, the routine ends as soon as the target is destroyed or
  // dying, even if its owner lives on.
  if (!entry.target.IsNull() && IsDestroyedOrDying(entry.target)) {
    entry.dead = true;
    return false;
  }
  return true;
}

// Works by index because the resumed code may start routines and so reallocate _entries. The
// raised _depth holds Compact back, which keeps the index valid.
void Scheduler::Resume(size_t index) {
  RoutineId id = _entries[index].id;
  Routine::HandleType top = _entries[index].top;
  RoutineId previous = std::exchange(_running, id);
  ++_depth;
  Routine::HandleType leaf = Leaf(top);
  leaf.promise().wait = WaitKind::None;
  leaf.resume();
  // A finished child hands control back to the routine that awaited it, at once.
  while (true) {
    leaf = Leaf(top);
    if (!leaf.done()) break;
    if (leaf == top) break;
    Routine::HandleType parent = leaf.promise().parent;
    parent.promise().wait = WaitKind::None;
    parent.promise().child = {};
    parent.resume();
    // The routine may have been stopped from within, so the remaining parents must not continue.
    if (_entries[index].dead) break;
  }
  --_depth;
  _running = previous;
  Entry& entry = _entries[index];
  if (entry.top.done()) {
    ReportError(entry.top);
    entry.dead = true;
  }
}

// A routine may stop itself, so its coroutine is only marked here and freed once it is no longer
// running.
void Scheduler::Stop(RoutineId id) {
  for (auto& e : _entries) {
    if (e.id == id) e.dead = true;
  }
  Compact();
}

void Scheduler::StopAll(const Component& owner) {
  ObjectId oid = owner.GetInstanceID();
  for (auto& e : _entries) {
    if (e.owner == oid) e.dead = true;
  }
  for (auto& c : _calls) {
    if (c.owner == oid) c.dead = true;
  }
  Compact();
}

size_t Scheduler::RunningCount(const Component& owner) const {
  ObjectId oid = owner.GetInstanceID();
  return static_cast<size_t>(std::count_if(
      _entries.begin(), _entries.end(), [&](const Entry& e) { return e.owner == oid && !e.dead; }));
}

bool Scheduler::IsRunning(RoutineId id) const {
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const Entry& e) { return e.id == id && !e.dead; });
}

void Scheduler::AddCall(Component& owner, const std::string& name, float delay, float repeatRate,
                        std::function<void()> call, bool realtime) {
  // A negative delay counts as zero, and the call still waits for ResumeFrame. The chosen clock
  // must match the one used there to test the due time.
  double now = realtime ? Time::UnscaledTime() : Time::GetTime();
  _calls.push_back({owner.GetInstanceID(), name, now + std::max(0.0f, delay),
                    static_cast<double>(repeatRate), realtime, std::move(call)});
}

void Scheduler::CancelCalls(const Component& owner, const std::string* name) {
  ObjectId oid = owner.GetInstanceID();
  // A null name cancels all of the owner's calls. Entries are marked and not erased because this
  // may run from inside a call.
  for (auto& c : _calls) {
    if (c.owner == oid && (!name || c.name == *name)) c.dead = true;
  }
}

bool Scheduler::HasCalls(const Component& owner, const std::string* name) const {
  ObjectId oid = owner.GetInstanceID();
  return std::any_of(_calls.begin(), _calls.end(), [&](const Call& c) {
    return !c.dead && c.owner == oid && (!name || c.name == *name);
  });
}

void Scheduler::ResumeFixed() {
  ++_completedFixedSteps;
  // Held for the whole pass: whatever a routine starts or stops is tidied up after it.
  ++_depth;
  // Routines started during the pass have already had their first stretch in Start, so they are
  // left for a later pass.
  size_t count = _entries.size();
  for (size_t i = 0; i < count; ++i) {
    if (!Alive(_entries[i])) continue;
    if (Ready(Leaf(_entries[i].top).promise(), true)) Resume(i);
  }
  --_depth;
  Compact();
}

void Scheduler::ResumeFrame() {
  ++_depth;
  size_t count = _entries.size();
  for (size_t i = 0; i < count; ++i) {
    if (!Alive(_entries[i])) continue;
    if (Ready(Leaf(_entries[i].top).promise(), false)) Resume(i);
  }
  // Calls due now, in the order they fall due; a call may add or cancel others.
  size_t callCount = _calls.size();
  for (size_t i = 0; i < callCount; ++i) {
    if (_calls[i].dead) continue;
    if (!Object::Find(_calls[i].owner)) {
      _calls[i].dead = true;
      continue;
    }
    double now = _calls[i].realtime ? Time::UnscaledTime() : Time::GetTime();
    if (now + 1e-9 < _calls[i].due) continue;
    // Copied because the call may add others and reallocate _calls, which would destroy the
    // function while it runs.
    std::function<void()> call = _calls[i].call;
    if (_calls[i].rate > 0.0) {
      _calls[i].due += _calls[i].rate;
      // Missed repeats are skipped instead of made up. With rate 1 and due 10, a frame at 10.2
      // gives 11, while one at 13.5 gives 14.5.
      if (_calls[i].due < now) _calls[i].due = now + _calls[i].rate;
    } else {
      // Marked before it runs, so HasCalls no longer reports it from inside the call.
      _calls[i].dead = true;
    }
    call();
  }
  --_depth;
  Compact();
}

void Scheduler::Compact() {
  if (_depth > 0) return;
  for (auto& e : _entries) {
    if (e.dead && e.top) {
      e.top.destroy();
      e.top = {};
    }
  }
  std::erase_if(_entries, [](const Entry& e) { return e.dead; });
  std::erase_if(_calls, [](const Call& c) { return c.dead; });
}

void Scheduler::Clear() {
  // Compact frees only what is marked dead, so everything is marked first. _nextId is left alone,
  // so ids given out earlier are not handed out again.
  for (auto& e : _entries) e.dead = true;
  for (auto& c : _calls) c.dead = true;
  int depth = std::exchange(_depth, 0);
  Compact();
  _depth = depth;
  _completedFixedSteps = 0;
}

}  // namespace engine
