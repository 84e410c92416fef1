// The score and star formula of a won level. Every step is single precision, in the order
// written, and the star thresholds are compared in double precision, so a ratio that lands on
// a threshold rounds the way the stored results of earlier versions did.
#pragma once

namespace mechanova {

struct ScoreInput {
  int BonusCount = 0;      // n: bonus parts of the level
  int BonusActivated = 0;  // k: bonus parts broken in this run
  int FailActivated = 0;   // f: failure parts broken in this run
  int ScoreMultiplier = 100;
  float BonusMultiplier = 3.0f;
  int MaxGameTime = 0;  // T, seconds
  int TimeLeft = 0;     // t, seconds
};

struct ScoreResult {
  int Stars = 1;
  float Score = 0.0f;
  float Ratio = 0.0f;  // score / expected score
};

ScoreResult CalculateScore(const ScoreInput& input);

// The score as results and progress take it: its integer part, towards zero.
int ScoreToInt(float score);

}  // namespace mechanova
