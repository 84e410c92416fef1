/*
 * Registers the two parts a rope can be tied to, the hook and the balloon. Each builder sets up
 * the root's layer, body, picture and trigger shape, then adds the part component and hands it to
 * SetRope, which fills in the rope settings both share. They differ in how they hold a rope: the
 * hook is marked static, while the balloon's body is tuned for floating and carries a burst
 * animation that waits switched off.
 */
#include "content/connections/Connections.h"
#include "content/parts/MachineTemplates.h"
#include "content/parts/PartKit.h"
#include "content/parts/PhysicsLayers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "src/parts/BalloonObject.h"

namespace mechanova::templates {

namespace {

// The knot is given in the root's own space and places two children: the Connector, which marks
// the attachment point, and the visible Knot, drawn one order above the part so that the part's
// picture does not cover it.
void SetRope(RopeConnectableObject& part, engine::GameObject& root, glm::vec2 knot) {
  part.ChainPerfab = kRopeChainPath;
  part.RopeMaterial = engine::Material::Load(kRopeMaterialPath);
  part.RopeShadowMaterial = engine::Material::Load(kRopeShadowMaterialPath);
  part.IsConnectable = true;
  // The knot: no body of its own, it holds by the part's.
  part.Connector = partkit::Child(root, "Connector", {knot, 0.0f});
  engine::GameObject* fastening = partkit::Child(root, "Knot", {knot, -0.02f});
  partkit::AddSprite(*fastening, "Knot", partkit::PartOrder + 1);
  part.ConnectorSprite = fastening;
}

void RegisterHook() {
  engine::Templates::Register(HookPath, [](engine::GameObject& root) {
    root.SetLayer(layers::Parts);
    partkit::AddBody(root);
    partkit::AddSprite(root, "Hook");
    partkit::AddShadow(root);
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.45f, 0.45f});
    // As a trigger the box reports overlaps without pushing anything away.
    box->SetIsTrigger(true);
    auto* part = root.AddComponent<RopeConnectableObject>();
    part->IsStatic = true;
    part->IsDraggable = true;
    SetRope(*part, root, {0.0f, -0.09f});
  });
}

void RegisterBalloon() {
  engine::Templates::Register(BalloonPath, [](engine::GameObject& root) {
    root.SetLayer(layers::Parts);
    auto* body = partkit::AddBody(root, 0.3f);
    // The body starts static, so this lift and the damping below have no effect until it is made
    // dynamic.
    body->SetGravityScale(BalloonObject::RiseGravityScale);
    // Air holds a balloon back: it drifts up rather than shooting off.
    body->SetLinearDamping(0.8f);
    body->SetAngularDamping(2.0f);
    partkit::AddSprite(root, "Balloon");
    partkit::AddShadow(root);
    // Eight points running clockwise from the top, 0.62 wide and 0.90 high. The lowest lies at y =
    // -0.47, so the knot at -0.40 sits just inside the outline.
    auto* outline = partkit::AddPolygon(root, {{0.0f, 0.43f},
                                               {0.22f, 0.36f},
                                               {0.31f, 0.1f},
                                               {0.22f, -0.14f},
                                               {0.0f, -0.47f},
                                               {-0.22f, -0.14f},
                                               {-0.31f, 0.1f},
                                               {-0.22f, 0.36f}});
    outline->SetIsTrigger(true);
    // Bounce and friction matter only while the outline is solid; a trigger has no contact
    // response.
    outline->SetBounciness(0.3f);
    outline->SetFriction(0.1f);  // smooth: it slides along a ceiling in the wind
    auto* burst = root.AddComponent<engine::Animator>();
    engine::AnimatorState state;
    state.name = BalloonObject::BurstState;
    state.clip.name = BalloonObject::BurstState;
    state.clip.length = BalloonObject::BurstSeconds;
    // The single burst picture is set at time 0 and the clip runs once for BurstSeconds, without
    // starting over.
    state.clip.loop = false;
    state.clip.tracks.push_back(engine::AnimationTrack::Frames(
        "", {{0.0f, engine::Sprite::Load("Art/Parts/BalloonBurst")}}));
    burst->AddState(std::move(state));
    // The animator is held in two ways, by zero speed and by being disabled, so both have to be
    // changed before the burst plays.
    burst->speed = 0.0f;
    burst->SetEnabled(false);
    auto* part = root.AddComponent<BalloonObject>();
    part->IsDraggable = true;
    SetRope(*part, root, {0.0f, -0.40f});
    partkit::SetSound(*part, "balloon_pop");
  });
}

}  // namespace

void RegisterRopeParts() {
  RegisterHook();
  RegisterBalloon();
}

}  // namespace mechanova::templates
