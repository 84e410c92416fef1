// Tweens as game code uses them: real time while the game is paused, callbacks that run
// once, loops, kills by target, targets destroyed under a running tween, shakes that come
// home, and callbacks that make and kill tweens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Modules.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A component with an alpha, standing in for a canvas group.
class AlphaHolder : public Component {
 public:
  float alpha = 1.0f;
};

// Adds a TweenManager to the host by hand, without which no tween would run; TweenWiringTest below
// starts without one.
class TweenTest : public testing_support::EngineFixture {
 protected:
  TweenTest() {
    Host().GetRunner().AddModule(std::make_unique<TweenManager>());
    // Frames of a quarter second keep the clocks exact in binary.
    Host().SetFrameSeconds(0.25);
  }

  // Both lambdas hold the float by reference and no target guards it, so the float must outlive
  // the tween or the tween must be killed first.
  static Tween FloatTo(float& value, float to, float duration) {
    return Tween::Float([&value] { return value; }, [&value](float v) { value = v; }, to, duration);
  }
};

TEST_F(TweenTest, RunsOnRealTimeWhilePausedAndCompletesOnce) {
  Time::SetTimeScale(0.0f);
  float value = 0.0f;
  int completions = 0;
  Tween tween = FloatTo(value, 1.0f, 1.0f).OnComplete([&] { ++completions; });

  Step(2);
  // Half of the 1 s has gone by in two frames; timeScale 0 makes no difference, as tweens follow
  // real time by default.
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_EQ(completions, 0);
  Step(2);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
  Step(8);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, GameTimeTweensStandStillWhilePaused) {
  float perTween = 0.0f, byDefault = 0.0f;
  FloatTo(perTween, 1.0f, 1.0f).SetTimeScaleIndependent(false);
  // A static setting that outlives the test body; the reset that comes with a test host puts it
  // back for later tests.
  TweenSettings::defaultTimeScaleIndependent = false;
  FloatTo(byDefault, 1.0f, 1.0f);

  Time::SetTimeScale(0.0f);
  Step(8);
  EXPECT_EQ(perTween, 0.0f);
  EXPECT_EQ(byDefault, 0.0f);
  Time::SetTimeScale(1.0f);
  // The two paused seconds are not made up: two frames of 0.25 s give exactly half.
  Step(2);
  EXPECT_FLOAT_EQ(perTween, 0.5f);
  EXPECT_FLOAT_EQ(byDefault, 0.5f);
}

TEST_F(TweenTest, BackEasingsOvershootThenSettleExactly) {
  struct Case {
    Ease ease;
    float from, to;
    bool beyondEnd;  // out: past the end value; in: back behind the start first
  };
  for (Case c :
       {Case{Ease::OutBack, 100.0f, 0.0f, true}, Case{Ease::InBack, 0.0f, -100.0f, false}}) {
    SCOPED_TRACE(std::string(EaseName(c.ease)));
    // Quarter-second frames would sample a 0.8 s tween too coarsely to be sure of catching the
    // overshoot.
    Host().SetFrameSeconds(1.0 / 60.0);
    auto* go = GameObject::Create("DialogPart");
    Transform& t = go->GetTransform();
    t.SetLocalPosition({7.0f, c.from, 0.0f});
    float lowest = c.from, highest = c.from;
    Tween::LocalMoveY(t, c.to, 0.8f).SetEase(c.ease).OnUpdate([&] {
      lowest = std::min(lowest, t.LocalPosition().y);
      highest = std::max(highest, t.LocalPosition().y);
    });
    Host().StepSeconds(1.0);
    // Both cases cover a range of 100, so an overshoot near 10 percent goes about 10 units beyond;
    // asking for 5 leaves room for sampling.
    if (c.beyondEnd) {
      EXPECT_LT(lowest, c.to - 5.0f);  // about 10 units past 0
    } else {
      EXPECT_GT(highest, c.from + 5.0f);
    }
    // Exact equality: the last write has to be the end value itself, free of rounding from the
    // curve.
    EXPECT_EQ(t.LocalPosition().y, c.to);
    EXPECT_EQ(t.LocalPosition().x, 7.0f);  // one axis only
    Host().StepSeconds(0.5);
    EXPECT_EQ(t.LocalPosition().y, c.to);
  }
}

