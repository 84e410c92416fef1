// A scene object: a name, a tag, a physics layer, an active flag, one Transform and a list of
// components. The scene owns its objects; an object owns its transform and components.
// Children hang under the transform; destroying an object destroys its children.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
class GameObject;

void Destroy(GameObject* object, float delay);
void Destroy(Component* component, float delay);
void DestroyImmediate(GameObject* object);
void DontDestroyOnLoad(GameObject* object);
bool IsDestroyedOrDying(ObjectId id);

class GameObject : public Object {
 public:
  // A new, active object at the origin of `scene` (the active scene when null).
  static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
  // The first active object with this name in any loaded scene; "A/B" names a child B of A.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);

  ~GameObject() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  // Physics layer number, 0 to 31.
  int Layer() const { return _layer; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  // Destroy() has been called on this object or an ancestor (or it is being torn down).
  bool IsDestroying() const;
  // Destroy() has been called on this object or an ancestor and the end of the frame has not
  // come yet. Lookups that search (Find, Transform::Find, Children, the InChildren searches
  // below the object, the scene-wide searches) do not see such objects, nor components
  // marked the same way; asking an object for its own components still works until it goes.
  bool IsPendingDestruction() const;

  Transform& GetTransform() { return *_transform; }
  const Transform& GetTransform() const { return *_transform; }
  Scene& GetScene() const { return *_scene; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Searches this object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Searches this object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  friend class SceneLoop;
  friend void Destroy(GameObject*, float);
  friend void Destroy(Component*, float);
  friend void DestroyImmediate(GameObject*);
  friend void DontDestroyOnLoad(GameObject*);

  GameObject(std::string name, Scene& scene);
  void Attach(std::unique_ptr<Component> component);
  void MoveToScene(Scene& scene);
  void OnParentChanged(bool wasActiveInHierarchy);
  // Brings activeInHierarchy of this subtree up to date and runs the callbacks it implies.
  void RefreshActive(bool parentActive);
  // True while this object, an ancestor or a descendant is in the middle of an activation
  // change.
  bool IsBusy();
  void CollectSubtree(std::vector<GameObject*>& out);

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroying = false;
  bool _pendingDestroy = false;  // Destroy() called; cleared when the teardown begins
  int _busy = 0;                 // activation changes under way on this object
  Scene* _scene;
  size_t _sceneIndex = 0;
  std::unique_ptr<Transform> _transform;
  std::vector<std::unique_ptr<Component>> _components;
};

// Destroys an object (with its children) or a component at the end of the frame, or after
// `delay` seconds of game time.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
// Destroys at once. Not from inside the loop over the object's own components.
void DestroyImmediate(GameObject* object);
// Moves the object's root to the scene that survives scene changes.
void DontDestroyOnLoad(GameObject* object);
// Whether the scene object, component or transform behind `id` is destroyed, or marked for
// destruction (itself, its object or an ancestor of that).
bool IsDestroyedOrDying(ObjectId id);

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  Attach(std::move(component));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : _components) {
    if (c->_destroyed || c->_pendingDestroy) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : _components) {
    if (c->_destroyed || c->_pendingDestroy) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (includeInactive || _activeInHierarchy) {
    if (T* t = GetComponent<T>()) return t;
  }
  for (Transform* child : _transform->Children()) {
    if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (includeInactive || _activeInHierarchy) {
    auto own = GetComponents<T>();
    out.insert(out.end(), own.begin(), own.end());
  }
  for (Transform* child : _transform->Children()) {
    auto more = child->GetGameObject().GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = _transform.get(); t; t = t->Parent()) {
    if (T* found = t->GetGameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}

}  // namespace engine
