#include "common/platform/numbers.hpp"

#include <cstdlib>

namespace grid {

std::string NumberToText(int value) {
  std::string text(1, value < 0 ? '-' : ' ');
  text += std::to_string(std::abs(static_cast<long>(value)));
  return text;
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
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::RandomUnit() {
  return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

int Random::RandomBelow(int n) {
  const uint64_t draw = Next() >> 8;
  return static_cast<int>((draw * static_cast<uint64_t>(n)) >> 24);
}

}  // namespace grid
