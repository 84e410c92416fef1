// The chain stress scene through the engine: ropes and a belt at the game's scale hold
// together under load for ten simulated seconds with the engine's default settings.
#include "PhysicsFixture.h"
#include "StressScene.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace physics_test {
namespace {

using StressSceneTest = PhysicsTest;

TEST_F(StressSceneTest, LoadedRopesAndADrivenBeltHoldTogetherForTenSeconds) {
  stress_scene::Layout layout = stress_scene::Build();
  stress_scene::EngineScene scene = stress_scene::BuildEngine(layout);
  HingeJoint2D* driver = nullptr;
  Rigidbody2D* roller = nullptr;
  for (size_t i = 0; i < layout.bodies.size(); ++i) {
    if (layout.bodies[i].name == "Roller") roller = scene.bodies[i];
  }
  for (HingeJoint2D* j : scene.joints) {
    if (j->UseMotor()) driver = j;
  }
  ASSERT_TRUE(driver && roller);

  // Every step on the bodies; every 25th step also on the transforms the game reads.
  float worst = 0.0f, worstOnTransforms = 0.0f;
  int worstStep = 0;
  for (int step = 1; step <= 500; ++step) {
    PhysicsSteps(1);
    float gap = scene.MaxGapRatioOfBodies();
    if (gap > worst) {
      worst = gap;
      worstStep = step;
    }
    bool sampled = step % 25 == 0;
    if (sampled) worstOnTransforms = std::max(worstOnTransforms, scene.MaxGapRatio());
    ASSERT_TRUE(scene.AllInside(sampled ? 1 : 50)) << "a body left the scene at step " << step;
  }
  EXPECT_LE(worst, 0.05f) << "at step " << worstStep;
  EXPECT_LE(worstOnTransforms, 0.05f);
  // The belt runs: the driver at its motor's speed, the roller carried along by the belt.
  EXPECT_NEAR(driver->JointSpeed(), 120.0f, 6.0f);
  EXPECT_GT(roller->AngularVelocity(), 60.0f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// FNV-1a over the bit patterns of the state, so a change in the last bit shows.
uint64_t Fingerprint(const std::vector<float>& state) {
  uint64_t hash = 1469598103934665603ull;
  for (float value : state) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) {
      hash ^= (bits >> (8 * i)) & 0xFFu;
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

// The end state as the simulation gives it today. A change that alters the physics (a step
// setting, a contact rule, the order bodies are stepped in) shows here; when the change is
// meant, record the value the failure prints.
constexpr uint64_t kRecordedEndState = 0x6b3f4acfcb685d03ull;

// Two runs of the same scene from a fresh world end in exactly the same state, and in the
// state recorded.
TEST_F(StressSceneTest, SameSceneRunTwiceEndsTheSame) {
  SceneManager::RegisterScene("Chains", [](Scene&) {
    GameObject* ground = GameObject::Create("Ground");
    ground->GetTransform().SetPosition({0, -2, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({20, 1});
    stress_scene::Layout layout = stress_scene::Build();
    layout.bodies.resize(52 * 2);  // the first two ropes and their loads
    layout.joints.resize(51 * 2);
    stress_scene::BuildEngine(layout);
  });
  auto run = [&] {
    SceneManager::LoadScene("Chains");
    PhysicsSteps(150);
    std::vector<float> state;
    for (Rigidbody2D* rb : SceneManager::GetActiveScene().FindObjectsOfType<Rigidbody2D>()) {
      glm::vec3 p = rb->GetTransform().Position();
      state.insert(state.end(), {p.x, p.y, rb->Rotation(), rb->Velocity().x});
    }
    return state;
  };
  std::vector<float> first = run();
  std::vector<float> second = run();
  ASSERT_EQ(first.size(), 104u * 4u);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Fingerprint(first), kRecordedEndState)
      << "end state now 0x" << std::hex << Fingerprint(first);
}

}  // namespace
}  // namespace physics_test
