// A fresh test host finds the program as it started, whatever the test before it changed.
#include <gtest/gtest.h>

#include "engine/TestHost.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/ResetRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UICamera.h"

using namespace engine;

namespace {

TEST(ResetRegistryTest, ANewHostPutsBackWhatTheLastTestChanged) {
  int gameState = 0;
  ResetRegistry::Add("Test/GameState", [&] { gameState = 0; });
  {
    TestHost host;
    gameState = 7;
    Physics2D::SetGravity({0.0f, -1.0f});
    TweenSettings::defaultTimeScaleIndependent = false;
    UICamera::IsDisabled = true;
    host.Step();
  }
  // The host going is enough: nothing leaks into a test that makes no host.
  EXPECT_EQ(gameState, 0);
  EXPECT_EQ(Physics2D::Gravity(), glm::vec2(0.0f, -9.81f));
  EXPECT_TRUE(TweenSettings::defaultTimeScaleIndependent);
  EXPECT_FALSE(UICamera::IsDisabled);

  gameState = 3;
  { TestHost host; }
  EXPECT_EQ(gameState, 0);
  // Registering a name again replaces its hook rather than running both.
  int runs = 0;
  ResetRegistry::Add("Test/GameState", [&] { ++runs; });
  ResetRegistry::RunAll();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(ResetRegistry::Remove("Test/GameState"));
}

}  // namespace
