// Building, drawing and destroying ropes and belts.
#include <gtest/gtest.h>

#include <set>

#include "ConnectionFixture.h"

using namespace connection_test;
using engine::RigidbodyType2D;

namespace {

// Builds ropes and belts between simple bodies and checks the list of links, the joints between
// them and the line drawings made from that list. The first argument of the build calls picks the
// form: true for construction, false for a running simulation. After building, a test steps the
// engine and then calls the update method, which brings the drawn line up to the links' positions.
// Destroy empties the connection, so the same object can be built again in the other form.
// SplitRenderer cuts the drawing into pieces wherever a link is marked broken.
class BeltTest : public ConnectionFixture {};
class RopeTest : public ConnectionFixture {};

// The wheels' links (the ones carried by each wheel) by world position.
std::vector<glm::vec2> LinksUnder(engine::GameObject& wheel) {
  // Only children whose name starts with "CircleChain" count: rfind with position 0 can match
  // nowhere but at the start. The order is that of the wheel's children, which the front() checks
  // below rely on.
  std::vector<glm::vec2> at;
  for (engine::Transform* child : wheel.GetTransform().Children()) {
    if (child->GetGameObject().Name().rfind("CircleChain", 0) == 0) {
      at.emplace_back(child->Position());
    }
  }
  return at;
}

TEST_F(BeltTest, WheelsSideBySideGetTheirOuterHalves) {
  engine::GameObject* right = Wheel("Right", {1.5f, 0});
  engine::GameObject* left = Wheel("Left", {-1.5f, 0});
  auto belt = Belt();
  belt->BuildBelt(true, *right, *left);
  auto onRight = LinksUnder(*right), onLeft = LinksUnder(*left);
  ASSERT_GT(onRight.size(), 5u);
  ASSERT_GT(onLeft.size(), 5u);
  // Links exactly above or below the wheel's centre have x equal to the centre's, so the bound
  // needs a small tolerance for rounding.
  for (glm::vec2 p : onRight) EXPECT_GE(p.x, 1.5f - 1e-3f) << p.y;
  for (glm::vec2 p : onLeft) EXPECT_LE(p.x, -1.5f + 1e-3f) << p.y;
  // The first wheel's half runs from the bottom through the right to the top.
  EXPECT_NEAR(onRight.front().y, -0.5f, 1e-3f);
  EXPECT_NEAR(onRight.front().x, 1.5f, 1e-3f);
  // Built to run, the straight runs join top to top and bottom to bottom.
  belt->Destroy();
  // This form also has links between the wheels. They are named "LineChain" and are told apart by
  // that prefix, then sorted into the upper or lower run by the sign of y.
  belt->BuildBelt(false, *right, *left);
  int top = 0, bottom = 0;
  for (const auto& link : belt->Chains()) {
    if (link->GetGameObject().Name().rfind("LineChain", 0) != 0) continue;
    glm::vec3 p = link->Position();
    EXPECT_LT(std::fabs(p.x), 1.5f);
    EXPECT_NEAR(std::fabs(p.y), 0.5f, 0.05f);  // the halves end a little short of the top
    (p.y > 0 ? top : bottom)++;
  }
  EXPECT_GT(top, 10);
  // Both runs are equally long here, so equal counts show that neither side was given an extra
  // link.
  EXPECT_EQ(top, bottom);
}

TEST_F(BeltTest, WheelsAboveEachOtherGetUpperAndLowerHalves) {
  engine::GameObject* upper = Wheel("Upper", {0, 1.5f});
  engine::GameObject* lower = Wheel("Lower", {0, -1.5f});
  auto belt = Belt();
  // The upper wheel is passed first. Its half must stay at or above y = 1.5 and the other at or
  // below y = -1.5, so the straight runs leave from the wheels' sides.
  belt->BuildBelt(true, *upper, *lower);
  for (glm::vec2 p : LinksUnder(*upper)) EXPECT_GE(p.y, 1.5f - 1e-3f);
  for (glm::vec2 p : LinksUnder(*lower)) EXPECT_LE(p.y, -1.5f + 1e-3f);
  // Both wheels now point their up axis from the lower wheel to the upper one.
  EXPECT_NEAR(upper->GetTransform().Up().y, 1.0f, 1e-5f);
  EXPECT_NEAR(lower->GetTransform().Up().y, 1.0f, 1e-5f);
}

TEST_F(BeltTest, ListClosesOnItsFirstLinkAndSparesBothEnds) {
  // The wheels are deliberately neither level nor stacked, so the loop is checked on a slanted
  // belt as well.
  engine::GameObject* a = Wheel("A", {1.5f, 0.3f});
  engine::GameObject* b = Wheel("B", {-1.2f, -0.4f});
  for (bool edit : {true, false}) {
    SCOPED_TRACE(edit ? "construction" : "simulation");
    auto belt = Belt();
    belt->BuildBelt(edit, *a, *b);
    const auto& chains = belt->Chains();
    ASSERT_GT(chains.size(), 10u);
    EXPECT_EQ(chains.front().Get(), chains.back().Get());
    // Every link of the loop once, each hanging on the next one in the list.
    std::set<engine::Transform*> distinct;
    // Stops one short of the end because the last entry repeats the first link. With n entries
    // there are n - 1 different links, and entry n - 2 hangs on entry n - 1, which closes the
    // loop.
    for (size_t i = 0; i + 1 < chains.size(); ++i) {
      distinct.insert(chains[i].Get());
      EXPECT_EQ(HangsOn(chains[i]), chains[i + 1].Get()) << i;
      auto type = chains[i]->GetGameObject().GetComponent<engine::Rigidbody2D>()->BodyType();
      EXPECT_EQ(type, edit ? RigidbodyType2D::Static : RigidbodyType2D::Dynamic) << i;
    }
    EXPECT_EQ(distinct.size(), chains.size() - 1);
    const size_t n = chains.size();
    for (size_t i = 0; i < n; ++i) {
      // Spared are entries 0, 1, 2, n - 2 and n - 1. With 20 entries that is 0, 1, 2, 18 and 19;
      // the Breakable on entries 3 to 17 stays enabled.
      bool spared = i < 3 || i > n - 3;
      // The first link is both entry 0 and entry n - 1: spared either way.
      if (chains[i].Get() == chains.front().Get()) spared = true;
      EXPECT_EQ(BreakableOf(chains[i])->Enabled(), !spared) << i;
      EXPECT_EQ(BreakableOf(chains[i])->Connection, belt.get());
    }
    EXPECT_EQ(belt->Renderers().size(), 1u);
    belt->Destroy();
  }
}

TEST_F(BeltTest, ConstructionDrawingHasNoSpanAndRunDrawingOneRepeatPerLink) {
  engine::GameObject* a = Wheel("A", {1.5f, 0});
  engine::GameObject* b = Wheel("B", {-1.5f, 0});
  auto belt = Belt();
  belt->BuildBelt(true, *a, *b);
  Step();
  belt->UpdateBelt(true);
  engine::LineRenderer* line = belt->Renderers()[0]->Line();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->Enabled());
  // A horizontal scale of 0 means the texture does not advance along the belt in this form; the
  // running form below repeats it by the number of list entries.
  EXPECT_FLOAT_EQ(line->GetMaterial().mainTextureScale.x, 0.0f);
  EXPECT_FLOAT_EQ(line->GetMaterial().mainTextureScale.y, 0.95f);
  belt->Destroy();
  belt->BuildBelt(false, *a, *b);
  // The line is fetched again because Destroy dropped the renderer the earlier pointer came from.
  line = belt->Renderers()[0]->Line();
  EXPECT_FLOAT_EQ(line->GetMaterial().mainTextureScale.x,
                  static_cast<float>(belt->Chains().size()));
  // Building alone leaves the line disabled; UpdateBelt has not been called since the rebuild.
  EXPECT_FALSE(line->Enabled()) << "nothing shows before the first update placed the points";
}

