// The registry of the game's services, found by interface type. Services are created once
// by the start-up component and owned here for the life of the process.
#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/ResetRegistry.h"

namespace mechanova {

// Marker base of every service interface.
class IService {
 public:
  virtual ~IService() = default;
};

// A programming error in the use of a registry; nobody catches it.
class RegistryError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A service interface: derives from IService and cannot be created itself.
template <class T>
inline constexpr bool IsServiceInterface =
    std::is_base_of_v<IService, T>&& std::is_abstract_v<T> && !std::is_same_v<T, IService>;

class Locator {
 public:
  // With `single`, an existing entry for T stays and `service` is dropped; otherwise the last
  // registration wins.
  template <class T>
  void Register(std::unique_ptr<T> service, bool single) {
    auto key = std::type_index(typeid(T));
    if (single && _container.count(key)) return;
    _container.erase(key);
    _container.emplace(key, std::move(service));
  }

  template <class T>
  void UnRegister(const T* /*service*/ = nullptr) {
    _container.erase(std::type_index(typeid(T)));
  }

  // The object registered under T (null if null was registered).
  template <class T>
  T* Resolve() const {
    auto it = _container.find(std::type_index(typeid(T)));
    if (it == _container.end()) throw RegistryError("Service not available.");
    return static_cast<T*>(it->second.get());
  }

  void Reset() { _container.clear(); }

 private:
  std::unordered_map<std::type_index, std::unique_ptr<IService>> _container;
};

class ServiceLocator {
 public:
  template <class T>
  static void RegisterService(std::unique_ptr<T> manager, bool single = false) {
    static_assert(IsServiceInterface<T>, "Generic parameter should be an interface");
    Instance().Register<T>(std::move(manager), single);
  }

  template <class T>
  static T* Get() {
    static_assert(IsServiceInterface<T>, "Generic parameter should be an interface");
    return Instance().Resolve<T>();
  }

  template <class T>
  static bool Has() {
    static_assert(IsServiceInterface<T>, "Generic parameter should be an interface");
    try {
      Instance().Resolve<T>();
      return true;
    } catch (const RegistryError&) {
      return false;
    }
  }

  // Empties the registry (tests, and a process that restarts its game).
  static void Reset() { Instance().Reset(); }
  static inline const bool kResetHook =
      engine::ResetRegistry::Add("ServiceLocator", [] { Reset(); });

 private:
  static Locator& Instance() {
    static Locator _locator;
    return _locator;
  }
};

}  // namespace mechanova
