// Objects marked for destruction are invisible to every lookup from the moment Destroy() is
// called, not only to some: Stop tears the play area down and builds it again in one frame,
// and whatever counts parts or joints in between must not see the old ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Joint : public Component {};
class Leaf : public Component {};

class DestroyVisibilityTest : public testing_support::EngineFixture {
 protected:
  // Root / Container / Child, each with a Joint.
  DestroyVisibilityTest() {
    root = GameObject::Create("Root");
    container = GameObject::Create("Container");
    child = GameObject::Create("Child");
    container->GetTransform().SetParent(&root->GetTransform());
    child->GetTransform().SetParent(&container->GetTransform());
    for (GameObject* go : {root, container, child}) go->AddComponent<Joint>();
    child->AddComponent<Leaf>();
  }

  // What each lookup reports about the child, as one line to compare.
  std::string Lookups() const {
    std::string out;
    auto bit = [&](bool seen) { out += seen ? '1' : '0'; };
    bit(GameObject::Find("Child") == child);
    bit(GameObject::Find("Root/Container/Child") == child);
    bit(GameObject::Find("Container/Child") == child);
    bit(root->GetTransform().Find("Container/Child") == &child->GetTransform());
    bit(container->GetTransform().ChildCount() == 1);
    bit(!container->GetTransform().Children().empty());
    bit(root->GetComponentsInChildren<Joint>().size() == 3);
    bit(container->GetComponentInChildren<Leaf>() != nullptr);
    bit(SceneManager::FindObjectsOfType<Joint>().size() == 3);
    bit(SceneManager::GetActiveScene().FindObjectsOfType<Joint>(true).size() == 3);
    return out;
  }

  GameObject* root;
  GameObject* container;
  GameObject* child;
};

TEST_F(DestroyVisibilityTest, EveryLookupStopsSeeingAnObjectOnceItIsDestroyed) {
  Step();
  EXPECT_EQ(Lookups(), "1111111111");
  struct Case {
    const char* name;
    bool parent;  // destroy the container instead of the child
  };
  for (Case c : {Case{"the object", false}, Case{"its parent", true}}) {
    SCOPED_TRACE(c.name);
    Destroy(c.parent ? container : child);
    EXPECT_EQ(Lookups(), "0000000000");
    if (!c.parent) {
      // The parent's own joint stays in view when only the child goes.
      EXPECT_EQ(root->GetComponentsInChildren<Joint>().size(), 2u);
      EXPECT_EQ(container->GetComponentInChildren<Joint>(), container->GetComponent<Joint>());
      EXPECT_EQ(SceneManager::FindObjectsOfType<Joint>().size(), 2u);
      // A new child made in the same frame is seen at once.
      child = GameObject::Create("Child");
      child->GetTransform().SetParent(&container->GetTransform());
      child->AddComponent<Joint>();
      child->AddComponent<Leaf>();
      EXPECT_EQ(Lookups(), "1111111111");
      Step();
      EXPECT_EQ(Lookups(), "1111111111");
    }
  }
  Step();
  EXPECT_EQ(root->GetTransform().ChildCount(), 0u);
  EXPECT_EQ(root->GetComponentsInChildren<Joint>().size(), 1u);
}

TEST_F(DestroyVisibilityTest, ADestroyedComponentIsLeftOutAndItsOwnTeardownStillSeesItsObject) {
  static size_t seenInTeardown = 0;
  struct Probe : Component {
    void OnDestroy() override {
      seenInTeardown = GetGameObject().GetComponentsInChildren<Leaf>().size();
      if (!GetTransform().Find("Child")) seenInTeardown += 100;
    }
  };
  Step();
  auto* probe = container->AddComponent<Probe>();
  Destroy(child->GetComponent<Joint>());
  EXPECT_EQ(child->GetComponent<Joint>(), nullptr);
  EXPECT_EQ(SceneManager::FindObjectsOfType<Joint>().size(), 2u);
  Step();
  Destroy(container);
  EXPECT_EQ(root->GetTransform().Children().size(), 0u);
  EXPECT_EQ(GameObject::Find("Container"), nullptr);
  EXPECT_TRUE(child->IsDestroying());
  EXPECT_TRUE(child->IsPendingDestruction());
  Handle<Probe> alive(probe);
  Handle<GameObject> childAlive(child);
  Step();
  EXPECT_FALSE(alive);
  EXPECT_FALSE(childAlive);
  // Its own teardown still reached the child below it.
  EXPECT_EQ(seenInTeardown, 1u);
}

}  // namespace
