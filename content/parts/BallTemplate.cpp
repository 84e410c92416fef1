#include "content/parts/PartKit.h"
#include "content/parts/PartTemplates.h"
#include "content/parts/PhysicsLayers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "src/parts/BallObject.h"

namespace mechanova::templates {

// A 0.5 rubber ball: a little bounce, a little grip, continuous collision so a fast ball
// cannot slip through a thin wall.
void RegisterBall() {
  engine::Templates::Register(BallPath, [](engine::GameObject& root) {
    root.SetLayer(layers::Parts);
    partkit::AddSprite(root, "Ball");
    partkit::AddShadow(root);
    auto* body = partkit::AddBody(root, 1.0f);
    body->SetBullet(true);
    body->SetAngularDamping(0.2f);
    auto* circle = root.AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.25f);
    circle->SetIsTrigger(true);
    circle->SetBounciness(0.35f);
    circle->SetFriction(0.3f);
    auto* ball = root.AddComponent<BallObject>();
    ball->IsDraggable = true;
    partkit::SetSound(*ball, "ball_knock");
  });
}

}  // namespace mechanova::templates
