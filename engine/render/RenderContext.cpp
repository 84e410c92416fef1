/*
 * Maps the world to the pixels of one camera and passes drawings to SDL. The constructor works out
 * the scale, the view matrix and the view box once, and the later mapping rests on them.
 * Rectangles and lines go through DrawQuad, which tries a plain copy with CopyRectangle for
 * textured ones and otherwise makes two triangles for DrawTriangles. That method fills scratch
 * arrays, which Subdivide may replace for the software renderer. Clips form a stack of world
 * boxes, each already cut by the one below it, and the top one is in force.
 */
#include "engine/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

uint64_t trianglesDrawn = 0;

SDL_BlendMode ToSdl(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

RenderContext::RenderContext(RenderDevice& device, const Camera& camera, int width, int height)
    : _device(&device), _camera(&camera), _width(width), _height(height) {
  SDL_Renderer* renderer = device.sdl;
  SDL_RendererInfo info;
  _software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
              (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // The floor keeps a camera of zero or negative size from dividing by zero.
  float size = camera.orthographicSize > 1e-6f ? camera.orthographicSize : 1e-6f;
  // orthographicSize is half the height of the view in world units: size 5 on 720 pixels gives 72
  // pixels per unit.
  _pixelsPerUnit = height / (2.0f * size);
  const Transform& t = camera.GetTransform();
  // Built from position and rotation only, so the scale of the camera's object does not zoom the
  // view.
  _worldToView =
      glm::inverse(glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation()));
  // The view box of a turned camera is the box around its turned rectangle.
  glm::mat4 viewToWorld = glm::inverse(_worldToView);
  float hw = width * 0.5f / _pixelsPerUnit, hh = height * 0.5f / _pixelsPerUnit;
  glm::vec3 first = glm::vec3(viewToWorld * glm::vec4(-hw, -hh, 0, 1));
  // Starts as a point at the first corner, so the box does not take in the world origin by
  // accident.
  _view = Bounds(first, glm::vec3(0.0f));
  for (glm::vec2 c : {glm::vec2(hw, -hh), glm::vec2(hw, hh), glm::vec2(-hw, hh)}) {
    _view.Encapsulate(glm::vec3(viewToWorld * glm::vec4(c, 0, 1)));
  }
  _view.center.z = 0;
  // Practically endless in depth, so z does not decide what meets the view box.
  _view.extents.z = 1e9f;
}

glm::vec2 RenderContext::WorldToPixel(const glm::vec2& world) const {
  glm::vec4 v = _worldToView * glm::vec4(world, 0.0f, 1.0f);
  // View y runs up and pixel y down, hence the subtraction. At 72 pixels per unit on 1280 by 720,
  // view point (1, 1) lands on pixel (712, 288).
  return {v.x * _pixelsPerUnit + _width * 0.5f, _height * 0.5f - v.y * _pixelsPerUnit};
}

void RenderContext::DrawTriangles(Texture* texture, std::span<const Vertex> vertices,
                                  std::span<const int> indices, BlendMode blend, float texelScale) {
  if (vertices.size() < 3 || !_device->sdl) return;
  size_t n = vertices.size();
  // These arrays are members so that their memory is reused from one draw to the next.
  _xy.resize(n * 2);
  _uv.resize(n * 2);
  _colors.resize(n * 4);
  for (size_t i = 0; i < n; ++i) {
    glm::vec2 p = WorldToPixel(vertices[i].position);
    _xy[i * 2] = p.x;
    _xy[i * 2 + 1] = p.y;
    _uv[i * 2] = vertices[i].uv.x;
    _uv[i * 2 + 1] = vertices[i].uv.y;
    const Color& c = vertices[i].color;
    _colors[i * 4] = c.R8();
    _colors[i * 4 + 1] = c.G8();
    _colors[i * 4 + 2] = c.B8();
    _colors[i * 4 + 3] = c.A8();
  }
  SDL_Texture* sdlTexture = nullptr;
  if (texture) {
    float pixelsPerTexel = 1.0f;
    if (texelScale > 0.0f) {
      // A texel of 0.02 units at 72 pixels per unit covers 1.44 pixels.
      pixelsPerTexel = texelScale * _pixelsPerUnit;
    } else {
      // From the first triangle: its area on screen against its area in texels.
      int a = indices.empty() ? 0 : indices[0], b = indices.empty() ? 1 : indices[1],
          c = indices.empty() ? 2 : indices[2];
      auto area = [](float x0, float y0, float x1, float y1, float x2, float y2) {
        return std::fabs((x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0));
      };
      float screen =
          area(_xy[a * 2], _xy[a * 2 + 1], _xy[b * 2], _xy[b * 2 + 1], _xy[c * 2], _xy[c * 2 + 1]);
      float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
      float texels = area(_uv[a * 2] * tw, _uv[a * 2 + 1] * th, _uv[b * 2] * tw,
                          _uv[b * 2 + 1] * th, _uv[c * 2] * tw, _uv[c * 2 + 1] * th);
      // The ratio of areas is the square of the scale: 400 on screen against 100 in texels gives
      // 2. A triangle without area in the texture leaves the scale at 1.
      if (texels > 1e-6f) pixelsPerTexel = std::sqrt(screen / texels);
    }
    DeviceTexture* uploaded = texture->Get(*_device, pixelsPerTexel);
    if (!uploaded) return;
    sdlTexture = uploaded->sdl;
    SDL_SetTextureBlendMode(sdlTexture, ToSdl(blend));
  } else {
    // Without a texture SDL blends geometry by the renderer's own draw mode, so it is set here and
    // put back to alpha at the end.
    SDL_SetRenderDrawBlendMode(_device->sdl, ToSdl(blend));
  }
  int count = static_cast<int>(indices.empty() ? n : indices.size());
  const int* index = indices.empty() ? nullptr : indices.data();
  if (sdlTexture && _software) {
    // The software rasteriser multiplies texel positions by twice a triangle's area in 32 bits
    // and overflows on big triangles of big textures; such triangles are cut smaller first.
    int tw = 0, th = 0;
    SDL_QueryTexture(sdlTexture, nullptr, nullptr, &tw, &th);
    // Compared with twice a triangle's area in pixels. For a texture 1024 texels wide it is
    // 262144, reached by a right triangle with legs of 512 pixels.
    float limit = static_cast<float>(1 << 30) / (4.0f * std::max(1, std::max(tw, th)));
    if (Subdivide(index, count, limit)) {
      // Subdivide writes out the corners of each triangle in turn, so the caller's indices no
      // longer fit and the vertices are drawn in sequence.
      n = _xy.size() / 2;
      index = nullptr;
      count = static_cast<int>(n);
    }
  }
  // _colors holds four bytes per vertex in the order red, green, blue, alpha, which is the layout
  // of SDL_Color.
  const SDL_Color* colors = reinterpret_cast<const SDL_Color*>(_colors.data());
  SDL_RenderGeometryRaw(_device->sdl, sdlTexture, _xy.data(), 2 * sizeof(float), colors,
                        sizeof(SDL_Color), _uv.data(), 2 * sizeof(float), static_cast<int>(n),
                        index, index ? count : 0, sizeof(int));
  trianglesDrawn += count / 3;
  if (!texture) SDL_SetRenderDrawBlendMode(_device->sdl, SDL_BLENDMODE_BLEND);
}

bool RenderContext::Subdivide(const int* indices, int count, float limit) {
  // Without an index list the vertices themselves are the corners, three to a triangle.
  auto corner = [&](int i) { return indices ? indices[i] : i; };
  bool needed = false;
  // A first pass only looks for a triangle over the limit, so ordinary draws return without
  // copying anything.
  for (int t = 0; t + 2 < count && !needed; t += 3) {
    int a = corner(t), b = corner(t + 1), c = corner(t + 2);
    float cross = (_xy[b * 2] - _xy[a * 2]) * (_xy[c * 2 + 1] - _xy[a * 2 + 1]) -
                  (_xy[c * 2] - _xy[a * 2]) * (_xy[b * 2 + 1] - _xy[a * 2 + 1]);
    needed = std::fabs(cross) > limit;
  }
  if (!needed) return false;
  struct Corner {
    float x, y, u, v;
    float c[4];
  };
  auto read = [&](int i) {
    Corner k{_xy[i * 2], _xy[i * 2 + 1], _uv[i * 2], _uv[i * 2 + 1], {}};
    for (int j = 0; j < 4; ++j) k.c[j] = _colors[i * 4 + j];
    return k;
  };
  auto mid = [](const Corner& p, const Corner& q) {
    Corner m{(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f, (p.u + q.u) * 0.5f, (p.v + q.v) * 0.5f, {}};
    for (int j = 0; j < 4; ++j) m.c[j] = (p.c[j] + q.c[j]) * 0.5f;
    return m;
  };
  // The pieces go to new arrays because the old ones are still read until the last triangle is
  // split.
  std::vector<float> xy, uv;
  std::vector<uint8_t> colors;
  auto emit = [&](const Corner& k) {
    xy.push_back(k.x);
    xy.push_back(k.y);
    uv.push_back(k.u);
    uv.push_back(k.v);
    // Colours stay floats through the halving and are rounded only here, so errors do not add up
    // from level to level.
    for (float c : k.c) colors.push_back(static_cast<uint8_t>(std::clamp(c + 0.5f, 0.0f, 255.0f)));
  };
  // Each triangle is cut into four at its edge midpoints until it is small enough.
  auto split = [&](auto&& self, const Corner& a, const Corner& b, const Corner& c,
                   int depth) -> void {
    float cross = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // Each level quarters the area, so a triangle 16 times over the limit takes two levels. The
    // depth bound holds one triangle to 4^10 pieces, about a million.
    if (std::fabs(cross) <= limit || depth >= 10) {
      emit(a), emit(b), emit(c);
      return;
    }
    Corner ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    self(self, a, ab, ca, depth + 1);
    self(self, ab, b, bc, depth + 1);
    self(self, ca, bc, c, depth + 1);
    self(self, ab, bc, ca, depth + 1);
  };
  for (int t = 0; t + 2 < count; t += 3) {
    split(split, read(corner(t)), read(corner(t + 1)), read(corner(t + 2)), 0);
  }
  _xy = std::move(xy);
  _uv = std::move(uv);
  _colors = std::move(colors);
  return true;
}

void RenderContext::DrawQuad(Texture* texture, const glm::vec2 corners[4], const glm::vec4& uv,
                             Color color, BlendMode blend) {
  if (texture) {
    glm::vec2 pixels[4];
    for (int i = 0; i < 4; ++i) pixels[i] = WorldToPixel(corners[i]);
    // True means the quad is dealt with, even if nothing was drawn; false asks for the triangles
    // below.
    if (CopyRectangle(texture, pixels, uv, color, blend)) return;
  }
  // Corners go round from the picture's bottom left, while uv holds left, top, right, bottom; so
  // the first two corners take uv.w.
  Vertex v[4] = {
      {corners[0], {uv.x, uv.w}, color},
      {corners[1], {uv.z, uv.w}, color},
      {corners[2], {uv.z, uv.y}, color},
      {corners[3], {uv.x, uv.y}, color},
  };
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, v, kIndices, blend);
}

bool RenderContext::CopyRectangle(Texture* texture, const glm::vec2 pixels[4], const glm::vec4& uv,
                                  Color color, BlendMode blend) {
  // Picture x runs from corner 0 to 1, picture down from corner 3 to 0 (SDL's y is down).
  glm::vec2 ex = pixels[1] - pixels[0];
  glm::vec2 ey = pixels[0] - pixels[3];
  float w = glm::length(ex), h = glm::length(ey);
  if (w < 1e-3f || h < 1e-3f) return true;  // nothing to see
  // Where the third corner would be if the quad were a parallelogram; more than half a pixel away
  // from it, a rectangle copy would not fit.
  glm::vec2 opposite = pixels[1] + pixels[3] - pixels[0];
  if (std::fabs(glm::dot(ex, ey)) > 1e-3f * w * h || glm::distance(opposite, pixels[2]) > 0.5f) {
    return false;  // skewed: leave it to the triangles
  }
  // A turned picture is cheaper through the triangles than through SDL's rotation (which
  // makes a turned copy of the texture at every draw in the software renderer).
  bool axisAligned = std::fabs(ex.y) < 1e-3f * w || std::fabs(ex.x) < 1e-3f * w;
  if (!axisAligned && _software) return false;
  float uSpan = std::fabs(uv.z - uv.x), vSpan = std::fabs(uv.w - uv.y);
  // A source without width or height would divide by zero in the scale below.
  if (uSpan < 1e-6f || vSpan < 1e-6f) return false;
  // Pixels on screen per texel shown: 200 pixels for half of a picture 100 texels wide gives 4.
  DeviceTexture* uploaded = texture->Get(*_device, w / (uSpan * texture->Width()));
  if (!uploaded) return true;
  SDL_Texture* sdlTexture = uploaded->sdl;
  int tw = 0, th = 0;
  // The uploaded copy can differ in size from the picture, so the source rectangle is counted in
  // the copy's own texels.
  SDL_QueryTexture(sdlTexture, nullptr, nullptr, &tw, &th);
  // Flips are toggled, not set, so a reversed v and a mirrored quad cancel each other out.
  int flip = SDL_FLIP_NONE;
  if (uv.z < uv.x) flip ^= SDL_FLIP_HORIZONTAL;
  if (uv.w < uv.y) flip ^= SDL_FLIP_VERTICAL;
  // A mirrored quad has picture-down on the other side of picture-x.
  if (ex.x * ey.y - ex.y * ey.x < 0) flip ^= SDL_FLIP_VERTICAL;
  SDL_Rect src;
  src.x = static_cast<int>(std::lround(std::min(uv.x, uv.z) * tw));
  src.y = static_cast<int>(std::lround(std::min(uv.y, uv.w) * th));
  // At least one texel, since SDL draws nothing from an empty source.
  src.w = std::max(1, static_cast<int>(std::lround(uSpan * tw)));
  src.h = std::max(1, static_cast<int>(std::lround(vSpan * th)));
  glm::vec2 centre = (pixels[0] + pixels[2]) * 0.5f;
  // SDL turns the copy about the middle of dst when no centre is given, so dst is the unturned
  // rectangle around the quad's middle.
  SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  // Measured in pixels with y down, which matches SDL's clockwise angles without a change of sign.
  double angle = glm::degrees(std::atan2(ex.y, ex.x));
  SDL_SetTextureColorMod(sdlTexture, color.R8(), color.G8(), color.B8());
  SDL_SetTextureAlphaMod(sdlTexture, color.A8());
  SDL_SetTextureBlendMode(sdlTexture, ToSdl(blend));
  SDL_RenderCopyExF(_device->sdl, sdlTexture, &src, &dst, angle, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
  // The tint is state of the texture, which other draws may share, so it goes back to neutral.
  SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
  SDL_SetTextureAlphaMod(sdlTexture, 255);
  trianglesDrawn += 2;
  return true;
}

void RenderContext::FillRect(const Bounds& world, Color color) {
  glm::vec3 lo = world.Min(), hi = world.Max();
  glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  DrawQuad(nullptr, corners, {0, 0, 1, 1}, color);
}

void RenderContext::DrawLine(const glm::vec2& from, const glm::vec2& to, float width, Color color) {
  glm::vec2 d = to - from;
  float length = glm::length(d);
  // A line without length has no direction to set its width across.
  if (length <= 1e-6f) return;
  // Half the width to each side, at right angles to the line and in world units.
  glm::vec2 n = glm::vec2(-d.y, d.x) / length * (width * 0.5f);
  glm::vec2 corners[4] = {from - n, to - n, to + n, from + n};
  DrawQuad(nullptr, corners, {0, 0, 1, 1}, color);
}

void RenderContext::PushClip(const Bounds& world) {
  Bounds clip = world;
  if (!_clips.empty()) {
    glm::vec3 lo = glm::max(clip.Min(), _clips.back().Min());
    // Clips that do not overlap give an empty box, not an inverted one: x from 5 to 6 inside 0 to
    // 2 has lo 5, and hi is raised from 2 to 5.
    glm::vec3 hi = glm::max(lo, glm::min(clip.Max(), _clips.back().Max()));
    clip = Bounds::FromMinMax(lo, hi);
  }
  _clips.push_back(clip);
  ApplyClip();
}

void RenderContext::PopClip() {
  // A pop without a matching push is harmless to the stack; applying again brings back the outer
  // clip or lifts clipping.
  if (!_clips.empty()) _clips.pop_back();
  ApplyClip();
}

void RenderContext::ApplyClip() {
  if (!_device->sdl) return;
  if (_clips.empty()) {
    SDL_RenderSetClipRect(_device->sdl, nullptr);
    return;
  }
  const Bounds& clip = _clips.back();
  glm::vec2 a = WorldToPixel(glm::vec2(clip.Min())), b = WorldToPixel(glm::vec2(clip.Max()));
  // The flip of y swaps the two corners, so each side is sorted first. Rounding outwards keeps
  // partly covered pixels: 10.2 to 20.6 becomes 10 to 21.
  int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
  int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
  int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
  int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
  // An empty rectangle would switch clipping off in SDL; keep one pixel off screen instead.
  SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (rect.w == 0 || rect.h == 0) rect = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(_device->sdl, &rect);
}

uint64_t RenderContext::TrianglesDrawn() {
  return trianglesDrawn;
}

void RenderContext::ResetCounters() {
  trianglesDrawn = 0;
}

}  // namespace engine
