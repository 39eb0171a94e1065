// The singles' scans against a plain literal form of them, kept here as the reference: the
// scans count the seen-once digits of all units together and skip units, and must still
// find, mark and place exactly what the unit-by-unit walk does, in the same order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/numbers.hpp"
#include "rules/singles.hpp"
#include "tests/support/corpus_lines.hpp"
#include "tests/support/cube_text.hpp"

namespace grid {
namespace {

using testing::CubeFromGrid;
using testing::CubeToText;
using testing::GridFromString;

// ---- The reference: each unit's digits counted when the walk reaches it.

Cell RefAt(int scan, int u, int k) {
  // With u = 4 and k = 2, scan 1 gives row 2 of column 4 and scan 2 gives row 4, column 2.
  if (scan == 0) return BoxCellByColumns(u, k);
  if (scan == 1) return {k, u};
  return {u, k};
}

Mask RefSeenOnce(const CandidateCube& cube, int scan, int u) {
  Mask once = 0;
  Mask twice = 0;
  for (int k = 0; k < 9; ++k) {
    const Cell cell = RefAt(scan, u, k);
    const Mask m = cube.mask[cell.row][cell.column];
    // `twice` must be updated before `once`, or each flag would meet itself and count as repeated.
    // Cells holding {1,2} and {2,3} give twice {2} and once {1,2,3}, so 1 and 3 are returned.
    twice = static_cast<Mask>(twice | (once & m));
    once = static_cast<Mask>(once | m);
  }
  return static_cast<Mask>(once & ~twice);
}

// Scan 0 boxes, 1 columns, 2 rows; `list` null places each finding at once.
void RefHidden(CandidateCube& cube, int scan, PlacementList* list) {
  for (int u = 0; u < 9; ++u) {
    // Fixed for the whole unit, while the search below reads the live masks. If placing one digit
    // removes another's flag, that search finds no cell and nothing happens.
    const Mask once = RefSeenOnce(cube, scan, u);
    for (int d = 1; d <= 9; ++d) {
      if ((once & DigitBit(d)) == 0) continue;
      for (int k = 0; k < 9; ++k) {
        const Cell cell = RefAt(scan, u, k);
        if ((cube.mask[cell.row][cell.column] & DigitBit(d)) == 0) continue;
        // The mark keeps a digit that is hidden in both a box and a row from being listed again by
        // the later scan. When listing, the masks stay as they are, so a cell with two hidden
        // digits is listed for both.
        if (cube.assigned[cell.row][cell.column] != d) {
          cube.assigned[cell.row][cell.column] = static_cast<int16_t>(d);
          if (list == nullptr) {
            PlaceDigit(cube, d, cell.row, cell.column);
          } else {
            list->entries[list->count++] = {.digit = static_cast<int8_t>(d),
                                            .row = static_cast<int8_t>(cell.row),
                                            .column = static_cast<int8_t>(cell.column)};
          }
        }
        break;
      }
    }
  }
}

bool RefNaked(const CandidateCube& cube, int r, int c) {
  const Mask m = cube.mask[r][c];
  // m & (m - 1) drops the lowest set bit, so zero means at most one flag: 4 & 3 is 0, but 6 & 5 is
  // 4. An empty mask would pass that test too, hence m != 0.
  return cube.assigned[r][c] == 0 && m != 0 && (m & (m - 1)) == 0;
}

void RefGeneratorSingles(CandidateCube& cube) {
  for (int scan = 0; scan < 3; ++scan) RefHidden(cube, scan, nullptr);
  // Cells are read live, column by column: a placement can leave a later cell with one flag, which
  // this walk still finds, but it does not return to earlier cells.
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      if (RefNaked(cube, r, c)) PlaceDigit(cube, LowestDigit(cube.mask[r][c]), r, c);
    }
  }
}

void RefFindSingles(CandidateCube& cube, PlacementList& list) {
  list.count = 0;
  // The hidden scans mark `assigned` as they list, so the naked walk below skips those cells. No
  // digit is placed, so the flags stay unchanged.
  for (int scan = 0; scan < 3; ++scan) RefHidden(cube, scan, &list);
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      if (RefNaked(cube, r, c)) {
        list.entries[list.count++] = {.digit = static_cast<int8_t>(LowestDigit(cube.mask[r][c])),
                                      .row = static_cast<int8_t>(r),
                                      .column = static_cast<int8_t>(c)};
      }
    }
  }
}

// ---- The cubes: the corpora's givens, thinned copies of them with stray marks in plane 0,
// and wholly random cubes (contradictions included).

