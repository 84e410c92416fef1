// Routines, delayed calls and the clocks: what stands still at timeScale 0, what ends with
// its owner, how many physics steps a frame takes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Owner : public Component {};

// Shared between a test and its routine, so the test can still read the counts after the routine
// has been destroyed along with its owner.
struct Counter {
  int ticks = 0;
  bool done = false;
};

// Loops for ever, so it ends only when something outside stops it. Parameters are copied into the
// coroutine's frame, which keeps the counter alive as long as the routine. A wait of 0 seconds
// ticks once a frame, which later tests use to spot a routine that outlived its target.
Routine CountEvery(std::shared_ptr<Counter> c, double seconds, bool realtime) {
  while (true) {
    if (realtime) {
      co_await WaitForSecondsRealtime(seconds);
    } else {
      co_await WaitForSeconds(seconds);
    }
    ++c->ticks;
  }
}

Routine Inner(std::shared_ptr<Counter> c) {
  co_await NextFrame();
  ++c->ticks;
  co_await NextFrame();
  ++c->ticks;
}

Routine Outer(std::shared_ptr<Counter> c) {
  co_await Inner(c);
  c->done = true;
}

Routine Throws(std::shared_ptr<Counter> c) {
  co_await NextFrame();
  ++c->ticks;
  throw std::runtime_error("boom");
}

class RoutineTest : public testing_support::EngineFixture {
 protected:
  Owner* MakeOwner() { return GameObject::Create("Owner")->AddComponent<Owner>(); }
};

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroWhileRealtimeWaitsGoOn) {
  Owner* h = MakeOwner();
  auto scaled = std::make_shared<Counter>();
  auto real = std::make_shared<Counter>();
  h->StartCoroutine(CountEvery(scaled, 0.5, false));
  h->StartCoroutine(CountEvery(real, 0.5, true));
  int calls = 0;
  h->InvokeRepeating("tick", 0.5f, 0.5f, [&] { ++calls; });
  // 1.01 s takes in the due times 0.5 and 1.0, so two ticks each.
  Host().StepSeconds(1.01);
  EXPECT_EQ(scaled->ticks, 2);
  EXPECT_EQ(real->ticks, 2);
  EXPECT_EQ(calls, 2);
  Time::SetTimeScale(0.0f);
  int64_t steps = Time::FixedStepCount();
  Host().StepSeconds(2.0);
  EXPECT_EQ(scaled->ticks, 2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Time::FixedStepCount(), steps);  // physics stands still too
  // Real time has run to 3.01 s, so the waits ending at 1.5, 2.0, 2.5 and 3.0 add four to the
  // first two.
  EXPECT_EQ(real->ticks, 6);
  Time::SetTimeScale(1.0f);
  Host().StepSeconds(0.51);
  EXPECT_EQ(scaled->ticks, 3);
}

TEST_F(RoutineTest, RoutinesAndCallsEndWithTheirOwner) {
  struct Case {
    const char* name;
    bool destroy;  // else deactivate
  };
  for (Case c : {Case{"destroyed", true}, Case{"deactivated", false}}) {
    SCOPED_TRACE(c.name);
    Owner* h = MakeOwner();
    auto counter = std::make_shared<Counter>();
    int calls = 0;
    h->StartCoroutine(CountEvery(counter, 0.1, false));
    h->Invoke("later", 0.3f, [&] { ++calls; });
    // Past the first tick at 0.1 s but short of the second at 0.2 and of the call at 0.3, so both
    // are pending when the owner goes.
    Host().StepSeconds(0.15);
    EXPECT_EQ(counter->ticks, 1);
    if (c.destroy) {
      Destroy(&h->GetGameObject());
    } else {
      h->GetGameObject().SetActive(false);
    }
    Host().StepSeconds(1.0);
    EXPECT_EQ(counter->ticks, 1);
    EXPECT_EQ(calls, 0);
    if (!c.destroy) {
      // Reactivation does not bring them back.
      h->GetGameObject().SetActive(true);
      Host().StepSeconds(1.0);
      EXPECT_EQ(counter->ticks, 1);
      Destroy(&h->GetGameObject());
      Step();
    }
  }
}

