// How a renderer draws: a shader kind, a colour, a texture with tiling, a blend mode.
// Materials are templates by resource path ("Materials/SpriteOutline"): content registers a
// builder, Load gives the one shared material of that path. A renderer draws with its shared
// material, or with its own copy once it asks for one (Renderer::GetMaterial()), so changing
// one rope's tiling does not change every rope's.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode { Alpha, Additive };

enum class Shader {
  Default,        // the picture, tinted
  SpriteOutline,  // the picture with a thin ring of outlineColor around its shape
};

class Material {
 public:
  using Builder = std::function<std::shared_ptr<Material>()>;

  Material() = default;
  explicit Material(std::string name, Shader shader = Shader::Default)
      : name(std::move(name)), shader(shader) {}

  std::string name;
  Shader shader = Shader::Default;
  Color color = Color::White();  // multiplied with the renderer's own tint
  BlendMode blend = BlendMode::Alpha;
  // The picture a line or particle draws (a sprite renderer draws its sprite instead).
  std::shared_ptr<Texture> mainTexture;
  // Repeats of the texture: x along a line, y across it.
  glm::vec2 mainTextureScale{1.0f, 1.0f};
  glm::vec2 mainTextureOffset{0.0f, 0.0f};
  // SpriteOutline: the ring's colour and thickness in world units.
  Color outlineColor{1.0f, 1.0f, 0.94f, 0.95f};
  float outlineWidth = 0.04f;

  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  // Resource path registry.
  static void Register(const std::string& path, Builder builder);
  static void UnRegister(const std::string& path);
  // The shared material of `path`, built on first use; null (and a log line) when no
  // template has that path.
  static std::shared_ptr<Material> Load(const std::string& path);
  // Forgets the built materials (not the builders), so the next Load builds afresh.
  static void ClearLoaded();
};

}  // namespace engine
