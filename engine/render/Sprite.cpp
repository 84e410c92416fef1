/*
 * Gives a picture its world size and pivot, and builds white outline textures from its alpha.
 * OutlineTexture marks the padded picture's opaque pixels in a grid, runs DistanceTransform1D over
 * the columns and then the rows, and turns the distances into the ring's alpha. OutlinePadding
 * repeats the same ring and padding arithmetic, so the two must change together or the outline no
 * longer lines up with the sprite.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/SpriteCache.h"

namespace engine {
namespace {

// Squared distance transform of one row or column (Felzenszwalb and Huttenlocher): f holds
// 0 inside the shape and kFar outside; d gets the squared distance to the shape.
constexpr float kFar = 1e20f;

// Treats each f[p] as a parabola (q - p)^2 + f[p] and takes the lowest at each q. v lists the
// parabolas that are lowest somewhere and z the borders between them, so z needs n + 1 entries.
// With f = {kFar, 0, kFar}, d becomes {1, 0, 1}. f and d must be separate vectors, as f is still
// read while d is written.
void DistanceTransform1D(const std::vector<float>& f, std::vector<float>& d, int n,
                         std::vector<int>& v, std::vector<float>& z) {
  int k = 0;
  v[0] = 0;
  z[0] = -kFar;
  z[1] = kFar;
  for (int q = 1; q < n; ++q) {
    float s = 0;
    while (true) {
      int p = v[k];
      s = ((f[q] + float(q) * q) - (f[p] + float(p) * p)) / (2.0f * q - 2.0f * p);
      // The new parabola wins before the last one even starts, so the last is hidden and dropped.
      if (s <= z[k] && k > 0) {
        --k;
        continue;
      }
      break;
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kFar;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    int p = v[k];
    d[q] = float(q - p) * (q - p) + f[p];
  }
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Load(const std::string& path, float pixelsPerUnit) {
  return SpriteCache::Load(path, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string name,
                                       glm::vec2 size, glm::vec2 pivot) {
  if (!texture) return nullptr;
  if (size.x <= 0 || size.y <= 0) {
    // One side of zero or less replaces both: a 300 x 150 texture becomes 2 x 1 world units.
    size = glm::vec2(texture->Width(), texture->Height()) / kDefaultPixelsPerUnit;
  }
  return std::make_shared<Sprite>(std::move(texture), std::move(name), size, pivot);
}

Sprite::Sprite(std::shared_ptr<Texture> texture, std::string name, glm::vec2 size, glm::vec2 pivot)
    : _texture(std::move(texture)), _name(std::move(name)), _size(size), _pivot(pivot) {}

Bounds Sprite::GetBounds() const {
  glm::vec2 center = (glm::vec2(0.5f) - _pivot) * _size;
  return Bounds(glm::vec3(center, 0.0f), glm::vec3(_size, 0.0f));
}

float Sprite::PixelsPerUnit() const {
  return _size.x > 0 ? _texture->Width() / _size.x : kDefaultPixelsPerUnit;
}

float Sprite::OutlinePadding(float width) const {
  float ppu = PixelsPerUnit();
  int ring = std::max(1, static_cast<int>(std::lround(width * ppu)));
  return (ring + 2) / ppu;
}

const std::shared_ptr<Texture>& Sprite::OutlineTexture(float width) {
  float ppu = PixelsPerUnit();
  int ring = std::max(1, static_cast<int>(std::lround(width * ppu)));
  auto found = _outlines.find(ring);
  if (found != _outlines.end()) return found->second;

  int pad = ring + 2;
  int w = _texture->Width(), h = _texture->Height();
  int pw = w + 2 * pad, ph = h + 2 * pad;
  const auto& src = _texture->Pixels();
  auto alphaAt = [&](int x, int y) -> int {
    int sx = x - pad, sy = y - pad;
    if (sx < 0 || sy < 0 || sx >= w || sy >= h) return 0;
    return src[(static_cast<size_t>(sy) * w + sx) * 4 + 3];
  };
  std::vector<float> grid(static_cast<size_t>(pw) * ph);
  for (int y = 0; y < ph; ++y) {
    for (int x = 0; x < pw; ++x)
      grid[static_cast<size_t>(y) * pw + x] = alphaAt(x, y) >= 128 ? 0 : kFar;
  }
  int n = std::max(pw, ph);
  std::vector<float> f(n), d(n), z(n + 1);
  std::vector<int> v(n);
  for (int x = 0; x < pw; ++x) {
    for (int y = 0; y < ph; ++y) f[y] = grid[static_cast<size_t>(y) * pw + x];
    DistanceTransform1D(f, d, ph, v, z);
    for (int y = 0; y < ph; ++y) grid[static_cast<size_t>(y) * pw + x] = d[y];
  }
  // Starts from the squared column distances, so adding the horizontal part gives the full squared
  // distance.
  for (int y = 0; y < ph; ++y) {
    for (int x = 0; x < pw; ++x) f[x] = grid[static_cast<size_t>(y) * pw + x];
    DistanceTransform1D(f, d, pw, v, z);
    for (int x = 0; x < pw; ++x) grid[static_cast<size_t>(y) * pw + x] = d[x];
  }
  std::vector<uint8_t> out(static_cast<size_t>(pw) * ph * 4, 255);
  for (int y = 0; y < ph; ++y) {
    for (int x = 0; x < pw; ++x) {
      float dist = std::sqrt(grid[static_cast<size_t>(y) * pw + x]);
      // Fades over one pixel at the outer edge: for a ring of 3, a distance of 2.5 gives 1, 3
      // gives 0.5 and 3.5 gives 0. The padding of ring + 2 therefore ends in clear pixels.
      float ring01 = std::clamp(ring + 0.5f - dist, 0.0f, 1.0f);
      // Only outside the picture: a half-transparent edge gets the ring behind it.
      float outside = 1.0f - alphaAt(x, y) / 255.0f;
      out[(static_cast<size_t>(y) * pw + x) * 4 + 3] =
          static_cast<uint8_t>(std::clamp(ring01 * outside, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  }
  auto texture = Texture::FromPixels(pw, ph, std::move(out), _name + " outline");
  // A std::map leaves its elements in place, so references returned earlier stay valid as other
  // widths are added.
  return _outlines.emplace(ring, std::move(texture)).first->second;
}

}  // namespace engine
