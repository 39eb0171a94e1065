#include "solver/rules/colouring.hpp"

// Placeholder until the rule lands; the pass schedule already names its step.
namespace grid {
void Colouring(CandidateCube&) {}
}  // namespace grid