std::vector<CandidateCube> TestCubes() {
  std::vector<CandidateCube> cubes;
  Random random(20261225);
  for (const std::string& line : testing::CorpusPuzzles(GRID_TEST_DATA_DIR)) {
    const CandidateCube givens = CubeFromGrid(GridFromString(line));
    cubes.push_back(givens);
    for (int variant = 0; variant < 3; ++variant) {
      CandidateCube thinned = givens;
      for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
          for (int d = 1; d <= 9; ++d) {
            // Drops about one flag in eight, solution digits included, so a thinned cube may have
            // no solution.
            if (random.RandomBelow(8) == 0) ClearFlag(thinned, d, r, c);
          }
          if (random.RandomBelow(20) == 0) {
            // The mark need not match the cell's flags, and a drawn 0 removes a mark; this
            // exercises the scans' test of `assigned`.
            thinned.assigned[r][c] = static_cast<int16_t>(random.RandomBelow(10));
          }
        }
      }
      cubes.push_back(thinned);
    }
  }
  for (int n = 0; n < 2000; ++n) {
    CandidateCube cube;
    // A flag is set unless the draw below is 0, so the chance runs from 1/2 at density 1 to 6/7 at
    // density 6.
    const int density = 1 + random.RandomBelow(6);
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        for (int d = 1; d <= 9; ++d) {
          if (random.RandomBelow(density + 1) != 0) SetFlag(cube, d, r, c);
        }
        if (random.RandomBelow(4) == 0) {
          cube.assigned[r][c] = static_cast<int16_t>(random.RandomBelow(10));
          // Mostly a placed cell's own flag alone, as the solver leaves it.
          if (cube.assigned[r][c] != 0 && random.RandomBelow(3) != 0) {
            cube.mask[r][c] = DigitBit(cube.assigned[r][c]);
          }
        }
      }
    }
    cubes.push_back(cube);
  }
  return cubes;
}

void ExpectSameLists(const PlacementList& expected, const PlacementList& actual) {
  // The loop indexes both lists by one count, so they must agree first. A failed ASSERT leaves
  // only this helper; the caller goes on to the next cube.
  ASSERT_EQ(expected.count, actual.count);
  for (int i = 0; i < expected.count; ++i) {
    EXPECT_EQ(expected.entries[i].digit, actual.entries[i].digit) << i;
    EXPECT_EQ(expected.entries[i].row, actual.entries[i].row) << i;
    EXPECT_EQ(expected.entries[i].column, actual.entries[i].column) << i;
  }
}

TEST(SinglesReference, EveryScanLeavesTheCubeTheLiteralWalkLeaves) {
  using Scan = void (*)(CandidateCube&);
  // Captureless lambdas convert to plain function pointers, so library scans and references fit
  // the same fields.
  struct Case {
    const char* name;
    Scan fast;
    Scan reference;
  };
  const Case cases[] = {
      {"boxes", HiddenSinglesInBoxesPlacing,
       [](CandidateCube& cube) { RefHidden(cube, 0, nullptr); }},
      {"columns", HiddenSinglesInColumnsPlacing,
       [](CandidateCube& cube) { RefHidden(cube, 1, nullptr); }},
      {"rows", HiddenSinglesInRowsPlacing,
       [](CandidateCube& cube) { RefHidden(cube, 2, nullptr); }},
      {"generator", GeneratorSingles, RefGeneratorSingles},
  };
  const std::vector<CandidateCube> cubes = TestCubes();
  int changed = 0;
  for (const Case& test : cases) {
    for (size_t i = 0; i < cubes.size(); ++i) {
      CandidateCube expected = cubes[i];
      CandidateCube actual = cubes[i];
      test.reference(expected);
      test.fast(actual);
      // Counts the runs in which the reference changes its cube. Four cases run on each cube, so
      // the bound below asks for more than a quarter of all runs.
      changed += expected == cubes[i] ? 0 : 1;
      // The text comparison comes first for a readable failure; the next line compares the cubes
      // themselves, whatever the text leaves out.
      ASSERT_EQ(CubeToText(expected), CubeToText(actual)) << test.name << " cube " << i;
      ASSERT_TRUE(expected == actual) << test.name << " cube " << i;
    }
  }
  EXPECT_GT(changed, static_cast<int>(cubes.size()));  // the cubes do give the scans work
}

TEST(SinglesReference, FindSinglesListsAndMarksWhatTheLiteralWalkDoes) {
  for (const CandidateCube& cube : TestCubes()) {
    CandidateCube expected = cube;
    CandidateCube actual = cube;
    PlacementList expectedList;
    PlacementList actualList;
    RefFindSingles(expected, expectedList);
    FindSingles(actual, actualList);
    // The cubes are compared as well as the lists, because finding singles also writes marks into
    // `assigned`.
    ASSERT_TRUE(expected == actual);
    ExpectSameLists(expectedList, actualList);
  }
}

}  // namespace
}  // namespace grid
