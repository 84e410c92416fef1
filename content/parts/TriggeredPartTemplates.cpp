/*
 * Registers the bellows, the scissors and the scales, three parts made of a root and several child
 * pieces. Each root has a static body and a trigger box around the whole part, while the pieces
 * carry the shapes that other objects can hit. ForwardHits ties those pieces to the root, and the
 * part component, added near the end, receives pointers to the children it works with. Shapes and
 * effects that belong to the running machine, such as the blades' boxes and the gust, start
 * switched off.
 */
#include "content/parts/MachineTemplates.h"
#include "content/parts/PartKit.h"
#include "content/parts/PhysicsLayers.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "src/parts/ChildCollisonToParent.h"
#include "src/parts/FurObject.h"
#include "src/parts/ScalesObject.h"
#include "src/parts/ScissorsObject.h"

namespace mechanova::templates {

namespace {

// A sprite that turns about a point of the picture other than its centre (`pivot` as a
// share of its size from the bottom left).
engine::SpriteRenderer* AddPivotedSprite(engine::GameObject& object, const char* art,
                                         glm::vec2 pivot) {
  // The sprite is loaded with its usual pivot first, then replaced by one of the same texture,
  // name and size with the new pivot. If no picture was loaded, the renderer is returned as it is.
  auto* renderer = partkit::AddSprite(object, art);
  if (const auto& loaded = renderer->GetSprite()) {
    renderer->SetSprite(
        engine::Sprite::Create(loaded->GetTexture(), loaded->Name(), loaded->Size(), pivot));
  }
  return renderer;
}

// The link goes to the root object, not to its part component, so it can be made before that
// component is added.
void ForwardHits(engine::GameObject& piece, engine::GameObject& part) {
  piece.AddComponent<ChildCollisonToParent>()->Parent = &part;
}

// The offset is in the piece's own space. On a piece with a pivoted sprite it moves the box from
// the pivot to the middle of the picture.
engine::BoxCollider2D* AddBox(engine::GameObject& object, glm::vec2 size, glm::vec2 offset,
                              bool enabled) {
  auto* box = object.AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetOffset(offset);
  box->SetEnabled(enabled);
  return box;
}

// Bellows facing right: the hinge and nozzle on the right, the boards reaching left. The
// boards hang in a holder mirrored in x, so that their closing turns (the top one's angle
// going down, the bottom one's up) bring the open ends together.
void RegisterBellows() {
  engine::Templates::Register(BellowsPath, [](engine::GameObject& root) {
    root.SetLayer(layers::Parts);
    partkit::AddBody(root);
    // The box spans x from -0.70 to 0.86 and y from -0.35 to 0.35. Its left, top and bottom edges
    // match those of the open boards, so a change to the boards calls for a change here.
    auto* area = root.AddComponent<engine::BoxCollider2D>();
    area->SetSize({1.56f, 0.7f});
    area->SetOffset({0.08f, 0.0f});
    area->SetIsTrigger(true);
    engine::GameObject* body = partkit::Child(root, "Body", {-0.05f, 0.0f, 0.02f});
    partkit::AddSprite(*body, "FurBody", partkit::PartOrder - 1);
    AddBox(*body, {0.9f, 0.36f}, {0, 0}, false);
    ForwardHits(*body, root);
    engine::GameObject* holder = partkit::Child(root, "Boards", {0.5f, 0.0f, 0.0f});
    holder->GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    auto board = [&](const char* name, float y) {
      engine::GameObject* edge = partkit::Child(*holder, name, {0.0f, y, 0.0f});
      // The pivot is the middle of the board's hinged end, and the box reaches from there to 1.2.
      // Through the mirrored holder at x = 0.5, that becomes 0.5 down to -0.7 in the root's space.
      AddPivotedSprite(*edge, "FurBoard", {0.0f, 0.5f});
      AddBox(*edge, {1.2f, 0.16f}, {0.6f, 0.0f}, false);
      ForwardHits(*edge, root);
      return edge;
    };
    engine::GameObject* top = board(FurObject::TopEdgeName, 0.27f);
    engine::GameObject* bottom = board(FurObject::BottomEdgeName, -0.27f);
    partkit::AddShadow(*top);
    engine::GameObject* nozzle = partkit::Child(root, "Fun", {0.66f, 0.0f, -0.01f});
    partkit::AddSprite(*nozzle, "FurNozzle");
    // The gust: a second out in front of the nozzle, strong enough to roll a ball away.
    engine::GameObject* gust = partkit::Child(root, "WindEffector", {1.75f, 0.0f, 0.0f});
    // The box is enabled, yet inert while the gust object is inactive. It covers x from 0.75 to
    // 2.75, beginning near the nozzle's centre at 0.66.
    auto* gustArea = AddBox(*gust, {2.0f, 0.8f}, {0, 0}, true);
    gustArea->SetIsTrigger(true);
    auto* effector = gust->AddComponent<engine::AreaEffector2D>();
    // A global angle is measured in the world, so turning the bellows does not by itself turn the
    // force.
    effector->SetUseGlobalAngle(true);
    effector->SetForceMagnitude(30.0f);
    // Parts only: a gust on the light links of a rope would whip it about.
    effector->SetUseColliderMask(true);
    // Starts from all layers and clears bits 8 (256) and 13 (8192); the other layers stay in the
    // mask.
    effector->SetColliderMask(engine::Physics2D::kAllLayers & ~layers::Bit(layers::BeltLinks) &
                              ~layers::Bit(layers::RopeLinks));
    gust->SetActive(false);
    engine::GameObject* puffObject = partkit::Child(root, "WindParticles", {0.8f, 0.0f, -0.1f});
    auto* puff = puffObject->AddComponent<engine::ParticleSystem>();
    // The puff does not start with the scene and does not loop, so each burst has to be played. At
    // 30 particles a second for 0.6 seconds, one burst gives about 18.
    puff->playOnAwake = false;
    puff->loop = false;
    puff->duration = 0.6f;
    puff->rateOverTime = 30.0f;
    puff->angle = 0.0f;
    puff->spread = 15.0f;
    // At speed 3.5 and a life of 0.5 seconds a particle travels about 1.75 units, from x = 0.8 to
    // 2.55, which ends inside the gust's area.
    puff->startSpeed = engine::Range{3.5f};
    puff->startLifetime = engine::Range{0.5f};
    puff->startSize = engine::Range{0.07f};
    puff->startColor = engine::Color::FromBytes(255, 255, 255, 170);
    puff->stretch = true;
    puff->lengthScale = 4.0f;
    puff->sortingOrder = partkit::PartOrder + 2;
    auto* part = root.AddComponent<FurObject>();
    part->IsStatic = true;
    part->IsDraggable = true;
    part->IsTurnable = true;
    part->TopEdge = top;
    part->BottomEdge = bottom;
    part->Fun = nozzle;
    part->Body = body;
    part->WindParticles = puff;
    part->WindEffector = gust;
    partkit::SetSound(*part, "bellows_gust");
  });
}

// Scissors: blades pointing right from a pivot, the handle ring on the left. Each blade hangs
// in a holder turned 23 degrees open; the upper holder is mirrored in y, so that both blades
// close as their own angle grows to 23.
void RegisterScissors() {
  engine::Templates::Register(ScissorsPath, [](engine::GameObject& root) {
    // Children take this layer as they are made, so the frame, the handle and the holders share
    // it; only the knives are moved to another.
    root.SetLayer(layers::ScissorsFrame);
    partkit::AddBody(root);
    auto* area = root.AddComponent<engine::BoxCollider2D>();
    area->SetSize({1.47f, 1.09f});
    area->SetOffset({-0.115f, -0.003f});
    area->SetIsTrigger(true);
    // The frame, handle and blades are placed from this one point, so moving it shifts them
    // together. The trigger box above has its own numbers and would have to be adjusted by hand.
    const glm::vec2 pivot{-0.25f, 0.1f};
    engine::GameObject* frame = partkit::Child(root, "Frame", {pivot.x, pivot.y - 0.3f, 0.02f});
    partkit::AddSprite(*frame, "ScissorsFrame", partkit::PartOrder - 1);
    partkit::AddShadow(*frame);
    engine::GameObject* handle =
        partkit::Child(root, "Handle", {pivot.x - 0.3f, pivot.y + 0.1f, 0.0f});
    partkit::AddSprite(*handle, "ScissorsHandle");
    // Unlike the knives' boxes, this circle is not disabled here, so the handle can be hit while
    // the blades' shapes are still off.
    handle->AddComponent<engine::CircleCollider2D>()->SetRadius(0.28f);
    ForwardHits(*handle, root);
    auto blade = [&](float openAngle, bool mirrored, float z) {
      engine::GameObject* holder = partkit::Child(root, "BladeHolder", {pivot, z});
      // The holder keeps the open angle, which leaves the knife's own angle at 0 when open. The
      // upper blade then points at 23 - a and the lower at -23 + a, so at a = 23 both lie at 0,
      // along the part's x axis.
      holder->GetTransform().SetLocalEulerAngles({0, 0, openAngle});
      if (mirrored) holder->GetTransform().SetLocalScale({1.0f, -1.0f, 1.0f});
      engine::GameObject* knife = partkit::Child(*holder, ScissorsObject::BladeName);
      // Replaces the frame layer that Child copied from the holder, so that collision rules can
      // tell blades from frame.
      knife->SetLayer(layers::Blades);
      AddPivotedSprite(*knife, "ScissorsBlade", {0.1f, 0.5f});
      // The box runs from 0.05 to 0.95 along the blade, starting just past the pivot.
      AddBox(*knife, {0.9f, 0.12f}, {0.5f, 0.0f}, false);
      ForwardHits(*knife, root);
      return knife;
    };
    engine::GameObject* upper = blade(ScissorsObject::ClosedAngle, true, -0.02f);
    engine::GameObject* lower = blade(-ScissorsObject::ClosedAngle, false, -0.01f);
    auto* part = root.AddComponent<ScissorsObject>();
    part->IsStatic = true;
    part->IsDraggable = true;
    part->IsTurnable = true;
    part->Knife1 = upper;
    part->Knife2 = lower;
    // ActivateLayer is a mask, not a layer number: layer 9 becomes 1 << 9 = 512.
    part->ActivateLayer = layers::Bit(layers::Parts);
    partkit::SetSound(*part, "scissors_snip");
  });
}

// The arm is a body of its own, hinged to the root, and the pans are its children. Their boxes
// have no body of their own, so a load on a pan acts on the arm and tilts it.
void RegisterScales() {
  engine::Templates::Register(ScalesPath, [](engine::GameObject& root) {
    root.SetLayer(layers::Parts);
    partkit::AddBody(root);
    auto* area = root.AddComponent<engine::BoxCollider2D>();
    area->SetSize({2.16f, 1.3f});
    area->SetOffset({0.0f, -0.05f});
    area->SetIsTrigger(true);
    engine::GameObject* leg = partkit::Child(root, "ScalesLeg", {0.0f, -0.1f, 0.02f});
    partkit::AddSprite(*leg, "ScalesLeg", partkit::PartOrder - 1);
    partkit::AddShadow(*leg);
    const glm::vec2 pivot{0.0f, 0.5f};
    engine::GameObject* arm = partkit::Child(root, "ScalesArm", {pivot, 0.0f});
    partkit::AddSprite(*arm, "ScalesArm");
    auto* beam = partkit::AddBody(*arm, 1.0f);
    beam->SetAngularDamping(1.0f);
    auto* hinge = arm->AddComponent<engine::HingeJoint2D>();
    // The root's body is looked up here, so it must have been added before the hinge is set up.
    hinge->SetConnectedBody(root.GetComponent<engine::Rigidbody2D>());
    // The connected anchor is in the root's space and equals the arm's position there, so the beam
    // turns about its own origin.
    hinge->SetConnectedAnchor(pivot);
    hinge->SetUseLimits(true);
    // The stops let the beam tilt 25 degrees either way, which keeps it from swinging right round
    // under a one-sided load.
    hinge->SetLimits({-25.0f, 25.0f});
    auto pan = [&](const char* name, float x) {
      engine::GameObject* dish = partkit::Child(*arm, name, {x, -0.3f, -0.01f});
      partkit::AddSprite(*dish, "ScalesPan");
      // The box is a thin floor 0.19 below the dish's centre, enabled from the start, on which
      // objects come to rest.
      AddBox(*dish, {0.56f, 0.08f}, {0.0f, -0.19f}, true);
      ForwardHits(*dish, root);
      return dish;
    };
    auto* part = root.AddComponent<ScalesObject>();
    part->IsDraggable = true;
    part->IsTurnable = true;
    part->ScalesLeg = leg;
    part->ScalesArm = arm;
    // Both pans hang 0.78 from the pivot, so equal loads placed alike balance; unequal distances
    // would favour one side.
    part->LeftScalepan = pan("LeftScalepan", -0.78f);
    part->RightScalepan = pan("RightScalepan", 0.78f);
    partkit::SetSound(*part, "scales_clank");
  });
}

}  // namespace

void RegisterTriggeredParts() {
  RegisterBellows();
  RegisterScissors();
  RegisterScales();
}

}  // namespace mechanova::templates
