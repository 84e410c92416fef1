// Colliders: the shapes of a scene object in the 2D world. A collider belongs to the nearest
// enabled Rigidbody2D on its object or above it; with none it is fixed in the world where its
// transform puts it (moving that transform moves it). Position, rotation, scale and the
// mirroring of a 180-degree Y turn of its transform all reach the shape.
// Depends on: the scene core, PhysicsWorld (the scene's Box2D world).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsPointer.h"
#include "engine/physics/Shapes2D.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // A trigger reports overlaps (OnTrigger...) and does not push anything.
  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  // Shift of the shape in the object's local frame (local units).
  glm::vec2 Offset() const { return _offset; }
  void SetOffset(glm::vec2 offset);
  // Mass per square world unit, used when the body's useAutoMass is on. Default 1.
  float Density() const { return _density; }
  void SetDensity(float density);
  // Coulomb friction, 0 and up; default 0.4. Two colliders use the root of the product.
  float Friction() const { return _friction; }
  void SetFriction(float friction);
  // Restitution, 0 (no bounce, default) to 1; two colliders use the larger.
  float Bounciness() const { return _bounciness; }
  void SetBounciness(float bounciness);

  // The world box around the shape as its transform places it now (also while disabled).
  Bounds GetBounds() const;
  // The body this collider moves with, or null when fixed in the world or not in the world.
  Rigidbody2D* AttachedRigidbody() const;
  // Whether the shape (as simulated) holds the world point; false while not in the world.
  bool OverlapPoint(glm::vec2 point) const;
  // Whether this collider touches (or, for triggers, overlaps) `other` as of the last
  // physics step.
  bool IsTouching(const Collider2D& other) const;
  // Links of one chain: two colliders with the same non-zero `chain` whose `index`es lie at
  // most kChainNeighbourSpan apart never touch; no contact is even made for them. Neighbours
  // in a chain are held apart by their joints, and Box2D would otherwise keep and update
  // about a thousand such contacts every sub-step on a busy level. Chain 0: not a link.
  void SetChainLink(uint16_t chain, uint16_t index);
  uint16_t Chain() const { return _chain; }
  uint16_t ChainIndex() const { return _chainIndex; }
  static constexpr int kChainNeighbourSpan = 4;
  // The test the contact filter makes first, on the two colliders' chain numbers and indices.
  static bool AreChainNeighbours(uint16_t chainA, uint16_t indexA, uint16_t chainB,
                                 uint16_t indexB) {
    if (chainA == 0 || chainA != chainB) return false;
    int apart = static_cast<int>(indexA) - static_cast<int>(indexB);
    return apart <= kChainNeighbourSpan && apart >= -kChainNeighbourSpan;
  }

  // Number of Box2D pieces this collider is made of now (0 while not in the world).
  int ShapeCount() const { return static_cast<int>(_fixtures.size()); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // The shape in the object's local frame (local units, before `toTarget`), mapped by
  // `toTarget` into the frame it is built in.
  virtual void BuildShape(const Affine2D& toTarget, std::vector<ShapePart2D>& out) const = 0;
  // Call after a change to the shape's own values.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Physics2D;

  bool _isTrigger = false;
  glm::vec2 _offset{0.0f};
  float _density = 1.0f;
  float _friction = 0.4f;
  float _bounciness = 0.0f;
  uint16_t _chain = 0;
  uint16_t _chainIndex = 0;

  // Kept by the world.
  PhysicsWorld* _world = nullptr;
  size_t _worldSlot = 0;
  Handle<Rigidbody2D> _body;    // the body it belongs to, if any
  PhysicsBodyPointer _ownBody;  // the static body it has when it belongs to none
  std::vector<PhysicsFixturePointer> _fixtures;
  Affine2D _builtFrame;  // object local -> body frame when built
  int _layer = 0;        // layer the fixtures were filtered with
  uint64_t _order = 0;   // when it entered the world (queries prefer the latest)
  uint32_t _shapes = 0;  // counts the times its fixtures went (rebuilt, body switched off)
};

class CircleCollider2D : public Collider2D {
 public:
  // Local units; the world radius takes the larger of the two scale factors. Default 0.5.
  float Radius() const { return _radius; }
  void SetRadius(float radius);

 protected:
  void BuildShape(const Affine2D& toTarget, std::vector<ShapePart2D>& out) const override;

 private:
  float _radius = 0.5f;
};

class BoxCollider2D : public Collider2D {
 public:
  // Full width and height in local units. Default (1, 1).
  glm::vec2 Size() const { return _size; }
  void SetSize(glm::vec2 size);

 protected:
  void BuildShape(const Affine2D& toTarget, std::vector<ShapePart2D>& out) const override;

 private:
  glm::vec2 _size{1.0f, 1.0f};
};

// Any simple outline (convex or not, either winding); it is split into convex pieces.
class PolygonCollider2D : public Collider2D {
 public:
  // Corners in local units. Default: the unit square around the origin.
  const std::vector<glm::vec2>& Points() const { return _points; }
  void SetPoints(std::vector<glm::vec2> points);

 protected:
  void BuildShape(const Affine2D& toTarget, std::vector<ShapePart2D>& out) const override;

 private:
  std::vector<glm::vec2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