TEST_F(TweenTest, FadeStaysInsideTheUnitRange) {
  auto* holder = GameObject::Create("Panel")->AddComponent<AlphaHolder>();
  holder->alpha = 0.0f;
  float highest = 0.0f;
  Tween::Fade([holder] { return holder->alpha; }, [holder](float a) { holder->alpha = a; }, 1.0f,
              0.8f)
      .SetTarget(holder)
      .SetEase(Ease::OutBack)
      .OnUpdate([&] { highest = std::max(highest, holder->alpha); });
  Step(4);
  // OutBack runs to about 1.1 on the way; the fade holds what it writes to 1, so the highest value
  // seen is exactly 1.
  EXPECT_EQ(highest, 1.0f);
  EXPECT_EQ(holder->alpha, 1.0f);
}

TEST_F(TweenTest, CanvasGroupFadesWhilePausedAndStopsWithItsDialog) {
  // A dialog's body fading in while the game is paused, closed and destroyed mid-fade.
  Time::SetTimeScale(0.0f);
  auto* dialog = GameObject::Create("Dialog");
  auto* body = dialog->AddComponent<CanvasGroup>();
  body->alpha = 0.0f;
  Tween fade = Tween::Fade(*body, 1.0f, 1.0f).SetEase(Ease::OutBack);
  Step(2);
  EXPECT_GT(body->alpha, 0.5f);
  EXPECT_LE(body->alpha, 1.0f);
  EXPECT_TRUE(Tween::IsTweening(body));

  // Ends the first fade, so the second one is alone on the group when the dialog is destroyed.
  // Neither fade names a target: Fade on a CanvasGroup sets it itself.
  EXPECT_EQ(Tween::Kill(body), 1);
  Tween::Fade(*body, 0.0f, 1.0f);
  Step(1);
  Destroy(dialog);
  Step(1);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0u);
  Step(4);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndEndlessOnesNeverComplete) {
  struct Case {
    int loops;
    LoopType type;
    std::vector<float> expected;  // after each quarter second
    bool completes;
  };
  // A cycle's end belongs to the next one: with Restart the fourth frame reads 0, not 1, until the
  // last cycle, which stays at 1. Yoyo turns back at each end, so an even count finishes at the
  // start value. A count of 0 plays once, and -1 never completes.
  const Case cases[] = {
      {3,
       LoopType::Restart,
       {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1, 1},
       true},
      {2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0}, true},
      {3,
       LoopType::Yoyo,
       {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1},
       true},
      {-1,
       LoopType::Yoyo,
       {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1, 0.75f},
       false},
      {0, LoopType::Restart, {0.25f, 0.5f, 0.75f, 1, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : ""));
    float value = 0.0f;
    int completions = 0;
    Tween tween =
        FloatTo(value, 1.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    for (size_t i = 0; i < c.expected.size(); ++i) {
      Step();
      EXPECT_FLOAT_EQ(value, c.expected[i]) << "after " << (i + 1) * 0.25 << " s";
    }
    EXPECT_EQ(completions, c.completes ? 1 : 0);
    EXPECT_EQ(tween.IsActive(), !c.completes);
    // The endless tween still refers to value, which goes out of scope here, so it has to be ended
    // first.
    tween.Kill();
  }
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
  float value = 0.0f;
  Tween tween = FloatTo(value, 1.0f, 1.0f).SetDelay(0.5f);
  Step(1);
  EXPECT_EQ(value, 0.0f);
  EXPECT_TRUE(tween.IsPlaying());
  value = 0.5f;  // moved by someone else while the tween waits
  Step(1);       // the delay is over: the tween starts from 0.5
  EXPECT_FLOAT_EQ(value, 0.5f);
  Step(2);
  EXPECT_FLOAT_EQ(value, 0.75f);
  Step(2);
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, PausedTweensHoldUntilPlayed) {
  float value = 0.0f;
  Tween tween = FloatTo(value, 1.0f, 1.0f);
  Step(1);
  tween.Pause();
  Step(4);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();
  // One quarter was done before the pause, so three more frames finish it; the paused second does
  // not count.
  Step(3);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillingByTargetStopsEveryTweenOnIt) {
  auto* go = GameObject::Create("Part");
  auto* holder = go->AddComponent<AlphaHolder>();
  Transform& t = go->GetTransform();
  int completions = 0;
  auto count = [&] { ++completions; };
  Tween move = Tween::Move(t, {4, 0, 0}, 1.0f).OnComplete(count);
  Tween spin = Tween::Rotate(t, {0, 0, 90}, 1.0f).OnComplete(count);
  Tween fade = Tween::Fade([holder] { return holder->alpha; },
                           [holder](float a) { holder->alpha = a; }, 0.0f, 1.0f)
                   .SetTarget(holder)
                   .OnComplete(count);
  float other = 0.0f;
  FloatTo(other, 1.0f, 1.0f);
  Step(2);
  ASSERT_TRUE(Tween::IsTweening(&t));

  // Move and Rotate have the Transform as target. The fade is on the same game object but targets
  // the component, so it is not among the two.
  EXPECT_EQ(Tween::Kill(t), 2);
  glm::vec3 stoppedAt = t.Position();
  EXPECT_FLOAT_EQ(stoppedAt.x, 2.0f);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(spin.IsActive());
  EXPECT_FALSE(Tween::IsTweening(&t));
  EXPECT_TRUE(fade.IsActive());

  // With `complete` the tween jumps to its end and reports it, once.
  EXPECT_EQ(Tween::Kill(holder, true), 1);
  EXPECT_EQ(holder->alpha, 0.0f);
  // The move and the spin were killed without completing and report nothing; the one completion is
  // the fade's.
  EXPECT_EQ(completions, 1);
  Step(4);
  EXPECT_EQ(t.Position(), stoppedAt);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(other, 1.0f);
  EXPECT_EQ(Tween::Kill(t), 0);
}

