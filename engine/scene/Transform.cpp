/*
 * Stores local position, rotation and scale, and derives world values by walking the parent chain
 * on every call; nothing is cached. World setters convert into the parent's space and go through
 * the local setters, which flag this transform and its descendants as changed. The child lists
 * hold plain pointers that SetParent and DetachFromParent keep in step with each child's parent
 * pointer. Lookups skip children marked for destruction, but sibling indices count them.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Brings an angle into [0, 360): -90 gives 270 and 725 gives 5. fmod keeps the sign of its
// argument, hence the correction for negatives.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Values a hair below 360 read as 0, as a designer would write them.
  if (wrapped >= 359.9995f) wrapped = 0.0f;
  if (std::fabs(wrapped) < 0.0005f) wrapped = 0.0f;
  return wrapped;
}

}  // namespace

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  // Applied Z first, then X, then Y: q = qY * qX * qZ.
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

// Extracts in the same order FromEuler composes, so the rotation survives a round trip, but the
// three numbers may not. X comes back within 90 degrees of zero, so an X of 100 reads as 80 with Y
// and Z each turned by 180.
glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
  glm::mat4 m = glm::mat4_cast(glm::normalize(rotation));
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(m, y, x, z);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::MarkChanged() {
  _hasChanged = true;
  // A move here shifts the world placement of the whole subtree, so the cost of each setter grows
  // with the number of descendants.
  for (Transform* child : _children) child->MarkChanged();
}

void Transform::SetLocalPosition(const glm::vec3& position) {
  _localPosition = position;
  MarkChanged();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  _localRotation = glm::normalize(rotation);
  MarkChanged();
}

glm::vec3 Transform::LocalEulerAngles() const {
  return ToEuler(_localRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(FromEuler(degrees));
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  _localScale = scale;
  MarkChanged();
}

// Translation times rotation times scale: a point is scaled first, then turned, then moved.
glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
  m *= glm::mat4_cast(_localRotation);
  return glm::scale(m, _localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  glm::mat4 m = LocalMatrix();
  for (const Transform* p = _parent; p; p = p->_parent) m = p->LocalMatrix() * m;
  return m;
}

glm::vec3 Transform::Position() const {
  if (!_parent) return _localPosition;
  // An object's own rotation and scale do not move its origin, so only the parent's matrix
  // applies.
  return glm::vec3(_parent->LocalToWorldMatrix() * glm::vec4(_localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& position) {
  if (!_parent) {
    SetLocalPosition(position);
    return;
  }
  SetLocalPosition(glm::vec3(_parent->WorldToLocalMatrix() * glm::vec4(position, 1.0f)));
}

glm::quat Transform::Rotation() const {
  glm::quat q = _localRotation;
  for (const Transform* p = _parent; p; p = p->_parent) q = p->_localRotation * q;
  return glm::normalize(q);
}

void Transform::SetRotation(const glm::quat& rotation) {
  if (!_parent) {
    SetLocalRotation(rotation);
    return;
  }
  // World rotation is parent times local, so the local one is the inverse of the parent's times
  // the wanted world rotation.
  SetLocalRotation(glm::inverse(_parent->Rotation()) * rotation);
}

glm::vec3 Transform::EulerAngles() const {
  return ToEuler(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(FromEuler(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

// A plain product per axis that ignores rotations between levels: under a parent scaled (2, 1, 1),
// a child turned 90 degrees about Z still reports the 2 on x.
glm::vec3 Transform::LossyScale() const {
  glm::vec3 s = _localScale;
  for (const Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
  return s;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Undoes rotation only, so the length of the vector is kept whatever the scale.
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(Rotation()) * world;
}

bool Transform::IsMirrored2D() const {
  glm::mat4 m = LocalToWorldMatrix();
  // A half turn about Y gives -1 * 1 - 0 = -1, which counts as mirrored; a turn about Z gives +1.
  float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  return det < 0.0f;
}

float Transform::Angle2D() const {
  glm::mat4 m = LocalToWorldMatrix();
  // The image of the local y axis is unaffected by a mirror in x, so it carries the turn.
  glm::vec2 up(m[1][0], m[1][1]);
  // A quarter turn counter-clockwise takes up to (-1, 0), and atan2(1, 0) gives 90.
  return glm::degrees(std::atan2(-up.x, up.y));
}

void Transform::DetachFromParent() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return true;
  // A cycle would make every walk up the parent chain endless.
  if (parent && (parent == this || parent->IsChildOf(this))) return false;
  if (parent && &parent->GetGameObject().GetScene() != &GetGameObject().GetScene()) {
    GetGameObject().MoveToScene(parent->GetGameObject().GetScene());
  }
  // World values and the active state must be read while the old parent is still linked; after
  // relinking they would be worked out under the new one.
  glm::vec3 worldPos = Position();
  glm::quat worldRot = Rotation();
  glm::vec3 worldScale = LossyScale();
  bool wasActive = GetGameObject().ActiveInHierarchy();
  DetachFromParent();
  _parent = parent;
  if (parent) parent->_children.push_back(this);
  if (worldPositionStays) {
    glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    for (int i = 0; i < 3; ++i) {
      // A world scale of 3 under a parent scale of 2 becomes a local 1.5. On an axis where the
      // parent's scale is practically zero there is nothing to divide by, so the local value
      // stays.
      if (std::fabs(parentScale[i]) > 1e-6f) _localScale[i] = worldScale[i] / parentScale[i];
    }
    SetRotation(worldRot);
    SetPosition(worldPos);
  }
  MarkChanged();
  // Called last, when links and placement are final, with the activity from before the move.
  GetGameObject().OnParentChanged(wasActive);
  return true;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

namespace {
bool Hidden(const Transform& child) {
  return child.GetGameObject().IsPendingDestruction();
}
}  // namespace

std::vector<Transform*> Transform::Children() const {
  std::vector<Transform*> out;
  out.reserve(_children.size());
  // Children of a parent marked for destruction are marked with it.
  if (!_children.empty() && GetGameObject().IsPendingDestruction()) return out;
  for (Transform* child : _children) {
    if (!child->GetGameObject()._pendingDestroy) out.push_back(child);
  }
  return out;
}

size_t Transform::ChildCount() const {
  if (_children.empty() || GetGameObject().IsPendingDestruction()) return 0;
  return static_cast<size_t>(std::count_if(_children.begin(), _children.end(), [](Transform* c) {
    return !c->GetGameObject()._pendingDestroy;
  }));
}

Transform* Transform::GetChild(size_t index) const {
  if (!GetGameObject().IsPendingDestruction()) {
    for (Transform* child : _children) {
      if (child->GetGameObject()._pendingDestroy) continue;
      // Counts down over the children that are not marked, testing before the decrement, so index
      // 0 takes the first of them.
      if (index-- == 0) return child;
    }
  }
  throw std::out_of_range("Transform::GetChild: no child at that index");
}

// Each segment takes the first match in sibling order and never backtracks: with two children
// named "A", "A/B" looks only inside the first. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->_children) {
      if (child->GetGameObject().Name() == name && !Hidden(*child)) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->_parent) {
    if (t == ancestor) return true;
  }
  return false;
}

size_t Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto& siblings = _parent->_children;
  return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index applies after this transform is taken out: moving a to 1 in [a, b, c] gives [b, a, c].
// Larger values land at the end, which SetAsLastSibling relies on.
void Transform::SetSiblingIndex(size_t index) {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
  if (_parent) SetSiblingIndex(_parent->_children.size());
}

}  // namespace engine
