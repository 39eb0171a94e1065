#include "generator/rating_path.hpp"

#include <cstdint>

#include "generator/generator_pass.hpp"
#include "rules/propagate.hpp"

namespace grid {

namespace {

constexpr int kTopLevel = 5;

}  // namespace

// The loop of RatePuzzle in removal.cpp, step for step; the tests hold the two to the same
// results.
int RateGeneratedWithPath(const Grid& grid, CandidateCube& cube, SolvingPath& path) {
  path = SolvingPath{};
  PathRecorder recorder(path);
  ApplyGivens(grid, cube);
  recorder.Start(cube);
  CandidateCube before;
  for (int level = 1;; ++level) {
    if (level > kTopLevel) CopyCube(cube, before);
    int16_t stored = static_cast<int16_t>(CandidateTotal(cube));
    Propagate(cube, stored, [&](CandidateCube& c) {
      recorder.BeginPass(level);
      GeneratorPass(c, level, false, &recorder);
    });
    if (stored == 81) {
      path.profile.finishedLevel = level;
      return level;
    }
    if (level > kTopLevel && cube == before) return 0;
  }
}

}  // namespace grid
