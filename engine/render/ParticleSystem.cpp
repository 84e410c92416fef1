/*
 * Emits, moves and draws small particles kept in one vector. Update handles a pending automatic
 * start and then passes the frame time to Simulate, which emits first, then moves and ages the
 * particles, new ones included, and removes the dead. Spawn fixes the random values of a particle
 * at birth, while the size and colour curves are evaluated at drawing. When emission runs out by
 * itself, _emitting falls first and _playing follows once the last particle is gone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Shared by all systems and stepped by the constructor, so systems made one after another get
// different random sequences.
uint32_t nextSeed = 0x9e3779b9u;

std::shared_ptr<Texture>& DefaultDot() {
  static std::shared_ptr<Texture> dot = Texture::SoftDot(32);
  return dot;
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
Color Lerp(Color a, Color b, float t) {
  return Color::Lerp(a, b, t);
}

}  // namespace

template <class T>
T Curve<T>::Evaluate(float t, T fallback) const {
  if (keys.empty()) return fallback;
  // Outside the keys the nearest end value holds. Between keys (0, 0) and (0.5, 1), t = 0.25 gives
  // f = 0.5 and the value 0.5.
  if (t <= keys.front().first) return keys.front().second;
  if (t >= keys.back().first) return keys.back().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      float span = keys[i].first - keys[i - 1].first;
      float f = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
      return Lerp(keys[i - 1].second, keys[i].second, f);
    }
  }
  return keys.back().second;
}
// The body of Evaluate is visible only here, so a curve of another type needs its own line to
// link.
template struct Curve<float>;
template struct Curve<Color>;

ParticleSystem::ParticleSystem() : _random(nextSeed) {
  nextSeed = nextSeed * 1664525u + 1013904223u;
}

void ParticleSystem::OnEnable() {
  // Decided at the first frame, so settings made right after AddComponent count.
  _autoPlayPending = true;
}

void ParticleSystem::OnDisable() {
  // Drops an automatic start that has not happened yet.
  _autoPlayPending = false;
  Stop(true);
}

void ParticleSystem::Play() {
  // Does nothing while emission runs. A system that has finished emitting starts a new cycle and
  // keeps its living particles.
  if (_playing && _emitting) return;
  // With randomSeed 0 the generator runs on from where it was, so successive plays differ.
  if (randomSeed != 0) _random.seed(randomSeed);
  _playing = true;
  _emitting = true;
  _time = 0.0f;
  _delayLeft = startDelay;
  _emitDebt = 0.0f;
  _nextBurst = 0;
  // Simulate walks the bursts with a single index and stops at the first one not yet due, so they
  // must be in order of time.
  std::stable_sort(bursts.begin(), bursts.end(),
                   [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
  _playing = false;
  _emitting = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  _particles.clear();
}

float ParticleSystem::Pick(const Range& range) {
  // The distribution needs min no greater than max; an equal or reversed range gives min and uses
  // up no random number.
  if (range.max <= range.min) return range.min;
  return std::uniform_real_distribution<float>(range.min, range.max)(_random);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // Particles over the limit are dropped, not queued for later.
  if (static_cast<int>(_particles.size()) >= maxParticles) return;
  Particle p{};
  float heading = glm::radians(angle + Pick(Range(-spread, spread)));
  glm::vec2 origin(0.0f);
  switch (shape) {
    case ParticleShape::Cone:
    case ParticleShape::Circle: {
      float a = Pick(Range(0.0f, glm::two_pi<float>()));
      // The square root spreads the origins evenly over the disc: a quarter of the area lies
      // within half the radius, and sqrt(0.25) is 0.5.
      float r = radius * std::sqrt(Pick(Range(0.0f, 1.0f)));
      origin = glm::vec2(std::cos(a), std::sin(a)) * r;
      if (shape == ParticleShape::Circle) heading = a;
      break;
    }
    case ParticleShape::Box:
      origin =
          glm::vec2(Pick(Range(-0.5f, 0.5f)) * boxSize.x, Pick(Range(-0.5f, 0.5f)) * boxSize.y);
      break;
  }
  glm::vec2 direction(std::cos(heading), std::sin(heading));
  float speed = Pick(startSpeed);
  if (simulationSpace == SimulationSpace::World) {
    // Through the world matrix: a turned or mirrored emitter turns or mirrors its particles.
    glm::mat4 m = GetTransform().LocalToWorldMatrix();
    glm::vec2 worldOrigin = glm::vec2(m * glm::vec4(origin, 0.0f, 1.0f));
    // The w of 0 leaves the object's position out of the direction. Normalising below keeps the
    // object's scale from changing the speed.
    glm::vec2 worldDir = glm::vec2(m * glm::vec4(direction, 0.0f, 0.0f));
    float len = glm::length(worldDir);
    direction = len > 1e-6f ? worldDir / len : direction;
    origin = worldOrigin;
  }
  p.position = origin;
  p.velocity = direction * speed;
  p.age = 0.0f;
  // The floor keeps age / lifetime in Draw from dividing by zero.
  p.lifetime = std::max(1e-3f, Pick(startLifetime));
  p.size = Pick(startSize);
  p.rotation = Pick(startRotation);
  p.rotationSpeed = Pick(rotationSpeed);
  p.color = startColor;
  _particles.push_back(p);
}

void ParticleSystem::Update() {
  if (_autoPlayPending) {
    _autoPlayPending = false;
    if (playOnAwake) Play();
  }
  Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Emission.
  if (_playing && _emitting) {
    float run = dt;
    if (_delayLeft > 0.0f) {
      // The delay uses up its share of the step: 0.1 s left of it in a step of 0.25 s leaves 0.15
      // s for emission.
      float used = std::min(_delayLeft, run);
      _delayLeft -= used;
      run -= used;
    }
    while (run > 0.0f && _emitting) {
      // A step ends at the end of the cycle, so a long frame passes through the turn properly:
      // with duration 1 and _time 0.9, 0.3 s is run as 0.1 and then 0.2.
      float step = std::min(run, std::max(0.0f, duration - _time));
      _time += step;
      run -= step;
      _emitDebt += rateOverTime * step;
      // The fraction is carried over. At 10 per second and 0.016 s a frame the debt grows by 0.16,
      // so the first particle comes in the seventh frame at 1.12, leaving 0.12.
      int whole = static_cast<int>(_emitDebt);
      _emitDebt -= whole;
      Emit(whole);
      // Runs before the cycle wraps, so a burst timed exactly at duration still fires.
      while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= _time) {
        Emit(bursts[_nextBurst++].count);
      }
      if (_time >= duration) {
        // A looping cycle of zero length would never use up the remaining time, so it ends the
        // emission instead.
        if (loop && duration > 0.0f) {
          _time = 0.0f;
          _nextBurst = 0;
        } else {
          _emitting = false;
        }
      }
    }
  }
  // Motion.
  glm::vec2 gravity(0.0f, -9.81f * gravityModifier);
  glm::vec2 centre = simulationSpace == SimulationSpace::World
                         ? glm::vec2(GetTransform().Position())
                         : glm::vec2(0.0f);
  // The clamp stops a large drag or a long step from reversing the velocity: drag 2 over 0.1 s
  // keeps 0.8 of it, drag 20 keeps none.
  float damping = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
  for (auto& p : _particles) {
    p.age += dt;
    glm::vec2 accel = force + gravity;
    if (radialAcceleration != 0.0f) {
      glm::vec2 away = p.position - centre;
      float d = glm::length(away);
      // A particle right at the centre has no direction to be pushed in.
      if (d > 1e-5f) accel += away / d * radialAcceleration;
    }
    p.velocity = (p.velocity + accel * dt) * damping;
    p.position += p.velocity * dt;
    p.rotation += p.rotationSpeed * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  // A stopped or finished system that has no particles left is over.
  if (!_emitting && _particles.empty()) _playing = false;
}

glm::vec2 ParticleSystem::ToWorld(const glm::vec2& p) const {
  if (simulationSpace == SimulationSpace::World) return p;
  return glm::vec2(GetTransform().TransformPoint(glm::vec3(p, 0.0f)));
}

Bounds ParticleSystem::GetBounds() const {
  glm::vec3 position = GetTransform().Position();
  if (_particles.empty()) return Bounds(position, glm::vec3(0.0f));
  Bounds box(glm::vec3(ToWorld(_particles.front().position), position.z), glm::vec3(0.0f));
  float biggest = 0.0f;
  for (const auto& p : _particles) {
    box.Encapsulate(glm::vec3(ToWorld(p.position), position.z));
    biggest = std::max(biggest, p.size * (stretch ? lengthScale : 1.0f) +
                                    (stretch ? speedScale * glm::length(p.velocity) : 0.0f));
  }
  box.extents += glm::vec3(biggest, biggest, 0.0f);
  return box;
}

void ParticleSystem::Draw(RenderContext& context) {
  if (_particles.empty() || !context.IsVisible(GetBounds())) return;
  const Material* mat = DrawMaterial();
  Texture* texture = mat && mat->mainTexture ? mat->mainTexture.get() : DefaultDot().get();
  Color tint = mat ? mat->color : Color::White();
  _vertices.clear();
  _indices.clear();
  float scale = 1.0f;
  if (simulationSpace == SimulationSpace::Local) {
    glm::vec3 s = GetTransform().LossyScale();
    // The geometric mean of the two scales, so 2 by 0.5 leaves sizes as they are; the absolute
    // value copes with mirrored objects.
    scale = std::sqrt(std::fabs(s.x * s.y));
  }
  // The copy of the texture suits the biggest particle: a small one sampled from a big copy
  // costs nothing, a big one from a tiny copy turns to blocks.
  float biggest = 0.0f;
  for (const auto& p : _particles) {
    float t = p.age / p.lifetime;
    float size = p.size * scale * sizeOverLifetime.Evaluate(t, 1.0f);
    if (size <= 0.0f) continue;
    Color color = p.color * colorOverLifetime.Evaluate(t, Color::White()) * tint;
    if (color.a <= 0.0f) continue;
    glm::vec2 centre = ToWorld(p.position);
    glm::vec2 ax, ay;  // half axes of the quad
    // A particle almost at rest has no direction to stretch along and is drawn as a turned square.
    if (stretch && glm::length(p.velocity) > 1e-5f) {
      glm::vec2 dir = glm::normalize(p.velocity);
      float length = size * lengthScale + speedScale * glm::length(p.velocity);
      ax = dir * (length * 0.5f);
      ay = glm::vec2(-dir.y, dir.x) * (size * 0.5f);
    } else {
      float r = glm::radians(p.rotation);
      ax = glm::vec2(std::cos(r), std::sin(r)) * (size * 0.5f);
      ay = glm::vec2(-ax.y, ax.x);
    }
    biggest = std::max(biggest, size);
    int base = static_cast<int>(_vertices.size());
    // The lower corners take v = 1 because picture rows run downwards while world y runs up.
    _vertices.push_back({centre - ax - ay, {0, 1}, color});
    _vertices.push_back({centre + ax - ay, {1, 1}, color});
    _vertices.push_back({centre + ax + ay, {1, 0}, color});
    _vertices.push_back({centre - ax + ay, {0, 0}, color});
    for (int k : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + k);
  }
  if (_indices.empty()) return;
  float texelScale = biggest / std::max(1, texture->Width());
  context.DrawTriangles(texture, _vertices, _indices, mat ? mat->blend : BlendMode::Alpha,
                        texelScale);
}

}  // namespace engine
