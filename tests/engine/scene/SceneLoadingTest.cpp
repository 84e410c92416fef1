// Loading a scene never leaves a frame without one: the old scene stays active until the new
// one is built, and what is made in between is not lost in a stray scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> order;

// Makes an object every frame in whatever scene is active, as a spawner would.
class Spawner : public Component {
 protected:
  void Update() override { GameObject::Create("Spawned"); }
};

class Marker : public Component {
 public:
  explicit Marker(std::string label) : _label(std::move(label)) {}

 protected:
  void Awake() override { order.push_back(_label + ".Awake"); }
  void OnDestroy() override { order.push_back(_label + ".OnDestroy"); }

 private:
  std::string _label;
};

class SceneLoadingTest : public testing_support::EngineFixture {
 protected:
  SceneLoadingTest() {
    order.clear();
    SceneManager::RegisterScene("Old", [](Scene& scene) {
      GameObject* go = GameObject::Create("OldThing", &scene);
      go->AddComponent<Spawner>();
      go->AddComponent<Marker>("old");
    });
    SceneManager::RegisterScene("New", [](Scene& scene) {
      GameObject::Create("NewThing", &scene)->AddComponent<Marker>("new");
    });
  }
  ~SceneLoadingTest() override {
    SceneManager::UnRegisterScene("Old");
    SceneManager::UnRegisterScene("New");
  }
};

TEST_F(SceneLoadingTest, EveryFrameOfAnAsyncLoadHasTheOldOrTheNewSceneActive) {
  SceneManager::LoadScene("Old");
  Step();
  auto op = SceneManager::LoadSceneAsync("New");
  ASSERT_NE(op, nullptr);
  std::vector<std::string> active;
  while (!op->IsDone() && active.size() < 20) {
    Step();
    active.push_back(SceneManager::GetActiveScene().Name());
  }
  ASSERT_TRUE(op->IsDone());
  for (const auto& name : active) EXPECT_TRUE(name == "Old" || name == "New") << name;
  EXPECT_EQ(active.back(), "New");
  // The old scene went before the new one woke, once it was built.
  EXPECT_EQ(order, (std::vector<std::string>{"old.Awake", "old.OnDestroy", "new.Awake"}));
  EXPECT_NE(GameObject::Find("NewThing"), nullptr);
  EXPECT_EQ(GameObject::Find("OldThing"), nullptr);
}

TEST_F(SceneLoadingTest, ALoadFromInsideAFrameSwapsTheScenesAtItsEnd) {
  SceneManager::LoadScene("Old");
  Step();
  struct Loader : Component {
    void Update() override {
      if (!asked) SceneManager::LoadScene("New");
      asked = true;
    }
    bool asked = false;
  };
  GameObject::Create("Loader")->AddComponent<Loader>();
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "New");
  EXPECT_EQ(order, (std::vector<std::string>{"old.Awake", "old.OnDestroy", "new.Awake"}));
}

}  // namespace
