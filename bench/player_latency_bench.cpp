// gridpad's solving aid on the corpus: single passes with every switch on, and the whole
// recomputation per key press over the hard positions with its median and worst latency.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/allocation_counter.hpp"
#include "bench/corpus.hpp"
#include "player/cell_explanation.hpp"
#include "player/player_pass.hpp"
#include "player/recompute.hpp"

namespace grid {
namespace {

// range(0): 1 with fc on as well.
TechniqueSwitches EverySwitch(int64_t forcing) {
  TechniqueSwitches switches = StartSwitches();
  switches.Set(TechniqueSwitch::fc, forcing == 1);
  return switches;
}

void ReportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}

void BM_PlayerSolverPass(benchmark::State& state) {
  const TechniqueSwitches switches = EverySwitch(state.range(0));
  std::vector<CandidateCube> cubes;
  for (const Grid& grid : HardCorpus()) {
    CandidateCube cube;
    ApplyGivens(grid, cube);
    cubes.push_back(cube);
  }
  size_t i = 0;
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    CandidateCube cube = cubes[i];
    i = (i + 1) % cubes.size();
    PlayerSolverPass(cube, switches);
    benchmark::DoNotOptimize(cube);
  }
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayerSolverPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// gridpad's `?`: the recompute of a hard position watched for one cell (a different cell
// each time), with every switch on but fc.
void BM_ExplainCell(benchmark::State& state) {
  const TechniqueSwitches switches = EverySwitch(0);
  const std::vector<Grid> positions = HardCorpus();
  size_t i = 0;
  int cell = 0;
  for (auto _ : state) {
    const CellExplanation e = ExplainCell(positions[i], switches, cell / 9, cell % 9);
    benchmark::DoNotOptimize(e);
    i = (i + 1) % positions.size();
    cell = (cell + 7) % 81;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExplainCell)->Unit(benchmark::kMicrosecond);

// Each iteration recomputes every hard position once; a position's latency is its fastest
// time over the iterations, which leaves out the machine's noise but none of the work.
void BM_RecomputeLatency(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const TechniqueSwitches switches = EverySwitch(state.range(0));
  const std::vector<Grid> positions = HardCorpus();
  std::vector<double> fastest(positions.size(), 1e30);
  CandidateCube cube;
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    for (size_t i = 0; i < positions.size(); ++i) {
      const Clock::time_point start = Clock::now();
      benchmark::DoNotOptimize(RecomputeCandidates(positions[i], cube, switches));
      const std::chrono::duration<double, std::micro> took = Clock::now() - start;
      fastest[i] = std::min(fastest[i], took.count());
    }
  }
  ReportAllocations(state, before);
  std::sort(fastest.begin(), fastest.end());
  state.counters["median_us"] = fastest[fastest.size() / 2];
  state.counters["worst_us"] = fastest.back();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(positions.size()));
}
BENCHMARK(BM_RecomputeLatency)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grid
