// Execution order: what must see the rest of the frame's moves runs after it, whatever the
// creation order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

class Logged : public Component {
 public:
  Logged(std::string label, int order) : _label(std::move(label)) { SetExecutionOrder(order); }
  std::function<void()> onUpdate;

 protected:
  void Start() override { calls.push_back(_label + ".Start"); }
  void FixedUpdate() override { calls.push_back(_label + ".Fixed"); }
  void Update() override {
    calls.push_back(_label + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { calls.push_back(_label + ".Late"); }

 private:
  std::string _label;
};

// Moves its object in LateUpdate, as a part follows the finger.
class Dragged : public Component {
 protected:
  void LateUpdate() override {
    GetTransform().SetPosition(GetTransform().Position() + glm::vec3(1.0f, 0.0f, 0.0f));
  }
};

// Snaps onto the part in LateUpdate, as the selection ring does.
class Ring : public Component {
 public:
  explicit Ring(GameObject* part) : _part(part) { SetExecutionOrder(100); }

 protected:
  void LateUpdate() override { GetTransform().SetPosition(_part->GetTransform().Position()); }

 private:
  Handle<GameObject> _part;
};

class ExecutionOrderTest : public testing_support::EngineFixture {
 protected:
  ExecutionOrderTest() { calls.clear(); }
};

TEST_F(ExecutionOrderTest, TheRingCreatedFirstStillLandsWhereThePartMovedThisFrame) {
  GameObject* ring = GameObject::Create("Ring");
  GameObject* part = GameObject::Create("Part");
  ring->AddComponent<Ring>(part);
  part->AddComponent<Dragged>();
  Step(3);
  EXPECT_EQ(part->GetTransform().Position().x, 3.0f);
  EXPECT_EQ(ring->GetTransform().Position().x, 3.0f);
}

TEST_F(ExecutionOrderTest, EveryPassRunsLowOrdersFirstAndCreationOrderAmongEquals) {
  Host().SetFrameSeconds(0.02);  // one physics step a frame
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Logged>("late", 10);
  go->AddComponent<Logged>("zero1", 0);
  GameObject::Create("B")->AddComponent<Logged>("early", -5);
  go->AddComponent<Logged>("zero2", 0);
  Step();
  std::vector<std::string> expected;
  for (const char* pass : {"Start", "Fixed", "Update", "Late"}) {
    for (const char* who : {"early", "zero1", "zero2", "late"}) {
      expected.push_back(std::string(who) + "." + pass);
    }
  }
  EXPECT_EQ(calls, expected);
}

TEST_F(ExecutionOrderTest, AChangedOrderAndLaterArrivalsTakeTheirPlaceFromTheNextFrame) {
  Host().SetFrameSeconds(0.0);
  GameObject* go = GameObject::Create("A");
  auto* a = go->AddComponent<Logged>("a", 0);
  go->AddComponent<Logged>("b", 0);
  Step();
  a->SetExecutionOrder(1);
  GameObject::Create("C")->AddComponent<Logged>("c", -1);
  calls.clear();
  Step();  // c starts this frame, then runs before the others
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Start", "c.Update", "b.Update", "a.Update",
                                             "c.Late", "b.Late", "a.Late"}));

  // Components freed mid-pass by an earlier one are skipped, not called after they are gone.
  auto* c = GameObject::Find("C")->GetComponent<Logged>();
  bool done = false;
  c->onUpdate = [go, &done] {
    if (!std::exchange(done, true)) DestroyImmediate(go);
  };
  calls.clear();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Update", "c.Late"}));
}

}  // namespace
