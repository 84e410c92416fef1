// Placement of a scene object: local position, Rotation (a quaternion) and scale under a
// parent. Euler angles are degrees applied Z, then X, then Y, and read back in [0, 360).
// A turn of 180 degrees about Y mirrors the object in the plane; rendering and physics
// read that from the world matrix (IsMirrored2D).
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;

class Transform : public Object {
 public:
  explicit Transform(GameObject& owner) : _gameObject(&owner) {}
  ~Transform() override = default;

  GameObject& GetGameObject() const { return *_gameObject; }

  // Local placement, relative to the parent (world units, degrees).
  const glm::vec3& LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const glm::vec3& position);
  const glm::quat& LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const glm::quat& rotation);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& LocalScale() const { return _localScale; }
  void SetLocalScale(const glm::vec3& scale);

  // World placement.
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  // Scale in world space, approximated from the matrix (exact without skew).
  glm::vec3 LossyScale() const;
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  // True when the world matrix flips the plane (x-y determinant negative): a 180-degree Y turn
  // or a negative scale on one axis.
  bool IsMirrored2D() const;
  // The turn in the plane in degrees, as a 2D engine sees it (counter-clockwise, mirroring
  // taken out).
  float Angle2D() const;

  // Hierarchy.
  Transform* Parent() const { return _parent; }
  // With worldPositionStays the world placement is kept; otherwise the local values are.
  // Fails (returns false) when `parent` is this transform or one of its descendants.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Root();
  // Children, ChildCount, GetChild and Find leave out children marked for destruction
  // (GameObject::IsPendingDestruction), as every other lookup does.
  size_t ChildCount() const;
  // Throws std::out_of_range past the last child.
  Transform* GetChild(size_t index) const;
  std::vector<Transform*> Children() const;
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  // Set whenever this transform or an ancestor moves; cleared by whoever polls it.
  bool HasChanged() const { return _hasChanged; }
  void SetHasChanged(bool changed) { _hasChanged = changed; }

  // Euler angles (degrees, Z then X then Y) of a quaternion, each in [0, 360).
  static glm::vec3 ToEuler(const glm::quat& rotation);
  static glm::quat FromEuler(const glm::vec3& degrees);

 private:
  friend class GameObject;
  friend class Scene;
  void MarkChanged();
  void DetachFromParent();

  GameObject* _gameObject;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
  bool _hasChanged = true;
};

}  // namespace engine
