#pragma once

#include "common/model.hpp"
#include "common/platform/numbers.hpp"
#include "generator/fill_path.hpp"
#include "generator/generator_pass.hpp"
#include "generator/symmetry.hpp"
#include "generator/unavoidable_sets.hpp"

namespace grid {

// Whether removals are first checked for a second solution. A puzzle with two solutions
// can never be completed by the (sound) rules, so the check changes no result; it only
// saves running the solver on such removals. It pays only above level 1: singles alone
// are cheaper than the check, and there kCountFirst runs the solver alone.
enum class SolutionCheck { kSolverOnly, kCountFirst };
inline constexpr GeneratorLevel kCountFirstAboveLevel = 1;

// The removal test proper: the Grid's givens, rebuilt into the cube, are solved by
// Propagate with the generator's pass at `level`.
bool SolvedAtLevel(const Grid& grid, CandidateCube& cube, GeneratorLevel level);

// One removal: the orbit of (r, c) is taken out and stays out only if the puzzle is still
// solved at `level`; otherwise every member gets its digit back and the Grid is as it
// was. With `known` (the sets of the puzzle's one solution), a removal that leaves another
// solution is put back without running the solver. Returns whether the orbit stayed out.
// The cube is working space for the removal functions: what they leave in it is not
// the result of any one test. `path`, when given, is that of the fill that made the Grid
// (the removals since included): the singles start from its boards.
bool TryRemoval(Grid& grid, CandidateCube& cube, SymmetryType type, int r, int c,
                GeneratorLevel level, UnavoidableSets* known = nullptr, FillPath* path = nullptr);

// One removal pass: columns outer, rows inner, every region cell still holding a given has
// its orbit removed, kept only while the puzzle stays solved at `level`, else put back.
// Returns the number of removal tests made. `known`, when given, keeps the check's sets
// for the next passes over the same solution (the relaxed passes and the retries).
int RemovalPass(Grid& grid, CandidateCube& cube, SymmetryType type, GeneratorLevel level,
                SolutionCheck check = SolutionCheck::kCountFirst, UnavoidableSets* known = nullptr,
                FillPath* path = nullptr);

// Removal passes with relaxation: after a pass, a relaxable type with at least 26 givens
// left becomes a smaller one and another pass follows. `type` ends as the final type.
void RemoveGivens(Grid& grid, CandidateCube& cube, SymmetryType& type, GeneratorLevel level,
                  Random& random, SolutionCheck check = SolutionCheck::kCountFirst,
                  UnavoidableSets* known = nullptr, FillPath* path = nullptr);

// The generator's rating (gridmake's stars): Propagate at level 1, then one level higher
// at a time, from the state reached, until solved. Returns the level, with the cube
// solved. Returns 0 when the puzzle cannot be solved at all (the levels above 5 change
// nothing), where raising the level further would never end. `path`, when given, is that
// of the fill that made the Grid, the removals since included (see TryRemoval).
GeneratorLevel RateForGenerator(const Grid& grid, CandidateCube& cube,
                                const FillPath* path = nullptr);

}  // namespace grid