TEST_F(RopeTest, StraightRunsGetLinksByRoundedSpacing) {
  // The expected count is length / 0.2, rounded, minus one. Halves go to the even number: 0.3
  // gives 1.5, so 2 and 1 link; 0.5 gives 2.5, so 2 and 1 link; 0.7 gives 3.5, so 4 and 3 links. A
  // length of 0.25 gives 1.25, so 1 and no link between the ends.
  struct Case {
    float length;
    size_t intermediate;
  } cases[] = {{1.0f, 4}, {0.25f, 0}, {0.3f, 1}, {0.5f, 1}, {0.7f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    engine::GameObject* a = Anchor("A", {0, 0});
    engine::GameObject* b = Anchor("B", {c.length, 0});
    auto rope = Rope(0.2f);
    rope->BuildRope(false, *a, *b);
    const auto& chains = rope->Chains();
    // The list holds both ends as well, hence the 2.
    ASSERT_EQ(chains.size(), c.intermediate + 2);
    // The far end hangs on the last link of the run, or straight on the near end.
    EXPECT_EQ(HangsOn(chains.back()), chains[chains.size() - 2].Get());
    // Intermediate links sit at whole multiples of the spacing from the near end, so any remainder
    // is left at the far end. For 0.7 they are at 0.2, 0.4 and 0.6, with 0.1 to go.
    for (size_t i = 1; i + 1 < chains.size(); ++i) {
      EXPECT_EQ(HangsOn(chains[i]), chains[i - 1].Get());
      EXPECT_NEAR(chains[i]->Position().x, 0.2f * static_cast<float>(i), 1e-5f);
    }
    rope->Destroy();
    engine::DestroyImmediate(a);
    engine::DestroyImmediate(b);
  }
}

TEST_F(RopeTest, ConstructionFormFollowsBothParts) {
  engine::GameObject* a = Anchor("A", {-1, 0});
  engine::GameObject* b = Anchor("B", {1, 0.5f});
  auto rope = Rope();
  rope->BuildRope(true, *a, *b);
  // In construction form the list has just the two ends and no links between them.
  ASSERT_EQ(rope->Chains().size(), 2u);
  b->GetTransform().SetPosition({2, -1, 0});
  Step();
  // The end was moved after building, so this shows that the update reads current positions
  // instead of those at build time.
  rope->UpdateRope();
  engine::LineRenderer* line = rope->Renderers()[0]->Line();
  EXPECT_EQ(line->GetPosition(1), glm::vec3(2, -1, 0));
  // Eight texture repeats per unit of span; the shadow right, below and behind.
  float span = glm::length(glm::vec2(3, -1));
  EXPECT_NEAR(line->GetMaterial().mainTextureScale.x, 8.0f * span, 1e-4f);
  engine::LineRenderer* shadow = rope->Renderers()[0]->ShadowLine();
  EXPECT_EQ(shadow->GetPosition(0), glm::vec3(-1 + 0.1f, -0.1f, 1));
}

TEST_F(RopeTest, HangingLoadHoldsTogether) {
  engine::GameObject* top = Anchor("Top", {0, 2});
  engine::GameObject* load = Anchor("Load", {1.5f, 1.0f}, RigidbodyType2D::Dynamic);
  // Small enough that the links next to it do not rest on it.
  load->AddComponent<engine::CircleCollider2D>()->SetRadius(0.05f);
  load->GetComponent<engine::Rigidbody2D>()->SetMass(1.0f);
  auto rope = Rope();
  rope->BuildRope(false, *top, *load);
  float worst = 0;
  for (int frame = 0; frame < 300; ++frame) {
    Step();
    rope->UpdateRope();
    const auto& chains = rope->Chains();
    // Starts at 1 because a rope entry hangs on the one before it. The two anchor points of a
    // hinge should coincide in world space; their gap, as a share of the link spacing, tells how
    // far the joint is pulled apart. The worst value over all 300 frames is kept, so a brief
    // stretch counts too.
    for (size_t i = 1; i < chains.size(); ++i) {
      engine::HingeJoint2D* j = JointOf(chains[i]);
      glm::vec3 pa = j->GetTransform().TransformPoint({j->Anchor(), 0});
      glm::vec3 pb = j->ConnectedBody()->GetTransform().TransformPoint({j->ConnectedAnchor(), 0});
      worst = std::max(worst, glm::length(glm::vec2(pa - pb)) / mechanova::kRopeSpacing);
    }
  }
  EXPECT_LT(worst, 0.05f);
  // It swung down and hangs below the anchor, as far as the rope is long.
  glm::vec3 p = load->GetTransform().Position();
  // A list of n entries has n - 1 gaps of 0.1. With 19 entries the length is 1.8, so the load must
  // end below y = 1.1 and within 1.9 of the upper anchor.
  float length = 0.1f * static_cast<float>(rope->Chains().size() - 1);
  EXPECT_LT(p.y, 2.0f - 0.5f * length);
  EXPECT_LT(glm::length(glm::vec2(p) - glm::vec2(0, 2)), length * 1.05f + 0.01f);
  Screenshot("rope-with-load");
}

TEST_F(BeltTest, DrivenWheelTurnsTheOther) {
  engine::GameObject* driver = Wheel("Driver", {-1.2f, 0}, 0.5f, RigidbodyType2D::Dynamic);
  engine::GameObject* roller = Wheel("Roller", {1.2f, 0}, 0.5f, RigidbodyType2D::Dynamic);
  for (auto* wheel : {driver, roller}) {
    // No connected body is set, so the hinge pins the wheel to a fixed point in the world, its own
    // starting position. It can turn but not move away under the belt's pull.
    auto* pin = wheel->AddComponent<engine::HingeJoint2D>();
    pin->SetConnectedAnchor(glm::vec2(wheel->GetTransform().Position()));
    wheel->SetTag("roller");
  }
  // Only the driver gets a motor. Whatever turns the roller has to come through the belt.
  auto* motor = driver->GetComponent<engine::HingeJoint2D>();
  motor->SetMotor({-180.0f, 50.0f});
  motor->SetUseMotor(true);
  auto belt = Belt();
  belt->BuildBelt(true, *driver, *roller);
  Step();
  belt->UpdateBelt(true);
  Screenshot("belt-construction");
  belt->Destroy();
  // As a part does: the belt runs round helper circles at the wheels, whose radius puts the
  // links just outside the wheels' rims.
  auto helper = [](engine::GameObject* wheel) {
    engine::GameObject* circle = engine::GameObject::Create("circle");
    // Attached without keeping its world place, the circle sits at the wheel's centre and turns
    // with it.
    circle->GetTransform().SetParent(&wheel->GetTransform(), false);
    auto* c = circle->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.5f + 0.05f + 0.005f);
    // As a trigger it gives the belt a radius to be laid round without pushing the links; contact
    // is left to the wheel's real collider.
    c->SetIsTrigger(true);
    return circle;
  };
  belt->BuildBelt(false, *helper(driver), *helper(roller));
  float worst = 0;
  for (int frame = 0; frame < 180; ++frame) {
    Step();
    belt->UpdateBelt(false);
    const auto& chains = belt->Chains();
    // The repeated last entry is left out, since its joint is the one already measured at entry 0.
    for (size_t i = 0; i + 1 < chains.size(); ++i) {
      engine::HingeJoint2D* j = JointOf(chains[i]);
      glm::vec3 pa = j->GetTransform().TransformPoint({j->Anchor(), 0});
      glm::vec3 pb = j->ConnectedBody()->GetTransform().TransformPoint({j->ConnectedAnchor(), 0});
      worst = std::max(worst, glm::length(glm::vec2(pa - pb)) / mechanova::kBeltSpacing);
    }
  }
  Screenshot("belt-running");
  EXPECT_LT(worst, 0.05f);
  // An uncrossed belt turns both wheels the same way, so the roller's velocity must be negative
  // like the driver's -180, and clearly past zero to rule out mere jitter.
  EXPECT_LT(roller->GetComponent<engine::Rigidbody2D>()->AngularVelocity(), -30.0f);
}

