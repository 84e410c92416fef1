/*
 * Exercises a ParticleSystem's life cycle, motion and drawing. Most tests set its public fields,
 * start it with Play or Emit, and move time with Step or Simulate before reading the particle
 * count, velocities or pixels. A Step is one frame of a sixtieth of a second, so frame counts are
 * chosen to fall between the emission times and lifetimes under test.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"

namespace {

using render_test::RenderFixture;

class ParticleSystemTest : public RenderFixture {
 protected:
  // The fixed seed makes random draws repeat from run to run. Playing on awake is off unless asked
  // for, so a test decides when emission starts.
  engine::ParticleSystem* MakeSystem(bool playOnAwake = false) {
    auto* object = engine::GameObject::Create("Particles");
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->playOnAwake = playOnAwake;
    system->randomSeed = 7;
    return system;
  }
};

TEST_F(ParticleSystemTest, EmitsWhilePlayingAndParticlesLiveOutAfterStop) {
  auto* system = MakeSystem();
  system->rateOverTime = 20.0f;
  system->startLifetime = 0.5f;
  EXPECT_FALSE(system->IsPlaying());
  system->Play();
  EXPECT_TRUE(system->IsPlaying());
  // One second is twice the lifetime, long enough for births and deaths to balance: 20 a second x
  // 0.5 seconds = 10, give or take the one at the edge.
  Step(60);
  // Steady state: rate x lifetime particles alive.
  EXPECT_NEAR(system->ParticleCount(), 10, 1);
  system->Stop();
  EXPECT_FALSE(system->IsPlaying());
  EXPECT_TRUE(system->IsAlive());
  int left = system->ParticleCount();
  Step(3);
  EXPECT_LE(system->ParticleCount(), left);
  // With the three frames before, this makes 33 frames or 0.55 seconds since Stop, longer than the
  // 0.5 second lifetime, so the last particle has died.
  Step(30);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsAlive());
  // Stop(true) clears at once.
  system->Play();
  Step(10);
  ASSERT_GT(system->ParticleCount(), 0);
  system->Stop(true);
  EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstOfAOneShotSystemThenItEnds) {
  auto* system = MakeSystem();
  system->loop = false;
  system->duration = 0.2f;
  system->rateOverTime = 0.0f;
  // Each burst is a time and a count. The rate is zero, so these 15 and 5 are the only particles
  // made.
  system->bursts = {{0.0f, 15}, {0.1f, 5}};
  system->startLifetime = {0.3f, 0.4f};
  system->Play();
  Step(1);
  EXPECT_EQ(system->ParticleCount(), 15);
  // Seven frames in, at about 0.117 seconds, the second burst has fired, while the shortest
  // lifetime of 0.3 seconds has not run out: 15 + 5 = 20.
  Step(6);
  EXPECT_EQ(system->ParticleCount(), 20);
  EXPECT_TRUE(system->IsEmitting());
  // Fourteen frames are about 0.233 seconds, after the emission ends at 0.2 but before the first
  // particle can die at 0.3. That gap is where IsEmitting and IsPlaying differ.
  Step(7);  // past the 0.2 s it emits for
  EXPECT_FALSE(system->IsEmitting());
  EXPECT_TRUE(system->IsPlaying());  // while its particles live
  EXPECT_EQ(system->ParticleCount(), 20);
  Step(60);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, ParticlesHeadWhereTheEmitterPointsAndFallWithGravity) {
  struct Case {
    glm::vec3 euler;
    float gravity;
    glm::vec2 heading;  // sign of the mean velocity's x and y (0: about none)
  };
  const Case cases[] = {
      {{0, 0, 0}, 0.0f, {1, 0}},     // angle 0: along local +x
      {{0, 180, 0}, 0.0f, {-1, 0}},  // a flipped emitter blows the other way
      {{0, 0, 90}, 0.0f, {0, 1}},    // turned a quarter: up
      {{0, 0, 0}, 1.0f, {1, -1}},    // and falling
  };
  for (const auto& c : cases) {
    auto* system = MakeSystem();
    system->angle = 0.0f;
    system->spread = 0.0f;
    system->startSpeed = 2.0f;
    system->gravityModifier = c.gravity;
    system->GetTransform().SetEulerAngles(c.euler);
    // Emit and Simulate work without Play and without running frames, so the half second is exact.
    system->Emit(5);
    system->Simulate(0.5f);
    glm::vec2 mean(0.0f);
    for (const auto& p : system->Particles()) mean += p.velocity;
    mean /= float(system->ParticleCount());
    for (int axis = 0; axis < 2; ++axis) {
      // A zero heading demands almost no movement on that axis; otherwise the product with the
      // heading's sign is positive only when the mean velocity points the right way.
      if (c.heading[axis] == 0) {
        EXPECT_NEAR(mean[axis], 0.0f, 1e-3f);
      } else {
        EXPECT_GT(mean[axis] * c.heading[axis], 0.5f) << c.euler.y << " axis " << axis;
      }
    }
    // Removes this case's emitter at once, so that the next case starts without it.
    engine::DestroyImmediate(&system->GetGameObject());
  }
}

TEST_F(ParticleSystemTest, PlaysWhenItsObjectIsSwitchedOnAndClearsWhenOff) {
  auto* system = MakeSystem(true);
  Step();
  EXPECT_TRUE(system->IsPlaying());
  Step(10);
  EXPECT_GT(system->ParticleCount(), 0);
  system->GetGameObject().SetActive(false);
  // Switching the object off clears the particles at once, with no frame in between.
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsPlaying());
  system->GetGameObject().SetActive(true);
  Step();
  EXPECT_TRUE(system->IsPlaying());
  // Paused game: no new particles and no ageing.
  Step(5);
  int count = system->ParticleCount();
  // The time scale is global state, so it is put back to 1 once the count has been compared.
  engine::Time::SetTimeScale(0.0f);
  Step(30);
  EXPECT_EQ(system->ParticleCount(), count);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(ParticleSystemTest, ParticlesAreDrawnWithSizeAndColourOverLife) {
  auto* camera = MakeCamera(5.0f);
  auto* system = MakeSystem();
  system->startSpeed = 0.0f;
  // Size 2 reaches one unit from the centre, so the particle covers (0, 0) but not (1.5, 0).
  system->startSize = 2.0f;
  system->startLifetime = 10.0f;
  system->startColor = engine::Color::Red();
  // The colour over life multiplies the start colour: white leaves the red as it is, while the
  // falling alpha fades it. At 9.5 of 10 seconds about 0.05 alpha is left, roughly 13 of 255 over
  // black.
  system->colorOverLifetime.keys = {{0.0f, engine::Color::White()},
                                    {1.0f, engine::Color::White().WithAlpha(0.0f)}};
  system->Emit(1);
  Step();
  EXPECT_TRUE(render_test::IsRed(PixelAtWorld(*camera, {0, 0})));
  EXPECT_TRUE(render_test::IsBlack(PixelAtWorld(*camera, {1.5f, 0})));
  // Near the end of its life it has faded.
  system->Simulate(9.5f);
  Step();
  EXPECT_LT(PixelAtWorld(*camera, {0, 0})[0], 40);
  // A single zero key scales the particle to nothing at any age; it still has most of its last
  // half second to live.
  system->sizeOverLifetime.keys = {{0.0f, 0.0f}};
  Step();
  EXPECT_TRUE(render_test::IsBlack(PixelAtWorld(*camera, {0, 0})));
}

}  // namespace
