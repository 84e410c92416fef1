/*
 * Drives an Animator over a small two-object scene and checks the pose it writes into transforms
 * and sprites. The fixture builds a root with a child "Blade", a looping state that moves several
 * properties at once, and a short one-shot state reached through a parameter. Tests pick a state
 * with Play, move time by Advance (an exact amount) or Step (whole frames), and read the pose
 * back. Rebind is checked against the pose the fixture set before anything played.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using render_test::RenderFixture;

class AnimatorTest : public RenderFixture {
 protected:
  AnimatorTest() {
    frameA = engine::Sprite::Create(engine::Texture::Solid(4, 4), "FrameA");
    frameB = engine::Sprite::Create(engine::Texture::Solid(4, 4), "FrameB");
    root = engine::GameObject::Create("Fan");
    root->GetTransform().SetPosition({1, 2, 0});
    auto* blade = engine::GameObject::Create("Blade");
    blade->GetTransform().SetParent(&root->GetTransform(), false);
    // The blade's angle 15, scale 2 and alpha 0.8 differ from Spin's first keys (0, 1 and 1), so a
    // restored pose cannot be mistaken for the state's first key.
    blade->GetTransform().SetLocalEulerAngles({0, 0, 15});
    blade->GetTransform().SetLocalScale({2, 2, 1});
    bladeSprite = blade->AddComponent<engine::SpriteRenderer>(frameA);
    bladeSprite->color.a = 0.8f;
    animator = root->AddComponent<engine::Animator>();

    engine::AnimatorState spin;
    spin.name = "Spin";
    spin.clip.length = 1.0f;
    spin.clip.loop = true;
    spin.reverseParameter = "Inverse";
    // A rotation key carries its angle in the first component, and it lands on the blade's z
    // angle: 360 here is one full turn in the plane.
    spin.clip.tracks.push_back(engine::AnimationTrack::Keys(
        "Blade", engine::AnimatedProperty::LocalRotation, {{0, {0, 0, 0}}, {1, {360, 0, 0}}}));
    spin.clip.tracks.push_back(
        engine::AnimationTrack::Keys("Blade", engine::AnimatedProperty::LocalScale,
                                     {{0, {1, 1, 1}}, {0.5f, {3, 3, 1}}, {1, {1, 1, 1}}}));
    spin.clip.tracks.push_back(engine::AnimationTrack::Keys(
        "Blade", engine::AnimatedProperty::Alpha, {{0, {1, 0, 0}}, {1, {0, 0, 0}}}));
    // The empty path addresses the animator's own object, while the other tracks name its child.
    spin.clip.tracks.push_back(engine::AnimationTrack::Keys(
        "", engine::AnimatedProperty::LocalPosition, {{0, {1, 2, 0}}, {1, {3, 2, 0}}}));
    spin.clip.tracks.push_back(
        engine::AnimationTrack::Frames("Blade", {{0.0f, frameA}, {0.5f, frameB}}));
    animator->AddState(spin);

    engine::AnimatorState burst;
    burst.name = "Burst";
    burst.clip.length = 0.5f;
    burst.clip.loop = false;
    // Burst shrinks the blade to nothing and does not loop, so its last key stays in force after
    // 0.5 seconds.
    burst.clip.tracks.push_back(engine::AnimationTrack::Keys(
        "Blade", engine::AnimatedProperty::LocalScale, {{0, {1, 1, 1}}, {0.5f, {0, 0, 1}}}));
    animator->AddState(burst);
    // Once "Pop" is true the next Advance moves the animator to Burst, as the parameter test shows
    // while Spin plays.
    animator->AddTransition({"", "Burst", "Pop", true});
  }

  engine::Transform& Blade() { return bladeSprite->GetTransform(); }

  // Rotation, scale and alpha are the telling checks, since the sprite and the root's position
  // match Spin's first keys anyway.
  void ExpectInitialPose() {
    EXPECT_NEAR(Blade().LocalEulerAngles().z, 15.0f, 1e-3f);
    EXPECT_NEAR(Blade().LocalScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(bladeSprite->color.a, 0.8f, 1e-5f);
    EXPECT_EQ(bladeSprite->GetSprite(), frameA);
    EXPECT_NEAR(root->GetTransform().LocalPosition().x, 1.0f, 1e-5f);
  }

  std::shared_ptr<engine::Sprite> frameA, frameB;
  engine::GameObject* root = nullptr;
  engine::SpriteRenderer* bladeSprite = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlaysKeyFramesAndReturnsToTheInitialPoseWhenReset) {
  animator->Play("Spin");
  // At 0.75 of the one second clip the turn is 0.75 x 360 = 270, alpha is 1 - 0.75 = 0.25, the
  // root's x is 1 + 0.75 x 2 = 2.5, and the second frame has been showing since 0.5.
  animator->Advance(0.75f);
  EXPECT_EQ(animator->CurrentState(), "Spin");
  EXPECT_NEAR(Blade().LocalEulerAngles().z, 270.0f, 1e-2f);
  EXPECT_NEAR(Blade().LocalScale().x, 2.0f, 1e-4f);  // halfway back from 3 to 1
  EXPECT_NEAR(bladeSprite->color.a, 0.25f, 1e-4f);
  EXPECT_NEAR(root->GetTransform().LocalPosition().x, 2.5f, 1e-4f);
  EXPECT_EQ(bladeSprite->GetSprite(), frameB);

  animator->speed = 0.0f;
  animator->Rebind();
  ExpectInitialPose();
  // Frames at speed 0 keep the initial pose rather than showing the state's first key.
  Step(5);
  ExpectInitialPose();
  // Played again, it starts from the beginning.
  animator->speed = 1.0f;
  animator->Play("Spin");
  // Play applies the first key at once, before time advances: the angle is 0 rather than the
  // initial 15.
  EXPECT_NEAR(Blade().LocalEulerAngles().z, 0.0f, 1e-2f);
  EXPECT_EQ(animator->StateTime(), 0.0f);
}

TEST_F(AnimatorTest, FramesAdvanceWithGameTimeAndSpeed) {
  animator->Play("Spin");
  Step(15);  // a quarter second
  EXPECT_NEAR(animator->StateTime(), 0.25f, 1e-3f);
  // Fifteen frames at double speed add half a second, taking 0.25 to 0.75.
  animator->speed = 2.0f;
  Step(15);
  EXPECT_NEAR(animator->StateTime(), 0.75f, 1e-3f);
  animator->SetEnabled(false);
  Step(15);
  EXPECT_NEAR(animator->StateTime(), 0.75f, 1e-3f);
  // Looping: the turn carries on past a full cycle.
  animator->SetEnabled(true);  // starts the default state again
  animator->speed = 1.0f;
  // Counted from a fresh start, 1.25 wraps to 0.25, a quarter turn of 90 degrees. Had the old 0.75
  // been kept, the sum would be 2.0 and the angle 0.
  animator->Advance(1.25f);
  EXPECT_NEAR(Blade().LocalEulerAngles().z, 90.0f, 1e-2f);
}

TEST_F(AnimatorTest, BooleanParametersReverseAndSwitchStates) {
  animator->Play("Spin");
  animator->Advance(0.25f);
  animator->SetBool("Inverse", true);
  EXPECT_TRUE(animator->GetBool("Inverse"));
  animator->Advance(0.5f);
  EXPECT_NEAR(Blade().LocalEulerAngles().z, 270.0f, 1e-2f);  // 0.25 - 0.5 wraps to 0.75
  animator->SetBool("Pop", true);
  animator->Advance(0.25f);
  EXPECT_EQ(animator->CurrentState(), "Burst");
  animator->Advance(10.0f);  // not looping: holds the last key
  EXPECT_NEAR(Blade().LocalScale().x, 0.0f, 1e-5f);
  EXPECT_FALSE(animator->GetBool("Unknown"));
  engine::Log::SetEcho(false);
  // An unknown state name leaves the current state playing. The log echo is off just around this
  // call and has to be switched back on for later tests.
  animator->Play("Nope");
  EXPECT_EQ(animator->CurrentState(), "Burst");
  engine::Log::SetEcho(true);
}

TEST_F(AnimatorTest, TurningAMirroredPartKeepsItMirrored) {
  // The half turn about y is what mirrors the part. Spin animates the z angle, so playing it must
  // leave y at 180, and so must the Rebind that follows.
  Blade().SetLocalEulerAngles({0, 180, 15});
  ASSERT_TRUE(Blade().IsMirrored2D());
  animator->Rebind();  // nothing bound yet: nothing to restore
  animator->Play("Spin");
  animator->Advance(0.25f);
  EXPECT_TRUE(Blade().IsMirrored2D());
  animator->Rebind();
  EXPECT_TRUE(Blade().IsMirrored2D());
  EXPECT_NEAR(Blade().LocalEulerAngles().y, 180.0f, 1e-3f);
}

}  // namespace
