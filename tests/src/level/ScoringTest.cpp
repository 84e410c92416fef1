#include <gtest/gtest.h>

#include "src/level/Scoring.h"

namespace mechanova {
namespace {

struct StarCase {
  const char* what;
  ScoreInput input;
  int stars;
  float score;
};

// n, k, f, S, B, T, t
const StarCase kStarCases[] = {
    {"every bonus, half the time left", {3, 3, 0, 100, 3.0f, 200, 100}, 3, 90000.0f},
    {"no bonus, half the time left", {3, 0, 0, 100, 3.0f, 200, 100}, 1, 10000.0f},
    // 49 of 100 seconds left with the only bonus: the ratio is 0.7 in single precision,
    // which lies below the double 0.7.
    {"ratio 0.7", {1, 1, 0, 100, 3.0f, 100, 49}, 2, 14700.0f},
    {"just above 0.7", {1, 1, 0, 100, 3.0f, 100, 50}, 3, 15000.0f},
    // 28 of 100: the ratio is 0.4 in single precision, which lies above the double 0.4.
    {"ratio 0.4", {1, 1, 0, 100, 3.0f, 100, 28}, 2, 8400.0f},
    {"just below 0.4", {1, 1, 0, 100, 3.0f, 100, 27}, 1, 8100.0f},
    {"a broken failure flask divides", {1, 1, 1, 100, 3.0f, 100, 60}, 1, 6000.0f},
    // Without bonus parts nothing is expected: any score is above both thresholds...
    {"no bonus parts, time left", {0, 0, 0, 100, 3.0f, 100, 1}, 3, 100.0f},
    // ...and no score is above neither.
    {"no bonus parts, no time left", {0, 0, 0, 100, 3.0f, 100, 0}, 1, 0.0f},
};

TEST(Scoring, StarsAndScoreFollowTheFormula) {
  for (const StarCase& c : kStarCases) {
    ScoreResult result = CalculateScore(c.input);
    EXPECT_EQ(result.Stars, c.stars) << c.what << " (ratio " << result.Ratio << ")";
    EXPECT_FLOAT_EQ(result.Score, c.score) << c.what;
  }
}

TEST(Scoring, ThresholdRatiosAreTheSinglePrecisionValues) {
  EXPECT_EQ(CalculateScore({1, 1, 0, 100, 3.0f, 100, 28}).Ratio, 0.4f);
  EXPECT_EQ(CalculateScore({1, 1, 0, 100, 3.0f, 100, 49}).Ratio, 0.7f);
}

TEST(Scoring, ScoreIsPassedOnTruncated) {
  EXPECT_EQ(ScoreToInt(12.9f), 12);
  EXPECT_EQ(ScoreToInt(-12.9f), -12);
  EXPECT_EQ(ScoreToInt(0.0f), 0);
  // A third of a score keeps its integer part.
  EXPECT_EQ(ScoreToInt(CalculateScore({1, 1, 1, 100, 3.0f, 100, 7}).Score), 700);
}

}  // namespace
}  // namespace mechanova
