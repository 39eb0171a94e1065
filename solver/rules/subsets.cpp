#include "solver/rules/subsets.hpp"

// Placeholder until the rule lands; the pass schedule already names its step.
namespace grid {
void SubsetsInLines(CandidateCube&, const SubsetRule&, const int16_t*) {}
void SubsetsInBoxes(CandidateCube&, const SubsetRule&, const int16_t*) {}
}  // namespace grid
