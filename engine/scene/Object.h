// Identity of everything the engine may destroy (scene objects, transforms, components),
// and the weak handles that refer to them. A handle holds a slot index and a generation;
// once its target is destroyed the slot's generation moves on and the handle reads empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is the null id

  bool IsNull() const { return generation == 0; }
  friend bool operator==(ObjectId a, ObjectId b) = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId GetInstanceID() const { return _id; }

  // The live object behind `id`, or null once it has been destroyed.
  static Object* Find(ObjectId id);
  // Number of live objects; for leak checks in tests.
  static size_t LiveCount();

 private:
  ObjectId _id;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : _id(IdOf(target)) {}  // NOLINT: a handle is made from a pointer freely

  // The target, or null once it has been destroyed. Valid until the end of the frame.
  T* Get() const {
    Object* object = Object::Find(_id);
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(object);
    } else {
      return dynamic_cast<T*>(object);
    }
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsValid() const { return Get() != nullptr; }
  void Reset() { _id = {}; }
  ObjectId Id() const { return _id; }

  friend bool operator==(const Handle& a, const Handle& b) { return a._id == b._id; }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

 private:
  static ObjectId IdOf(T* target) {
    if (!target) return {};
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<const Object*>(target)->GetInstanceID();
    } else {
      auto* object = dynamic_cast<const Object*>(target);
      return object ? object->GetInstanceID() : ObjectId{};
    }
  }

  ObjectId _id;
};

}  // namespace engine
