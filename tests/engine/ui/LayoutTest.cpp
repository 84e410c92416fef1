// Grids, springs and tweens: where children end up and when motion stops.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/TweenTransform.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPlayTween.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Checks where grids put their children, and that springs and tweens arrive and then stop.
// MakeGrid creates the children away from any cell and keeps them in creation order; a test then
// sets the grid's fields, calls Reposition and reads the results through At. Motion tests start a
// movement and run frames until the component reports it has stopped, with a frame limit so that a
// movement that never ends fails the test instead of hanging it.
class LayoutTest : public testing_support::EngineFixture {
 protected:
  // A grid of 100 x 50 cells with `count` children named C0, C1, ...
  template <class Grid = UIGrid>
  Grid* MakeGrid(int count) {
    GameObject* object = GameObject::Create("Grid");
    auto* grid = object->AddComponent<Grid>();
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    for (int i = 0; i < count; ++i) {
      GameObject* child = GameObject::Create("C" + std::to_string(i));
      child->GetTransform().SetParent(&object->GetTransform(), false);
      // No cell lies at 999, so a child still there was not moved by the layout. The odd z of 0.5
      // shows whether depth survives.
      child->GetTransform().SetLocalPosition({999, 999, 0.5f});
      // Children are appended, so a test that makes several grids must clear the list before each
      // one or the indexes point at old objects.
      children.push_back(child);
    }
    return grid;
  }

  glm::vec2 At(int i) const { return glm::vec2(children[i]->GetTransform().LocalPosition()); }

  std::vector<GameObject*> children;
};

// One row of the table below: the grid's settings and the expected place of each child, indexed by
// creation order and not by cell.
struct GridCase {
  const char* name;
  UIGrid::Arrangement arrangement;
  int maxPerLine;
  UIPivot pivot;
  bool hideInactive;
  int inactive;  // index of a child switched off, or -1
  std::vector<glm::vec2> expected;
};

TEST_F(LayoutTest, GridPlacesChildrenInCells) {
  using A = UIGrid::Arrangement;
  const glm::vec2 kept{999, 999};  // a child the grid skips keeps its place
  // Lines grow downwards, so y goes negative. In rows of two, child 2 is column 0 of row 1: (0,
  // -50). For the centred block the four cells span (0, 0) to (100, -50), and taking away their
  // middle, (50, -25), moves child 0 to (-50, 25).
  const GridCase cases[] = {
      {"one endless row",
       A::Horizontal,
       0,
       UIPivot::TopLeft,
       false,
       -1,
       {{0, 0}, {100, 0}, {200, 0}, {300, 0}}},
      {"rows of two",
       A::Horizontal,
       2,
       UIPivot::TopLeft,
       false,
       -1,
       {{0, 0}, {100, 0}, {0, -50}, {100, -50}}},
      {"columns of two",
       A::Vertical,
       2,
       UIPivot::TopLeft,
       false,
       -1,
       {{0, 0}, {0, -50}, {100, 0}, {100, -50}}},
      {"one per row is a column",
       A::Horizontal,
       1,
       UIPivot::TopLeft,
       false,
       -1,
       {{0, 0}, {0, -50}, {0, -100}, {0, -150}}},
      {"centred block",
       A::Horizontal,
       2,
       UIPivot::Center,
       false,
       -1,
       {{-50, 25}, {50, 25}, {-50, -25}, {50, -25}}},
      {"hidden child skipped",
       A::Horizontal,
       0,
       UIPivot::TopLeft,
       true,
       1,
       {{0, 0}, kept, {100, 0}, {200, 0}}},
      {"hidden child keeps its cell",
       A::Horizontal,
       0,
       UIPivot::TopLeft,
       false,
       1,
       {{0, 0}, {100, 0}, {200, 0}, {300, 0}}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    children.clear();
    auto* grid = MakeGrid(4);
    grid->arrangement = c.arrangement;
    grid->maxPerLine = c.maxPerLine;
    grid->pivot = c.pivot;
    grid->hideInactive = c.hideInactive;
    // Switched off before Reposition, so the layout already sees the child as inactive.
    if (c.inactive >= 0) children[c.inactive]->SetActive(false);
    grid->Reposition();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(At(i), c.expected[i]) << "child " << i;
      EXPECT_EQ(children[i]->GetTransform().LocalPosition().z, 0.5f);  // depth is kept
    }
    // Removed at once rather than later, so no old grid or child remains when the next case builds
    // its own.
    DestroyImmediate(&grid->GetGameObject());
  }
}

