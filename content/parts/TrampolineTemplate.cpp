/*
 * Assembles the trampoline from a stand and a separate mat body pinned to it. The stand carries a
 * trigger box over its whole picture and a solid bar that starts disabled; the mat's bouncing
 * surface starts off as well. TrampolineObject receives the mat's body and the surface object,
 * through which it can reach the pieces that are switched off here.
 */
#include "content/parts/PartKit.h"
#include "content/parts/PartTemplates.h"
#include "content/parts/PhysicsLayers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "src/parts/TrampolineObject.h"

namespace mechanova::templates {

namespace {

// Art/Parts/Trampoline.svg (the stand, 1.6 x 0.7) and TrampolineMat.svg (1.4 x 0.16),
// the mat resting on the springs.
constexpr glm::vec2 kSize{1.6f, 0.7f};
// With the offset below, the bar spans y from -0.21 to -0.09, clear of the mat's surface, which
// spans 0.13 to 0.25.
constexpr glm::vec2 kBar{1.48f, 0.12f};
constexpr glm::vec2 kBarOffset{0.0f, -0.15f};
constexpr glm::vec3 kMatPlace{0.0f, 0.19f, 0.0f};
constexpr glm::vec2 kMat{1.36f, 0.12f};
// The spring: what the mat gives back of a ball's fall.
constexpr float kMatBounce = 0.95f;

}  // namespace

void RegisterTrampoline() {
  engine::Templates::Register(TrampolinePath, [](engine::GameObject& root) {
    root.SetLayer(layers::Parts);
    partkit::AddSprite(root, "Trampoline");
    partkit::AddShadow(root);
    auto* stand = partkit::AddBody(root);
    auto* building = root.AddComponent<engine::BoxCollider2D>();
    building->SetSize(kSize);
    building->SetIsTrigger(true);
    auto* bar = root.AddComponent<engine::BoxCollider2D>();
    bar->SetSize(kBar);
    bar->SetOffset(kBarOffset);
    bar->SetEnabled(false);

    // The mat is a body of its own, pinned to the stand and kept level.
    engine::GameObject* mat = partkit::Child(root, "Mat", kMatPlace);
    partkit::AddSprite(*mat, "TrampolineMat", partkit::PartOrder + 1);
    auto* matBody = partkit::AddBody(*mat, 5.0f);
    // A hinge alone would let the mat swing about its pin; the frozen rotation keeps it level, and
    // zero gravity keeps its own weight from pulling it down.
    matBody->SetFreezeRotation(true);
    matBody->SetGravityScale(0.0f);
    auto* pin = mat->AddComponent<engine::HingeJoint2D>();
    pin->SetConnectedBody(stand);

    // The surface sits on a child without a body of its own, so it can be switched as an object
    // apart from the mat's picture and body.
    engine::GameObject* matShape = partkit::Child(*mat, "MatShape");
    auto* surface = matShape->AddComponent<engine::BoxCollider2D>();
    surface->SetSize(kMat);
    surface->SetBounciness(kMatBounce);
    surface->SetEnabled(false);
    // The surface is off twice, as a collider and as an object, and both have to be turned on
    // before a ball can bounce.
    matShape->SetActive(false);

    auto* trampoline = root.AddComponent<TrampolineObject>();
    trampoline->_trampPart = matBody;
    trampoline->_tampCollider = matShape;
    trampoline->IsStatic = true;
    trampoline->IsDraggable = true;
    trampoline->IsRotatable = true;
    partkit::SetSound(*trampoline, "trampoline_spring");
  });
}

}  // namespace mechanova::templates