// Inner needs two frames. In the second one its last tick and the outer routine's next line happen
// in the same Step, so no frame is lost in handing back.
TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  Owner* h = MakeOwner();
  auto c = std::make_shared<Counter>();
  h->StartCoroutine(Outer(c));
  EXPECT_EQ(c->ticks, 0);
  Step();
  EXPECT_EQ(c->ticks, 1);
  EXPECT_FALSE(c->done);
  Step();
  EXPECT_EQ(c->ticks, 2);
  EXPECT_TRUE(c->done);
}

TEST_F(RoutineTest, WaitUntilFixedUpdateAndAFailingRoutine) {
  Owner* h = MakeOwner();
  bool flag = false;
  auto fixed = std::make_shared<Counter>();
  auto until = std::make_shared<Counter>();
  auto failing = std::make_shared<Counter>();
  // The state comes in as parameters because a coroutine lambda's captures live in the lambda
  // object, a temporary here that is gone before the routine resumes.
  h->StartCoroutine([](std::shared_ptr<Counter> c, bool* f) -> Routine {
    co_await WaitUntil([f] { return *f; });
    ++c->ticks;
  }(until, &flag));
  h->StartCoroutine([](std::shared_ptr<Counter> c) -> Routine {
    while (true) {
      co_await WaitForFixedUpdate();
      ++c->ticks;
    }
  }(fixed));
  engine::Log::SetEcho(false);
  h->StartCoroutine(Throws(failing));
  Host().SetFrameSeconds(0.05);  // 2 or 3 steps a frame
  Step(2);
  // Two frames of 0.05 s hold five steps of 0.02 s. Comparing with the clock's own count asks for
  // one tick a step however they fall into frames.
  EXPECT_EQ(fixed->ticks, Time::FixedStepCount());
  EXPECT_EQ(until->ticks, 0);
  flag = true;
  Step();
  // This routine goes on after the other one threw, so a failure ends its own routine and leaves
  // the rest running.
  EXPECT_EQ(until->ticks, 1);
  EXPECT_EQ(failing->ticks, 1);
  EXPECT_TRUE(engine::Log::Contains("boom"));
  engine::Log::SetEcho(true);
}

TEST_F(RoutineTest, CancelInvokeByNameAndRepeatingCalls) {
  Owner* h = MakeOwner();
  int a = 0, b = 0;
  h->InvokeRepeating("a", 0.0f, 0.1f, [&] { ++a; });
  h->Invoke("b", 0.2f, [&] { ++b; });
  EXPECT_TRUE(h->IsInvoking("b"));
  h->CancelInvoke("b");
  EXPECT_FALSE(h->IsInvoking("b"));
  Host().StepSeconds(0.35);
  EXPECT_EQ(b, 0);
  // Calls are due at 0, 0.1, 0.2 and 0.3 s, four in all; three is accepted too, as the frame
  // boundaries may push one out.
  EXPECT_GE(a, 3);
  EXPECT_LE(a, 4);
}

// Each case makes its own host, which starts the step count from zero. With steps of 0.02 s, ten
// frames of 0.01 s add up to 0.1 s and five steps, while a stall of 2 s would be 100 steps but
// stops at 16.
TEST(PhysicsClock, StepsPerFrameFollowTheFixedStep) {
  struct Case {
    double frame;
    int frames;
    int64_t steps;
  };
  const Case cases[] = {
      {0.02, 10, 10},  // one step a frame, no rounding loss
      {0.01, 10, 5},   // a short frame takes none every other time
      {0.05, 4, 10},   // a long frame takes several
      {0.005, 3, 0},   // too short for any
      {2.0, 1, 16},    // a stall is capped, not replayed in full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    engine::TestHost host(c.frame);
    host.Step(c.frames);
    EXPECT_EQ(Time::FixedStepCount(), c.steps);
  }
}

}  // namespace

