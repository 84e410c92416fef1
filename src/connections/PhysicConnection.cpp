/*
 * Builds ropes and belts from hinged link objects, numbers and draws the links, and takes them
 * down again. Links are placed in the world before they are joined, because the anchors are worked
 * out from where both stand at that moment. The builders list them in _chains;
 * InitializeLineRenderer brings a belt's list into drawing order, numbers the links and makes the
 * drawing. Links are parented to wheels, anchors or the container, so Destroy goes by the list and
 * not by the hierarchy.
 */
#include "src/connections/PhysicConnection.h"

#include <cmath>
#include <numbers>

#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Templates.h"
#include "src/connections/Breakable.h"

namespace mechanova {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

glm::vec2 Planar(const engine::Transform& t) {
  return glm::vec2(t.Position());
}

// Degrees between world up and `direction`, 0 to 180.
float AngleFromUp(glm::vec2 direction) {
  // The side is lost: (1, 0) and (-1, 0) both give 90, so callers compare x themselves. The clamp
  // keeps a ratio rounded past 1 from turning acos into NaN.
  float length = glm::length(direction);
  if (length <= 0.0f) return 0.0f;
  float c = std::clamp(direction.y / length, -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}

// The collider's radius is local, hence the scale. Without a circle collider the radius is 0 and
// the half circle shrinks to one link at the centre.
float CircleRadius(const engine::GameObject& wheel, float scale) {
  auto* circle = wheel.GetComponent<engine::CircleCollider2D>();
  return circle ? circle->Radius() * scale : 0.0f;
}

// Every connection gets its own number for the contact filter; 0 means "no chain".
uint16_t NextChainId() {
  static uint16_t next = 0;
  if (++next == 0) ++next;
  return next;
}

void SetBodyType(engine::Transform& link, engine::RigidbodyType2D type) {
  if (auto* body = link.GetGameObject().GetComponent<engine::Rigidbody2D>())
    body->SetBodyType(type);
}

}  // namespace

PhysicConnection::PhysicConnection(std::string chainPerfab, engine::GameObject& container,
                                   float distanceBeetwenChains,
                                   std::shared_ptr<engine::Material> chainMaterial,
                                   std::shared_ptr<engine::Material> shadowMaterial, float width)
    : _chainPerfab(std::move(chainPerfab)),
      _container(&container),
      _distanceBeetwenChains(distanceBeetwenChains),
      _chainMaterial(std::move(chainMaterial)),
      _shadowMaterial(std::move(shadowMaterial)),
      _width(width),
      _chains(std::make_shared<ChainList>()),
      _chainId(NextChainId()) {}

PhysicConnection::~PhysicConnection() {
  Destroy();
}

// The pin lies the planar distance along the 3D direction, so at equal z it lands on `b`: from (0,
// 0, 0) to (3, 4, 0) it is 5 times (0.6, 0.8, 0). Coincident points leave it on `a`.
std::pair<glm::vec2, glm::vec2> PhysicConnection::CalculateAnchor(const engine::Transform& a,
                                                                  const engine::Transform& b) {
  glm::vec3 pa = a.Position(), pb = b.Position();
  float d = glm::length(glm::vec2(pb) - glm::vec2(pa));
  glm::vec3 toB = pb - pa;
  float length = glm::length(toB);
  glm::vec3 u = length > 0.0f ? toB / length : glm::vec3(0.0f);
  glm::vec3 pin = pa + u * d;
  return {glm::vec2(a.InverseTransformPoint(pin)), glm::vec2(b.InverseTransformPoint(pin))};
}

// Does nothing when `a` has no hinge. A second call for the same `a` re-aims that hinge and drops
// its earlier connection.
void PhysicConnection::ConnectChains(engine::Transform& a, engine::Transform& b) {
  if (auto* hinge = a.GetGameObject().GetComponent<engine::HingeJoint2D>()) Join(*hinge, a, b);
}

void PhysicConnection::Join(engine::HingeJoint2D& hinge, engine::Transform& a,
                            engine::Transform& b) {
  // An anchor point without a body of its own (a rope's knot on a balloon) holds by the
  // body it moves with; the pin is then given in that body's frame.
  engine::Rigidbody2D* body = b.GetGameObject().GetComponentInParent<engine::Rigidbody2D>();
  hinge.SetConnectedBody(body);
  auto [anchor, connectedAnchor] = CalculateAnchor(a, b);
  hinge.SetAnchor(anchor);
  if (body && &body->GetTransform() != &b) {
    connectedAnchor = glm::vec2(body->GetTransform().InverseTransformPoint(
        b.TransformPoint(glm::vec3(connectedAnchor, 0.0f))));
  }
  hinge.SetConnectedAnchor(connectedAnchor);
}

// Null means the template gave no object; each builder checks for that before it joins or lists
// the link.
engine::Transform* PhysicConnection::MakeLink(glm::vec3 position) {
  engine::GameObject* container = _container.Get();
  engine::Scene* scene = container ? &container->GetScene() : nullptr;
  engine::GameObject* link = engine::Templates::Instantiate(_chainPerfab, nullptr, scene);
  if (!link) return nullptr;
  link->GetTransform().SetPositionAndRotation(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  return &link->GetTransform();
}

// Points the up axis of both wheels from the second towards the first. With the first at (0, 0)
// and the second at (4, 0) the angle is 90, which turns up into (-1, 0); with the places swapped
// it is -90. Links parented to the wheels turn along, so the arcs stay on the outer sides.
void PhysicConnection::CirclesLookAt() {
  engine::GameObject* first = _firstCircle.Get();
  engine::GameObject* second = _secondCircle.Get();
  if (!first || !second) return;
  glm::vec2 from = Planar(first->GetTransform()), to = Planar(second->GetTransform());
  float a = AngleFromUp(from - to);
  if (from.x > to.x) a = -a;
  glm::quat turn = engine::Transform::FromEuler({0.0f, 0.0f, a});
  first->GetTransform().SetRotation(turn);
  second->GetTransform().SetRotation(turn);
}

// Walks half a turn counter-clockwise and drops a link once the straight distance from the last
// one exceeds the spacing. Radius 1 and spacing 0.3 give a link every 31 steps, 11 in all. Each
// hinge holds the link before it; the first link's hinge is left for the caller to close the loop.
PhysicConnection::HalfCircle PhysicConnection::BuildHalfCircle(float startAngle, float radius,
                                                               glm::vec2 center,
                                                               engine::Transform& parent) {
  HalfCircle half;
  const float end = startAngle + kPi;
  int k = 0;
  for (float theta = startAngle; theta < end; theta += kHalfCircleStep) {
    ++k;
    glm::vec2 q(center.x + std::cos(theta) * radius, center.y + std::sin(theta) * radius);
    if (!half.last) {
      half.first = half.last = MakeLink({q, 0.0f});
      if (!half.first) return half;
      Append(*half.first);
    } else if (glm::length(q - Planar(*half.last)) > _distanceBeetwenChains) {
      engine::Transform* link = MakeLink({q, 0.0f});
      if (!link) return half;
      ConnectChains(*link, *half.last);
      Append(*link);
      half.last = link;
    }
    // Runs on every step, so a link is renamed until the next one is placed; its number counts
    // steps, not links.
    half.last->SetParent(&parent, true);
    half.last->GetGameObject().SetName("CircleChain" + std::to_string(k));
  }
  return half;
}

// Distance 1 at spacing 0.3 gives 3.33, so n is 3: two links stand at 0.3 and 0.6, and the last
// gap of 0.4 takes the remainder. The two ends are not appended here.
void PhysicConnection::BuildLine(engine::Transform& firstChain, engine::Transform& lastChain) {
  glm::vec2 target = Planar(lastChain);
  float distance = glm::length(target - Planar(firstChain));
  // Halves go to the even neighbour, as the default rounding mode does.
  int n = static_cast<int>(std::nearbyint(distance / _distanceBeetwenChains));
  engine::Transform* prev = &firstChain;
  engine::GameObject* container = _container.Get();
  for (int j = 1; j < n; ++j) {
    glm::vec2 from = Planar(*prev);
    glm::vec2 step = target - from;
    float left = glm::length(step);
    glm::vec2 at =
        left <= _distanceBeetwenChains ? target : from + step / left * _distanceBeetwenChains;
    engine::Transform* link = MakeLink({at, 0.0f});
    if (!link) break;
    ConnectChains(*link, *prev);
    Append(*link);
    if (container) link->SetParent(&container->GetTransform(), true);
    link->GetGameObject().SetName("LineChain" + std::to_string(j + 1));
    prev = link;
  }
  // With no room for a link between them the far end hangs straight on the near end.
  ConnectChains(lastChain, *prev);
}

void PhysicConnection::BuildBelt(bool isEditMode, engine::GameObject& firstCircle,
                                 engine::GameObject& secondCircle) {
  _isBelt = true;
  // A new list forgets earlier links without removing them, so Destroy has to come first.
  _chains = std::make_shared<ChainList>();
  _firstCircle = &firstCircle;
  _secondCircle = &secondCircle;
  CirclesLookAt();

  glm::vec2 p1 = Planar(firstCircle.GetTransform()), p2 = Planar(secondCircle.GetTransform());
  // Each arc covers the side away from the other wheel. With the first at (0, 0) and the second at
  // (4, 0), a is 90 and s is 1: theta1 is pi/2, an arc down the left side, and theta2 is 3pi/2, an
  // arc up the right side.
  float a = AngleFromUp(p1 - p2);
  float s = p1.x > p2.x ? -1.0f : 1.0f;
  float theta1 = s * a * kPi / 180.0f;
  float theta2 = s * (a * kPi / 180.0f + kPi);
  float r1 = CircleRadius(firstCircle, firstCircle.GetTransform().LossyScale().x);
  float r2 = CircleRadius(secondCircle, secondCircle.GetTransform().LossyScale().y);

  HalfCircle h1 = BuildHalfCircle(theta1, r1, p1, firstCircle.GetTransform());
  HalfCircle h2 = BuildHalfCircle(theta2, r2, p2, secondCircle.GetTransform());
  if (!h1.first || !h2.first) return;
  // Either way each arc's first link is hung on the other arc's end, directly or through a run,
  // which closes the loop that InitializeLineRenderer follows.
  if (isEditMode) {
    // Straight across, no links in the runs: the drawing follows both wheels as they move.
    ConnectChains(*h1.first, *h2.last);
    ConnectChains(*h2.first, *h1.last);
    InitializeLineRenderer(true, true);
  } else {
    BuildLine(*h1.last, *h2.first);
    BuildLine(*h2.last, *h1.first);
    InitializeLineRenderer(false, true);
    MakeHierarchyDynamic(true);
  }
}

void PhysicConnection::BuildRope(bool isEditMode, engine::GameObject& firstConnector,
                                 engine::GameObject& secondConnector) {
  _chains = std::make_shared<ChainList>();
  engine::Transform* a = MakeLink(firstConnector.GetTransform().Position());
  engine::Transform* b = MakeLink(secondConnector.GetTransform().Position());
  if (!a || !b) return;
  SetBodyType(*a, engine::RigidbodyType2D::Static);
  SetBodyType(*b, engine::RigidbodyType2D::Static);

  // B holds on to the second anchor by a joint of its own, pinned where B stands.
  Join(*b->GetGameObject().AddComponent<engine::HingeJoint2D>(), *b,
       secondConnector.GetTransform());

  ConnectChains(*a, firstConnector.GetTransform());
  if (auto* collider = a->GetGameObject().GetComponent<engine::Collider2D>()) {
    collider->SetEnabled(false);
  }
  // Listed before BuildLine, so that back() below is valid and yields this link when the span has
  // no room for others.
  Append(*a);

  if (isEditMode) {
    a->SetParent(&firstConnector.GetTransform(), true);
    b->SetParent(&secondConnector.GetTransform(), true);
    // Re-aims the hinge from the first anchor to `b`; from here the static link stays with its
    // anchor as its child.
    ConnectChains(*a, *b);
    Append(*b);
    InitializeLineRenderer(true, false);
    return;
  }
  engine::GameObject* container = _container.Get();
  if (container) {
    // MakeHierarchyDynamic searches from the container down, so the end links must hang there to
    // be released.
    a->SetParent(&container->GetTransform(), true);
    b->SetParent(&container->GetTransform(), true);
  }
  BuildLine(*a, *b);
  engine::Transform* last = _chains->back().Get();
  // BuildLine has already hung `b` on this link; this second joint runs the other way, pinned at
  // `b`.
  Join(*last->GetGameObject().AddComponent<engine::HingeJoint2D>(), *last, *b);
  Append(*b);
  InitializeLineRenderer(false, false);
  MakeHierarchyDynamic(false);
}

// Bodies are found by their hinges. A belt's arc links may hang elsewhere; they get their type
// from the walk in InitializeLineRenderer.
void PhysicConnection::MakeHierarchyDynamic(bool skipRollers) {
  engine::GameObject* container = _container.Get();
  if (!container) return;
  for (auto* hinge : container->GetComponentsInChildren<engine::HingeJoint2D>()) {
    engine::GameObject& owner = hinge->GetGameObject();
    if (skipRollers && owner.CompareTag("roller")) continue;
    if (auto* body = owner.GetComponent<engine::Rigidbody2D>()) {
      body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
  }
}

// A belt is listed arc, arc, run, run, so the walk follows the hinges from the first link until it
// is back there. The start is entered again at the end: a loop of 20 links gives 21 entries. A
// rope is already in order and skips the walk.
void PhysicConnection::InitializeLineRenderer(bool isEditMode, bool sortChains) {
  if (sortChains && !_chains->empty()) {
    engine::Transform* start = (*_chains)[0].Get();
    auto* joint =
        start ? start->GetGameObject().GetComponentInChildren<engine::HingeJoint2D>(true) : nullptr;
    if (joint) {
      auto sorted = std::make_shared<ChainList>();
      sorted->emplace_back(&joint->GetTransform());
      const auto type =
          isEditMode ? engine::RigidbodyType2D::Static : engine::RigidbodyType2D::Dynamic;
      // A loop visits each link once; the bound only guards against a broken template.
      const size_t bound = 2 * _chains->size() + 2;
      while (joint && sorted->size() <= bound) {
        engine::Rigidbody2D* body = joint->ConnectedBody();
        if (!body) break;
        sorted->emplace_back(&body->GetTransform());
        body->SetBodyType(type);
        if (&body->GetTransform() == start) break;
        joint = body->GetGameObject().GetComponent<engine::HingeJoint2D>();
      }
      _chains = std::move(sorted);
    }
  }
  const ChainList& chains = *_chains;
  const int count = static_cast<int>(chains.size());
  for (int i = 0; i < count; ++i) {
    engine::Transform* link = chains[static_cast<size_t>(i)].Get();
    if (!link) continue;
    if (auto* collider = link->GetGameObject().GetComponent<engine::Collider2D>()) {
      collider->SetChainLink(_chainId, static_cast<uint16_t>(i));
    }
    if (auto* breakable = link->GetGameObject().GetComponent<Breakable>()) {
      breakable->Connection = this;
      // Switches off Breakable near both ends: with 10 entries that is 0, 1, 2, 8 and 9, with 5 or
      // fewer all of them.
      if (i < 3 || i > count - 3) breakable->SetEnabled(false);
    }
  }
  engine::GameObject* container = _container.Get();
  if (!container) return;
  _renderers.push_back(std::make_unique<ConnectionRenderer>(
      container->GetTransform(), _chains, _chainMaterial, _shadowMaterial, _width, isEditMode));
}

void PhysicConnection::Destroy() {
  if (_chains->empty()) return;
  for (const auto& handle : *_chains) {
    engine::Transform* link = handle.Get();
    if (!link) continue;
    engine::GameObject& object = link->GetGameObject();
    if (auto* breakable = object.GetComponent<Breakable>()) breakable->Connection = nullptr;
    // Out of the world at once, so a chain built in its place this frame meets nothing old.
    object.SetActive(false);
    engine::Destroy(&object);
  }
  // Replaced, not emptied, because the renderers share the old list until they are destroyed
  // below.
  _chains = std::make_shared<ChainList>();
  for (auto& renderer : _renderers) renderer->Destroy();
  _renderers.clear();
  _firstCircle.Reset();
  _secondCircle.Reset();
}

// Starts over from the whole list, so it can run after each new break. For links A, B, C with B
// broken, a belt gives A-B and C, a rope A and B-C. Each piece needs a list of its own, since its
// renderer goes on sharing it.
void PhysicConnection::SplitRenderer() {
  for (auto& renderer : _renderers) renderer->Destroy();
  _renderers.clear();
  engine::GameObject* container = _container.Get();
  if (!container) return;
  auto emit = [&](SharedChainList run) {
    _renderers.push_back(std::make_unique<ConnectionRenderer>(
        container->GetTransform(), std::move(run), _chainMaterial, _shadowMaterial, _width, false));
  };
  auto run = std::make_shared<ChainList>();
  for (const auto& handle : *_chains) {
    engine::Transform* link = handle.Get();
    auto* breakable = link ? link->GetGameObject().GetComponent<Breakable>() : nullptr;
    bool broken = breakable && breakable->Broken;
    // A broken belt link ends its piece; a broken rope link starts the next one.
    if (_isBelt) run->push_back(handle);
    if (broken) {
      emit(run);
      run = std::make_shared<ChainList>();
    }
    if (!_isBelt) run->push_back(handle);
  }
  // The list may be empty here, as when the last entry of a belt is broken.
  emit(run);
}

void PhysicConnection::UpdateBelt(bool isEditMode) {
  if (isEditMode) CirclesLookAt();
  UpdateLineRenderer();
}

void PhysicConnection::UpdateLineRenderer() {
  for (auto& renderer : _renderers) renderer->Update();
}

}  // namespace mechanova
