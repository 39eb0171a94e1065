#include "solver/rules/wings.hpp"

// Placeholder until the rule lands; the pass schedule already names its step.
namespace grid {
void XYWing(CandidateCube&) {}
void XYZWing(CandidateCube&) {}
}  // namespace grid
