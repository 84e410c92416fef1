// The easing curves: each family's in, out and in-out forms are wired the right way round,
// and the back curves overshoot by the standard amount.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct Family {
  Ease in, out, inOut;
};

const Family kFamilies[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (const Family& f : kFamilies) {
    for (Ease e : {f.in, f.out, f.inOut, Ease::Linear}) {
      SCOPED_TRACE(std::string(EaseName(e)));
      EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
      EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
      EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);  // progress outside [0, 1] is clamped
      EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
    }
  }
}

TEST(EaseTest, OutMirrorsInAndInOutIsSymmetric) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(std::string(EaseName(f.in)));
    // In starts slowly (or backs off), Out starts fast.
    EXPECT_LT(EaseValue(f.in, 0.25f), 0.25f);
    EXPECT_GT(EaseValue(f.out, 0.25f), 0.25f);
    EXPECT_LT(EaseValue(f.inOut, 0.25f), 0.25f);
    EXPECT_NEAR(EaseValue(f.inOut, 0.5f), 0.5f, 1e-4f);
    for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
      EXPECT_NEAR(EaseValue(f.out, t), 1.0f - EaseValue(f.in, 1.0f - t), 2e-3f) << "t=" << t;
      EXPECT_NEAR(EaseValue(f.inOut, t), 1.0f - EaseValue(f.inOut, 1.0f - t), 2e-3f) << "t=" << t;
    }
  }
}

TEST(EaseTest, LinearIsTheIdentity) {
  for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, t), t);
}

TEST(EaseTest, BackCurvesOvershootByTheStandardTenPercent) {
  // With the usual 1.70158 the out curve peaks just under 1.1 and the in curve dips as far.
  float peak = 0.0f, dip = 0.0f;
  for (int i = 0; i <= 1000; ++i) {
    float t = static_cast<float>(i) / 1000.0f;
    peak = std::max(peak, EaseValue(Ease::OutBack, t));
    dip = std::min(dip, EaseValue(Ease::InBack, t));
  }
  EXPECT_NEAR(peak, 1.0998f, 1e-3f);
  EXPECT_NEAR(dip, -0.0998f, 1e-3f);
}

}  // namespace
