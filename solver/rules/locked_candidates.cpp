#include "solver/rules/locked_candidates.hpp"

// Placeholder until the rule lands; the pass schedule already names its step.
namespace grid {
void Pointing(CandidateCube&) {}
void Claiming(CandidateCube&) {}
}  // namespace grid
