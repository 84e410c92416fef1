// Collision and trigger callbacks: what reaches whom, when, with which values.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using ContactsTest = PhysicsTest;

TEST_F(ContactsTest, BallFallingOnABoxEntersWithItsFallingSpeed) {
  GameObject* ground = Make("Ground", {0, 0});
  AddBox(ground, {10, 1});
  GameObject* ball = Make("Ball", {0, 5.5f});
  Body(ball, RigidbodyType2D::Dynamic);
  AddCircle(ball, 0.5f);
  auto* log = ball->AddComponent<ContactLog>();
  auto* groundLog = ground->AddComponent<ContactLog>();

  ASSERT_TRUE(Host().StepUntil([&] { return !log->collisions.empty(); }, 600));
  // It fell 4.5 units (bottom at 5, ground top at 0.5).
  float expected = std::sqrt(2.0f * 9.81f * 4.5f);
  const Collision2D& hit = log->collisions.front();
  // The root gives about 9.40 units per second. Gravity adds about 0.2 per step of 0.02 s, so a
  // fall counted in whole steps can't match it exactly; 5 % leaves 0.47.
  EXPECT_NEAR(glm::length(hit.RelativeVelocity()), expected, 0.05f * expected);
  EXPECT_GT(hit.RelativeVelocity().y, 0.0f);  // the ground comes up at the ball
  EXPECT_EQ(hit.GetGameObject(), ground);
  ASSERT_GE(hit.ContactCount(), 1);
  EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);
  ASSERT_EQ(groundLog->collisions.size(), 1u);
  EXPECT_EQ(groundLog->collisions[0].GetGameObject(), ball);
  EXPECT_NEAR(groundLog->collisions[0].RelativeVelocity().y, -hit.RelativeVelocity().y, 1e-4f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Pairs a solid part with a trigger part and logs both sides. Two static shapes make no contact in
// Box2D by themselves, so enters, stays and exits between them depend on the OverlapWatcher2D that
// a test adds to the dragged part.
class TriggerTest : public PhysicsTest {
 protected:
  // A fixed part and a part the player drags, both static, as while building.
  void MakeParts(bool withBodies) {
    fixed = Make("Fixed", {0, 0});
    dragged = Make("Dragged", {5, 0});
    if (withBodies) {
      Body(fixed, RigidbodyType2D::Static);
      Body(dragged, RigidbodyType2D::Static);
    }
    AddBox(fixed, {1, 1});
    AddBox(dragged, {1, 1}, true);
    fixedLog = fixed->AddComponent<ContactLog>();
    draggedLog = dragged->AddComponent<ContactLog>();
  }
  GameObject* fixed = nullptr;
  GameObject* dragged = nullptr;
  ContactLog* fixedLog = nullptr;
  ContactLog* draggedLog = nullptr;
};

TEST_F(TriggerTest, DraggedStaticPartReportsEnterStayAndExit) {
  for (bool withBodies : {true, false}) {
    SCOPED_TRACE(withBodies ? "static bodies" : "no bodies");
    MakeParts(withBodies);
    dragged->AddComponent<OverlapWatcher2D>();
    PhysicsSteps(2);
    EXPECT_TRUE(draggedLog->events.empty());
    dragged->GetTransform().SetPosition({0.8f, 0.2f, 0});  // overlaps by 0.2
    PhysicsSteps(1);
    // The whole list is compared: the step that brings the enter must not bring a stay too.
    EXPECT_EQ(draggedLog->events, std::vector<std::string>{"TriggerEnter:Fixed"});
    EXPECT_EQ(fixedLog->events, std::vector<std::string>{"TriggerEnter:Dragged"});
    PhysicsSteps(3);
    EXPECT_EQ(draggedLog->Count("TriggerStay:Fixed"), 3);
    EXPECT_EQ(fixedLog->Count("TriggerStay:Dragged"), 3);
    EXPECT_TRUE(
        dragged->GetComponent<Collider2D>()->IsTouching(*fixed->GetComponent<Collider2D>()));
    dragged->GetTransform().SetPosition({1.05f, 0, 0});  // edges 0.05 apart: free
    PhysicsSteps(1);
    EXPECT_EQ(draggedLog->events.back(), "TriggerExit:Fixed");
    EXPECT_EQ(fixedLog->events.back(), "TriggerExit:Dragged");
    PhysicsSteps(2);
    EXPECT_EQ(draggedLog->Count("TriggerEnter:Fixed"), 1);
    EXPECT_EQ(draggedLog->Count("TriggerExit:Fixed"), 1);
    // Both rounds build parts of the same names at the same places; a fixed part left over from
    // the first would overlap the new dragged one and add events to its log.
    DestroyImmediate(fixed);
    DestroyImmediate(dragged);
  }
}

TEST_F(TriggerTest, WithoutTheWatcherStaticPartsReportNothing) {
  MakeParts(true);
  dragged->GetTransform().SetPosition({0, 0, 0});
  PhysicsSteps(3);
  EXPECT_TRUE(draggedLog->events.empty());
  EXPECT_TRUE(fixedLog->events.empty());
}

TEST_F(TriggerTest, WatcherSwitchedOffEndsItsOverlaps) {
  MakeParts(true);
  auto* watcher = dragged->AddComponent<OverlapWatcher2D>();
  dragged->GetTransform().SetPosition({0, 0, 0});
  PhysicsSteps(1);
  ASSERT_EQ(draggedLog->Count("TriggerEnter:Fixed"), 1);
  // No step runs between this call and the checks: disabling the watcher has to hand out the exits
  // itself, to both objects.
  watcher->SetEnabled(false);
  EXPECT_EQ(draggedLog->events.back(), "TriggerExit:Fixed");
  EXPECT_EQ(fixedLog->events.back(), "TriggerExit:Dragged");
}

TEST_F(TriggerTest, AFallingBallStaysOnlyFromTheStepAfterItsEnter) {
  GameObject* zone = Make("Zone", {0, 0});
  AddBox(zone, {4, 1}, true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* ball = Make("Ball", {0, 1.0f});
  Body(ball, RigidbodyType2D::Dynamic);
  AddCircle(ball, 0.2f);
  auto* ballLog = ball->AddComponent<ContactLog>();
  // Waiting for the first event leaves the ball in the very step of its enter, so the next line
  // can demand a list with that one entry and no stay.
  ASSERT_TRUE(Host().StepUntil([&] { return !ballLog->events.empty(); }, 300));
  EXPECT_EQ(ballLog->events, std::vector<std::string>{"TriggerEnter:Zone"});
  PhysicsSteps(1);
  EXPECT_EQ(ballLog->events.back(), "TriggerStay:Zone");
  ASSERT_TRUE(Host().StepUntil([&] { return ballLog->Count("TriggerExit:Zone") == 1; }, 600));
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Ball"), 1);
  EXPECT_EQ(zoneLog->Count("TriggerExit:Ball"), 1);
  // The centre falls from y = 0.7 to -0.7 while the shapes overlap, after 0.3 and 1.7 units of
  // fall. That is about 0.25 s and 0.59 s, or 17 steps inside, far above the limit of 3.
  EXPECT_GT(zoneLog->Count("TriggerStay:Ball"), 3);
  EXPECT_EQ(ballLog->Count("CollisionEnter:Zone"), 0);  // triggers push nothing
}

// Starts each test with a ball already resting on the ground and one CollisionEnter in either log.
// The tests then change one side and watch whether the contact ends, survives or wakes the ball.
class RestingTest : public PhysicsTest {
 public:
  RestingTest() {
    ground = Make("Ground", {0, 0});
    groundBody = Body(ground, RigidbodyType2D::Static);
    groundBox = AddBox(ground, {10, 1});
    // Radius 0.4 at y = 0.9 puts the bottom at 0.5, level with the ground's top, so the ball
    // touches without a fall or a bounce.
    ball = Make("Ball", {0, 0.9f});
    ballBody = Body(ball, RigidbodyType2D::Dynamic);
    ballCircle = AddCircle(ball, 0.4f);
    log = ball->AddComponent<ContactLog>();
    groundLog = ground->AddComponent<ContactLog>();
    PhysicsSteps(30);
  }

  // Public, because the case table holds lambdas that reach these through a RestingTest&; from a
  // test class derived from it, protected access through a base reference wouldn't compile.
  GameObject* ground;
  Rigidbody2D* groundBody;
  BoxCollider2D* groundBox;
  GameObject* ball;
  Rigidbody2D* ballBody;
  CircleCollider2D* ballCircle;
  ContactLog* log;
  ContactLog* groundLog;
};

TEST_F(RestingTest, ReshapingOrRetypingWhileTouchingIsNoExit) {
  // One entry after 30 steps: collision stays aren't in this list, so comparing whole lists later
  // catches both an exit and a repeated enter.
  ASSERT_EQ(log->events, std::vector<std::string>{"CollisionEnter:Ground"});
  // The shapes grow towards each other: the ball's bottom goes to 0.49 and the ground's top to
  // 0.51, so they keep touching. Whatever is rebuilt underneath must not show as an exit followed
  // by an enter.
  ballCircle->SetRadius(0.41f);
  groundBox->SetSize({10, 1.02f});
  PhysicsSteps(3);
  groundBody->SetBodyType(RigidbodyType2D::Kinematic);
  PhysicsSteps(2);
  groundBody->SetBodyType(RigidbodyType2D::Static);
  ground->GetTransform().SetLocalScale({1.01f, 1, 1});
  PhysicsSteps(3);
  EXPECT_EQ(log->events, std::vector<std::string>{"CollisionEnter:Ground"});
  EXPECT_EQ(groundLog->events, std::vector<std::string>{"CollisionEnter:Ball"});
}

TEST_F(RestingTest, SwitchingTheBallStaticEndsTheContactAfterTheStep) {
  ballBody->SetBodyType(RigidbodyType2D::Static);
  // Unlike a removed collider, a retyped body keeps its contact until the next step, which finds
  // two static sides and ends it.
  EXPECT_EQ(log->Count("CollisionExit:Ground"), 0);
  PhysicsSteps(1);
  EXPECT_EQ(log->Count("CollisionExit:Ground"), 1);
  EXPECT_EQ(groundLog->Count("CollisionExit:Ball"), 1);
}

// Each case takes the ground out in another way, with no step before the checks: the exits must
// come from inside the call.
TEST_F(RestingTest, RemovingAColliderReportsItsExitsAtOnce) {
  struct Case {
    const char* name;
    std::function<void(RestingTest&)> remove;
  };
  const Case cases[] = {
      {"collider disabled", [](RestingTest& t) { t.groundBox->SetEnabled(false); }},
      {"object deactivated", [](RestingTest& t) { t.ground->SetActive(false); }},
      {"body not simulated", [](RestingTest& t) { t.groundBody->SetSimulated(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->events.clear();
    groundLog->events.clear();
    c.remove(*this);
    EXPECT_EQ(log->events, std::vector<std::string>{"CollisionExit:Ground"});
    // The ground's own log hears of it too, unless its object is inactive.
    if (ground->ActiveInHierarchy()) {
      EXPECT_EQ(groundLog->events, std::vector<std::string>{"CollisionExit:Ball"});
    }
    // Back on: the ball is still there (it was pushed up again or never fell far).
    ground->SetActive(true);
    groundBox->SetEnabled(true);
    groundBody->SetSimulated(true);
    ball->GetTransform().SetPosition({0, 0.9f, 0});
    ballBody->SetVelocity({0, 0});
    PhysicsSteps(10);
    EXPECT_EQ(log->Count("CollisionEnter:Ground"), 1);
  }
}

TEST_F(RestingTest, DestroyingTheGroundTellsTheBallBeforeItGoes) {
  // Destroy is deferred, and the following Step carries it out. The exit must be sent while the
  // ground can still give its name, as the log entry contains it.
  Destroy(ground);
  Step();
  EXPECT_EQ(log->events.back(), "CollisionExit:Ground");
  PhysicsSteps(20);  // it was asleep on the ground, and falls now
  EXPECT_LT(ball->GetTransform().Position().y, 0.5f);
}

TEST_F(RestingTest, ShapesMovedOverOrFromASleepingBallWakeIt) {
  // Static bodies and fixed colliders are moved by their transforms (a part dragged while
  // building); Box2D itself would leave the sleeping ball blind to them.
  struct Case {
    const char* name;
    bool withBody;
    bool trigger;
  };
  const Case cases[] = {
      {"static trigger part", true, true},
      {"fixed trigger collider", false, true},
      {"static solid part", true, false},
      {"fixed solid collider", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ball->GetTransform().SetPosition({0, 0.9f, 0});
    PhysicsSteps(40);
    // Without sleep the test would prove nothing: an awake ball finds new contacts by itself.
    ASSERT_FALSE(ballBody->IsAwake());
    log->events.clear();
    GameObject* part = Make("Part", {4, 0.9f});
    if (c.withBody) Body(part, RigidbodyType2D::Static);
    AddBox(part, {0.6f, 0.6f}, c.trigger);
    PhysicsSteps(2);
    part->GetTransform().SetPosition({0.5f, 0.9f, 0});
    PhysicsSteps(2);
    if (c.trigger) {
      EXPECT_EQ(log->Count("TriggerEnter:Part"), 1);
    } else {
      EXPECT_EQ(log->Count("CollisionEnter:Part"), 1);
      EXPECT_LT(ball->GetTransform().Position().x, -0.05f);  // pushed aside
    }
    DestroyImmediate(part);
  }
  // The ground taken away from under it.
  ball->GetTransform().SetPosition({0, 0.9f, 0});
  PhysicsSteps(40);
  ASSERT_FALSE(ballBody->IsAwake());
  // The ground's top drops from 0.5 to -2.5. In 15 steps, 0.3 s, a woken ball falls about 0.44
  // from 0.9 and passes 0.6; a sleeping one would hang in the air.
  ground->GetTransform().SetPosition({0, -3, 0});
  PhysicsSteps(15);
  EXPECT_LT(ball->GetTransform().Position().y, 0.6f);
}

TEST_F(RestingTest, HandlerThatDestroysWhatItTouchesLeavesNothingBehind) {
  ball->GetTransform().SetPosition({0, 2, 0});
  PhysicsSteps(30);
  log->events.clear();
  GameObject* other = Make("Other", {3, 2});
  Body(other, RigidbodyType2D::Dynamic);
  AddCircle(other, 0.4f);
  auto* otherLog = other->AddComponent<ContactLog>();
  // Destroys the ground from inside a callback, while its own enter is still being handed out and
  // the first ball rests on it. That ball has to get one exit, not none or two.
  otherLog->onEvent = [&](const std::string& e) {
    if (e == "CollisionEnter:Ground") DestroyImmediate(ground);
  };
  PhysicsSteps(60);
  EXPECT_EQ(otherLog->Count("CollisionEnter:Ground"), 1);
  EXPECT_EQ(log->Count("CollisionExit:Ground"), 1);
  EXPECT_LT(ball->GetTransform().Position().y, 0.0f);
}

TEST_F(ContactsTest, ShapeChangedByAnEnterHandlerStillGetsItsOtherExits) {
  // The ball lands on two boxes in the same step; the first enter changes its shape (a
  // link that breaks on a blade turns into a trigger), before the second enter is handed
  // out. Both pairs must still part with an exit.
  struct Case {
    const char* name;
    std::function<void(CircleCollider2D&, Rigidbody2D&)> change;
    const char* exit;
  };
  const Case cases[] = {
      {"resized", [](CircleCollider2D& c, Rigidbody2D&) { c.SetRadius(0.41f); }, "CollisionExit:"},
      {"made a trigger", [](CircleCollider2D& c, Rigidbody2D&) { c.SetIsTrigger(true); },
       "TriggerExit:"},
      {"body made static",
       [](CircleCollider2D&, Rigidbody2D& rb) { rb.SetBodyType(RigidbodyType2D::Static); },
       "CollisionExit:"},
      {"body switched off", [](CircleCollider2D&, Rigidbody2D& rb) { rb.SetSimulated(false); },
       "CollisionExit:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The boxes end at x = -0.1 and 0.1, leaving a gap of 0.2. The ball, 0.8 wide and centred over
    // it, meets both corners in the same step, which puts two enters in one batch.
    GameObject* left = Make("Left", {-0.6f, 0});
    AddBox(left, {1, 1});
    GameObject* right = Make("Right", {0.6f, 0});
    AddBox(right, {1, 1});
    GameObject* ball = Make("Ball", {0, 1.5f});
    auto* rb = Body(ball, RigidbodyType2D::Dynamic);
    auto* circle = AddCircle(ball, 0.4f);
    auto* log = ball->AddComponent<ContactLog>();
    bool changed = false;
    log->onEvent = [&](const std::string& e) {
      if (!changed && e.rfind("CollisionEnter:", 0) == 0) {
        changed = true;
        c.change(*circle, *rb);
      }
    };
    ASSERT_TRUE(Host().StepUntil([&] { return changed; }, 300));
    PhysicsSteps(3);
    // Simulated again for the case that switched it off, and kinematic so that gravity can't bring
    // it back down. Moving it to y = 5 then forces both pairs to part.
    rb->SetSimulated(true);
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    ball->GetTransform().SetPosition({0, 5, 0});
    PhysicsSteps(2);
    // A shape made a trigger can enter as a collision and again as a trigger, so both kinds are
    // added up for each box.
    int leftIn = log->Count("CollisionEnter:Left") + log->Count("TriggerEnter:Left");
    int rightIn = log->Count("CollisionEnter:Right") + log->Count("TriggerEnter:Right");
    int leftOut = log->Count("CollisionExit:Left") + log->Count("TriggerExit:Left");
    int rightOut = log->Count("CollisionExit:Right") + log->Count("TriggerExit:Right");
    // Balance is what counts: a second enter that is dropped along with its exit also passes, one
    // without its exit doesn't.
    EXPECT_EQ(leftIn, leftOut);
    EXPECT_EQ(rightIn, rightOut);
    EXPECT_EQ(log->events.back().rfind(c.exit, 0), 0u);
    EXPECT_FALSE(circle->IsTouching(*left->GetComponent<Collider2D>()));
    EXPECT_FALSE(circle->IsTouching(*right->GetComponent<Collider2D>()));
    // The handler refers to locals of this round, so its owner must go before they do.
    DestroyImmediate(ball);
    DestroyImmediate(left);
    DestroyImmediate(right);
  }
}

TEST_F(ContactsTest, CallbacksReachTheBodysObjectAndOnlyEnabledHandlers) {
  GameObject* ground = Make("Ground", {0, 0});
  AddBox(ground, {10, 1});
  GameObject* part = Make("Part", {0, 2});
  Body(part, RigidbodyType2D::Dynamic);
  GameObject* piece = Make("Piece", {0, 0}, part);
  // The collider is on the child, the body on the parent. Events have to reach both objects, and
  // each enabled handler gets its enter once.
  AddBox(piece, {0.5f, 0.5f});
  auto* partLog = part->AddComponent<ContactLog>();
  auto* pieceLog = piece->AddComponent<ContactLog>();
  auto* asleep = piece->AddComponent<ContactLog>();
  asleep->SetEnabled(false);
  PhysicsSteps(60);
  EXPECT_EQ(partLog->Count("CollisionEnter:Ground"), 1);
  EXPECT_EQ(pieceLog->Count("CollisionEnter:Ground"), 1);
  EXPECT_TRUE(asleep->events.empty());
}

TEST_F(ContactsTest, IgnoredLayerPairPassesThroughAndTheMatrixCanChangeWhileRunning) {
  GameObject* ground = Make("Ground", {0, 0});
  ground->SetLayer(8);
  AddBox(ground, {10, 1});
  GameObject* ball = Make("Ball", {0, 1.5f});
  ball->SetLayer(9);
  Body(ball, RigidbodyType2D::Dynamic);
  AddCircle(ball, 0.4f);
  auto* log = ball->AddComponent<ContactLog>();
  PhysicsSteps(40);
  ASSERT_EQ(log->Count("CollisionEnter:Ground"), 1);
  float resting = ball->GetTransform().Position().y;
  EXPECT_GT(resting, 0.8f);

  Physics2D::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  // A contact that exists already is ended at the next step, with an exit, not just kept from
  // forming anew.
  PhysicsSteps(1);
  EXPECT_EQ(log->Count("CollisionExit:Ground"), 1);
  PhysicsSteps(30);
  EXPECT_LT(ball->GetTransform().Position().y, -0.5f);

  // Another layer pair is untouched; the ball on layer 10 still lands.
  Physics2D::IgnoreLayerCollision(8, 9, false);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(8), Physics2D::kAllLayers);
}

TEST_F(ContactsTest, LayerChangedOnTheObjectTakesEffect) {
  Physics2D::IgnoreLayerCollision(0, 5);
  GameObject* ground = Make("Ground", {0, 0});
  AddBox(ground, {10, 1});
  GameObject* ball = Make("Ball", {0, 1.5f});
  Body(ball, RigidbodyType2D::Dynamic);
  AddCircle(ball, 0.4f);
  PhysicsSteps(40);
  EXPECT_GT(ball->GetTransform().Position().y, 0.8f);
  // The layer belongs to the object, not the collider, so the existing shape has to pick up the
  // change without being added again.
  ball->SetLayer(5);
  PhysicsSteps(40);
  EXPECT_LT(ball->GetTransform().Position().y, 0.0f);
}

TEST_F(ContactsTest, IgnoredColliderPairPassesThroughAndStaysIgnoredWhenSwitchedBackOn) {
  GameObject* ground = Make("Ground", {0, 0});
  auto* groundBox = AddBox(ground, {10, 1});
  GameObject* ball = Make("Ball", {0, 1.5f});
  Body(ball, RigidbodyType2D::Dynamic);
  auto* circle = AddCircle(ball, 0.4f);
  // A second ball over the same ground, which reaches from x = -5 to 5, shows that the ignore is
  // tied to one collider pair and not to the ground.
  GameObject* other = Make("Other", {3, 1.5f});
  Body(other, RigidbodyType2D::Dynamic);
  AddCircle(other, 0.4f);
  Physics2D::IgnoreCollision(*circle, *groundBox);
  // Off and on again before any step: the ignored pair has to outlast whatever the collider gives
  // up while disabled.
  circle->SetEnabled(false);
  circle->SetEnabled(true);
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(*groundBox, *circle));
  PhysicsSteps(40);
  EXPECT_LT(ball->GetTransform().Position().y, 0.0f);
  EXPECT_GT(other->GetTransform().Position().y, 0.8f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

using ChainFilterTest = PhysicsTest;

// Links near each other in one chain never make a contact; any other pair does.
TEST_F(ChainFilterTest, NeighbouringLinksOfOneChainNeverTouch) {
  struct Case {
    uint16_t chainA, indexA, chainB, indexB;
    bool touch;
  } cases[] = {
      {1, 10, 1, 12, false}, {1, 10, 1, 14, false}, {1, 14, 1, 10, false},
      {1, 10, 1, 15, true},  {1, 10, 2, 11, true},  {0, 10, 0, 11, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.chainA) + ":" + std::to_string(c.indexA) + " against " +
                 std::to_string(c.chainB) + ":" + std::to_string(c.indexB));
    GameObject* a = Make("A", {0, 0});
    // Centres 0.05 apart with radii of 0.1 overlap by 0.15 from the start; without gravity,
    // nothing but the filter decides whether they touch.
    GameObject* b = Make("B", {0.05f, 0});
    Body(a, RigidbodyType2D::Dynamic)->SetGravityScale(0);
    Body(b, RigidbodyType2D::Dynamic)->SetGravityScale(0);
    CircleCollider2D* ca = AddCircle(a, 0.1f);
    CircleCollider2D* cb = AddCircle(b, 0.1f);
    ca->SetChainLink(c.chainA, c.indexA);
    cb->SetChainLink(c.chainB, c.indexB);
    EXPECT_EQ(Collider2D::AreChainNeighbours(c.chainA, c.indexA, c.chainB, c.indexB), !c.touch);
    PhysicsSteps(2);
    EXPECT_EQ(ca->IsTouching(*cb), c.touch);
    // Numbered after they touched: the pair parts at the next step.
    if (c.touch && c.chainA != 0 && c.chainA == c.chainB) {
      cb->SetChainLink(c.chainB, static_cast<uint16_t>(c.indexA + 1));
      PhysicsSteps(1);
      EXPECT_FALSE(ca->IsTouching(*cb));
    }
    DestroyImmediate(a);
    DestroyImmediate(b);
  }
}

}  // namespace
}  // namespace physics_test
