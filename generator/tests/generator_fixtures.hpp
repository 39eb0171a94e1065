#pragma once

#include "common/model.hpp"
#include "generator/generator_pass.hpp"
#include "generator/symmetry.hpp"

namespace grid::testing_fixtures {

// The generator's pass while filling: singles only. Unlike GeneratorFillPass it does not
// say that it keeps empty cells, so trials with it propagate to the end: the reference.
struct FillPass {
  void operator()(CandidateCube& cube) const { GeneratorPass(cube, 1, true); }
};

// Every orbit of `type` is all givens or all empty.
bool IsSymmetric(const Grid& grid, SymmetryType type);

}  // namespace grid::testing_fixtures

namespace grid {
inline constexpr testing_fixtures::FillPass kFillPass{};
}  // namespace grid
