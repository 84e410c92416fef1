#include "content/parts/PartKit.h"
#include "content/parts/PartTemplates.h"
#include "content/parts/PhysicsLayers.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "src/parts/TubeObject.h"

namespace mechanova::templates {

namespace {

// Art/Parts/Tube.svg, 2.4 x 0.8: the glass walls are 0.09 thick, leaving 0.62 inside for a
// 0.5 ball.
constexpr glm::vec2 kSize{2.4f, 0.8f};
constexpr glm::vec2 kWall{2.4f, 0.09f};
constexpr float kWallCentre = 0.355f;

}  // namespace

void RegisterTube() {
  engine::Templates::Register(TubePath, [](engine::GameObject& root) {
    root.SetLayer(layers::Parts);
    // Over the ball that rolls inside it: the glass shows the ball through.
    partkit::AddSprite(root, "Tube", partkit::PartOrder + 2);
    partkit::AddShadow(root);
    partkit::AddBody(root);
    auto* shape = root.AddComponent<engine::BoxCollider2D>();
    shape->SetSize(kSize);
    shape->SetIsTrigger(true);
    auto* tube = root.AddComponent<TubeObject>();
    for (float side : {1.0f, -1.0f}) {
      auto* wall = root.AddComponent<engine::BoxCollider2D>();
      wall->SetSize(kWall);
      wall->SetOffset({0.0f, side * kWallCentre});
      wall->SetFriction(0.1f);
      wall->SetEnabled(false);
      (side > 0 ? tube->edge1 : tube->edge2) = wall;
    }
    tube->IsStatic = true;
    tube->IsDraggable = true;
    tube->IsRotatable = true;
  });
}

}  // namespace mechanova::templates