TEST_F(RopeTest, DestroyRemovesLinksAndDrawingsAndMayRepeat) {
  engine::GameObject* a = Anchor("A", {-1, 0});
  engine::GameObject* b = Anchor("B", {1, 0});
  auto rope = Rope();
  rope->Destroy();  // empty: nothing happens
  rope->BuildRope(false, *a, *b);
  // Handles are copied out first because Destroy empties the list; afterwards they can still be
  // asked whether their objects exist.
  std::vector<engine::Handle<engine::Transform>> links(rope->Chains().begin(),
                                                       rope->Chains().end());
  rope->Destroy();
  // The second call must find nothing left to do and leave the connection empty.
  rope->Destroy();
  EXPECT_TRUE(rope->Empty());
  EXPECT_TRUE(rope->Renderers().empty());
  Step();
  for (const auto& link : links) EXPECT_FALSE(link.IsValid());
  // Drawings are children of the owner, so a count of 0 shows that they went along with the links.
  EXPECT_EQ(owner->GetTransform().ChildCount(), 0u);
}

TEST_F(RopeTest, EmptyListDrawsNothing) {
  // Both the list of links and the shadow material are null. The two child objects are made all
  // the same, but Update creates no line, so Line() stays null.
  mechanova::ConnectionRenderer renderer(owner->GetTransform(), nullptr,
                                         engine::Material::Load(mechanova::kRopeMaterialPath),
                                         nullptr, 0.1f, false);
  renderer.Update();
  EXPECT_EQ(renderer.Line(), nullptr);
  EXPECT_NE(owner->GetTransform().Find("Line Renderer"), nullptr);
  EXPECT_NE(owner->GetTransform().Find("Shadow Line Renderer"), nullptr);
  renderer.Destroy();
}

