// The chain stress scene: ten 50-link ropes (links 0.1 apart) released 30 degrees below the
// horizontal with a load of ten link masses at their ends, and a closed belt of 150 links
// (0.2 apart) around two wheels, one of them driven by a hinge motor. Built either through
// the engine (scene objects, as the game builds ropes and belts) or straight in Box2D with
// the same bodies, joints and step settings, so the two can be measured side by side.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace stress_scene {

constexpr int kRopes = 10;
constexpr int kRopeLinks = 50;
constexpr float kRopeSpacing = 0.1f;
constexpr int kBeltLinks = 150;
constexpr float kBeltSpacing = 0.2f;
constexpr float kLinkMass = 0.1f;
constexpr float kLoadMass = 10.0f * kLinkMass;
constexpr float kWheelRadius = 1.0f;
constexpr float kBeltLinkRadius = 0.06f;
// Bodies further out than this have left the scene.
constexpr float kSceneHalfWidth = 60.0f;
constexpr float kSceneHalfHeight = 40.0f;

struct BodySpec {
  std::string name;
  glm::vec2 position{0.0f};
  bool dynamic = true;
  float radius = 0.0f;  // circle collider; 0: none
  float mass = 1.0f;
  float friction = 0.4f;
  int parentBody = -1;  // the scene object hangs under this body's object (-1: its chain's)
  int chain = 0;        // which container object (and spacing) it belongs to
  int link = -1;        // place in its chain for the contact filter (-1: not a link)
};

struct JointSpec {
  int body = 0;
  int connected = -1;  // -1: the world
  glm::vec2 pivot{0.0f};
  bool motor = false;
  float motorSpeed = 0.0f;  // degrees per second
  float maxTorque = 0.0f;
  float spacing = 0.0f;  // link spacing of the chain, for the gap criterion (0: no link joint)
};

struct Layout {
  std::vector<BodySpec> bodies;
  std::vector<JointSpec> joints;
  int chains = 0;
};

