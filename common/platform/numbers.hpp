#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace grid {

// A sign position ("-" or a blank), then the decimal digits; no trailing blank.
std::string NumberToText(int value);

// Real-to-integer conversions. Results outside -32768..32767 (and NaN) are error 6.
int16_t Floor(double x);
// The nearest integer; a half goes to the even neighbour (2.5 -> 2, 3.5 -> 4).
int16_t RoundToInteger(double x);
// Rounds both operands to integers, divides, truncates toward zero. A zero divisor is
// error 6, like a quotient out of range.
int16_t RealIntegerDivide(double a, double b);

// 0..9 for a text that is one digit; 0 for anything else (a blank, a letter, "").
int16_t DigitValue(std::string_view text);
// The last / first n characters, the whole text when n reaches its length; n < 0 is error 5.
std::string LastChars(std::string_view text, int n);
std::string FirstChars(std::string_view text, int n);
int Length(std::string_view text);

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

// A seed from the seconds since midnight mixed with bytes from the system's entropy
// source, so two runs started in the same second still differ. A program takes one seed,
// this one or the one it is given, and seeds its generator with it once.
uint64_t ClockSeed();

}  // namespace grid
