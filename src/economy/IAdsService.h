// Adverts: whether one can be shown, full-screen interstitials between levels and rewarded
// videos the player chooses to watch, each ending reported to one waiting party. While the
// service is not registered, no advert is ever ready.
#pragma once

#include <functional>
#include <string_view>

#include "engine/platform/DateTime.h"
#include "src/core/ServiceLocator.h"

namespace mechanova {

class IAdsService : public IService {
 public:
  static constexpr const char* RewardedZone = "rewardedVideo";
  static constexpr const char* CompleteZone = "completevideo2";
  static constexpr const char* FailZone = "failVideo2";

  // The last advert of either kind started (interstitials are spaced 3 minutes from it).
  virtual engine::DateTime LastIntersentialTime() const = 0;
  virtual void SetLastIntersentialTime(engine::DateTime value) = 0;
  // Single handlers: setting one replaces the last; they stay set after use.
  virtual const std::function<void()>& OnRewardedCompleted() const = 0;
  virtual void SetOnRewardedCompleted(std::function<void()> action) = 0;
  virtual const std::function<void()>& OnIntersentialClosed() const = 0;
  virtual void SetOnIntersentialClosed(std::function<void()> action) = 0;

  // Never before level 3 is completed.
  virtual bool IsIntersentialReady(std::string_view zone) = 0;
  virtual bool IsRewardedReady() = 0;
  // Whatever the result, OnIntersentialClosed follows.
  virtual void ShowIntersential(std::string_view zone) = 0;
  // OnRewardedCompleted follows a finished or skipped video, nothing a failed one.
  virtual void ShowRewarded() = 0;

  // The rule every caller applies before an interstitial: one is ready and the last advert
  // of either kind started more than 3 minutes ago.
  bool IsIntersentialDue(std::string_view zone) {
    return IsIntersentialReady(zone) &&
           LastIntersentialTime() + engine::TimeSpan::FromMinutes(3) < engine::DateTime::Now();
  }
};

}  // namespace mechanova
