// gridpad's cost per key press: one whole RecomputeCandidates (the givens applied, then
// passes until nothing changes), with the start switches, with every switch including fc,
// on puzzles that the non-chain techniques leave unsolved and on the empty board.
#include <benchmark/benchmark.h>

#include <string_view>

#include "player/recompute.hpp"

namespace grid {
namespace {

constexpr std::string_view kHardPuzzles[] = {
    "..9..8..5..3..2..7.4.1.5.....7...8.6.2.....9..3..7..2.6.........7..89.....4...6.3",
    "..8....765.....3..72..8..4..6.7......72.9.1....5..469....3.7.......19.8....84....",
    "8..6...9.521....3.......14..7.8....4...1.67.8....9......7.5.2...8.2.......3..4...",
    "...76...1...2.......41.59.7..1..6....9.4817..4...7.....8..5.6....2....3..59...2..",
    "....4.17...76...2..6............1.58....5.74.5..4....91392.....25....3......9..8.",
    ".4358......86....4..6..9.3..3......25...1249.2......1.....94...8.2..31..........7",
};
constexpr int kHardCount = static_cast<int>(std::size(kHardPuzzles));

Grid ParseGrid(std::string_view text) {
  Grid grid;
  for (int i = 0; i < 81; ++i) {
    const char ch = text[static_cast<size_t>(i)];
    grid.cell[i / 9][i % 9] = static_cast<int16_t>(ch >= '1' && ch <= '9' ? ch - '0' : 0);
  }
  return grid;
}

TechniqueSwitches Switches(bool forcing) {
  TechniqueSwitches switches = StartSwitches();
  switches.Set(TechniqueSwitch::fc, forcing);
  return switches;
}

// range(0): 1 with fc on as well.
void BM_PlayerRecomputeHard(benchmark::State& state) {
  const TechniqueSwitches switches = Switches(state.range(0) == 1);
  Grid grids[kHardCount];
  for (int i = 0; i < kHardCount; ++i) grids[i] = ParseGrid(kHardPuzzles[i]);
  CandidateCube cube;
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RecomputeCandidates(grids[next], cube, switches));
    next = (next + 1) % kHardCount;
  }
}
BENCHMARK(BM_PlayerRecomputeHard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PlayerRecomputeEmpty(benchmark::State& state) {
  const TechniqueSwitches switches = Switches(state.range(0) == 1);
  const Grid empty;
  CandidateCube cube;
  for (auto _ : state) benchmark::DoNotOptimize(RecomputeCandidates(empty, cube, switches));
}
BENCHMARK(BM_PlayerRecomputeEmpty)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace grid
