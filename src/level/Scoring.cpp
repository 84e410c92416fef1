/*
 * Rates a won level by comparing its score with an expected one, and converts scores to whole
 * numbers.
 */
#include "src/level/Scoring.h"

#include <cmath>
#include <limits>

namespace mechanova {

ScoreResult CalculateScore(const ScoreInput& input) {
  const float b = input.BonusMultiplier;
  float bonusFactor = b * static_cast<float>(input.BonusActivated);
  // Written as a negation so that zero, a negative value and not-a-number all become 1. Without
  // bonuses the score stays unscaled, and without failures nothing is divided by zero.
  if (!(bonusFactor > 0.0f)) bonusFactor = 1.0f;
  float failFactor = b * static_cast<float>(input.FailActivated);
  if (!(failFactor > 0.0f)) failFactor = 1.0f;

  const int timeScore = input.TimeLeft * input.ScoreMultiplier;  // a 32-bit product
  const float score = bonusFactor * static_cast<float>(timeScore) / failFactor;

  const float timePart =
      static_cast<float>(input.MaxGameTime) * 0.7f * static_cast<float>(input.ScoreMultiplier);
  // With the default multipliers, 2 bonuses and 60 seconds, this is 3 * 2 * 4200 = 25200. Breaking
  // both with 30 seconds left scores 6 * 3000 = 18000, a ratio of about 0.71 and three stars.
  const float expected = b * static_cast<float>(input.BonusCount) * timePart;
  // A level without bonuses expects 0: any positive score is above both thresholds, and
  // 0 / 0 (not a number) is above neither.
  const float ratio = score / expected;

  ScoreResult result;
  result.Score = score;
  result.Ratio = ratio;
  result.Stars = 1;
  if (static_cast<double>(ratio) > 0.4) result.Stars = 2;
  if (static_cast<double>(ratio) > 0.7) result.Stars = 3;
  return result;
}

int ScoreToInt(float score) {
  if (std::isnan(score)) return 0;
  // The largest int rounds up to 2^31 as a float, so equality must be caught too: the cast below
  // could not hold it.
  if (score >= static_cast<float>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (score <= static_cast<float>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(score);
}

}  // namespace mechanova
