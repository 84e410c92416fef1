/*
 * Keeps collider settings and hands changes on to the PhysicsWorld that holds the Box2D fixtures.
 * Enabling registers the collider with its scene's world, while disabling or destruction takes it
 * out. Setters store the value first, then ask the world, if there is one, to rebuild or update
 * the fixtures. Each shape turns its local values into ShapePart2D pieces through BuildShape,
 * which GetBounds also uses to measure the shape without fixtures.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Box2DBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

using namespace box2d_bridge;

namespace {

// Lengths of the two mapped axes, which rotation and mirroring leave unchanged; axes of length 2
// and 3 give 3.
float LargestScale(const glm::mat2& linear) {
  return std::max(glm::length(linear[0]), glm::length(linear[1]));
}

void AddPolygon(const std::vector<glm::vec2>& corners, std::vector<ShapePart2D>& out) {
  for (auto& piece : geometry2d::ConvexPieces(corners)) {
    ShapePart2D part;
    part.points = std::move(piece);
    out.push_back(std::move(part));
  }
}

}  // namespace

Collider2D::~Collider2D() {
  // The derived part is already gone here, so nothing reached from this call may rely on the
  // subclass's BuildShape.
  if (_world) _world->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
  GetGameObject().GetScene().GetSystem<PhysicsWorld>().AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (_world) _world->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
  // Ignored pairs are stored by instance id outside the collider, so they have to be dropped
  // separately.
  Physics2D::ForgetCollider(Pack(GetInstanceID()));
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  if (_world) _world->RebuildCollider(*this, true);
}

void Collider2D::SetChainLink(uint16_t chain, uint16_t index) {
  if (_chain == chain && _chainIndex == index) return;
  _chain = chain;
  _chainIndex = index;
  // Filter data can change on live fixtures, so no rebuild is needed; with no fixtures the numbers
  // are just stored.
  for (b2Fixture* f : _fixtures) f->SetFilterData(ChainFilter(chain, index));
}

void Collider2D::SetOffset(glm::vec2 offset) {
  if (_offset == offset) return;
  _offset = offset;
  ShapeChanged();
}

void Collider2D::SetDensity(float density) {
  _density = std::max(0.0f, density);
  if (_world) _world->UpdateFixtureMaterial(*this);
}

void Collider2D::SetFriction(float friction) {
  _friction = std::max(0.0f, friction);
  if (_world) _world->UpdateFixtureMaterial(*this);
}

void Collider2D::SetBounciness(float bounciness) {
  _bounciness = std::clamp(bounciness, 0.0f, 1.0f);
  if (_world) _world->UpdateFixtureMaterial(*this);
}

void Collider2D::ShapeChanged() {
  if (_world) _world->RebuildCollider(*this, false);
}

Bounds Collider2D::GetBounds() const {
  glm::mat4 m = GetTransform().LocalToWorldMatrix();
  Placement p = PlacementOf(m);
  std::vector<ShapePart2D> parts;
  // Building with the world placement puts the parts straight into world coordinates.
  BuildShape(Affine2D{p.linear, p.position}, parts);
  if (parts.empty()) return Bounds(glm::vec3(p.position, p.z), glm::vec3(0.0f));
  // Inverted infinite limits let the first part set both corners: a circle of radius 0.5 at (2, 1)
  // gives (1.5, 0.5) to (2.5, 1.5).
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (const ShapePart2D& part : parts) {
    if (part.circle) {
      lo = glm::min(lo, part.center - glm::vec2(part.radius));
      hi = glm::max(hi, part.center + glm::vec2(part.radius));
    }
    for (glm::vec2 q : part.points) {
      lo = glm::min(lo, q);
      hi = glm::max(hi, q);
    }
  }
  return Bounds::FromMinMax(glm::vec3(lo, p.z), glm::vec3(hi, p.z));
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  return _body.Get();
}

bool Collider2D::OverlapPoint(glm::vec2 point) const {
  // Brings the fixtures up to date with the transform before testing; the cast is needed because
  // that changes the collider's physics state.
  if (_world) _world->SyncCollider(const_cast<Collider2D&>(*this));
  return std::any_of(_fixtures.begin(), _fixtures.end(),
                     [&](b2Fixture* f) { return f->TestPoint(ToB2(point)); });
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  return _world && _world->IsTouching(*this, other);
}

// ---- the shapes ----

void CircleCollider2D::SetRadius(float radius) {
  radius = std::fabs(radius);
  if (radius == _radius) return;
  _radius = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShape(const Affine2D& toTarget, std::vector<ShapePart2D>& out) const {
  float r = _radius * LargestScale(toTarget.linear);
  // Written as a negated comparison so that a NaN radius is refused along with tiny ones.
  if (!(r > 1e-5f) || !std::isfinite(r)) return;
  ShapePart2D part;
  part.circle = true;
  part.center = toTarget.Apply(Offset());
  part.radius = r;
  out.push_back(part);
}

void BoxCollider2D::SetSize(glm::vec2 size) {
  size = glm::abs(size);
  if (size == _size) return;
  _size = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShape(const Affine2D& toTarget, std::vector<ShapePart2D>& out) const {
  glm::vec2 h = _size * 0.5f;
  glm::vec2 o = Offset();
  std::vector<glm::vec2> corners{
      toTarget.Apply(o + glm::vec2(-h.x, -h.y)), toTarget.Apply(o + glm::vec2(h.x, -h.y)),
      toTarget.Apply(o + glm::vec2(h.x, h.y)), toTarget.Apply(o + glm::vec2(-h.x, h.y))};
  // A mirroring transform reverses the corner order; the hull does not depend on the order it is
  // given.
  std::vector<glm::vec2> hull = geometry2d::ConvexHull(corners);
  if (hull.empty()) return;
  ShapePart2D part;
  part.points = std::move(hull);
  out.push_back(std::move(part));
}

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
  _points = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::BuildShape(const Affine2D& toTarget, std::vector<ShapePart2D>& out) const {
  std::vector<glm::vec2> corners;
  corners.reserve(_points.size());
  // The offset is added before mapping, so it is scaled and turned with the points.
  for (glm::vec2 p : _points) corners.push_back(toTarget.Apply(p + Offset()));
  AddPolygon(corners, out);
}

}  // namespace engine