TEST_F(LayoutTest, GridSortsByNameWhenAsked) {
  auto* grid = MakeGrid(3);
  children[0]->SetName("B");
  children[1]->SetName("C");
  children[2]->SetName("A");
  grid->sorting = UIGrid::Sorting::Alphabetic;
  grid->Reposition();
  // Cells follow the names A, B, C, so the child created last comes first.
  EXPECT_EQ(At(2), glm::vec2(0, 0));
  EXPECT_EQ(At(0), glm::vec2(100, 0));
  EXPECT_EQ(At(1), glm::vec2(200, 0));
}

// The toolbox cell's rule through the layout hook: items wrap after maxPerLine but never
// start a new line, so with maxPerLine 1 every item of the cell lies on one spot.
class StackingCell : public UIGrid {
 public:
  // Length of the list the hook received, which shows that hidden children are filtered out before
  // it is called.
  size_t laidOut = 0;

 protected:
  // Replaces the grid's own placement but still goes through PlaceChild. Each child keeps its z.
  void ResetPosition(const std::vector<Transform*>& list) override {
    laidOut = list.size();
    int c = 0;
    for (Transform* t : list) {
      float z = t->LocalPosition().z;
      PlaceChild(*t, arrangement == Arrangement::Horizontal ? glm::vec3(cellWidth * c, 0, z)
                                                            : glm::vec3(0, -cellHeight * c, z));
      // Wrapping resets the column without moving to another line: with maxPerLine 2 the columns
      // run 0, 1, 0. With 0 there is no wrapping.
      if (++c >= maxPerLine && maxPerLine > 0) c = 0;
    }
  }
};

