// Which callback runs when, for objects created, activated, deactivated and destroyed,
// including changes made from inside callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// One log for all recorders, so the order between different objects can be compared as well as the
// order within one.
std::vector<std::string> events;

// Logs each callback as "label.Callback". The hooks run after their own entry is logged, so
// whatever a hook sets off appears behind it in the list.
class Recorder : public Component {
 public:
  explicit Recorder(std::string label = "R") : label(std::move(label)) {}
  std::string label;
  std::function<void(Recorder&)> onUpdate;
  // On an active object Awake runs inside AddComponent, too early for a hook assigned afterwards.
  // It works in a template, where waking is held back until the hierarchy is built.
  std::function<void(Recorder&)> onAwake;
  std::function<void(Recorder&)> onDestroy;

 protected:
  void Awake() override {
    events.push_back(label + ".Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { events.push_back(label + ".OnEnable"); }
  void Start() override { events.push_back(label + ".Start"); }
  void FixedUpdate() override { events.push_back(label + ".FixedUpdate"); }
  void Update() override {
    events.push_back(label + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { events.push_back(label + ".LateUpdate"); }
  void OnDisable() override { events.push_back(label + ".OnDisable"); }
  void OnDestroy() override {
    events.push_back(label + ".OnDestroy");
    if (onDestroy) onDestroy(*this);
  }
};

class LifecycleTest : public testing_support::EngineFixture {
 protected:
  // The log is global and outlives a test, so it is emptied before each one.
  LifecycleTest() { events.clear(); }
  // A frame in which no time passes, so no FixedUpdate clutters the order.
  void ShortFrame() {
    Host().SetFrameSeconds(0.0);
    Step();
  }
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveObjectRunsAwakeEnableThenStartBeforeFirstUpdate) {
  auto* go = GameObject::Create("A");
  go->AddComponent<Recorder>("A");
  // Both callbacks have run by the time AddComponent returns; Start waits for the next frame.
  EXPECT_EQ(events, (Events{"A.Awake", "A.OnEnable"}));
  events.clear();
  ShortFrame();
  EXPECT_EQ(events, (Events{"A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedUpdateRunsOncePerPhysicsStepAfterStart) {
  GameObject::Create("A")->AddComponent<Recorder>("A");
  events.clear();
  // The two steps take 0.02 s each: 0.045 - 2 * 0.02 = 0.005. Both run before the frame's single
  // Update.
  Host().SetFrameSeconds(0.045);  // two steps, 0.005 s carried over
  Step();
  EXPECT_EQ(events,
            (Events{"A.Start", "A.FixedUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForAwakeUntilActivated) {
  auto* go = GameObject::Create("A");
  go->SetActive(false);
  go->AddComponent<Recorder>("A");
  // A whole frame passes to show that neither Awake nor Start reaches a component on an inactive
  // object.
  ShortFrame();
  EXPECT_TRUE(events.empty());
  // Activation wakes the component inside the call, without waiting for a frame.
  go->SetActive(true);
  EXPECT_EQ(events, (Events{"A.Awake", "A.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivatingDoesNotReawake) {
  auto* parent = GameObject::Create("P");
  auto* child = GameObject::Create("C");
  child->GetTransform().SetParent(&parent->GetTransform());
  parent->AddComponent<Recorder>("P");
  child->AddComponent<Recorder>("C");
  ShortFrame();
  events.clear();
  parent->SetActive(false);
  // The child is inactive through its parent while its own flag stays set, which is why
  // reactivating the parent brings it back.
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  // The change runs from parent to child, and in the same order on the way back.
  EXPECT_EQ(events, (Events{"P.OnDisable", "C.OnDisable"}));
  events.clear();
  parent->SetActive(true);
  EXPECT_EQ(events, (Events{"P.OnEnable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesButKeepsItsObjectActive) {
  auto* r = GameObject::Create("A")->AddComponent<Recorder>("A");
  r->SetEnabled(false);
  // Drops the entries from creation and switching off, so an empty log speaks for the frame alone.
  events.clear();
  ShortFrame();
  EXPECT_TRUE(events.empty());
  r->SetEnabled(true);
  ShortFrame();
  // The component was disabled before its first frame, so its Start was still owed and comes now,
  // after OnEnable.
  EXPECT_EQ(events, (Events{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndTakesChildren) {
  auto* parent = GameObject::Create("P");
  auto* child = GameObject::Create("C");
  child->GetTransform().SetParent(&parent->GetTransform());
  auto* pr = parent->AddComponent<Recorder>("P");
  child->AddComponent<Recorder>("C");
  // Handles turn false once their target is freed, so they can be tested after the frame, when the
  // raw pointers must no longer be used.
  Handle<GameObject> hp(parent), hc(child);
  Handle<Recorder> hr(pr);
  ShortFrame();
  events.clear();
  // Only the parent is destroyed, and from inside its own Update: the child has to go with it, and
  // neither may be freed while the frame is still calling them.
  pr->onUpdate = [](Recorder& self) { Destroy(&self.GetGameObject()); };
  ShortFrame();
  // The rest of the frame still runs for the object being destroyed.
  EXPECT_EQ(events, (Events{"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "P.OnDisable",
                            "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hr);
  EXPECT_EQ(GameObject::Find("P"), nullptr);
}

TEST_F(LifecycleTest, ObjectCreatedInUpdateStartsNextFrame) {
  auto* spawner = GameObject::Create("S")->AddComponent<Recorder>("S");
  ShortFrame();
  events.clear();
  spawner->onUpdate = [](Recorder& self) {
    GameObject::Create("N")->AddComponent<Recorder>("N");
    // Spawns once only; otherwise the second frame would create another N and its Awake would
    // appear in the log.
    self.onUpdate = nullptr;
  };
  ShortFrame();
  // The new object wakes inside Create and AddComponent but joins neither the Update nor the
  // LateUpdate of the frame that made it.
  EXPECT_EQ(events, (Events{"S.Update", "N.Awake", "N.OnEnable", "S.LateUpdate"}));
  events.clear();
  ShortFrame();
  // Pending Starts run before any Update, so N.Start comes ahead of S.Update although S is older.
  EXPECT_EQ(events, (Events{"N.Start", "S.Update", "N.Update", "S.LateUpdate", "N.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectDestroyedInOnDestroyGoesInTheSameFrame) {
  auto* a = GameObject::Create("A")->AddComponent<Recorder>("A");
  auto* b = GameObject::Create("B")->AddComponent<Recorder>("B");
  Handle<GameObject> hb(&b->GetGameObject());
  // This runs while the frame's end is already destroying A. B is queued at that moment and must
  // still be handled before the frame finishes, not left for the next one.
  a->onDestroy = [hb](Recorder&) { Destroy(hb.Get()); };
  ShortFrame();
  events.clear();
  Destroy(&a->GetGameObject());
  ShortFrame();
  EXPECT_FALSE(hb);
  EXPECT_EQ(events.back(), "B.OnDestroy");
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  auto* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>("A");
  Handle<Recorder> h(r);
  Destroy(r);
  EXPECT_TRUE(h);  // until the end of the frame
  ShortFrame();
  EXPECT_FALSE(h);
  // Only the component is gone; the object can still be found by name.
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
  auto* go = GameObject::Create("A");
  Handle<GameObject> h(go);
  Destroy(go, 0.5f);
  // 0.4 s is short of the 0.5 s delay; the next 0.2 s brings the total to 0.6 s and passes it.
  Host().StepSeconds(0.4);
  EXPECT_TRUE(h);
  Host().StepSeconds(0.2);
  EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, TemplateHierarchyAwakensOnlyOnceComplete) {
  Templates::Register("Parts/Widget", [](GameObject& root) {
    // Awake must not run yet, although the component has been added: the hook is not set and the
    // child does not exist. It waits until this builder has returned.
    auto* r = root.AddComponent<Recorder>("Root");
    r->onAwake = [](Recorder& self) {
      // The child must already exist when the root wakes.
      events.push_back(self.GetTransform().ChildCount() == 1 ? "child-present" : "child-missing");
    };
    auto* child = GameObject::Create("Child");
    child->GetTransform().SetParent(&root.GetTransform(), false);
    child->AddComponent<Recorder>("Child");
  });
  auto* a = Templates::Instantiate("Parts/Widget");
  auto* b = Templates::Instantiate("Parts/Widget");
  // The name is the last part of the template's path with "(Clone)" added.
  EXPECT_EQ(a->Name(), "Widget(Clone)");
  EXPECT_NE(a, b);
  // The builder runs once per instance, giving two identical groups of five. Within each, the root
  // is awake and enabled before its child wakes.
  EXPECT_EQ(events, (Events{"Root.Awake", "child-present", "Root.OnEnable", "Child.Awake",
                            "Child.OnEnable", "Root.Awake", "child-present", "Root.OnEnable",
                            "Child.Awake", "Child.OnEnable"}));
  EXPECT_EQ(Templates::Instantiate("Parts/Missing"), nullptr);
  Templates::UnRegister("Parts/Widget");
}

TEST_F(LifecycleTest, SceneLoadDestroysTheOldSceneButNotSurvivors) {
  SceneManager::RegisterScene("First", [](Scene& scene) {
    GameObject::Create("Keeper", &scene)->AddComponent<Recorder>("K");
    GameObject::Create("Local", &scene)->AddComponent<Recorder>("L");
  });
  SceneManager::RegisterScene("Second", [](Scene& scene) {
    GameObject::Create("Other", &scene)->AddComponent<Recorder>("O");
  });
  SceneManager::LoadScene("First");
  // Marked before the second load begins, so Keeper outlives the scene it was created in while
  // Local goes with it.
  DontDestroyOnLoad(GameObject::Find("Keeper"));
  Handle<GameObject> keeper(GameObject::Find("Keeper"));
  Handle<GameObject> local(GameObject::Find("Local"));
  auto op = SceneManager::LoadSceneAsync("Second");
  ASSERT_TRUE(op);
  std::vector<float> progress;
  while (!op->IsDone()) {
    // Read before each frame, so the list holds one value per frame stepped. The final 1.0 is
    // checked separately after the loop.
    progress.push_back(op->Progress());
    ShortFrame();
    // Ends the test if the load never finishes, instead of looping forever.
    ASSERT_LT(progress.size(), 20u);
  }
  EXPECT_GE(progress.size(), 3u);  // spread over frames
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_TRUE(keeper);
  EXPECT_FALSE(local);
  EXPECT_NE(GameObject::Find("Other"), nullptr);
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Second");
  SceneManager::UnRegisterScene("First");
  SceneManager::UnRegisterScene("Second");
}

TEST_F(LifecycleTest, FindAndComponentLookups) {
  auto* root = GameObject::Create("Root");
  auto* mid = GameObject::Create("Mid");
  auto* leaf = GameObject::Create("Leaf");
  mid->GetTransform().SetParent(&root->GetTransform());
  leaf->GetTransform().SetParent(&mid->GetTransform());
  auto* r = leaf->AddComponent<Recorder>("L");
  EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), leaf);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
  // The search starts at the object itself, so the leaf finds its own component.
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), r);
  EXPECT_EQ(SceneManager::FindObjectsOfType<Recorder>().size(), 1u);
  // Switching off the middle object hides the leaf too, though the leaf's own flag was not
  // touched.
  mid->SetActive(false);
  EXPECT_EQ(GameObject::Find("Leaf"), nullptr);  // only active objects are found
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  // Passing true includes inactive objects in the search.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDeactivates) {
  auto* off = GameObject::Create("Off");
  off->SetActive(false);
  auto* go = GameObject::Create("A");
  go->AddComponent<Recorder>("A");
  events.clear();
  // The new parent's state applies at once, within SetParent and without a frame.
  go->GetTransform().SetParent(&off->GetTransform());
  EXPECT_FALSE(go->ActiveInHierarchy());
  EXPECT_EQ(events, (Events{"A.OnDisable"}));
  // The refusal is reported by the return value: this object is already the parent of the one it
  // is asked to go under.
  EXPECT_FALSE(off->GetTransform().SetParent(&go->GetTransform()));  // no cycles
}

}  // namespace

namespace {

// Calls DestroyImmediate from inside a deactivation, while SetActive is still working through the
// hierarchy. The victim must be set before the object is disabled.
class DestroysOnDisable : public Component {
 public:
  GameObject* victim = nullptr;

 protected:
  void OnDisable() override { DestroyImmediate(victim); }
};

// Freeing an object at once would pull it and its components from under the activation change in
// progress, so here DestroyImmediate acts like a destroy at the frame's end.
TEST_F(LifecycleTest, DestroyImmediateDuringAnActivationChangeWaitsForTheFrameEnd) {
  struct Case {
    const char* name;
    bool victimIsSelf;
  };
  for (Case c : {Case{"itself", true}, Case{"its parent", false}}) {
    SCOPED_TRACE(c.name);
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C");
    child->GetTransform().SetParent(&parent->GetTransform());
    auto* d = child->AddComponent<DestroysOnDisable>();
    // Added second so that it still follows in the component list after its neighbour has asked
    // for destruction.
    child->AddComponent<Recorder>("C");  // a component after the one that destroys
    d->victim = c.victimIsSelf ? child : parent;
    Handle<GameObject> hp(parent), hc(child);
    engine::Log::SetEcho(false);
    parent->SetActive(false);
    engine::Log::SetEcho(true);
    EXPECT_TRUE(hc);  // still there for the rest of the frame
    ShortFrame();
    EXPECT_FALSE(hc);
    // Destroying the child leaves the parent alive; destroying the parent takes both.
    EXPECT_EQ(static_cast<bool>(hp), c.victimIsSelf);
    // Removes the surviving parent so that the next case starts without it. No activation change
    // is running here.
    if (hp) DestroyImmediate(hp.Get());
  }
}

}  // namespace
