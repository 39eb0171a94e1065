#include "solver/rules/fish.hpp"

// Placeholder until the rule lands; the pass schedule already names its step.
namespace grid {
void PlainFish(CandidateCube&, int) {}
void FinnedFish(CandidateCube&, int) {}
void PlayerXWing(CandidateCube&) {}
}  // namespace grid
