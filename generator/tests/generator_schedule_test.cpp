#include "generator/generator_schedule.hpp"

#include <gtest/gtest.h>

#include "rules/open_counts.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/sample_grids.hpp"
#include "tests/support/schedule_recorder.hpp"

namespace grid {
namespace {

using testing::CubeWithBusyLines;
using testing::ScheduleRecorder;

// The generator's schedule with its gates written out: which steps run, in which order,
// for a level and the busy base lines of each orientation (columns, then rows). Every gate
// reads "level greater than a bound", so level 6 is level 5; tokens as in
// ScheduleRecorder.
TEST(GeneratorSchedule, RunsEachStepAtItsLevelsAndBusyLineCounts) {
  struct Case {
    const char* name;
    GeneratorLevel level;
    bool fillPhase;
    int busyColumns;
    int busyRows;
    const char* steps;
  };
  const Case cases[] = {
      {"filling: singles only", 5, true, 9, 9, "S"},
      {"level 1: singles only", 1, false, 9, 9, "S"},
      {"level 2: locked candidates in both orientations", 2, false, 9, 9, "S P C T P C T"},
      {"level 3: X-wing over 3 busy columns", 3, false, 4, 3,
       "S P C T P C T HP NP X2 T HP NP T bHP bNP"},
      {"level 3: X-wing over 3 busy rows", 3, false, 3, 4,
       "S P C T P C T HP NP T HP NP X2 T bHP bNP"},
      {"level 3: no swordfish yet", 3, false, 9, 9, "S P C T P C T HP NP X2 T HP NP X2 T bHP bNP"},
      {"level 4: swordfish over 5 (columns)", 4, false, 6, 5,
       "S P C T P C T HP NP X2 HT NT X3 T HP NP X2 HT NT T bHP bNP bHT bNT"},
      {"level 4: swordfish over 5 (rows)", 4, false, 5, 6,
       "S P C T P C T HP NP X2 HT NT T HP NP X2 HT NT X3 T bHP bNP bHT bNT"},
      {"level 5: jellyfish over 7 (columns)", 5, false, 8, 7,
       "S P C T P C T HP NP X2 HT NT X3 HQ NQ X4 T HP NP X2 HT NT X3 HQ NQ T "
       "bHP bNP bHT bNT bHQ bNQ"},
      {"level 5: jellyfish over 7 (rows)", 5, false, 7, 8,
       "S P C T P C T HP NP X2 HT NT X3 HQ NQ T HP NP X2 HT NT X3 HQ NQ X4 T "
       "bHP bNP bHT bNT bHQ bNQ"},
      {"level 6 is level 5", 6, false, 2, 2,
       "S P C T P C T HP NP HT NT HQ NQ T HP NP HT NT HQ NQ T bHP bNP bHT bNT bHQ bNQ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CandidateCube cube = CubeWithBusyLines(c.busyColumns, c.busyRows);
    ASSERT_EQ(CountLineOpen(cube).busyLines, c.busyColumns);
    const CandidateCube before = cube;
    ScheduleRecorder recorder;
    GeneratorSchedule(recorder, cube, c.level, c.fillPhase);
    EXPECT_EQ(recorder.trace(), c.steps);
    EXPECT_EQ(cube, before);  // every turn is turned back
  }
}

// A complete and valid cube ends the pass after its singles; one flag more anywhere and
// the rules run.
TEST(GeneratorSchedule, StopsAfterTheSinglesOnACompleteValidCube) {
  CandidateCube solved =
      testing::CubeFromGrid(testing::GridFromString(grid::testing::kSampleSolution));
  ScheduleRecorder complete;
  GeneratorSchedule(complete, solved, 5, false);
  EXPECT_EQ(complete.trace(), "S");

  const int other = solved.assigned[4][4] % 9 + 1;
  solved.mask[4][4] = static_cast<Mask>(solved.mask[4][4] | DigitBit(other));
  ScheduleRecorder open;
  GeneratorSchedule(open, solved, 2, false);
  EXPECT_EQ(open.trace(), "S P C T P C T");
}

}  // namespace
}  // namespace grid
