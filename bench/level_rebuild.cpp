// What pressing Stop costs: the play area (40 parts, each a body with a box, a sprite and a
// shadow below it, and 12 ropes of 50 linked bodies, each link with its sprite, neighbours
// kept from colliding, and a line drawn through each rope) is
// destroyed and built again, with the frame that carries the destruction and the frame that
// wakes the new objects. Last line: rebuild-ms, the median of the rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/TestHost.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace engine;

constexpr int kParts = 40;
constexpr int kRopes = 12;
constexpr int kLinksPerRope = 50;  // 600 links
constexpr int kRounds = 30;

GameObject* BuildPlayArea() {
  GameObject* area = GameObject::Create("PlayArea");
  for (int i = 0; i < kParts; ++i) {
    GameObject* part = GameObject::Create("Part" + std::to_string(i));
    part->GetTransform().SetParent(&area->GetTransform());
    part->GetTransform().SetPosition({-9.0f + 0.45f * static_cast<float>(i), 3.0f, 0.0f});
    part->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    part->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});
    part->AddComponent<SpriteRenderer>();
    GameObject* shadow = GameObject::Create("Shadow");
    shadow->GetTransform().SetParent(&part->GetTransform(), false);
    shadow->AddComponent<SpriteRenderer>();
  }
  for (int r = 0; r < kRopes; ++r) {
    GameObject* rope = GameObject::Create("Rope" + std::to_string(r));
    rope->GetTransform().SetParent(&area->GetTransform());
    auto* line = rope->AddComponent<LineRenderer>();
    line->SetPositionCount(kLinksPerRope);
    Rigidbody2D* previous = nullptr;
    CircleCollider2D* previousCollider = nullptr;
    for (int l = 0; l < kLinksPerRope; ++l) {
      GameObject* link = GameObject::Create("Link");
      link->GetTransform().SetParent(&rope->GetTransform());
      link->GetTransform().SetPosition(
          {-8.0f + 1.4f * static_cast<float>(r), 2.5f - 0.1f * static_cast<float>(l), 0.0f});
      auto* body = link->AddComponent<Rigidbody2D>();
      body->SetMass(0.1f);
      auto* collider = link->AddComponent<CircleCollider2D>();
      collider->SetRadius(0.04f);
      auto* hinge = link->AddComponent<HingeJoint2D>();
      link->AddComponent<SpriteRenderer>();
      if (previous) {
        hinge->SetConnectedBody(previous);
        Physics2D::IgnoreCollision(*collider, *previousCollider);
      }
      previous = body;
      previousCollider = collider;
    }
  }
  return area;
}

}  // namespace

int main() {
  Log::SetEcho(false);
  TestHost host(1.0 / 60.0);
  GameObject* area = BuildPlayArea();
  host.Step(5);
  std::vector<double> ms;
  for (int round = 0; round < kRounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    Destroy(area);
    host.Step();
    area = BuildPlayArea();
    host.Step();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("objects: %d parts, %d links\n", kParts, kRopes * kLinksPerRope);
  std::printf("rebuild-ms-fastest: %.2f\n", ms.front());
  std::printf("rebuild-ms: %.2f\n", ms[ms.size() / 2]);
  return 0;
}
