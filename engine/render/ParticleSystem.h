// Particles: small tinted pictures emitted from the object, moving, growing or shrinking and
// changing colour over their life. Enough for wind, a magnetic field, sparks and glass dust.
// A system plays from the first frame after its object becomes active (playOnAwake); Stop ends the
// emission and lets the living particles finish (Stop(true) also clears them). Time is game time,
// so a paused game freezes them, unless useUnscaledTime is set.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace engine {

// A value picked at random in [min, max] for each particle.
struct Range {
  float min = 0.0f;
  float max = 0.0f;
  Range() = default;
  Range(float value) : min(value), max(value) {}  // NOLINT: a constant is a range freely
  Range(float lo, float hi) : min(lo), max(hi) {}
};

// A value over a particle's life (t from 0 to 1), by straight lines between keys.
template <class T>
struct Curve {
  std::vector<std::pair<float, T>> keys;  // (t, value), t ascending
  bool Empty() const { return keys.empty(); }
  T Evaluate(float t, T fallback) const;
};

enum class ParticleShape {
  Cone,    // from a circle of `radius`, heading `angle` +- `spread`
  Circle,  // from a circle of `radius`, heading outwards
  Box,     // from a box of `boxSize`, heading `angle` +- `spread`
};

enum class SimulationSpace { World, Local };

class ParticleSystem : public Renderer {
 public:
  ParticleSystem();

  // Main settings.
  float duration = 5.0f;  // seconds of emission per cycle
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  Range startLifetime{1.0f};  // seconds
  Range startSpeed{1.0f};     // world units per second
  Range startSize{0.1f};      // world units
  Range startRotation{0.0f};  // degrees
  Range rotationSpeed{0.0f};  // degrees per second
  Color startColor = Color::White();
  float gravityModifier = 0.0f;  // times 9.81 world units per second squared, downwards
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::World;
  bool useUnscaledTime = false;
  // 0: a fresh seed per play; otherwise the same particles every play (tests, benchmarks).
  uint32_t randomSeed = 0;

  // Emission.
  float rateOverTime = 10.0f;  // particles per second
  struct Burst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
  };
  std::vector<Burst> bursts;

  // Shape, in the object's local plane: angle 0 heads along local +x, 90 along local +y.
  ParticleShape shape = ParticleShape::Cone;
  float angle = 90.0f;
  float spread = 25.0f;  // half-angle of the cone, degrees
  float radius = 0.0f;
  glm::vec2 boxSize{1.0f, 1.0f};

  // Over the life of a particle.
  glm::vec2 force{0.0f, 0.0f};     // constant acceleration, world units per second squared
  float radialAcceleration = 0;    // towards the emitter (negative) or away from it
  float drag = 0.0f;               // share of the speed lost per second
  Curve<float> sizeOverLifetime;   // multiplies the start size
  Curve<Color> colorOverLifetime;  // multiplies the start colour

  // Drawing: the material's texture (a soft dot without one); stretched particles are drawn
  // as streaks along their velocity, lengthScale times their size plus speedScale times
  // their speed long (wind).
  bool stretch = false;
  float lengthScale = 2.0f;
  float speedScale = 0.0f;

  void Play();
  void Stop(bool clear = false);
  void Clear();
  // Emits `count` particles at once, playing or not.
  void Emit(int count);
  // Advances the system by `seconds` (what each frame does with the frame time).
  void Simulate(float seconds);

  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _playing && _emitting; }
  // Playing, or stopped with particles still alive.
  bool IsAlive() const { return _playing || !_particles.empty(); }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  // Seconds into the current cycle.
  float GetTime() const { return _time; }

  void Draw(RenderContext& context) override;
  Bounds GetBounds() const override;

  struct Particle {
    glm::vec2 position;  // world, or local with SimulationSpace::Local
    glm::vec2 velocity;
    float age;
    float lifetime;
    float size;
    float rotation;
    float rotationSpeed;
    Color color;
  };
  const std::vector<Particle>& Particles() const { return _particles; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Spawn();
  float Pick(const Range& range);
  glm::vec2 ToWorld(const glm::vec2& p) const;

  std::vector<Particle> _particles;
  std::mt19937 _random;
  bool _autoPlayPending = false;
  bool _playing = false;
  bool _emitting = false;
  float _time = 0.0f;
  float _delayLeft = 0.0f;
  float _emitDebt = 0.0f;
  size_t _nextBurst = 0;
  std::vector<Vertex> _vertices;
  std::vector<int> _indices;
};

}  // namespace engine