TEST_F(TweenTest, ATweenStopsByItselfWhenItsTargetIsDestroyed) {
  auto* mover = GameObject::Create("Mover");
  auto* panel = GameObject::Create("Panel");
  auto* holder = panel->AddComponent<AlphaHolder>();
  int completions = 0, updates = 0;
  Tween move =
      Tween::Move(mover->GetTransform(), {5, 5, 0}, 1.0f).OnComplete([&] { ++completions; });
  // The setter reaches into the component: the target guards it.
  Tween fade = Tween::Fade([holder] { return holder->alpha; },
                           [holder](float a) { holder->alpha = a; }, 0.0f, 1.0f)
                   .SetTarget(holder)
                   .OnUpdate([&] { ++updates; })
                   .OnComplete([&] { ++completions; });
  Step(1);
  // The move's target is the Transform, which goes with its object; the fade's is one component,
  // destroyed while its panel stays.
  Destroy(mover);
  Destroy(holder);
  Step(1);  // destroyed at the end of this frame: the handles read ended at once
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0u);
  int updatesBefore = updates;
  Step(6);
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, HandlesOfEndedTweensAreHarmless) {
  float value = 0.0f;
  Tween tween = FloatTo(value, 1.0f, 0.25f);
  Step(2);
  ASSERT_FALSE(tween.IsActive());
  // The tween ended in the first frame. Through its old handle, endless loops must not revive it,
  // and the callback must not run even when Kill asks for completion.
  tween.SetLoops(-1).SetEase(Ease::OutBack).OnComplete([] { FAIL(); }).Pause();
  tween.Play();
  tween.Kill(true);
  Tween empty;
  empty.Kill();
  EXPECT_FALSE(empty.IsPlaying());
  Step(2);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, ShakeSwingsWithinItsStrengthAndComesHome) {
  Host().SetFrameSeconds(1.0 / 60.0);
  Transform& t = GameObject::Create("Crystal")->GetTransform();
  const glm::vec3 start{1.0f, 2.0f, 3.0f};
  t.SetLocalPosition(start);
  float farthest = 0.0f;
  bool zMoved = false;
  Tween::ShakePosition(t, 1.0f, 0.5f, 10, 90.0f).OnUpdate([&] {
    farthest = std::max(farthest, glm::length(t.LocalPosition() - start));
    zMoved = zMoved || t.LocalPosition().z != start.z;
  });
  Host().StepSeconds(1.1);
  EXPECT_GT(farthest, 0.2f);
  EXPECT_LE(farthest, 0.5f + 1e-4f);
  EXPECT_FALSE(zMoved);
  EXPECT_EQ(t.LocalPosition(), start);
}

TEST_F(TweenTest, EndlessShakeReturnsToTheStartAtEveryCycle) {
  // As a flask's crystal wobbles: 3 s cycles, strength 0.15, vibrato 1, fading out, endless.
  Transform& t = GameObject::Create("Crystal")->GetTransform();
  t.SetLocalPosition({0.5f, -0.25f, 0.0f});
  const glm::vec3 start = t.LocalPosition();
  Tween shake = Tween::ShakePosition(t, 3.0f, 0.15f, 1, 60.0f, false, true).SetLoops(-1);
  for (int cycle = 1; cycle <= 3; ++cycle) {
    // Twelve frames of 0.25 s make a 3 s cycle, so six reach its middle and six more its end.
    Step(6);
    EXPECT_GT(glm::length(t.LocalPosition() - start), 0.01f) << "mid-cycle " << cycle;
    Step(6);
    EXPECT_NEAR(t.LocalPosition().x, start.x, 1e-5f) << "end of cycle " << cycle;
    EXPECT_NEAR(t.LocalPosition().y, start.y, 1e-5f) << "end of cycle " << cycle;
  }
  EXPECT_TRUE(shake.IsActive());
  // Completing an endless shake puts the transform back at the start exactly, without the
  // tolerance used at the cycle ends.
  shake.Kill(true);
  EXPECT_EQ(t.LocalPosition(), start);
}