// `loadRatio`: the load at each rope's end in link masses.
inline Layout Build(float loadRatio = kLoadMass / kLinkMass) {
  Layout layout;
  auto add = [&](BodySpec layoutBody) {
    layout.bodies.push_back(layoutBody);
    return static_cast<int>(layout.bodies.size()) - 1;
  };
  // Ropes.
  const float down = glm::radians(-30.0f);
  const glm::vec2 dir(std::cos(down), std::sin(down));
  for (int r = 0; r < kRopes; ++r) {
    int chain = layout.chains++;
    glm::vec2 top(-27.0f + 6.0f * static_cast<float>(r), 8.0f);
    int anchor = add({"RopeAnchor" + std::to_string(r), top, false, 0.0f, 0.0f, 0.4f, -1, chain});
    int prev = anchor;
    for (int k = 1; k <= kRopeLinks; ++k) {
      glm::vec2 at = top + dir * (kRopeSpacing * static_cast<float>(k));
      int link =
          add({"LineChain" + std::to_string(k), at, true, 0.04f, kLinkMass, 0.4f, -1, chain, k});
      layout.joints.push_back({link, prev, layout.bodies[static_cast<size_t>(prev)].position, false,
                               0.0f, 0.0f, kRopeSpacing});
      prev = link;
    }
    glm::vec2 end = top + dir * (kRopeSpacing * static_cast<float>(kRopeLinks + 1));
    int load = add({"Load" + std::to_string(r), end, true, 0.12f, loadRatio * kLinkMass, 0.4f, -1,
                    chain, kRopeLinks + 1});
    layout.joints.push_back({load, prev, layout.bodies[static_cast<size_t>(prev)].position, false,
                             0.0f, 0.0f, kRopeSpacing});
  }
  // The belt: the link centres run at this radius around the wheels.
  int chain = layout.chains++;
  const float rb = kWheelRadius + kBeltLinkRadius + 0.005f;
  const float length = kBeltSpacing * static_cast<float>(kBeltLinks);
  const float half = 0.5f * (length - 2.0f * b2_pi * rb) * 0.5f;  // half the wheel distance
  const glm::vec2 left(-half, -6.0f), right(half, -6.0f);
  int wheelL = add({"Driver", left, true, kWheelRadius, 4.0f, 1.0f, -1, chain});
  int wheelR = add({"Roller", right, true, kWheelRadius, 4.0f, 1.0f, -1, chain});
  layout.joints.push_back({wheelL, -1, left, true, 120.0f, 400.0f, 0.0f});
  layout.joints.push_back({wheelR, -1, right, false, 0.0f, 0.0f, 0.0f});
  // Points every 0.2 along the loop: the top run right to left... counter-clockwise.
  const float straight = 2.0f * half;
  const float arc = b2_pi * rb;
  std::vector<int> links;
  for (int i = 0; i < kBeltLinks; ++i) {
    float s = kBeltSpacing * static_cast<float>(i);
    glm::vec2 at;
    int parent = -1;
    if (s < straight) {  // bottom run, left to right
      at = {left.x + s, left.y - rb};
    } else if (s < straight + arc) {  // around the right wheel, bottom to top
      float a = -0.5f * b2_pi + (s - straight) / rb;
      at = right + rb * glm::vec2(std::cos(a), std::sin(a));
      parent = wheelR;
    } else if (s < 2.0f * straight + arc) {  // top run, right to left
      at = {right.x - (s - straight - arc), right.y + rb};
    } else {  // around the left wheel, top to bottom
      float a = 0.5f * b2_pi + (s - 2.0f * straight - arc) / rb;
      at = left + rb * glm::vec2(std::cos(a), std::sin(a));
      parent = wheelL;
    }
    links.push_back(add({(parent < 0 ? "LineChain" : "CircleChain") + std::to_string(i), at, true,
                         kBeltLinkRadius, kLinkMass, 1.0f, parent, chain, i}));
  }
  for (int i = 0; i < kBeltLinks; ++i) {
    int self = links[static_cast<size_t>(i)];
    int prev = links[static_cast<size_t>((i + kBeltLinks - 1) % kBeltLinks)];
    layout.joints.push_back({self, prev, layout.bodies[static_cast<size_t>(prev)].position, false,
                             0.0f, 0.0f, kBeltSpacing});
  }
  return layout;
}

// The contact filter's chain number of a body (chain 0 is "no chain").
inline uint16_t ChainNumber(const BodySpec& body) {
  return static_cast<uint16_t>(body.chain + 1);
}

// ---- through the engine ----

struct EngineScene {
  std::vector<engine::Rigidbody2D*> bodies;
  std::vector<engine::HingeJoint2D*> joints;
  std::vector<float> spacing;  // per joint

  // Largest distance between the two pins of a link joint, as a share of its spacing,
  // measured on the transforms the game sees.
  float MaxGapRatio() const {
    float worst = 0.0f;
    for (size_t i = 0; i < joints.size(); ++i) {
      if (spacing[i] <= 0.0f) continue;
      engine::HingeJoint2D* j = joints[i];
      glm::vec3 a = j->GetTransform().TransformPoint(glm::vec3(j->Anchor(), 0.0f));
      glm::vec3 b =
          j->ConnectedBody()->GetTransform().TransformPoint(glm::vec3(j->ConnectedAnchor(), 0.0f));
      worst = std::max(worst, glm::length(glm::vec2(a - b)) / spacing[i]);
    }
    return worst;
  }
  // The same on the bodies' simulated placements (the links are neither scaled nor
  // mirrored): cheap enough to run every step.
  float MaxGapRatioOfBodies() const {
    auto pin = [](const engine::Rigidbody2D& rb, glm::vec2 local) {
      float a = glm::radians(rb.Rotation());
      float c = std::cos(a), s = std::sin(a);
      return rb.Position() + glm::vec2(c * local.x - s * local.y, s * local.x + c * local.y);
    };
    float worst = 0.0f;
    for (size_t i = 0; i < joints.size(); ++i) {
      if (spacing[i] <= 0.0f) continue;
      engine::HingeJoint2D* j = joints[i];
      glm::vec2 d =
          pin(*bodies[owner[i]], j->Anchor()) - pin(*bodies[connected[i]], j->ConnectedAnchor());
      worst = std::max(worst, glm::length(d) / spacing[i]);
    }
    return worst;
  }
  // On the transforms (every `stride`-th body) and on every body's simulated position.
  bool AllInside(size_t stride = 1) const {
    auto inside = [](glm::vec2 p) {
      return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kSceneHalfWidth &&
             std::fabs(p.y) <= kSceneHalfHeight;
    };
    for (size_t i = 0; i < bodies.size(); ++i) {
      if (!inside(bodies[i]->Position())) return false;
      if (i % stride == 0 && !inside(glm::vec2(bodies[i]->GetTransform().Position()))) return false;
    }
    return true;
  }
  std::vector<size_t> owner;      // body index of each joint's own body
  std::vector<size_t> connected;  // and of its connected body
};

