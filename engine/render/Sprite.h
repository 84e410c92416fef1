// Sprites: pictures with a size in world units, made from the SVG files under assets/.
//
// An SVG's world size is its width and Height (or its viewBox when those are missing) in SVG
// user units divided by kSvgUnitsPerWorldUnit: a 100 x 50 drawing is 1 x 0.5 world units. It
// is rasterised once, at about kDefaultPixelsPerUnit pixels per world unit (sharp at the
// closest zoom), and kept by path in memory and in the raster cache on disk (see
// RasterCache.h), so a started game rasterises only the files that changed.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
 public:
  static constexpr float kSvgUnitsPerWorldUnit = 100.0f;
  static constexpr float kDefaultPixelsPerUnit = 150.0f;
  // No side of a raster goes beyond this (what phone GPUs take).
  static constexpr int kMaxRasterSide = 4096;

  // The sprite of the SVG at `path` under the asset roots, e.g. "Art/Parts/Ball" (".svg" may
  // be given or left out). The same object on every call with the same path and resolution.
  // Null, with a log line, when the file is missing or cannot be read.
  static std::shared_ptr<Sprite> Load(const std::string& path,
                                      float pixelsPerUnit = kDefaultPixelsPerUnit);
  // A sprite over a picture made in code; `size` in world units (by default the texture's
  // pixels at kDefaultPixelsPerUnit).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string name,
                                        glm::vec2 size = {0, 0}, glm::vec2 pivot = {0.5f, 0.5f});

  Sprite(std::shared_ptr<Texture> texture, std::string name, glm::vec2 size, glm::vec2 pivot);

  // The file name without folder and extension ("Ball"), or the name given to Create.
  const std::string& Name() const { return _name; }
  // The asset path it was loaded from, empty for sprites made in code.
  const std::string& Path() const { return _path; }
  // Size in world units at scale 1.
  glm::vec2 Size() const { return _size; }
  // The picture's pivot as a fraction of its size from the bottom left; (0.5, 0.5) is centred.
  glm::vec2 Pivot() const { return _pivot; }
  // Local bounds (around the pivot at the origin).
  Bounds GetBounds() const;
  const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
  float PixelsPerUnit() const;

  // A white ring `width` world units thick around the picture's opaque shape, on a texture
  // padded by OutlinePadding() on each side; made on first use and kept.
  const std::shared_ptr<Texture>& OutlineTexture(float width);
  // Padding of that texture in world units.
  float OutlinePadding(float width) const;

 private:
  friend class SpriteCache;
  std::shared_ptr<Texture> _texture;
  std::string _name;
  std::string _path;
  glm::vec2 _size;
  glm::vec2 _pivot;
  std::map<int, std::shared_ptr<Texture>> _outlines;  // by ring width in pixels
};

}  // namespace engine
