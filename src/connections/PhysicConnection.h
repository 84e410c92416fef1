// A rope or a belt made of real links: copies of a link template (a body, a hinge joint, a
// collider, a renderer, perhaps a Breakable) joined one to the next. A belt is a closed loop
// round two wheels, a rope an open chain between two anchors. The construction form keeps
// the links static and carried by the parts they join; the simulation form makes them
// dynamic. A plain object owned by one part; the part picks the form and calls Destroy
// before building again.
// Depends on: the scene core, physics, ConnectionRenderer, Breakable.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "src/connections/ConnectionRenderer.h"

namespace engine {
class HingeJoint2D;
}

namespace mechanova {

class PhysicConnection {
 public:
  // Step of the walk round a wheel, radians.
  static constexpr float kHalfCircleStep = 0.01f;

  // `chainPerfab`: resource path of the link template. `container`: the owning part's own
  // object, which receives the straight-run links and the drawings. Spacing in world units.
  PhysicConnection(std::string chainPerfab, engine::GameObject& container,
                   float distanceBeetwenChains, std::shared_ptr<engine::Material> chainMaterial,
                   std::shared_ptr<engine::Material> shadowMaterial, float width);
  ~PhysicConnection();
  PhysicConnection(const PhysicConnection&) = delete;
  PhysicConnection& operator=(const PhysicConnection&) = delete;

  // Both wheels must carry a circle collider.
  void BuildBelt(bool isEditMode, engine::GameObject& firstCircle,
                 engine::GameObject& secondCircle);
  // Both anchors must carry a 2D rigid body.
  void BuildRope(bool isEditMode, engine::GameObject& firstConnector,
                 engine::GameObject& secondConnector);
  // Removes links and drawings; harmless when empty.
  void Destroy();
  // Redraws the connection as pieces around its broken links (links are not touched).
  void SplitRenderer();

  // Each frame for belts: in the construction form the wheels are re-aimed, then redrawn.
  void UpdateBelt(bool isEditMode);
  void UpdateLineRenderer();
  void UpdateRope() { UpdateLineRenderer(); }

  const ChainList& Chains() const { return *_chains; }
  const std::vector<std::unique_ptr<ConnectionRenderer>>& Renderers() const { return _renderers; }
  bool IsBelt() const { return _isBelt; }
  bool Empty() const { return _chains->empty(); }
  engine::GameObject* FirstCircle() const { return _firstCircle.Get(); }
  engine::GameObject* SecondCircle() const { return _secondCircle.Get(); }

  // The pin of a joint from `a` to `b`: `b`'s origin, in each one's local frame.
  static std::pair<glm::vec2, glm::vec2> CalculateAnchor(const engine::Transform& a,
                                                         const engine::Transform& b);
  // The first hinge joint of `a` hangs on `b`'s body, pinned at `b`'s origin.
  static void ConnectChains(engine::Transform& a, engine::Transform& b);
  // The same for any hinge joint of `a`. `b` may be an object without a body of its own:
  // the joint then holds on the body `b` moves with.
  static void Join(engine::HingeJoint2D& hinge, engine::Transform& a, engine::Transform& b);

 private:
  struct HalfCircle {
    engine::Transform* first = nullptr;
    engine::Transform* last = nullptr;
  };
  HalfCircle BuildHalfCircle(float startAngle, float radius, glm::vec2 center,
                             engine::Transform& parent);
  void BuildLine(engine::Transform& firstChain, engine::Transform& lastChain);
  void InitializeLineRenderer(bool isEditMode, bool sortChains);
  void CirclesLookAt();
  engine::Transform* MakeLink(glm::vec3 position);
  void MakeHierarchyDynamic(bool skipRollers);
  void Append(engine::Transform& link) { _chains->emplace_back(&link); }

  std::string _chainPerfab;
  engine::Handle<engine::GameObject> _firstCircle;
  engine::Handle<engine::GameObject> _secondCircle;
  engine::Handle<engine::GameObject> _container;
  float _distanceBeetwenChains;
  std::shared_ptr<engine::Material> _chainMaterial;
  std::shared_ptr<engine::Material> _shadowMaterial;
  float _width;
  SharedChainList _chains;
  std::vector<std::unique_ptr<ConnectionRenderer>> _renderers;
  bool _isBelt = false;
  // Tells this chain's links from every other's in the contact filter.
  uint16_t _chainId;
};

}  // namespace mechanova
