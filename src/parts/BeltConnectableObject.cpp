/*
 * Keeps the belt link between two parts and swaps its two forms. A link is stored on both sides,
 * as the partner here and as an entry in the partner's list, so that groups can be walked in
 * either direction. Connect draws the straight belt between the wheels; Activate replaces it with
 * a loop round two helper circles, and Deactivate removes both and draws the straight one again.
 * The connection object is made on first use and told each frame whether a game is running.
 */
#include "src/parts/BeltConnectableObject.h"

#include <algorithm>
#include <set>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "src/level/GameManager.h"

namespace mechanova {

// Made on demand, since Connect may be called before Start. The prefab and materials have to be
// set before the first call, as they are handed over only then.
PhysicConnection& BeltConnectableObject::Connection() {
  if (!_connection) {
    _connection = std::make_unique<PhysicConnection>(ChainPerfab, GetGameObject(), BeltSpacing,
                                                     BeltMaterial, BeltShadowMaterial, BeltWidth);
  }
  return *_connection;
}

engine::Rigidbody2D* BeltConnectableObject::ObjectRigibody() {
  return Body();
}

void BeltConnectableObject::Start() {
  StartBelt();
  BaseObject::Start();
}

void BeltConnectableObject::StartBelt() {
  Connection();
  if (engine::GameObject* target = _connectOnStartObject.Get()) {
    if (auto* partner = target->GetComponent<BeltConnectableObject>()) Connect(partner);
  }
}

void BeltConnectableObject::Update() {
  Connection().UpdateBelt(!GameManager::IsGameStarted);
}

void BeltConnectableObject::OnDestroy() {
  // Takes this part out of the partner's list. Parts that link to this one keep their handles,
  // which is why the walk below checks for null.
  if (BeltConnectableObject* partner = ConnectedObject.Get()) {
    std::erase(partner->ConnectedToObjects, engine::Handle<BeltConnectableObject>(this));
  }
  _connection.reset();
}

void BeltConnectableObject::Connect(IConnectableObject* other) {
  ConnectedObject.Reset();
  auto* partner = dynamic_cast<BeltConnectableObject*>(other);
  // The partner already links to this part: no second belt the other way round.
  if (partner &&
      std::find(ConnectedToObjects.begin(), ConnectedToObjects.end(),
                engine::Handle<BeltConnectableObject>(partner)) != ConnectedToObjects.end()) {
    return;
  }
  // A null target, a part without a belt wheel or the part itself ends here with no partner set.
  if (!partner || partner == this) return;
  ConnectedObject = partner;
  partner->ConnectedToObjects.emplace_back(this);
  engine::GameObject* wheel = Container.Get();
  engine::GameObject* partnerWheel = partner->Container.Get();
  // The link stands even if a wheel is absent; only the drawing is left out.
  if (wheel && partnerWheel) Connection().BuildBelt(true, *wheel, *partnerWheel);
}

// Draws a belt to a bare object without recording a partner, so IsConnected does not change.
void BeltConnectableObject::Connect(engine::GameObject* target) {
  engine::GameObject* wheel = Container.Get();
  if (wheel && target) Connection().BuildBelt(true, *wheel, *target);
}

void BeltConnectableObject::ConnectOnStart(engine::GameObject* target) {
  _connectOnStartObject = target;
}

std::string BeltConnectableObject::GetConnectedObjectID() {
  BeltConnectableObject* partner = ConnectedObject.Get();
  return partner ? partner->ObjectID : std::string();
}

void BeltConnectableObject::Diconnect() {
  Connection().Destroy();
  // The partner must be read before the handle is reset, or its list would keep an entry for a
  // belt that is gone.
  if (BeltConnectableObject* partner = ConnectedObject.Get()) {
    std::erase(partner->ConnectedToObjects, engine::Handle<BeltConnectableObject>(this));
  }
  ConnectedObject.Reset();
}

// Walks the group with an explicit stack, following links both ways. If A and C both link to B,
// starting at A reaches B, and C through B's list.
void BeltConnectableObject::SetKinematicRecursive(bool isKinematic, BeltConnectableObject* parent) {
  // Belts may close a cycle of parts (A to B, B to C, C to A): each part is visited once.
  std::set<BeltConnectableObject*> visited;
  std::vector<std::pair<BeltConnectableObject*, BeltConnectableObject*>> todo{{this, parent}};
  while (!todo.empty()) {
    // Plain variables, not a structured binding: the lambda below captures them (clang).
    BeltConnectableObject* part = todo.back().first;
    BeltConnectableObject* from = todo.back().second;
    todo.pop_back();
    // A part can be queued twice before its turn. In the cycle A to B to C to A, B is queued from
    // A and again from C, and the second entry is dropped here.
    if (!visited.insert(part).second) continue;
    if (engine::Rigidbody2D* body = part->ObjectRigibody()) {
      body->SetBodyType(isKinematic ? engine::RigidbodyType2D::Static
                                    : engine::RigidbodyType2D::Dynamic);
    }
    auto visit = [&](BeltConnectableObject* next) {
      if (next && next != from && !visited.count(next)) todo.emplace_back(next, part);
    };
    visit(part->ConnectedObject.Get());
    for (const auto& back : part->ConnectedToObjects) visit(back.Get());
  }
}

engine::GameObject* BeltConnectableObject::MakeCircle(engine::GameObject& wheel) {
  engine::GameObject* circle = engine::GameObject::Create("BeltCircle", &wheel.GetScene());
  circle->GetTransform().SetParent(&wheel.GetTransform(), false);
  auto* source = wheel.GetComponent<engine::CircleCollider2D>();
  auto* collider = circle->AddComponent<engine::CircleCollider2D>();
  // A wheel radius of 0.5 at scale 2 gives 1; a wheel without a circle collider gives 0.
  collider->SetRadius((source ? source->Radius() : 0.0f) * wheel.GetTransform().LossyScale().x);
  collider->SetIsTrigger(true);
  // Only its radius counts: switched off, it reports no overlaps to the part it is on.
  collider->SetEnabled(false);
  return circle;
}

void BeltConnectableObject::Activate() {
  // The base step is not called, so no start position is recorded and no body is made dynamic
  // here.
  isActive = true;
  BeltConnectableObject* partner = ConnectedObject.Get();
  engine::GameObject* wheel = Container.Get();
  engine::GameObject* partnerWheel = partner ? partner->Container.Get() : nullptr;
  if (!wheel || !partnerWheel) return;
  // The straight belt has to go first, because the same connection object now holds the loop.
  Connection().Destroy();
  engine::GameObject* first = MakeCircle(*wheel);
  engine::GameObject* second = MakeCircle(*partnerWheel);
  circle1 = first;
  circle2 = second;
  Connection().BuildBelt(false, *first, *second);
}

void BeltConnectableObject::Deactivate() {
  isActive = false;
  BeltConnectableObject* partner = ConnectedObject.Get();
  if (!partner) return;
  for (engine::GameObject* circle : {circle1.Get(), circle2.Get()}) {
    if (!circle) continue;
    // Switching the circle off takes it out of play at once, whenever the removal itself happens.
    circle->SetActive(false);
    engine::Destroy(circle);
  }
  circle1.Reset();
  circle2.Reset();
  Connection().Destroy();
  engine::GameObject* wheel = Container.Get();
  engine::GameObject* partnerWheel = partner->Container.Get();
  if (wheel && partnerWheel) Connection().BuildBelt(true, *wheel, *partnerWheel);
}

}  // namespace mechanova
