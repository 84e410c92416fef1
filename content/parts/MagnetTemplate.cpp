/*
 * Registers the magnet: a horseshoe with a trigger outline, a box below its poles as the pulling
 * field, and a stream of sparks showing the pull. The field box and the sparks both start switched
 * off. An area effector on the same object supplies the force, and MagnetObject is given the
 * sparks to control.
 */
#include <vector>

#include "content/parts/PartKit.h"
#include "content/parts/PartTemplates.h"
#include "content/parts/PhysicsLayers.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "src/parts/MagnetObject.h"

namespace mechanova::templates {

namespace {

// Art/Parts/Magnet.svg, 0.9 x 0.9: the horseshoe with its poles pointing down.
const std::vector<glm::vec2> kShoe{
    {-0.400f, 0.050f}, {-0.386f, 0.154f}, {-0.346f, 0.250f}, {-0.283f, 0.333f}, {-0.200f, 0.396f},
    {-0.104f, 0.436f}, {-0.000f, 0.450f}, {0.104f, 0.436f},  {0.200f, 0.396f},  {0.283f, 0.333f},
    {0.346f, 0.250f},  {0.386f, 0.154f},  {0.400f, 0.050f},  {0.400f, -0.410f}, {0.180f, -0.410f},
    {0.180f, 0.050f},  {0.166f, 0.119f},  {0.127f, 0.177f},  {0.069f, 0.216f},  {0.000f, 0.230f},
    {-0.069f, 0.216f}, {-0.127f, 0.177f}, {-0.166f, 0.119f}, {-0.180f, 0.050f}, {-0.180f, -0.410f},
    {-0.400f, -0.410f}};
// The field: a column under the poles in which parts are pulled up towards them, in the
// magnet's own frame, so it turns with the magnet.
constexpr glm::vec2 kField{0.9f, 1.8f};
// Centred 1.3 below the magnet and 1.8 tall, the box spans y from -2.2 to -0.4, so its top meets
// the pole ends at -0.41. Change size and offset together to keep that contact.
constexpr glm::vec2 kFieldOffset{0.0f, -1.3f};
// Newtons: a 1 kg ball (9.81 N of weight) rises slowly to the poles.
constexpr float kPull = 16.0f;

}  // namespace

void RegisterMagnet() {
  engine::Templates::Register(MagnetPath, [](engine::GameObject& root) {
    root.SetLayer(layers::Parts);
    partkit::AddSprite(root, "Magnet");
    partkit::AddShadow(root);
    partkit::AddBody(root);
    // Added before the field box, so the horseshoe and not the field is the object's first
    // collider, used for picking.
    partkit::AddPolygon(root, kShoe)->SetIsTrigger(true);
    auto* field = root.AddComponent<engine::BoxCollider2D>();
    field->SetSize(kField);
    field->SetOffset(kFieldOffset);
    field->SetIsTrigger(true);
    field->SetEnabled(false);
    auto* pull = root.AddComponent<engine::AreaEffector2D>();
    // The angle is measured in the magnet's own frame: 90 degrees points from the field to the
    // poles however the magnet is rotated.
    pull->SetUseGlobalAngle(false);
    pull->SetForceAngle(90.0f);
    // Upright, this lifts up to about 1.63 kg (16 / 9.81); a heavier part only gets lighter.
    pull->SetForceMagnitude(kPull);
    pull->SetUseColliderMask(true);
    // Only the Parts layer is pulled, which leaves out flask shards and the fan, as they sit on
    // layers of their own.
    pull->SetColliderMask(layers::Bit(layers::Parts));

    // Sparks start near the bottom of the field and rise 1.2 to about 2.1 units (speed times
    // lifetime), so they fade out between y -0.9 and the horseshoe.
    engine::GameObject* sparks = partkit::Child(root, "MagneticParticles", {0.0f, -2.1f, 0.0f});
    auto* particles = sparks->AddComponent<engine::ParticleSystem>();
    particles->shape = engine::ParticleShape::Box;
    particles->boxSize = {0.8f, 0.1f};
    particles->angle = 90.0f;
    particles->spread = 4.0f;
    particles->startSpeed = {1.2f, 1.6f};
    particles->startLifetime = {1.0f, 1.3f};
    particles->startSize = {0.04f, 0.07f};
    particles->startColor = engine::Color::FromBytes(155, 231, 255, 170);
    particles->rateOverTime = 14.0f;
    particles->simulationSpace = engine::SimulationSpace::Local;
    particles->sortingOrder = partkit::PartOrder - 1;
    sparks->SetActive(false);

    auto* magnet = root.AddComponent<MagnetObject>();
    magnet->MagneticParticles = sparks;
    magnet->IsStatic = true;
    magnet->IsDraggable = true;
    magnet->IsRotatable = true;
    partkit::SetSound(*magnet, "magnet_hum", 0.6f);
  });
}

}  // namespace mechanova::templates