namespace {

TEST_F(RoutineTest, ACallMayStartRoutinesAndCancelOtherCalls) {
  Owner* h = MakeOwner();
  auto counter = std::make_shared<Counter>();
  int later = 0, more = 0;
  // Enough calls that tidying the list mid-pass would move the ones still to come.
  for (int i = 0; i < 8; ++i) h->Invoke("more", 0.1f, [&] { ++more; });
  // Due at the same time as "later" and registered before it, so the cancel has to hold for a call
  // that is already due. Id 0 is what a refused StartCoroutine returns; stopping it must not touch
  // the routine just started.
  h->Invoke("first", 0.05f, [&, h, counter] {
    h->StartCoroutine(CountEvery(counter, 0.05, false));
    h->CancelInvoke("later");
    h->StopCoroutine(0);
  });
  h->Invoke("later", 0.05f, [&] { ++later; });
  Host().StepSeconds(0.3);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(more, 8);
  EXPECT_GE(counter->ticks, 3);
}

}  // namespace

namespace {

TEST_F(RoutineTest, FrameCountGoesUpOneAFrame) {
  std::vector<int64_t> seen;
  for (int i = 0; i < 3; ++i) {
    Step();
    seen.push_back(Time::FrameCount());
  }
  EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 3}));
}

// A controller animates a part; either of them going ends the animation.
TEST_F(RoutineTest, ARoutineTiedToATargetEndsWhenTheTargetOrTheRunnerGoes) {
  enum class Dies { Target, TargetsParent, TargetComponent, Runner };
  for (Dies dies : {Dies::Target, Dies::TargetsParent, Dies::TargetComponent, Dies::Runner}) {
    SCOPED_TRACE(static_cast<int>(dies));
    Owner* controller = MakeOwner();
    GameObject* container = GameObject::Create("Container");
    GameObject* part = GameObject::Create("Part");
    part->GetTransform().SetParent(&container->GetTransform());
    Owner* sprite = part->AddComponent<Owner>();
    // In the TargetsParent case the container is gone before the clean-up at the end, so that goes
    // through a handle and not the raw pointer.
    Handle<GameObject> containerHandle(container);
    auto counter = std::make_shared<Counter>();
    const Object& target =
        dies == Dies::TargetComponent ? static_cast<const Object&>(*sprite) : *part;
    EXPECT_NE(controller->StartCoroutine(CountEvery(counter, 0.0, false), target), 0u);
    Step(2);
    EXPECT_EQ(counter->ticks, 2);
    switch (dies) {
      case Dies::Target:
        Destroy(part);
        break;
      case Dies::TargetsParent:
        Destroy(container);
        break;
      case Dies::TargetComponent:
        Destroy(sprite);
        break;
      case Dies::Runner:
        Destroy(&controller->GetGameObject());
        break;
    }
    Step(3);
    // The frame of the Destroy itself may still tick once; nothing after.
    EXPECT_LE(counter->ticks, 3);
    int ticks = counter->ticks;
    Step(3);
    EXPECT_EQ(counter->ticks, ticks);
    if (dies != Dies::Runner) {
      // The runner lives on without it.
      EXPECT_EQ(Scheduler::Get().RunningCount(*controller), 0u);
      Destroy(&controller->GetGameObject());
    }
    Destroy(containerHandle.Get());
    Step();
  }
}

TEST_F(RoutineTest, ARoutineIsNotStartedOnATargetAlreadyGoing) {
  Owner* controller = MakeOwner();
  GameObject* part = GameObject::Create("Part");
  // Destroy takes effect at the end of the frame, so part can still be passed below, but it
  // already counts as going and the start is refused with id 0.
  Destroy(part);
  auto counter = std::make_shared<Counter>();
  EXPECT_EQ(controller->StartCoroutine(CountEvery(counter, 0.0, false), *part), 0u);
  Step(2);
  EXPECT_EQ(counter->ticks, 0);
}

}  // namespace
