#include "generator/fill_path.hpp"

#include <gtest/gtest.h>

#include <string>

#include "generator/bands_cube.hpp"
#include "generator/singles_fill.hpp"
#include "generator/tests/generator_fixtures.hpp"

namespace grid {
namespace {

bool SameBoard(const DigitBands& a, const DigitBands& b) {
  for (int b3 = 0; b3 < kBands; ++b3) {
    if (a.open[b3] != b.open[b3]) return false;
    for (int d = 0; d < 9; ++d) {
      if (a.digit[d][b3] != b.digit[d][b3]) return false;
    }
  }
  return true;
}

// One removal pass at level 1 over the path's Grid: every test started from the path
// must end on the board the givens' own singles end on; a removal the singles complete
// stays out, which cuts the path's intact boards short for the tests after it. Then the
// singles of what is left, as the rating takes them.
void CheckRemovalPass(Grid& grid, SymmetryType type, FillPath& path, int& tests, int& kept) {
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      if (!InRegion(type, r, c) || grid(r, c) == 0) continue;
      SCOPED_TRACE("at " + std::to_string(r) + "," + std::to_string(c));
      RemovedOrbit removed;
      RemoveOrbit(grid, type, r, c, removed);
      DigitBands fromPath;
      DigitBands fresh;
      ASSERT_TRUE(SinglesFromPath(path, grid, removed, fromPath));
      ASSERT_TRUE(LoadGivens(grid, fresh) && PropagateSingles(fresh));
      ASSERT_TRUE(SameBoard(fromPath, fresh));
      ++tests;
      if (IsComplete(fresh)) {
        KeepRemoval(path, removed);
        ++kept;
      } else {
        PutBackOrbit(grid, removed);
      }
    }
  }
  // The rating's singles: no orbit taken out.
  DigitBands fromPath;
  DigitBands fresh;
  ASSERT_TRUE(SinglesFromPath(path, grid, RemovedOrbit{}, fromPath));
  ASSERT_TRUE(LoadGivens(grid, fresh) && PropagateSingles(fresh));
  ASSERT_TRUE(SameBoard(fromPath, fresh));
}

// Over the first fills of many seeds under every symmetry type, each thinned once at
// its own type and once more at a relaxed one (whose orbits cross the fill's).
TEST(FillPath, RemovalTestsFromThePathEndWhereTheGivensOwnSinglesEnd) {
  int tests = 0;
  int kept = 0;
  int relaxed = 0;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(std::to_string(seed));
    Random random(seed);
    Grid grid;
    CandidateCube cube;
    FillPath path;
    const FillOutcome fill =
        FirstRandomFillBySingles(grid, cube, random, kFillPass, std::nullopt, &path);
    if (!fill.complete || !path.usable) continue;
    CheckRemovalPass(grid, fill.type, path, tests, kept);
    if (!CanRelax(fill.type)) continue;
    CheckRemovalPass(grid, RelaxSymmetry(fill.type, random), path, tests, kept);
    ++relaxed;
  }
  EXPECT_GT(tests, 4000);
  EXPECT_GT(kept, 300);
  EXPECT_GT(relaxed, 100);
}

}  // namespace
}  // namespace grid
