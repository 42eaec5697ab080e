#pragma once
// The one source of random numbers. A seed makes a run reproducible.

#include <cstdint>
#include <random>

namespace rt {

class Random {
  public:
    explicit Random(uint64_t seed = std::random_device{}()) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }
    // Uniform in [0, 1): the top 53 bits of the engine, so 1 never occurs.
    double next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

  private:
    std::mt19937_64 engine_;
};

}  // namespace rt
