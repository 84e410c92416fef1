#include "content/connections/Connections.h"

#include "content/parts/PhysicsLayers.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "src/connections/Breakable.h"

namespace mechanova {

namespace {

struct LinkSettings {
  int layer;
  float mass;
  float radius;
  float friction;
  float bendLimit;      // degrees either way a link turns against the next, by its joint
  float breakAngle;     // degrees
  float breakDistance;  // world units
};

// A link bends against the next no further than its joint allows; it snaps only when a pull
// forces it well past that (or stretches the chain to over twice its spacing). A slack rope
// then lies in curves instead of folding, and a belt takes the fan's small pulley (some 42
// degrees a link). Rope links are light enough for a balloon to carry some four units of
// rope, and a ball is a hundred of them; belts grip (friction 1).
constexpr LinkSettings kRopeLink{layers::RopeLinks, 0.01f, 0.04f, 0.4f, 35.0f, 50.0f, 0.25f};
constexpr LinkSettings kBeltLink{layers::BeltLinks, 0.05f, 0.05f, 1.0f, 55.0f, 70.0f, 0.5f};

void BuildLink(engine::GameObject& root, const LinkSettings& settings) {
  root.SetLayer(settings.layer);
  auto* body = root.AddComponent<engine::Rigidbody2D>();
  body->SetMass(settings.mass);
  auto* circle = root.AddComponent<engine::CircleCollider2D>();
  circle->SetRadius(settings.radius);
  circle->SetFriction(settings.friction);
  auto* joint = root.AddComponent<engine::HingeJoint2D>();
  joint->SetUseLimits(true);
  joint->SetLimits(engine::JointAngleLimits2D{-settings.bendLimit, settings.bendLimit});
  // The link itself shows nothing (the connection draws a line through the links); the
  // renderer is what a broken link switches off.
  root.AddComponent<engine::SpriteRenderer>();
  auto* breakable = root.AddComponent<Breakable>();
  breakable->breakAngle = settings.breakAngle;
  breakable->breakDistance = settings.breakDistance;
  breakable->chainBreakSound = engine::AudioClip::Load("rope_snap");
}

void RegisterLineMaterials(const char* path, const char* shadowPath, const char* texture,
                           engine::Color fallback) {
  engine::Material::Register(path, [texture, fallback] {
    auto material = std::make_shared<engine::Material>(texture);
    if (auto sprite = engine::Sprite::Load(texture)) {
      material->mainTexture = sprite->GetTexture();
    } else {
      material->color = fallback;  // still reads as a rope or belt without its picture
    }
    return material;
  });
  engine::Material::Register(shadowPath, [] {
    auto material = std::make_shared<engine::Material>("ConnectionShadow");
    material->color = engine::Color::FromBytes(14, 24, 56, 90);  // the house shadow, soft
    return material;
  });
}

}  // namespace

void RegisterConnections() {
  engine::Templates::Register(kRopeChainPath,
                              [](engine::GameObject& root) { BuildLink(root, kRopeLink); });
  engine::Templates::Register(kBeltChainPath,
                              [](engine::GameObject& root) { BuildLink(root, kBeltLink); });
  RegisterLineMaterials(kRopeMaterialPath, kRopeShadowMaterialPath, "Art/Connections/Rope",
                        engine::Color::FromBytes(214, 168, 102));
  RegisterLineMaterials(kBeltMaterialPath, kBeltShadowMaterialPath, "Art/Connections/Belt",
                        engine::Color::FromBytes(52, 60, 84));
}

}  // namespace mechanova
