// --symmetry from outside: every puzzle of a batch keeps the chosen type's symmetry, has
// one solution and carries the rating its givens get; "random" is the default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/removal.hpp"
#include "rater/rating.hpp"
#include "tests/e2e/command_line_support.hpp"
#include "tests/support/solution_count.hpp"

namespace grid::e2e {
namespace {

Grid ToGrid(const std::string& cells) {
  Grid grid;
  for (int i = 0; i < 81; ++i)
    grid.cell[i / 9][i % 9] = static_cast<int16_t>(
        cells[static_cast<size_t>(i)] == '.' ? 0 : cells[static_cast<size_t>(i)] - '0');
  return grid;
}

// Written out from what each type means, not from the generator's tables: the maps of
// the square under which the pattern of givens must stay the same.
using Map = Cell (*)(Cell);
constexpr Map kHalfTurn = [](Cell p) { return Cell{8 - p.row, 8 - p.column}; };
constexpr Map kMirror = [](Cell p) { return Cell{p.row, 8 - p.column}; };
constexpr Map kUpsideDown = [](Cell p) { return Cell{8 - p.row, p.column}; };
constexpr Map kDiagonal = [](Cell p) { return Cell{p.column, p.row}; };
constexpr Map kAntiDiagonal = [](Cell p) { return Cell{8 - p.column, 8 - p.row}; };
constexpr Map kQuarterTurn = [](Cell p) { return Cell{p.column, 8 - p.row}; };

const std::vector<Map> kTypeMaps[7] = {
    {kHalfTurn},
    {kMirror},
    {kMirror, kUpsideDown},
    {kDiagonal, kAntiDiagonal},
    {kAntiDiagonal},
    {kQuarterTurn},
    {kMirror, kUpsideDown, kDiagonal, kQuarterTurn},
};

// The first given whose image under one of the type's maps is empty, or "".
std::string Asymmetry(const std::string& cells, int type) {
  for (int i = 0; i < 81; ++i) {
    if (cells[static_cast<size_t>(i)] == '.') continue;
    for (const Map map : kTypeMaps[type]) {
      const Cell image = map(Cell{i / 9, i % 9});
      if (cells[static_cast<size_t>(image.row * 9 + image.column)] == '.')
        return std::string("(")
            .append(std::to_string(i / 9))
            .append(", ")
            .append(std::to_string(i % 9))
            .append(")");
    }
  }
  return "";
}

TEST(ChosenSymmetry, EveryPuzzleOfABatchHasTheChosenType) {
  const char* names[] = {"half-turn",     "mirror",       "double-mirror", "double-diagonal",
                         "anti-diagonal", "quarter-turn", "full"};
  for (int type = 0; type < 7; ++type) {
    // The name for gridmake, the number for gridrate: both are accepted.
    const std::vector<std::string> commands[] = {
        {kGridmake, "--count", "8", "--level", "any", "--seed", "300", "--symmetry", names[type]},
        {kGridrate, "--count", "4", "--seed", "300", "--symmetry", std::to_string(type)},
    };
    for (const std::vector<std::string>& command : commands) {
      const bool gridmake = command[0] == kGridmake;
      SCOPED_TRACE(std::string(gridmake ? "gridmake " : "gridrate ") + names[type]);
      const PipeRun run = RunWithPipes(command, "", 60000);
      ASSERT_EQ(ExitStatus(run.status), 0) << run.err;
      const std::vector<std::string> lines = Lines(run.out);
      ASSERT_EQ(lines.size(), std::stoul(command[2]));
      for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const std::vector<std::string> fields = Fields(line);
        EXPECT_EQ(fields[2], std::to_string(type));
        EXPECT_EQ(Asymmetry(fields[0], type), "");
        const Grid grid = ToGrid(fields[0]);
        EXPECT_EQ(grid::testing::CountSolutions(grid, 2), 1);
        CandidateCube cube;
        if (gridmake) {
          EXPECT_EQ(std::to_string(RateForGenerator(grid, cube)), fields[1]);
        } else {
          RatingRun rating;
          EXPECT_EQ(std::to_string(RateForRater(grid, cube, rating)), fields[1]);
          EXPECT_EQ(fields[4], fields[1] == "1" ? std::to_string(rating.stepCount) : "-");
        }
      }
    }
  }
}

TEST(ChosenSymmetry, RandomIsTheDefault) {
  const std::vector<std::string> commands[] = {
      {kGridmake, "--count", "12", "--level", "hard", "--seed", "61"},
      {kGridrate, "--count", "6", "--seed", "61"},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0]);
    std::vector<std::string> random = command;
    random.insert(random.end(), {"--symmetry", "random"});
    const PipeRun plain = RunWithPipes(command, "", 60000);
    ASSERT_EQ(ExitStatus(plain.status), 0) << plain.err;
    EXPECT_EQ(RunWithPipes(random, "", 60000).out, plain.out);
  }
}

// The interactive program takes the type too, and shows the batch's puzzle.
TEST(ChosenSymmetry, TheInteractiveProgramsTakeTheTypeAsWell) {
  const PipeRun shown = RunWithPipes({kGridmake, "--seed", "8", "--symmetry", "mirror"}, "2n");
  const PipeRun batch = RunWithPipes(
      {kGridmake, "--count", "1", "--level", "2", "--seed", "8", "--symmetry", "mirror"}, "");
  EXPECT_EQ(ReadShownPuzzle(shown.out).cells, Fields(Lines(batch.out).at(0))[0]);
  const PipeRun rated = RunWithPipes({kGridrate, "--seed", "8", "--symmetry", "full"}, "n");
  const PipeRun rateBatch =
      RunWithPipes({kGridrate, "--count", "1", "--seed", "8", "--symmetry", "full"}, "");
  EXPECT_EQ(ReadShownPuzzle(rated.out).cells, Fields(Lines(rateBatch.out).at(0))[0]);
}

}  // namespace
}  // namespace grid::e2e
