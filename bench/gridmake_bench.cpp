// gridmake's cost: whole puzzles per menu key over fixed seeds (dead-end restarts and
// retries included), and single generator passes per level on fixed cubes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/allocation_counter.hpp"
#include "common/platform/text_screen.hpp"
#include "generator/filling.hpp"
#include "generator/generator_pass.hpp"
#include "generator/removal.hpp"
#include "programs/gridmake/gridmake.hpp"

namespace grid {
namespace {

// Seeds cycle over this many fixed values so every run measures the same puzzles.
constexpr uint64_t kSeeds = 1000;

void MakePuzzles(benchmark::State& state, SolutionCheck check,
                 SymmetryChoice symmetry = std::nullopt) {
  const int key = static_cast<int>(state.range(0));
  TextScreen screen(25, 80);
  uint64_t seed = 0;
  int retries = 0;
  const uint64_t allocationsBefore = AllocationCount();
  for (auto _ : state) {
    Random random(1 + seed);
    seed = (seed + 1) % kSeeds;
    GeneratorRun run;
    run.check = check;
    const GeneratedPuzzle puzzle = MakePuzzle(screen, random, key, run, symmetry);
    retries += run.retryCount;
    benchmark::DoNotOptimize(puzzle.rating);
  }
  state.counters["retries"] =
      benchmark::Counter(static_cast<double>(retries), benchmark::Counter::kAvgIterations);
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - allocationsBefore),
                         benchmark::Counter::kAvgIterations);
}

void BM_GridmakePuzzle(benchmark::State& state) {
  MakePuzzles(state, SolutionCheck::kCountFirst);
}
void BM_GridmakePuzzleSolverOnly(benchmark::State& state) {
  MakePuzzles(state, SolutionCheck::kSolverOnly);
}
// With the half-turn symmetry chosen (--symmetry half-turn), as the peers make theirs.
void BM_GridmakePuzzleHalfTurn(benchmark::State& state) {
  MakePuzzles(state, SolutionCheck::kCountFirst, SymmetryType::kHalfTurn);
}
BENCHMARK(BM_GridmakePuzzle)->DenseRange(1, 4)->Iterations(kSeeds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridmakePuzzleHalfTurn)
    ->DenseRange(1, 3)
    ->Iterations(kSeeds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridmakePuzzleSolverOnly)
    ->DenseRange(1, 4)
    ->Iterations(kSeeds)
    ->Unit(benchmark::kMillisecond);

// Cubes rebuilt from thinned puzzles, as the removal tests meet them.
std::vector<CandidateCube> FixedCubes() {
  std::vector<CandidateCube> cubes;
  for (uint64_t seed = 1; cubes.size() < 64; ++seed) {
    Grid grid;
    CandidateCube cube;
    Random random(seed);
    const FillOutcome fill =
        FirstRandomFill(grid, cube, random, [](CandidateCube& c) { GeneratorPass(c, 1, true); });
    if (!fill.complete) continue;
    SymmetryType type = fill.type;
    RemoveGivens(grid, cube, type, 5, random);
    ApplyGivens(grid, cube);
    cubes.push_back(cube);
  }
  return cubes;
}

// One pass per iteration (the copy of the 324-byte cube is included).
void BM_GeneratorPass(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const std::vector<CandidateCube> cubes = FixedCubes();
  size_t i = 0;
  const uint64_t allocationsBefore = AllocationCount();
  for (auto _ : state) {
    CandidateCube cube = cubes[i];
    i = (i + 1) % cubes.size();
    GeneratorPass(cube, level, false);
    benchmark::DoNotOptimize(cube);
  }
  state.counters["allocations"] = static_cast<double>(AllocationCount() - allocationsBefore);
}
BENCHMARK(BM_GeneratorPass)->DenseRange(1, 5);

}  // namespace
}  // namespace grid
