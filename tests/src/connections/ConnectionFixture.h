// A headless engine with the game's content registered, a display and a camera, and helpers
// that stand up wheels and anchors for ropes and belts.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/connections/Connections.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "src/connections/Breakable.h"
#include "src/connections/PhysicConnection.h"
#include "src/level/GameManager.h"
#include "support/EngineFixture.h"

namespace connection_test {

// Stands up a headless engine for rope and belt tests and hands out the parts they are built from.
// The constructor fills `display`, `camera` and `owner`; a test then places wheels or anchors,
// asks for a rope or belt, and calls its build method itself. Links are reached as transform
// handles from the connection's list, and the static helpers go from such a handle to the
// components on the same object. `owner` is passed to the ropes and belts made here, which hang
// their drawings under it.
class ConnectionFixture : public testing_support::EngineFixture {
 protected:
  // Content is registered first, before a test asks for chain and material paths. The display
  // takes the runner's own options, and the runner keeps the module, so `display` is a borrowed
  // pointer.
  ConnectionFixture() {
    mechanova::RegisterContent();
    display = &Host().GetRunner().AddModule(
        std::make_unique<engine::Display>(Host().GetRunner().Options()));
    auto* cameraObject = engine::GameObject::Create("GameCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 3.0f;
    camera->backgroundColor = engine::Color::FromBytes(63, 138, 216);
    owner = engine::GameObject::Create("Owner");
  }

  // A wheel with a circle collider on a body of `type`.
  engine::GameObject* Wheel(const std::string& name, glm::vec2 at, float radius = 0.5f,
                            engine::RigidbodyType2D type = engine::RigidbodyType2D::Static) {
    engine::GameObject* wheel = engine::GameObject::Create(name);
    wheel->GetTransform().SetPosition({at, 0});
    wheel->AddComponent<engine::Rigidbody2D>()->SetBodyType(type);
    wheel->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
    return wheel;
  }
  // Has a body but no collider, so links can lie against its position without touching it. A test
  // that wants contact adds a collider of its own, as the hanging load does.
  engine::GameObject* Anchor(const std::string& name, glm::vec2 at,
                             engine::RigidbodyType2D type = engine::RigidbodyType2D::Static) {
    engine::GameObject* anchor = engine::GameObject::Create(name);
    anchor->GetTransform().SetPosition({at, 0});
    anchor->AddComponent<engine::Rigidbody2D>()->SetBodyType(type);
    return anchor;
  }
  // Returns an empty connection; links and drawings appear with BuildRope. Pass another `spacing`
  // to make link counts easy to work out by hand, such as 0.2 over a length of 1.
  std::unique_ptr<mechanova::PhysicConnection> Rope(float spacing = mechanova::kRopeSpacing) {
    return std::make_unique<mechanova::PhysicConnection>(
        mechanova::kRopeChainPath, *owner, spacing,
        engine::Material::Load(mechanova::kRopeMaterialPath),
        engine::Material::Load(mechanova::kRopeShadowMaterialPath), mechanova::kConnectionWidth);
  }
  std::unique_ptr<mechanova::PhysicConnection> Belt() {
    return std::make_unique<mechanova::PhysicConnection>(
        mechanova::kBeltChainPath, *owner, mechanova::kBeltSpacing,
        engine::Material::Load(mechanova::kBeltMaterialPath),
        engine::Material::Load(mechanova::kBeltShadowMaterialPath), mechanova::kConnectionWidth);
  }

  static mechanova::Breakable* BreakableOf(const engine::Handle<engine::Transform>& link) {
    return link->GetGameObject().GetComponent<mechanova::Breakable>();
  }
  static engine::HingeJoint2D* JointOf(const engine::Handle<engine::Transform>& link) {
    return link->GetGameObject().GetComponent<engine::HingeJoint2D>();
  }
  // Follows the joint to the body it is connected to. Null means either no joint or no connected
  // body, so comparing the result with a link's transform fails cleanly in both cases. Whether the
  // joint is enabled is not looked at.
  static engine::Transform* HangsOn(const engine::Handle<engine::Transform>& link) {
    engine::HingeJoint2D* joint = JointOf(link);
    return joint && joint->ConnectedBody() ? &joint->ConnectedBody()->GetTransform() : nullptr;
  }

  // Writes the last frame where the test's output can be looked at.
  std::filesystem::path Screenshot(const std::string& name) {
    // For example, "belt-running" becomes mechanova-belt-running.png in the temporary folder.
    auto path = std::filesystem::temp_directory_path() / ("mechanova-" + name + ".png");
    display->SaveScreenshot(path.string());
    return path;
  }

  engine::Display* display = nullptr;
  engine::Camera* camera = nullptr;
  engine::GameObject* owner = nullptr;
};

}  // namespace connection_test
