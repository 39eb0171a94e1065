// The behaviour signature: fixed seeds and fixed corpora through every program's
// generation, rating and recomputation, folded into one checksum. Any change in a rule's
// order, a threshold, a random draw or a text shows up as a different value.
//
//   grid_signature               prints the checksum
//   grid_signature --sections    prints each section's checksum too
//   grid_signature --check FILE  compares with the value committed in FILE
//   grid_signature --write FILE  writes the value to FILE
//
// With --passes first (`grid_signature --passes [--check FILE | --write FILE]`) it gives
// the second value instead: the cube after every single pass of every level's
// propagation, which shows a changed gate or order even where the end states agree. It is
// kept in its own file so the first value stays the proof it always was.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

#include "bench/checksum.hpp"
#include "bench/corpus.hpp"
#include "common/platform/text_screen.hpp"
#include "generator/generator_pass.hpp"
#include "generator/removal.hpp"
#include "player/player_pass.hpp"
#include "player/recompute.hpp"
#include "programs/gridmake/gridmake.hpp"
#include "programs/gridrate/gridrate.hpp"
#include "rater/rating.hpp"
#include "rater/solver_pass.hpp"
#include "rules/propagate.hpp"

namespace grid {
namespace {

// Seeds per gridmake key: enough to reach retries, relaxation and dead ends at every
// level while the sanitizer build stays quick.
constexpr int kGridmakeSeeds[4] = {12, 6, 4, 12};
constexpr int kGridrateSeeds = 6;

void AddScreen(Checksum& sum, const TextScreen& screen) {
  for (int row = 1; row <= screen.rows(); ++row) sum.AddText(screen.RowTrimmed(row));
}

uint64_t GridmakeSection() {
  Checksum sum;
  for (int key = 1; key <= 4; ++key) {
    for (int s = 0; s < kGridmakeSeeds[key - 1]; ++s) {
      TextScreen screen(25, 80);
      Random random(static_cast<uint64_t>(1000 * key + s));
      GeneratorRun run;
      const GeneratedPuzzle puzzle = MakePuzzle(screen, random, key, run);
      ShowPuzzle(screen, puzzle.grid, puzzle.rating);
      sum.AddInt(key);
      sum.AddGrid(puzzle.grid);
      sum.AddInt(puzzle.rating);
      sum.AddInt(static_cast<int>(puzzle.type));
      sum.AddInt(run.retryCount);
      AddScreen(sum, screen);
    }
  }
  return sum.value();
}

uint64_t GridrateSection() {
  Checksum sum;
  for (int s = 0; s < kGridrateSeeds; ++s) {
    TextScreen screen(25, 80);
    Random random(static_cast<uint64_t>(5000 + s));
    const RatedPuzzle puzzle = MakeRatedPuzzle(screen, random);
    sum.AddGrid(puzzle.grid);
    sum.AddInt(puzzle.rating);
    sum.AddInt(puzzle.steps);
    sum.AddInt(static_cast<int>(puzzle.type));
    sum.AddInt(puzzle.sweeps);
    sum.AddInt(puzzle.fills);
    sum.AddInt(puzzle.runs);
    AddScreen(sum, screen);
  }
  return sum.value();
}

std::vector<Grid> AllPuzzles() {
  std::vector<Grid> all;
  for (const char* file : {"unique_puzzles.txt", "rated_puzzles.txt", "colouring_puzzles.txt"}) {
    for (const Grid& grid : LoadCorpus(file)) all.push_back(grid);
  }
  return all;
}

// The rater's rating, then each level's Propagate on its own from the givens, so the
// rules of a level are seen even on puzzles a lower level already rates.
uint64_t RaterSection(const std::vector<Grid>& puzzles) {
  Checksum sum;
  CandidateCube cube;
  for (const Grid& grid : puzzles) {
    RatingRun run;
    sum.AddInt(RateForRater(grid, cube, run));
    sum.AddInt(run.techniqueLevel);
    sum.AddInt(run.stepCount);
    sum.AddInt(run.storedTotal);
    sum.AddCube(cube);
    for (RaterLevel level = 1; level <= 4; ++level) {
      ApplyGivens(grid, cube);
      int16_t stored = 729;
      int16_t steps = 0;
      Propagate(cube, stored, [&](CandidateCube& c) { SolverPass(c, level, steps); });
      sum.AddInt(steps);
      sum.AddCube(cube);
    }
  }
  return sum.value();
}

// The generator's rating and each of its levels from the givens.
uint64_t GeneratorSection(const std::vector<Grid>& puzzles) {
  Checksum sum;
  CandidateCube cube;
  for (const Grid& grid : puzzles) {
    sum.AddInt(RateForGenerator(grid, cube));
    sum.AddCube(cube);
    for (GeneratorLevel level = 1; level <= 5; ++level) {
      sum.AddInt(SolvedAtLevel(grid, cube, level) ? 1 : 0);
      sum.AddCube(cube);
    }
  }
  return sum.value();
}

TechniqueSwitches SwitchSet(std::initializer_list<TechniqueSwitch> on) {
  TechniqueSwitches switches = AllSwitchesOff();
  for (const TechniqueSwitch s : on) switches.Set(s, true);
  return switches;
}

std::vector<TechniqueSwitches> PlayerSwitchSets() {
  using S = TechniqueSwitch;
  TechniqueSwitches all = StartSwitches();
  all.Set(S::fc, true);
  return {
      StartSwitches(),
      all,
      AllSwitchesOff(),
      SwitchSet({S::b1, S::b2, S::np, S::hp, S::nt, S::ht, S::nq, S::hq}),
      SwitchSet({S::b1, S::xw, S::sf, S::jf, S::fx, S::fs, S::fj}),
      SwitchSet({S::b2, S::xy, S::yz, S::cs}),
      SwitchSet({S::mc, S::nl, S::fc}),
      SwitchSet({S::b1, S::b2, S::lp, S::fc}),
  };
}

uint64_t PlayerSection(const std::vector<Grid>& puzzles) {
  Checksum sum;
  CandidateCube cube;
  for (const TechniqueSwitches& switches : PlayerSwitchSets()) {
    for (const Grid& grid : puzzles) {
      sum.AddInt(RecomputeCandidates(grid, cube, switches));
      sum.AddInt(PositionIsImpossible(cube) ? 1 : 0);
      sum.AddCube(cube);
    }
  }
  return sum.value();
}

// Every single pass of each engine's propagation from the givens: the rater's levels 1..4,
// the generator's 1..5 and the player's switch sets, the cube hashed after each pass.
uint64_t PassesValue(const std::vector<Grid>& puzzles) {
  Checksum sum;
  CandidateCube cube;
  auto everyPass = [&](auto&& pass) {
    return [&sum, pass](CandidateCube& c) {
      pass(c);
      sum.AddCube(c);
    };
  };
  for (const Grid& grid : puzzles) {
    for (RaterLevel level = 1; level <= 4; ++level) {
      ApplyGivens(grid, cube);
      int16_t stored = 729;
      int16_t steps = 0;
      Propagate(cube, stored,
                everyPass([&steps, level](CandidateCube& c) { SolverPass(c, level, steps); }));
      sum.AddInt(steps);
    }
    for (GeneratorLevel level = 1; level <= 5; ++level) {
      ApplyGivens(grid, cube);
      int16_t stored = 729;
      Propagate(cube, stored,
                everyPass([level](CandidateCube& c) { GeneratorPass(c, level, false); }));
    }
  }
  for (const TechniqueSwitches& switches : PlayerSwitchSets()) {
    for (const Grid& grid : puzzles) {
      ApplyGivens(grid, cube);
      int16_t stored = 729;
      Propagate(cube, stored,
                everyPass([&switches](CandidateCube& c) { PlayerSolverPass(c, switches); }));
    }
  }
  return sum.value();
}

std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string ReadExpected(const std::string& path) {
  std::ifstream in(path);
  std::string value;
  in >> value;
  return value;
}

// The behaviour signature proper: every section folded into one value.
uint64_t SignatureValue(const std::vector<Grid>& puzzles, bool sections) {
  const struct {
    const char* name;
    uint64_t value;
  } parts[] = {
      {"gridmake", GridmakeSection()},    {"gridrate", GridrateSection()},
      {"rater", RaterSection(puzzles)},   {"generator", GeneratorSection(puzzles)},
      {"player", PlayerSection(puzzles)},
  };
  Checksum total;
  for (const auto& part : parts) {
    if (sections) std::cout << part.name << ' ' << Hex(part.value) << '\n';
    total.AddInt(static_cast<int64_t>(part.value));
  }
  return total.value();
}

int Run(std::vector<std::string> args) {
  const bool passes = !args.empty() && args[0] == "--passes";
  if (passes) args.erase(args.begin());
  const bool sections = !passes && args.size() == 1 && args[0] == "--sections";
  const bool check = args.size() == 2 && args[0] == "--check";
  const bool write = args.size() == 2 && args[0] == "--write";
  if (!args.empty() && !sections && !check && !write) {
    std::cerr << "usage: grid_signature [--passes] [--check FILE | --write FILE]\n"
                 "       grid_signature --sections\n";
    return 2;
  }
  const std::vector<Grid> puzzles = AllPuzzles();
  const std::string value = Hex(passes ? PassesValue(puzzles) : SignatureValue(puzzles, sections));
  if (write) {
    std::ofstream out(args[1]);
    out << value << '\n';
    if (!out) {
      std::cerr << "cannot write " << args[1] << '\n';
      return 2;
    }
  }
  if (check) {
    const std::string expected = ReadExpected(args[1]);
    if (expected != value) {
      std::cerr << (passes ? "per-pass behaviour signature" : "behaviour signature")
                << " changed: expected " << expected << ", got " << value
                << ".\nIf the change in behaviour is intended, run `make signature-update`"
                << " and say why in the commit message.\n";
      return 1;
    }
  }
  std::cout << value << '\n';
  return 0;
}

}  // namespace
}  // namespace grid

int main(int argc, char** argv) {
  return grid::Run(std::vector<std::string>(argv + 1, argv + argc));
}
