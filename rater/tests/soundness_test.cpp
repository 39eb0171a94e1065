/*
 * Tests that no rule ever removes a digit of the known solution, on 60 puzzles made from fixed
 * seeds. The first test tries the wings and the colouring on copies of each position while level 4
 * passes move the real cube forward. The second runs whole passes at each level and checks the
 * cube after each one. Both stop at the first puzzle that fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "rater/solver_pass.hpp"
#include "rater/tests/random_puzzles.hpp"
#include "rules/colouring.hpp"
#include "rules/propagate.hpp"
#include "rules/wings.hpp"
#include "tests/support/cube_text.hpp"

namespace grid {
namespace {

using testing::GridToString;
using testing::KeepsSolution;

constexpr int kPuzzles = 60;

struct Puzzle {
  Grid givens;
  Grid solution;
};

// Puzzles with one solution from fixed seeds: most givens removed (the hard end), or
// about thirty left (positions where many rules still have work).
Puzzle MakePuzzle(int seed) {
  testing::TestRandom random(static_cast<uint64_t>(seed));
  const Grid solution = testing::RandomSolution(random);
  // Seed 4 passes 0 and seed 7 passes 30, so the two kinds alternate.
  return {testing::RandomPuzzle(random, solution, seed % 2 == 0 ? 0 : 30), solution};
}

std::string Lost(const char* what, const Puzzle& p, int pass) {
  return std::string(what) + " lost a solution digit on " + GridToString(p.givens) + " in pass " +
         std::to_string(pass);
}

// Each wing and the colouring alone, on every position a level-4 run passes through, in
// both orientations for the wings.
TEST(Soundness, WingsAndColouringKeepEverySolutionDigit) {
  for (int seed = 1; seed <= kPuzzles; ++seed) {
    const Puzzle p = MakePuzzle(seed);
    CandidateCube cube = testing::CubeFromGrid(p.givens);
    int16_t total = 729;
    int16_t steps = 0;
    int pass = 0;
    bool sound = true;
    Propagate(cube, total, [&](CandidateCube& c) {
      ++pass;
      for (void (*wing)(CandidateCube&) : {XYWing, XYZWing}) {
        // Rules work on copies, so each one sees the same position and the run itself is not
        // disturbed.
        CandidateCube tried = c;
        wing(tried);
        CandidateCube turned = c;
        Transpose(turned);
        wing(turned);
        // Turned back before the check, because the solution is stored in the original
        // orientation.
        Transpose(turned);
        if (!KeepsSolution(tried, p.solution) || !KeepsSolution(turned, p.solution)) {
          ADD_FAILURE() << Lost(wing == XYWing ? "XYWing" : "XYZWing", p, pass);
          sound = false;
        }
      }
      // The colouring collects its links from columns, rows, boxes and cells by itself, so no
      // turned copy is tried.
      CandidateCube coloured = c;
      Colouring(coloured);
      if (!KeepsSolution(coloured, p.solution)) {
        ADD_FAILURE() << Lost("Colouring", p, pass);
        sound = false;
      }
      // After a failure the cube stays as it is, so Propagate soon meets an unchanged total and
      // ends.
      if (sound) SolverPass(c, 4, steps);
    });
    if (!sound) break;
  }
}

TEST(Soundness, WholePassesKeepEverySolutionDigitAtEveryLevel) {
  for (int seed = 1; seed <= kPuzzles; ++seed) {
    const Puzzle p = MakePuzzle(seed);
    for (RaterLevel level = 1; level <= 4; ++level) {
      // Each level starts again from the givens, so the higher levels are also tested on positions
      // that a lower level would have changed first.
      CandidateCube cube = testing::CubeFromGrid(p.givens);
      int16_t total = 729;
      int16_t steps = 0;
      int pass = 0;
      bool sound = true;
      Propagate(cube, total, [&](CandidateCube& c) {
        if (!sound) return;
        SolverPass(c, level, steps);
        ++pass;
        if (!KeepsSolution(c, p.solution)) {
          ADD_FAILURE() << Lost(("level " + std::to_string(level)).c_str(), p, pass);
          sound = false;
        }
      });
      if (!sound) return;
      EXPECT_FALSE(HasContradiction(cube)) << GridToString(p.givens) << " level " << level;
    }
  }
}

}  // namespace
}  // namespace grid