TEST_F(RopeTest, SplitCutsTheDrawingAtBrokenLinks) {
  engine::GameObject* a = Anchor("A", {-1, 0});
  engine::GameObject* b = Anchor("B", {1, 0});
  auto rope = Rope();
  rope->BuildRope(false, *a, *b);
  const size_t n = rope->Chains().size();
  // With no link broken, splitting keeps a single piece that covers the whole list.
  rope->SplitRenderer();
  ASSERT_EQ(rope->Renderers().size(), 1u);
  EXPECT_EQ(rope->Renderers()[0]->Chains()->size(), n);
  // A broken rope link starts the next piece.
  BreakableOf(rope->Chains()[7])->Broken = true;
  rope->SplitRenderer();
  ASSERT_EQ(rope->Renderers().size(), 2u);
  EXPECT_EQ(rope->Renderers()[0]->Chains()->size(), 7u);
  EXPECT_EQ(rope->Renderers()[1]->Chains()->front().Get(), rope->Chains()[7].Get());
}

TEST_F(BeltTest, SplitEndsAPieceAtABrokenLink) {
  auto belt = Belt();
  belt->BuildBelt(false, *Wheel("A", {1.5f, 0}), *Wheel("B", {-1.5f, 0}));
  const size_t n = belt->Chains().size();
  // Unlike a rope link, a belt link hangs on the next entry, so a break at entry 10 parts it from
  // entry 11. The first piece is therefore entries 0 to 10, 11 in all, and the remaining n - 11
  // form the second.
  BreakableOf(belt->Chains()[10])->Broken = true;
  belt->SplitRenderer();
  ASSERT_EQ(belt->Renderers().size(), 2u);
  EXPECT_EQ(belt->Renderers()[0]->Chains()->size(), 11u);
  EXPECT_EQ(belt->Renderers()[0]->Chains()->back().Get(), belt->Chains()[10].Get());
  EXPECT_EQ(belt->Renderers()[1]->Chains()->size(), n - 11);
}

}  // namespace
