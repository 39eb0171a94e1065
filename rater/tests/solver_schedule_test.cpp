/*
 * Pins the order in which SolverSchedule calls its steps, without testing what the steps do to a
 * cube. Each case builds a cube with chosen numbers of busy columns and rows, runs the schedule on
 * a recorder and compares the recorded tokens with a written list. The schedule works on the cube
 * as given, turns it, repeats the line steps, turns it back and then runs the box steps and, at
 * level 4, the colouring.
 */
#include "rater/solver_schedule.hpp"

#include <gtest/gtest.h>

#include "rules/open_counts.hpp"
#include "tests/support/schedule_recorder.hpp"

namespace grid {
namespace {

using testing::CubeWithBusyLines;
using testing::ScheduleRecorder;

// The rater's schedule with its gates written out: which steps run, in which order, for a
// level and the busy base lines of each orientation (columns, then rows). Each busy count
// sits on one side of a fish gate (busy > 3, > 5, > 7); tokens as in ScheduleRecorder.
TEST(SolverSchedule, RunsEachStepAtItsLevelsAndBusyLineCounts) {
  // The first half of a trace is gated by busyColumns and the half between the two T tokens by
  // busyRows. At level 4 with 6 and 5, F3 appears only before the first T, since 6 > 5 holds and 5
  // > 5 does not, while F2 appears in both halves.
  struct Case {
    const char* name;
    RaterLevel level;
    int busyColumns;
    int busyRows;
    // Changes the trace at level 4 only, where it drops the final COL.
    ColouringStep colouring;
    const char* steps;
  };
  constexpr ColouringStep kRun = ColouringStep::kRun;
  const Case cases[] = {
      {"level 1: singles only", 1, 9, 9, kRun, "S"},
      {"level 2: pairs, no fish", 2, 9, 9, kRun, "S P C HP NP T P C HP NP T bHP bNP"},
      {"level 3: X-wing in the busier columns", 3, 4, 3, kRun,
       "S P C X2 HT NT HQ NQ XY XYZ T P C HT NT HQ NQ XY XYZ T bHT bNT bHQ bNQ"},
      {"level 3: X-wing in the busier rows", 3, 3, 4, kRun,
       "S P C HT NT HQ NQ XY XYZ T P C X2 HT NT HQ NQ XY XYZ T bHT bNT bHQ bNQ"},
      {"level 4: no plain X-wing, finned X-wing over 3", 4, 4, 3, kRun,
       "S P C HT NT HQ NQ XY XYZ F2 T P C HT NT HQ NQ XY XYZ T bHT bNT bHQ bNQ COL"},
      {"level 4: finned swordfish over 5 (columns)", 4, 6, 5, kRun,
       "S P C HT NT HQ NQ XY XYZ F2 F3 T P C HT NT HQ NQ XY XYZ F2 T bHT bNT bHQ bNQ COL"},
      {"level 4: finned swordfish over 5 (rows)", 4, 5, 6, kRun,
       "S P C HT NT HQ NQ XY XYZ F2 T P C HT NT HQ NQ XY XYZ F2 F3 T bHT bNT bHQ bNQ COL"},
      {"level 4: finned jellyfish over 7 (columns)", 4, 8, 7, kRun,
       "S P C HT NT HQ NQ XY XYZ F2 F3 F4 T P C HT NT HQ NQ XY XYZ F2 F3 T "
       "bHT bNT bHQ bNQ COL"},
      {"level 4: finned jellyfish over 7 (rows)", 4, 7, 8, kRun,
       "S P C HT NT HQ NQ XY XYZ F2 F3 T P C HT NT HQ NQ XY XYZ F2 F3 F4 T "
       "bHT bNT bHQ bNQ COL"},
      {"level 4: no busy line, no fish", 4, 0, 0, kRun,
       "S P C HT NT HQ NQ XY XYZ T P C HT NT HQ NQ XY XYZ T bHT bNT bHQ bNQ COL"},
      {"level 4 without the colouring", 4, 9, 9, ColouringStep::kLeaveOut,
       "S P C HT NT HQ NQ XY XYZ F2 F3 F4 T P C HT NT HQ NQ XY XYZ F2 F3 F4 T "
       "bHT bNT bHQ bNQ"},
      {"level 3 without the colouring is level 3", 3, 2, 2, ColouringStep::kLeaveOut,
       "S P C HT NT HQ NQ XY XYZ T P C HT NT HQ NQ XY XYZ T bHT bNT bHQ bNQ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CandidateCube cube = CubeWithBusyLines(c.busyColumns, c.busyRows);
    // Guards the fixture: with a wrong busy count a trace could differ because of the cube and not
    // the schedule.
    ASSERT_EQ(CountLineOpen(cube).busyLines, c.busyColumns);
    const CandidateCube before = cube;
    ScheduleRecorder recorder;
    int16_t steps = 0;
    SolverSchedule(recorder, cube, c.level, steps, c.colouring);
    EXPECT_EQ(recorder.trace(), c.steps);
    EXPECT_EQ(cube, before);  // every turn is turned back
  }
}

}  // namespace
}  // namespace grid
