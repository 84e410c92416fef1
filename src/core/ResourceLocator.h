// Maps each dialog class to the resource path of the template it is built from.
#pragma once

#include <map>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/ResetRegistry.h"
#include "engine/scene/Templates.h"
#include "src/core/ServiceLocator.h"

namespace mechanova {

namespace detail {
// A per-type identity that works for declared-only classes too.
using TypeKey = const void*;
// Each instantiation has its own static, so its address differs for every T. Unlike typeid, this
// does not need T to be complete.
template <class T>
TypeKey KeyOf() {
  static const char tag = 0;
  return &tag;
}
}  // namespace detail

class ResourceLocator {
 public:
  template <class T>
  static void Register(const std::string& resourcePath) {
    // Registering T again replaces its path.
    Container()[detail::KeyOf<T>()] = resourcePath;
  }
  template <class T>
  static void UnRegister() {
    Container().erase(detail::KeyOf<T>());
  }
  // The path registered for T, or empty.
  template <class T>
  static std::string PathOf() {
    auto it = Container().find(detail::KeyOf<T>());
    return it == Container().end() ? std::string() : it->second;
  }

  // Throws instead of returning null, so callers can use the result unchecked.
  static engine::GameObject* GetInstance(const std::string& resourcePath) {
    engine::GameObject* instance = engine::Templates::Instantiate(resourcePath);
    if (!instance) throw RegistryError("Resource not available.");
    return instance;
  }

  template <class T>
  static T* GetInstance(const std::string& resourcePath) {
    // T cannot be deduced from the argument, so this calls the plain overload above, not itself.
    engine::GameObject* instance = GetInstance(resourcePath);
    T* component = instance->GetComponent<T>();
    if (!component) {
      // The object already exists at this point and would stay behind after the throw.
      engine::DestroyImmediate(instance);
      throw RegistryError("Resource not available.");
    }
    return component;
  }

  // T must be complete here, since its component is looked up, while Register accepts a class that
  // is only declared.
  template <class T>
  static T* GetInstance() {
    auto it = Container().find(detail::KeyOf<T>());
    if (it == Container().end()) throw RegistryError("Resource not available.");
    return GetInstance<T>(it->second);
  }

  static void Reset() { Container().clear(); }
  static inline const bool kResetHook =
      engine::ResetRegistry::Add("ResourceLocator", [] { Reset(); });
  static size_t Count() { return Container().size(); }

 private:
  // Created on first use, so registration works even during static initialization, whatever order
  // the source files run in.
  static std::map<detail::TypeKey, std::string>& Container() {
    static std::map<detail::TypeKey, std::string> _container;
    return _container;
  }
};

}  // namespace mechanova
