// When rope and belt links snap, and what a snap does.
#include <gtest/gtest.h>

#include "ConnectionFixture.h"

using namespace connection_test;
using mechanova::Breakable;
using mechanova::GameManager;

namespace {

class BreakableTest : public ConnectionFixture {
 protected:
  // A rope built to run between two fixed anchors, its links static so only the test moves
  // them.
  void BuildRope() {
    rope = Rope();
    rope->BuildRope(false, *Anchor("A", {-1, 0}), *Anchor("B", {1, 0}));
    for (const auto& link : rope->Chains()) {
      link->GetGameObject().GetComponent<engine::Rigidbody2D>()->SetBodyType(
          engine::RigidbodyType2D::Static);
    }
  }
  engine::Transform& Link(size_t i) { return *rope->Chains()[i].Get(); }
  Breakable& BreakableAt(size_t i) { return *BreakableOf(rope->Chains()[i]); }
  void WaitForCheck() { Host().StepSeconds(Breakable::kCheckPeriod + 0.05); }

  std::unique_ptr<mechanova::PhysicConnection> rope;
};

TEST_F(BreakableTest, NothingBreaksOutsideARun) {
  BuildRope();
  Link(10).SetPosition({5, 5, 0});
  Link(10).SetEulerAngles({0, 0, 120});
  WaitForCheck();
  WaitForCheck();
  for (size_t i = 0; i < rope->Chains().size(); ++i) EXPECT_FALSE(BreakableAt(i).Broken) << i;
  EXPECT_EQ(rope->Renderers().size(), 1u);
}

TEST_F(BreakableTest, BreaksOnlyPastItsLimits) {
  struct Case {
    const char* what;
    float turn;   // degrees against the link it hangs on
    float shift;  // share of breakDistance, away from that link
    bool breaks;
  } cases[] = {
      {"straight", 0.0f, 0.0f, false},       {"bent exactly to the limit", 1.0f, 0.0f, false},
      {"bent past it", 1.01f, 0.0f, true},   {"pulled exactly to the limit", 0.0f, 1.0f, false},
      {"pulled past it", 0.0f, 1.01f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildRope();
    GameManager::IsGameStarted = true;
    Breakable& link = BreakableAt(10);
    engine::Transform* next = HangsOn(rope->Chains()[10]);
    ASSERT_EQ(next, &Link(9));
    if (c.turn > 0) Link(10).SetEulerAngles({0, 0, c.turn * link.breakAngle});
    if (c.shift > 0) {
      Link(10).SetPosition(next->Position() + glm::vec3(c.shift * link.breakDistance, 0, 0));
    }
    WaitForCheck();
    EXPECT_EQ(link.Broken, c.breaks);
    // (Turning link 10 bends link 11 against it as well, which may snap too.)
    EXPECT_EQ(rope->Renderers().size() > 1, c.breaks);
    if (c.breaks) {
      EXPECT_FALSE(JointOf(rope->Chains()[10])->Enabled());
      EXPECT_TRUE(link.GetComponent<engine::Collider2D>()->IsTrigger());
    }
    GameManager::IsGameStarted = false;
    rope->Destroy();
    Step();
  }
}

TEST_F(BreakableTest, EndLinksHoldByThemselvesButABladeBreaksThem) {
  BuildRope();
  GameManager::IsGameStarted = true;
  const size_t n = rope->Chains().size();
  for (size_t i : {size_t{1}, size_t{2}, n - 2}) {
    Link(i).SetEulerAngles({0, 0, 170});
  }
  WaitForCheck();
  for (size_t i : {size_t{1}, size_t{2}, n - 2}) EXPECT_FALSE(BreakableAt(i).Broken) << i;
  BreakableAt(1).Break();
  EXPECT_TRUE(BreakableAt(1).Broken);
  EXPECT_FALSE(JointOf(rope->Chains()[1])->Enabled());
}

TEST_F(BreakableTest, TwoSnapsInOneSoundPlayOnce) {
  BuildRope();
  GameManager::IsGameStarted = true;
  BreakableAt(10).Break();
  ASSERT_TRUE(Breakable::audioSrc.IsValid());
  engine::AudioSource* sound = Breakable::audioSrc.Get();
  EXPECT_EQ(sound->GetGameObject().Name(), Breakable::kSoundPlayerName);
  ASSERT_TRUE(sound->IsPlaying());
  auto firstVoice = sound->GetVoice();
  BreakableAt(12).Break();
  EXPECT_EQ(sound->GetVoice().id, firstVoice.id) << "the second snap is silent";
  // Three pieces now: the drawing is cut at both links.
  EXPECT_EQ(rope->Renderers().size(), 3u);
}

}  // namespace