TEST_F(TweenTest, RotationsTurnEachAngleTheShortWay) {
  struct Case {
    // Going from 180 to 0 is as long either way; the halfway angle of 270 shows that it goes on
    // upwards.
    glm::vec3 from, to, halfway;
  };
  // A flip turns about the vertical axis and keeps the tilt; 350 to 10 passes through 0.
  const Case cases[] = {
      {{0, 0, 30}, {0, 180, 30}, {0, 90, 30}},
      {{0, 180, 30}, {0, 0, 30}, {0, 270, 30}},
      {{0, 0, 350}, {0, 0, 10}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Transform& t = GameObject::Create("Part")->GetTransform();
    t.SetEulerAngles(c.from);
    Tween::Rotate(t, c.to, 0.5f);
    Step(1);
    glm::quat halfway = Transform::FromEuler(c.halfway);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::fabs(glm::dot(t.Rotation(), halfway)), 1.0f, 1e-4f);
    Step(2);
    EXPECT_NEAR(std::fabs(glm::dot(t.Rotation(), Transform::FromEuler(c.to))), 1.0f, 1e-5f);
  }
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweens) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  Tween third = FloatTo(c, 1.0f, 10.0f);
  int secondDone = 0;
  FloatTo(a, 1.0f, 0.5f)
      .OnUpdate([&] {
        // True in the first frame already, and again in the second, when Kill meets a handle that
        // has ended.
        if (a >= 0.5f) third.Kill();
      })
      .OnComplete([&] { FloatTo(b, 1.0f, 0.5f).OnComplete([&] { ++secondDone; }); });
  Step(2);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FALSE(third.IsActive());
  EXPECT_EQ(b, 0.0f);  // made this frame: starts counting in the next
  Step(2);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_EQ(secondDone, 1);
  float stoppedC = c;
  Step(2);
  EXPECT_EQ(c, stoppedC);
}

TEST_F(TweenTest, ATweenKilledFromItsOwnUpdateNeverCompletes) {
  float value = 0.0f;
  int completions = 0;
  // Declared first so that the callback can capture it; updates come with Step, by which time the
  // handle has been assigned.
  Tween self;
  self =
      FloatTo(value, 1.0f, 0.25f).OnUpdate([&] { self.Kill(); }).OnComplete([&] { ++completions; });
  Step(3);
  EXPECT_EQ(completions, 0);
  // The value is written before OnUpdate runs, so the kill comes too late to hold it back but in
  // time to stop the completion.
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, BadDurationsFinishAtOnce) {
  // NaN is tried as well because every ordering comparison with it is false, so a plain check for
  // a duration of zero or less would let it through.
  for (float duration : {0.0f, -1.0f, std::nanf("")}) {
    float value = 0.0f;
    int completions = 0;
    FloatTo(value, 3.0f, duration).OnComplete([&] { ++completions; });
    Step(1);
    EXPECT_EQ(value, 3.0f) << duration;
    EXPECT_EQ(completions, 1) << duration;
  }
}

// No TweenManager is added here, so each test decides whether there is one.
class TweenWiringTest : public testing_support::EngineFixture {};

TEST_F(TweenWiringTest, StandardModulesDriveTweens) {
  InstallStandardModules(Host().GetRunner());
  ASSERT_NE(TweenManager::Current(), nullptr);
  float value = 0.0f;
  Tween::Float([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
  Host().StepSeconds(0.2);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenWiringTest, WithoutTheModuleATweenSaysSoAndDoesNothing) {
  Log::SetEcho(false);
  float value = 0.0f;
  // The message is logged as the tween is made, so echo is off just around this line.
  Tween tween = Tween::Float([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
  Log::SetEcho(true);
  EXPECT_TRUE(Log::Contains("no TweenManager module"));
  EXPECT_FALSE(tween.IsActive());
  Step(10);
  EXPECT_EQ(value, 0.0f);
}

}  // namespace
