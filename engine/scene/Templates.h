// Object templates by resource path ("Parts/Ball", "Dialogs/StoreDialog"). A template is a
// builder that fills a fresh root object; every instantiation builds a new hierarchy, named
// after the last segment of the path with "(Clone)" appended. Awake and OnEnable run once
// the whole hierarchy exists.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class GameObject;
class Transform;
class Scene;

class Templates {
 public:
  using Builder = std::function<void(GameObject& root)>;

  static void Register(const std::string& path, Builder builder);
  static void UnRegister(const std::string& path);
  static bool Exists(const std::string& path);
  static std::vector<std::string> Paths(std::string_view prefix = {});

  // A new instance, or null when no template is registered under `path`. The root keeps the
  // local placement the builder gave it, under `parent` if one is given.
  static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr,
                                 Scene* scene = nullptr);
  static GameObject* Instantiate(const std::string& path, const glm::vec3& position,
                                 const glm::vec3& eulerDegrees, Transform* parent = nullptr);

  static std::string CloneName(std::string_view path);
  static void Clear();
};

}  // namespace engine
