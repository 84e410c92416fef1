/*
 * Keeps one process-wide generator, seeded from the system on first use and returned to the fixed
 * seed by a registered reset hook.
 */
#include "engine/platform/Random.h"

#include "engine/scene/ResetRegistry.h"

namespace engine {
namespace {

std::mt19937& State() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

const bool kResetHook = ResetRegistry::Add("Random", [] { Random::Seed(Random::kFixedSeed); });

}  // namespace

std::mt19937& Random::Generator() {
  return State();
}

void Random::Seed(uint32_t seed) {
  State().seed(seed);
}

}  // namespace engine
