// A pointer to one of the physics library's objects, held by a physics component without its
// header naming the library: what `Kind` stands for (`Kind::Type`) is told only to the
// engine's physics sources, so only they can reach through it or take the pointer out.
#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>

namespace engine {

// T is the library type Kind stands for (const or not); checked only where Kind is known.
template <class T, class Kind>
concept PointerOfKind = std::same_as < std::remove_const_t<T>,
typename Kind::Type > ;

template <class Kind>
class PhysicsPointer {
 public:
  PhysicsPointer() = default;
  PhysicsPointer(std::nullptr_t) {}
  template <PointerOfKind<Kind> T>
  PhysicsPointer(T* p) : _p(p) {}

  auto operator->() const { return static_cast<typename Kind::Type*>(_p); }
  template <PointerOfKind<Kind> T>
  operator T*() const {
    return static_cast<T*>(_p);
  }
  explicit operator bool() const { return _p != nullptr; }
  bool operator==(const PhysicsPointer&) const = default;
  bool operator==(std::nullptr_t) const { return _p == nullptr; }
  template <PointerOfKind<Kind> T>
  bool operator==(T* p) const {
    return _p == p;
  }

 private:
  void* _p = nullptr;
};

// The kinds, defined with the library's types in the physics sources.
struct PhysicsBodyKind;
struct PhysicsFixtureKind;
struct PhysicsJointKind;
using PhysicsBodyPointer = PhysicsPointer<PhysicsBodyKind>;
using PhysicsFixturePointer = PhysicsPointer<PhysicsFixtureKind>;
using PhysicsJointPointer = PhysicsPointer<PhysicsJointKind>;

}  // namespace engine
