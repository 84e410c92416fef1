// The program's one source of chance for looks and texts (a crystal's shake, which tip shows):
// seeded from the system, or from a fixed seed when a run must repeat exactly (a replay with
// fixed frame times; every test host starts from kFixedSeed).
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static constexpr uint32_t kFixedSeed = 0x6D656368u;

  static std::mt19937& Generator();
  static void Seed(uint32_t seed);
};

}  // namespace engine