inline EngineScene BuildEngine(const Layout& layout) {
  using namespace engine;
  EngineScene scene;
  std::vector<GameObject*> containers;
  for (int c = 0; c < layout.chains; ++c) {
    containers.push_back(GameObject::Create("Connection" + std::to_string(c)));
  }
  std::vector<GameObject*> objects;
  for (const BodySpec& layoutBody : layout.bodies) {
    GameObject* go = GameObject::Create(layoutBody.name);
    Transform* parent = layoutBody.parentBody >= 0
                            ? &objects[static_cast<size_t>(layoutBody.parentBody)]->GetTransform()
                            : &containers[static_cast<size_t>(layoutBody.chain)]->GetTransform();
    go->GetTransform().SetParent(parent, false);
    go->GetTransform().SetPosition(glm::vec3(layoutBody.position, 0.0f));
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(layoutBody.dynamic ? RigidbodyType2D::Dynamic : RigidbodyType2D::Static);
    rb->SetMass(layoutBody.mass);
    if (layoutBody.radius > 0.0f) {
      auto* circle = go->AddComponent<CircleCollider2D>();
      circle->SetRadius(layoutBody.radius);
      circle->SetFriction(layoutBody.friction);
      if (layoutBody.link >= 0) {
        circle->SetChainLink(ChainNumber(layoutBody), static_cast<uint16_t>(layoutBody.link));
      }
    }
    objects.push_back(go);
    scene.bodies.push_back(rb);
  }
  for (const JointSpec& layoutBody : layout.joints) {
    GameObject* go = objects[static_cast<size_t>(layoutBody.body)];
    auto* hinge = go->AddComponent<HingeJoint2D>();
    glm::vec2 local =
        glm::vec2(go->GetTransform().InverseTransformPoint(glm::vec3(layoutBody.pivot, 0)));
    hinge->SetAnchor(local);
    if (layoutBody.connected >= 0) {
      GameObject* other = objects[static_cast<size_t>(layoutBody.connected)];
      hinge->SetConnectedBody(other->GetComponent<Rigidbody2D>());
      hinge->SetConnectedAnchor(
          glm::vec2(other->GetTransform().InverseTransformPoint(glm::vec3(layoutBody.pivot, 0))));
    } else {
      hinge->SetConnectedAnchor(layoutBody.pivot);
    }
    if (layoutBody.motor) {
      hinge->SetMotor({layoutBody.motorSpeed, layoutBody.maxTorque});
      hinge->SetUseMotor(true);
    }
    scene.joints.push_back(hinge);
    scene.spacing.push_back(layoutBody.spacing);
    scene.owner.push_back(static_cast<size_t>(layoutBody.body));
    scene.connected.push_back(static_cast<size_t>(std::max(layoutBody.connected, 0)));
  }
  return scene;
}

// ---- straight in Box2D ----

// The test the engine's contact filter makes first, on the same fixture data; the layer and
// pair tests it makes after are not needed here, every pair left colliding.
class RawChainFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    return !engine::Collider2D::AreChainNeighbours(fa.categoryBits, fa.maskBits, fb.categoryBits,
                                                   fb.maskBits);
  }
};

