#include "content/connections/Connections.h"
#include "content/parts/MachineTemplates.h"
#include "content/parts/PartKit.h"
#include "content/parts/PhysicsLayers.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "src/parts/CoolerObject.h"
#include "src/parts/HamsterObject.h"
#include "src/parts/RollerObject.h"

namespace mechanova::templates {

namespace {

// Belt links sit this far outside a wheel's rim: their own radius and a hair more, so a
// belt built round a wheel touches it without being pushed off it.
constexpr float kBeltClearance = 0.05f + 0.005f;

void SetBelt(BeltConnectableObject& part) {
  part.ChainPerfab = kBeltChainPath;
  part.BeltMaterial = engine::Material::Load(kBeltMaterialPath);
  part.BeltShadowMaterial = engine::Material::Load(kBeltShadowMaterialPath);
  part.IsDraggable = true;
  part.IsConnectable = true;
}

// A wheel on an axle held by the part's own body: static while building, free (or driven)
// in a run. Its collider is off until the run.
engine::GameObject* AddWheel(engine::GameObject& root, const char* name, const char* art,
                             glm::vec2 at, float radius, float mass) {
  engine::GameObject* wheel = partkit::Child(root, name, {at, 0.0f});
  partkit::AddSprite(*wheel, art);
  partkit::AddBody(*wheel, mass);
  auto* rim = wheel->AddComponent<engine::CircleCollider2D>();
  rim->SetRadius(radius);
  rim->SetFriction(1.0f);
  rim->SetEnabled(false);
  auto* axle = wheel->AddComponent<engine::HingeJoint2D>();
  axle->SetConnectedBody(root.GetComponent<engine::Rigidbody2D>());
  axle->SetConnectedAnchor(at);
  return wheel;
}

// What wind pushes: parts, not the links of ropes and belts (each light link would take the
// push meant for a whole part and whip the chain about).
constexpr engine::LayerMask kWindMovesLayers = engine::Physics2D::kAllLayers &
                                               ~layers::Bit(layers::BeltLinks) &
                                               ~layers::Bit(layers::RopeLinks);

// The circle the belt runs round: only its radius counts.
engine::GameObject* AddBeltCircle(engine::GameObject& root, glm::vec2 at, float wheelRadius) {
  engine::GameObject* circle = partkit::Child(root, "BeltWheel", {at, 0.0f});
  auto* collider = circle->AddComponent<engine::CircleCollider2D>();
  collider->SetRadius(wheelRadius + kBeltClearance);
  collider->SetIsTrigger(true);
  collider->SetEnabled(false);
  return circle;
}

// The part's first collider: where it is picked and what it overlaps, the whole picture.
engine::BoxCollider2D* AddTouchArea(engine::GameObject& root, glm::vec2 size, glm::vec2 offset) {
  auto* area = root.AddComponent<engine::BoxCollider2D>();
  area->SetSize(size);
  area->SetOffset(offset);
  area->SetIsTrigger(true);
  return area;
}

void RegisterRoller() {
  engine::Templates::Register(RollerPath, [](engine::GameObject& root) {
    root.SetLayer(layers::Parts);
    partkit::AddBody(root);
    AddTouchArea(root, {0.8f, 1.0f}, {0.0f, -0.1f});
    engine::GameObject* stand = partkit::Child(root, "Stand", {0, -0.3f, 0.05f});
    partkit::AddSprite(*stand, "WheelStand", partkit::PartOrder - 1);
    engine::GameObject* wheel = AddWheel(root, "Roller", "Roller", {0, 0}, 0.4f, 1.0f);
    partkit::AddShadow(*wheel);
    auto* part = root.AddComponent<RollerObject>();
    SetBelt(*part);
    part->Roller = wheel;
    part->Container = AddBeltCircle(root, {0, 0}, 0.4f);
  });
}

void RegisterHamster() {
  engine::Templates::Register(HamsterPath, [](engine::GameObject& root) {
    root.SetLayer(layers::Parts);
    partkit::AddBody(root);
    // Its top edge stands just above the rim, so a part landing on the wheel is inside it.
    AddTouchArea(root, {1.2f, 1.5f}, {0.0f, -0.15f});
    engine::GameObject* stand = partkit::Child(root, "Stand", {0, -0.45f, 0.05f});
    stand->GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
    partkit::AddSprite(*stand, "WheelStand", partkit::PartOrder - 1);
    engine::GameObject* wheel = AddWheel(root, "HumsterWheel", "HamsterWheel", {0, 0}, 0.55f, 2.0f);
    partkit::AddShadow(*wheel);
    auto* motor = wheel->GetComponent<engine::HingeJoint2D>();
    // Running to the right turns the wheel clockwise.
    motor->SetMotor({-150.0f, 60.0f});
    motor->SetUseMotor(false);
    // In front of the wheel; a flip moves it behind.
    engine::GameObject* figure = partkit::Child(root, "Humster", {0.0f, -0.34f, -0.05f});
    partkit::AddSprite(*figure, "Hamster1");
    auto* run = figure->AddComponent<engine::Animator>();
    engine::AnimatorState state;
    state.name = "Run";
    state.clip.name = "Run";
    state.clip.length = 0.24f;
    state.clip.tracks.push_back(
        engine::AnimationTrack::Frames("", {{0.0f, engine::Sprite::Load("Art/Parts/Hamster1")},
                                            {0.12f, engine::Sprite::Load("Art/Parts/Hamster2")}}));
    run->AddState(std::move(state));
    run->SetDefaultState("Run");
    run->SetEnabled(false);
    auto* part = root.AddComponent<HamsterObject>();
    SetBelt(*part);
    part->IsTurnable = true;
    part->Humster = figure;
    part->HumsterWheel = wheel;
    part->Container = AddBeltCircle(root, {0, 0}, 0.55f);
    partkit::SetSound(*part, "hamster_run", 0.8f);
  });
}

engine::ParticleSystem* AddWind(engine::GameObject& root, const char* name, glm::vec2 at,
                                float angle) {
  engine::GameObject* object = partkit::Child(root, name, {at, -0.1f});
  auto* wind = object->AddComponent<engine::ParticleSystem>();
  wind->playOnAwake = false;
  wind->loop = true;
  wind->simulationSpace = engine::SimulationSpace::Local;
  wind->shape = engine::ParticleShape::Cone;
  wind->angle = angle;
  wind->spread = 12.0f;
  wind->rateOverTime = 14.0f;
  wind->startLifetime = engine::Range{0.7f};
  wind->startSpeed = engine::Range{3.0f};
  wind->startSize = engine::Range{0.06f};
  wind->startColor = engine::Color::FromBytes(255, 255, 255, 150);
  wind->stretch = true;
  wind->lengthScale = 5.0f;
  wind->sortingOrder = partkit::PartOrder + 2;
  return wind;
}

void RegisterFan() {
  engine::Templates::Register(FanPath, [](engine::GameObject& root) {
    root.SetLayer(layers::Fan);
    partkit::AddBody(root);
    // Its picking area is an outline, not a box: the fan's box collider is its wind area.
    auto* area =
        partkit::AddPolygon(root, {{-0.75f, -0.8f}, {0.5f, -0.8f}, {0.5f, 0.5f}, {-0.75f, 0.5f}});
    area->SetIsTrigger(true);
    // The wind area, switched on for the run: 2.4 units out in front of the blades.
    auto* windArea = root.AddComponent<engine::BoxCollider2D>();
    windArea->SetSize({2.4f, 0.9f});
    windArea->SetOffset({1.75f, 0.0f});
    windArea->SetIsTrigger(true);
    windArea->SetEnabled(false);
    auto* effector = root.AddComponent<engine::AreaEffector2D>();
    effector->SetUseGlobalAngle(true);
    effector->SetForceMagnitude(CoolerObject::WindForce);
    effector->SetUseColliderMask(true);
    effector->SetColliderMask(kWindMovesLayers);
    effector->SetEnabled(false);
    engine::GameObject* housing = partkit::Child(root, "FanBody", {0.0f, -0.05f, 0.02f});
    partkit::AddSprite(*housing, "FanBody", partkit::PartOrder - 1);
    partkit::AddShadow(*housing);
    engine::GameObject* blades = partkit::Child(root, "Cooler", {0.0f, 0.0f, -0.01f});
    partkit::AddSprite(*blades, "FanBlades");
    auto* spin = blades->AddComponent<engine::Animator>();
    engine::AnimatorState state;
    state.name = "Cooler";
    state.clip.name = "Cooler";
    state.clip.length = 0.4f;
    state.clip.tracks.push_back(engine::AnimationTrack::Keys(
        "", engine::AnimatedProperty::LocalRotation, {{0.0f, {0, 0, 0}}, {0.4f, {-360, 0, 0}}}));
    state.reverseParameter = "Inverse";
    spin->AddState(std::move(state));
    spin->SetDefaultState("Cooler");
    spin->speed = 0.0f;
    engine::GameObject* pulley =
        AddWheel(root, "Roller", "FanRoller", {-0.5f, -0.55f}, 0.22f, 0.5f);
    auto* part = root.AddComponent<CoolerObject>();
    SetBelt(*part);
    part->IsTurnable = true;
    part->IsRotatable = true;
    part->Roller = pulley;
    part->Cooler = blades;
    part->Container = AddBeltCircle(root, {-0.5f, -0.55f}, 0.22f);
    part->WindParticlesForward = AddWind(root, "WindForward", {0.5f, 0.0f}, 0.0f);
    part->WindParticlesBackward = AddWind(root, "WindBackward", {2.9f, 0.0f}, 180.0f);
    partkit::SetSound(*part, "fan_hum", 0.7f);
  });
}

}  // namespace

void RegisterBeltParts() {
  RegisterRoller();
  RegisterHamster();
  RegisterFan();
}

}  // namespace mechanova::templates
