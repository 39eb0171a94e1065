/*
 * Turns integers into text, reals into 16-bit integers, cuts strings and draws random numbers.
 * Floor and RoundToInteger first make a whole double, then share one range check, so a value that
 * does not fit throws instead of wrapping. The generator's only state is 64 bits: Seed sets them
 * and each draw advances them one step, so the same seed and number of earlier draws give the same
 * result.
 */
#include "common/platform/numbers.hpp"

#include <sys/random.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "common/run_time_error.hpp"

namespace grid {

std::string NumberToText(int value) {
  std::string text(1, value < 0 ? '-' : ' ');
  // Widened before abs, because the lowest int has no positive counterpart in int.
  text += std::to_string(std::abs(static_cast<long>(value)));
  return text;
}

namespace {

// A whole-valued real to a 16-bit integer; out of range (or NaN) is error 6.
int16_t WholeToInt16(double whole) {
  // Negated so that NaN, which fails both comparisons, throws too.
  if (!(whole >= -32768.0 && whole <= 32767.0))
    throw RunTimeError(ErrorNumber::kOverflow, "overflow");
  return static_cast<int16_t>(whole);
}

double RoundHalfEven(double x) {
  const double below = std::floor(x);
  const double fraction = x - below;
  if (fraction > 0.5) return below + 1.0;
  if (fraction < 0.5) return below;
  // An exact half: 2.5 has the even floor 2 and stays there, while -1.5 has floor -2 and gives -2.
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

}  // namespace

int16_t Floor(double x) {
  return WholeToInt16(std::floor(x));
}

int16_t RoundToInteger(double x) {
  return WholeToInt16(RoundHalfEven(x));
}

int16_t RealIntegerDivide(double a, double b) {
  const int dividend = RoundToInteger(a);
  const int divisor = RoundToInteger(b);
  if (divisor == 0) throw RunTimeError(ErrorNumber::kOverflow, "division by zero");
  // Only -32768 / -1 = 32768 leaves the 16-bit range, and int still holds it for the check.
  return CheckedInt16(dividend / divisor);  // C++ division truncates toward zero
}

int16_t DigitValue(std::string_view text) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '9') return 0;
  return static_cast<int16_t>(text[0] - '0');
}

std::string LastChars(std::string_view text, int n) {
  if (n < 0) throw RunTimeError(ErrorNumber::kIllegalArgument, "negative length");
  const size_t count = static_cast<size_t>(n);
  // Comparing first keeps the unsigned subtraction from wrapping.
  return std::string(count >= text.size() ? text : text.substr(text.size() - count));
}

std::string FirstChars(std::string_view text, int n) {
  if (n < 0) throw RunTimeError(ErrorNumber::kIllegalArgument, "negative length");
  return std::string(text.substr(0, static_cast<size_t>(n)));
}

int Length(std::string_view text) {
  return static_cast<int>(text.size());
}

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

void Random::Seed(uint64_t seed) {
  state_ = 0;
  Next();
  state_ += seed;
  Next();
}

uint32_t Random::Next() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::RandomUnit() {
  // A float holds 24 bits exactly, so the largest draw cannot round up to 1.
  return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

int Random::RandomBelow(int n) {
  const uint64_t draw = Next() >> 8;
  // With n = 6, a draw of 8388608 gives 50331648 >> 24 = 3.
  return static_cast<int>((draw * static_cast<uint64_t>(n)) >> 24);
}

namespace {

uint64_t SecondsSinceMidnight() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

// Bytes from the kernel's entropy pool; when that fails, the fine clock still tells two
// runs apart.
uint64_t Entropy() {
  uint64_t bytes = 0;
  // Without blocking, the call fails while the pool is not ready, and the clock serves instead.
  if (getrandom(&bytes, sizeof bytes, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bytes))
    return bytes;
  timespec fine{};
  clock_gettime(CLOCK_MONOTONIC, &fine);
  return static_cast<uint64_t>(fine.tv_nsec) * 0x9e3779b97f4a7c15ULL ^
         static_cast<uint64_t>(fine.tv_sec);
}

}  // namespace

uint64_t ClockSeed() {
  return (SecondsSinceMidnight() << 32) ^ Entropy();
}

}  // namespace grid