struct RawScene {
  std::unique_ptr<RawChainFilter> filter = std::make_unique<RawChainFilter>();
  std::unique_ptr<b2World> world;
  std::vector<b2Body*> bodies;
  std::vector<b2Joint*> joints;
  std::vector<float> spacing;

  void Step(float seconds) {
    int steps = engine::Physics2D::SubSteps();
    float h = seconds / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
      world->Step(h, engine::Physics2D::VelocityIterations(),
                  engine::Physics2D::PositionIterations());
    }
    world->ClearForces();
  }
  float MaxGapRatio() const {
    float worst = 0.0f;
    for (size_t i = 0; i < joints.size(); ++i) {
      if (spacing[i] <= 0.0f) continue;
      b2Vec2 d = joints[i]->GetAnchorA() - joints[i]->GetAnchorB();
      worst = std::max(worst, d.Length() / spacing[i]);
    }
    return worst;
  }
  bool AllInside() const {
    for (b2Body* b : bodies) {
      b2Vec2 p = b->GetPosition();
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
      if (std::fabs(p.x) > kSceneHalfWidth || std::fabs(p.y) > kSceneHalfHeight) return false;
    }
    return true;
  }
};

// The engine's body settings, repeated: no auto mass (the set mass, the shape's inertia
// scaled to it), angular damping 0.05, default friction, forces kept over the sub-steps.
inline RawScene BuildRaw(const Layout& layout) {
  RawScene scene;
  glm::vec2 g = engine::Physics2D::Gravity();
  scene.world = std::make_unique<b2World>(b2Vec2(g.x, g.y));
  scene.world->SetAutoClearForces(false);
  scene.world->SetContactFilter(scene.filter.get());
  b2BodyDef groundDef;
  b2Body* ground = scene.world->CreateBody(&groundDef);
  for (const BodySpec& layoutBody : layout.bodies) {
    b2BodyDef def;
    def.type = layoutBody.dynamic ? b2_dynamicBody : b2_staticBody;
    def.position.Set(layoutBody.position.x, layoutBody.position.y);
    def.angularDamping = 0.05f;
    b2Body* body = scene.world->CreateBody(&def);
    if (layoutBody.radius > 0.0f) {
      b2CircleShape circle;
      circle.m_radius = layoutBody.radius;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.density = 1.0f;
      fd.friction = layoutBody.friction;
      fd.filter.categoryBits = layoutBody.link >= 0 ? ChainNumber(layoutBody) : 0;
      fd.filter.maskBits = static_cast<uint16_t>(std::max(layoutBody.link, 0));
      body->CreateFixture(&fd);
    }
    if (layoutBody.dynamic) {
      b2MassData md;
      body->GetMassData(&md);
      float r = layoutBody.radius > 0.0f ? layoutBody.radius : 0.1f;
      md.mass = layoutBody.mass;
      md.center.SetZero();
      md.I = 0.5f * layoutBody.mass * r * r;
      body->SetMassData(&md);
    }
    scene.bodies.push_back(body);
  }
  for (const JointSpec& layoutBody : layout.joints) {
    b2RevoluteJointDef def;
    def.bodyA = layoutBody.connected >= 0 ? scene.bodies[static_cast<size_t>(layoutBody.connected)]
                                          : ground;
    def.bodyB = scene.bodies[static_cast<size_t>(layoutBody.body)];
    b2Vec2 pivot(layoutBody.pivot.x, layoutBody.pivot.y);
    def.localAnchorA = def.bodyA->GetLocalPoint(pivot);
    def.localAnchorB = def.bodyB->GetLocalPoint(pivot);
    def.referenceAngle = 0.0f;
    def.enableMotor = layoutBody.motor;
    def.motorSpeed = glm::radians(layoutBody.motorSpeed);
    def.maxMotorTorque = layoutBody.maxTorque;
    scene.joints.push_back(scene.world->CreateJoint(&def));
    scene.spacing.push_back(layoutBody.spacing);
  }
  return scene;
}

}  // namespace stress_scene
