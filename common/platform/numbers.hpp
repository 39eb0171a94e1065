#pragma once

#include <cstdint>
#include <string>

namespace grid {

// A sign position ("-" or a blank), then the decimal digits; no trailing blank.
std::string NumberToText(int value);

// The one random generator of a program: a PCG32 step. Seeded from the clock (mixed with
// an entropy source) in the programs, from a fixed seed in tests and benchmarks. Our own
// generator, because library distributions differ between versions and would change
// seeded results.
class Random {
 public:
  explicit Random(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed);
  // 0 <= r < 1, single precision: a 24-bit draw scaled by 2^-24.
  float RandomUnit();
  // Floor(RandomUnit x n), computed in integers so that the result is below n by construction.
  int RandomBelow(int n);

 private:
  uint32_t Next();
  uint64_t state_ = 0;
};

}  // namespace grid
