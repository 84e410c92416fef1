/*
 * Registers the chute, a fixed ramp with two outlines on one object. A coarse trigger outline
 * serves while building, and a finer solid one, disabled at first, takes over for the run.
 */
#include <vector>

#include "content/parts/PartKit.h"
#include "content/parts/PartTemplates.h"
#include "content/parts/PhysicsLayers.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "src/parts/ChuteObject.h"

namespace mechanova::templates {

namespace {

// Art/Parts/Chute.svg, 1.6 x 1.6: a ramp block whose top curves from upright to level.
// While building, a plain outline of the block; for the run, the curve itself.
const std::vector<glm::vec2> kBuilding{{-0.760f, 0.800f}, {-0.650f, 0.800f}, {-0.225f, -0.225f},
                                       {0.800f, -0.650f}, {0.800f, -0.760f}, {-0.760f, -0.760f}};
// The first eleven points follow a quarter circle of radius 1.45 around (0.8, 0.8), one every 9
// degrees; the last three close the block. The building outline keeps only the ends and middle of
// that arc, so its straight edges stand up to about 0.11 proud of the curve.
const std::vector<glm::vec2> kRun{{-0.650f, 0.800f},  {-0.632f, 0.573f},  {-0.579f, 0.352f},
                                  {-0.492f, 0.142f},  {-0.373f, -0.052f}, {-0.225f, -0.225f},
                                  {-0.052f, -0.373f}, {0.142f, -0.492f},  {0.352f, -0.579f},
                                  {0.573f, -0.632f},  {0.800f, -0.650f},  {0.800f, -0.760f},
                                  {-0.760f, -0.760f}, {-0.760f, 0.800f}};

}  // namespace

void RegisterChute() {
  engine::Templates::Register(ChutePath, [](engine::GameObject& root) {
    root.SetLayer(layers::Parts);
    partkit::AddSprite(root, "Chute");
    partkit::AddShadow(root);
    partkit::AddBody(root);
    // Added before the run outline, so it is the object's first collider, the one used for picking
    // and overlap.
    partkit::AddPolygon(root, kBuilding)->SetIsTrigger(true);
    auto* run = partkit::AddPolygon(root, kRun);
    // Low friction lets parts slide down the curve.
    run->SetFriction(0.1f);
    run->SetEnabled(false);
    auto* chute = root.AddComponent<ChuteObject>();
    chute->IsStatic = true;
    chute->IsDraggable = true;
    chute->IsRotatable = true;
    chute->IsTurnable = true;
  });
}

}  // namespace mechanova::templates