TEST_F(LayoutTest, LayoutHookStacksTheCellsItemsOnOneSpotAndSkipsHiddenOnes) {
  auto* cell = MakeGrid<StackingCell>(4);
  cell->maxPerLine = 1;
  cell->hideInactive = true;
  children[3]->SetActive(false);
  cell->Reposition();
  EXPECT_EQ(cell->laidOut, 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(At(i), glm::vec2(0, 0)) << "item " << i;
  // The hidden child was not in the list, so nothing moved it.
  EXPECT_EQ(At(3), glm::vec2(999, 999));

  cell->maxPerLine = 2;
  cell->Reposition();
  EXPECT_EQ(At(0), glm::vec2(0, 0));
  EXPECT_EQ(At(1), glm::vec2(100, 0));
  EXPECT_EQ(At(2), glm::vec2(0, 0));
}

TEST_F(LayoutTest, SmoothGridSpringsChildrenHomeAlsoWhilePaused) {
  auto* grid = MakeGrid(2);
  grid->animateSmoothly = true;
  // Scaled time stands still from here on, so any movement must come from real time.
  Time::SetTimeScale(0.0f);
  grid->Reposition();
  EXPECT_EQ(At(1), glm::vec2(999, 999));  // not there yet: it moves over the next frames
  Step();
  EXPECT_NE(At(1), glm::vec2(999, 999));
  ASSERT_TRUE(Host().StepUntil(
      [&] {
        // A spring switches itself off on arrival, so both being disabled means the layout has
        // settled.
        return !children[0]->GetComponent<SpringPosition>()->Enabled() &&
               !children[1]->GetComponent<SpringPosition>()->Enabled();
      },
      600));
  EXPECT_EQ(At(0), glm::vec2(0, 0));
  EXPECT_EQ(At(1), glm::vec2(100, 0));
  // The time scale is static state, not part of this grid, so it is set back to normal.
  Time::SetTimeScale(1.0f);
}

TEST_F(LayoutTest, TweenForwardThenReverseEndsWhereItStarted) {
  GameObject* panel = GameObject::Create("Panel");
  panel->GetTransform().SetLocalPosition({10, 0, 0});
  auto* tween = panel->AddComponent<TweenPosition>();
  tween->from = {10, 0, 0};
  tween->to = {360, 0, 0};
  tween->duration = 0.5f;
  int finished = 0;
  tween->onFinished.Add([&] { ++finished; });

  Step(5);
  EXPECT_FALSE(tween->IsRunning());  // made stopped: nothing moves by itself
  EXPECT_EQ(panel->GetTransform().LocalPosition().x, 10.0f);

  tween->PlayForward();
  EXPECT_TRUE(tween->IsRunning());
  // Ten frames must take less than the half second, or the checks for a place between the two ends
  // would fail.
  Step(10);
  EXPECT_TRUE(tween->IsRunning());
  float midway = panel->GetTransform().LocalPosition().x;
  EXPECT_GT(midway, 10.0f);
  EXPECT_LT(midway, 360.0f);
  ASSERT_TRUE(Host().StepUntil([&] { return !tween->IsRunning(); }, 120));
  // Compared exactly: the tween has to land on its end value, not just near it.
  EXPECT_EQ(panel->GetTransform().LocalPosition(), glm::vec3(360, 0, 0));
  EXPECT_EQ(finished, 1);

  // Paused game: the tween runs on real time all the same.
  Time::SetTimeScale(0.0f);
  tween->PlayReverse();
  EXPECT_TRUE(tween->IsRunning());
  ASSERT_TRUE(Host().StepUntil([&] { return !tween->IsRunning(); }, 120));
  EXPECT_EQ(panel->GetTransform().LocalPosition(), glm::vec3(10, 0, 0));
  // A reverse run counts as a finish too.
  EXPECT_EQ(finished, 2);
  Time::SetTimeScale(1.0f);

  // Turned round half-way, it comes back from where it is.
  tween->PlayForward();
  // Six frames are enough to leave the start but not to arrive, so the turn happens on the way.
  Step(6);
  tween->PlayReverse();
  ASSERT_TRUE(Host().StepUntil([&] { return !tween->IsRunning(); }, 120));
  EXPECT_EQ(panel->GetTransform().LocalPosition(), glm::vec3(10, 0, 0));
}

TEST_F(LayoutTest, RotationTweenAndPlayTweenReplayATransition) {
  GameObject* arrow = GameObject::Create("Arrow");
  auto* turn = arrow->AddComponent<TweenRotation>();
  turn->to = {0, 0, 180};
  turn->duration = 0.2f;
  // No target is set; the component finds the tween on its own object.
  auto* play = arrow->AddComponent<UIPlayTween>();
  int done = 0;
  play->onFinished.Add([&] { ++done; });

  play->Play(true);
  EXPECT_TRUE(turn->IsRunning());
  // The handler must run once for each Play, so the count tells the first run from the second.
  ASSERT_TRUE(Host().StepUntil([&] { return done == 1; }, 60));
  EXPECT_NEAR(arrow->GetTransform().LocalEulerAngles().z, 180.0f, 0.01f);

  play->Play(false);
  ASSERT_TRUE(Host().StepUntil([&] { return done == 2; }, 60));
  float z = glm::radians(arrow->GetTransform().LocalEulerAngles().z);
  // The angle may be read as just above 0 or just below 360. The cosine is close to 1 for both,
  // where comparing degrees would not work.
  EXPECT_NEAR(std::cos(z), 1.0f, 1e-5f);
}

TEST_F(LayoutTest, BeginMovesFromWhereTheObjectIs) {
  GameObject* camera = GameObject::Create("GameCamera");
  camera->GetTransform().SetPosition({4, -2, -10});
  // Only the target is given; the start is the camera's present place, (4, -2, -10).
  auto* tween = TweenPosition::Begin(*camera, 0.2f, {0, 0, -10});
  EXPECT_TRUE(tween->IsRunning());
  ASSERT_TRUE(Host().StepUntil([&] { return !tween->IsRunning(); }, 60));
  EXPECT_EQ(camera->GetTransform().Position(), glm::vec3(0, 0, -10));

  // A duration of 0 arrives at once.
  TweenPosition::Begin(*camera, 0.0f, {1, 1, -10});
  // No frame runs in between, so the move must have happened inside Begin.
  EXPECT_EQ(camera->GetTransform().Position(), glm::vec3(1, 1, -10));
  EXPECT_FALSE(tween->IsRunning());
}

}  // namespace
