// The Box2D world of one scene, as a scene system (scene.GetSystem<PhysicsWorld>()). Each
// physics step it moves bodies to where their transforms were put, pushes with the area
// effectors, runs the Box2D step in sub-steps, writes dynamic bodies back to their
// transforms, runs the own overlap test, and then delivers the contact callbacks.
// Box2D callbacks only record; nothing touches the world from inside one. Box2D objects
// carry object ids, never pointers to components, and every Box2D object a component made
// is destroyed with it (or with its body), so nothing is left dangling.
// Depends on: the scene core, Box2D 2.4 (only in the .cpp files).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shapes2D.h"
#include "engine/scene/Scene.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

namespace engine {

class AreaEffector2D;
class Collider2D;
class HingeJoint2D;
class OverlapWatcher2D;
class Rigidbody2D;
class Transform;

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void FixedStep(float seconds) override;
  // Moves bodies and fixed colliders to where their transforms are now.
  void SyncTransforms();

  Scene& GetScene() const { return *_scene; }
  // The Box2D world itself, for tools that measure against raw Box2D. Game code has no use
  // for it and must not change it.
  b2World& Box2D() { return *_world; }

  struct Stats {
    int bodies = 0;  // Box2D bodies, including the ground and fixed colliders' bodies
    int fixtures = 0;
    int joints = 0;
    int contacts = 0;
    int64_t steps = 0;
  };
  Stats GetStats() const;

 private:
  friend class Physics2D;
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class HingeJoint2D;
  friend class AreaEffector2D;
  friend class OverlapWatcher2D;
  class Listener;
  class Filter;
  class Goodbye;

  // A collider's identity as Box2D saw it: its id and its registration number, so that an
  // event about an earlier life of a collider is never applied to a later one.
  struct Side {
    uint64_t id = 0;
    uint64_t order = 0;
    uint32_t shapes = 0;  // the collider's set of fixtures then
  };
  struct Event {
    bool begin = false;
    bool sensor = false;
    bool rebuild = false;  // an end caused by rebuilding a shape; it may come back
    Side a, b;
    glm::vec2 relative{0.0f};  // b's contact point velocity minus a's
    glm::vec2 normal{0.0f};    // from a towards b
    int points = 0;
    std::array<glm::vec2, 2> point{};
    std::array<float, 2> separation{};
  };
  using PairKey = std::pair<uint64_t, uint64_t>;  // (lower id, higher id)
  struct Pair {
    int count = 0;  // Box2D contacts of the two colliders that touch
    bool entered = false;
    bool trigger = false;
    bool suspect = false;  // all contacts ended by a rebuild; exit unless they come back
    int64_t enteredStep = 0;
  };
  struct OwnPair {
    int64_t enteredStep = 0;
  };
  class ParentCache;

  // Components come and go.
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void ChangeBodyType(Rigidbody2D& body);
  void ChangeSimulated(Rigidbody2D& body);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  // Builds the collider's shapes again; `real` when the change ends its contacts for good
  // (a trigger switch), otherwise contacts that come back in the next step carry on.
  void RebuildCollider(Collider2D& collider, bool real);
  void UpdateFixtureMaterial(Collider2D& collider);
  void AddJoint(HingeJoint2D& joint);
  void RemoveJoint(HingeJoint2D& joint);
  void RemakeJoint(HingeJoint2D& joint);
  void AddEffector(AreaEffector2D& effector);
  void RemoveEffector(AreaEffector2D& effector);
  void AddWatcher(OverlapWatcher2D& watcher);
  void RemoveWatcher(OverlapWatcher2D& watcher);

  template <class T>
  static void Unlist(std::vector<Handle<T>>& list, T& item, size_t slot);

  // Ownership and shapes.
  Rigidbody2D* OwnerOf(const Collider2D& collider, const Rigidbody2D* except = nullptr) const;
  void Attach(Collider2D& collider);
  void Detach(Collider2D& collider, bool rebuild);
  void BuildFixtures(Collider2D& collider, b2Body* body, const Affine2D& toBody);
  void DestroyFixtures(Collider2D& collider, bool rebuild);
  // Moves the body to its transform; with `shapes`, also rebuilds colliders whose placement
  // against the body changed.
  void SyncBody(Rigidbody2D& body, ParentCache& cache, bool shapes);
  void RebuildShapes(Collider2D& collider, bool real);
  void SyncLoose(Collider2D& collider, ParentCache& cache);
  // Just this collider's body, for a query on one collider.
  void SyncCollider(Collider2D& collider);
  bool TryMakeJoint(HingeJoint2D& joint);
  void DropJoint(HingeJoint2D& joint);
  void TryPendingJoints();
  void SortBodies();
  void WriteBack();
  void ApplyEffectors();
  void CheckJointBreaks(float subStep);
  void Housekeeping();

  // Contacts.
  void Record(b2Contact* contact, bool begin);
  bool Resolve(const Side& side, Collider2D*& out) const;
  void ProcessEvents();
  void Process(const Event& event);
  void ResolveSuspects();
  void RunOwnOverlapTest();
  void DeliverStays();
  // Every pair the collider is in ends now (it leaves the world).
  void EndPairsOf(const Collider2D& collider);
  void FireEnter(const Event& event, Collider2D& a, Collider2D& b, bool trigger);
  void FireExit(Collider2D& a, Collider2D& b, bool trigger, const Event* event);
  enum class Call { CollisionEnter, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };
  void Deliver(Collider2D& self, Collider2D& other, Call call, const Collision2D* collision);
  static PairKey KeyOf(uint64_t a, uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

  // Queries.
  void QueryPoint(glm::vec2 point, LayerMask mask, bool triggers, std::vector<Collider2D*>& out);
  void QueryCircle(glm::vec2 center, float radius, LayerMask mask, bool triggers,
                   std::vector<Collider2D*>& out);
  void QueryRay(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask,
                bool triggers, bool closestOnly, std::vector<RaycastHit2D>& out);
  void RefilterLayers(LayerMask layers);
  void RefilterCollider(Collider2D& collider);
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;
  bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;

  Scene* _scene;
  std::unique_ptr<b2World> _world;
  std::unique_ptr<Listener> _listener;
  std::unique_ptr<Filter> _filter;
  std::unique_ptr<Goodbye> _goodbye;
  b2Body* _ground = nullptr;  // what joints without a connected body hang on

  std::vector<Handle<Rigidbody2D>> _bodies;
  std::vector<Handle<Collider2D>> _colliders;
  std::vector<Handle<HingeJoint2D>> _joints;
  std::vector<Handle<HingeJoint2D>> _pendingJoints;
  std::vector<Handle<AreaEffector2D>> _effectors;
  std::vector<Handle<OverlapWatcher2D>> _watchers;
  bool _bodiesUnsorted = false;
  uint64_t _nextOrder = 1;

  std::vector<Event> _events;
  std::map<PairKey, Pair> _pairs;
  std::map<PairKey, OwnPair> _ownPairs;
  int _rebuilding = 0;  // >0 while shapes are being rebuilt (their ends may come back)
  bool _stepping = false;
  int64_t _step = 0;
  float _lastSubStep = 0.02f;
};

}  // namespace engine
