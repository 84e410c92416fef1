// Shared set-up for the physics suites: a fresh engine with the default physics settings and
// small builders for bodies and shapes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/OverlapWatcher2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace physics_test {

using namespace engine;

// Writes down every contact callback it receives, as "Kind:otherName".
class ContactLog : public Component, public ICollisionHandler2D {
 public:
  std::vector<std::string> events;
  std::vector<Collision2D> collisions;
  // Called after the event is already in `events`, so a hook can read a log that includes the
  // event that triggered it. Left empty, it is skipped.
  std::function<void(const std::string&)> onEvent;

  // Whole strings are compared, so kind and object name must both match: "TriggerEnter:A" does not
  // count "TriggerEnter:AB".
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }
  void OnCollisionEnter2D(const Collision2D& c) override {
    // Stored before Add runs the hook, so inside a CollisionEnter hook `collisions.back()` is the
    // contact being reported. Exits store nothing here, so the list matches the enter events one
    // for one.
    collisions.push_back(c);
    Add("CollisionEnter:" + Name(c.Collider()));
  }
  void OnCollisionExit2D(const Collision2D& c) override {
    Add("CollisionExit:" + Name(c.Collider()));
  }
  void OnTriggerEnter2D(Collider2D& other) override { Add("TriggerEnter:" + Name(&other)); }
  void OnTriggerStay2D(Collider2D& other) override { Add("TriggerStay:" + Name(&other)); }
  void OnTriggerExit2D(Collider2D& other) override { Add("TriggerExit:" + Name(&other)); }

 private:
  // A collision without a collider is logged as "?", for example "CollisionExit:?", instead of
  // dereferencing null.
  static std::string Name(Collider2D* c) { return c ? c->GetGameObject().Name() : "?"; }
  void Add(const std::string& e) {
    events.push_back(e);
    if (onEvent) onEvent(e);
  }
};

class PhysicsTest : public testing_support::EngineFixture {
 protected:
  static GameObject* Make(const std::string& name, glm::vec2 at, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->GetTransform().SetParent(&parent->GetTransform(), false);
    // Set after the parent, so attaching the object cannot move it once it has been placed.
    go->GetTransform().SetPosition(glm::vec3(at, 0.0f));
    return go;
  }
  static Rigidbody2D* Body(GameObject* go, RigidbodyType2D type) {
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
  }
  static BoxCollider2D* AddBox(GameObject* go, glm::vec2 size, bool trigger = false) {
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
  }
  static CircleCollider2D* AddCircle(GameObject* go, float radius, bool trigger = false) {
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->SetRadius(radius);
    circle->SetIsTrigger(trigger);
    return circle;
  }
  // One physics step exactly: frames of 0.02 s.
  void PhysicsSteps(int steps) {
    // The previous frame length is put back afterwards, so a test that chose its own keeps it for
    // later frames. PhysicsSteps(150) covers 150 * 0.02 = 3 simulated seconds.
    double before = Host().FrameSeconds();
    Host().SetFrameSeconds(0.02);
    Step(steps);
    Host().SetFrameSeconds(before);
  }
  // Looked up on each call, so it follows the active scene when a test loads another one.
  static PhysicsWorld& World() { return SceneManager::GetActiveScene().GetSystem<PhysicsWorld>(); }
};

}  // namespace physics_test
