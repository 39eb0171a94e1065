/*
 * Checks the symmetry functions against written-out cell lists and against each other over the
 * whole board. An orbit can be listed by the stepwise walk, by FillOrbit or by RemovalOrbit, and
 * the fill and removal orders differ for some types, so across the board the lists are sorted
 * before they are compared. A list has its type's full length even when a cell maps onto itself,
 * so members may repeat. The other tests cover the region each orbit must meet, the random
 * relaxation of a type, and removing and restoring an orbit.
 */
#include "generator/symmetry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace grid {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in Cell's own namespace
// and not in the unnamed one below.
void PrintTo(const Cell& cell, std::ostream* out) {
  *out << "(" << cell.row << ", " << cell.column << ")";
}

namespace {

constexpr SymmetryType kTypes[] = {
    SymmetryType::kHalfTurn,       SymmetryType::kLeftRightMirror,    SymmetryType::kDoubleMirror,
    SymmetryType::kDoubleDiagonal, SymmetryType::kAntiDiagonalMirror, SymmetryType::kQuarterTurn,
    SymmetryType::kFullSymmetry,
};

// Only the first `length` entries of the member array belong to the orbit.
std::vector<Cell> Members(const CellOrbit& orbit) {
  return {orbit.member, orbit.member + orbit.length};
}

// Row by row, then by column. Duplicates stay, so comparing two sorted lists also compares how
// often each cell occurs.
std::vector<Cell> Sorted(std::vector<Cell> cells) {
  std::sort(cells.begin(), cells.end(),
            [](Cell a, Cell b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
  return cells;
}

// The walk of the fill, stepped as the fill steps it: OrbitStep advanced after each member.
std::vector<Cell> Walk(SymmetryType type, Cell start) {
  std::vector<Cell> cells;
  int step = 0;
  Cell cell = start;
  do {
    cells.push_back(cell);
    // NextMember needs the step that led to this cell, so the step is advanced only afterwards. A
    // step back at 0 ends the walk; the cap of 16, twice the longest orbit, turns a step that
    // never returns into a wrong length instead of an endless loop.
    cell = NextMember(type, step, cell);
    step = AdvanceOrbitStep(type, step);
  } while (step != 0 && cells.size() < 16);
  return cells;
}

// The orbit of (1, 2) under each type: (r, c) = (1, 2), 8-r = 7, 8-c = 6.
TEST(Symmetry, OrbitOfAnOrdinaryCellInFillAndRemovalOrder) {
  struct Case {
    SymmetryType type;
    std::vector<Cell> fill;
    std::vector<Cell> removal;
  };
  // The double mirror shows the two orders: the fill goes round the board, (1, 2), (1, 6), (7, 6),
  // (7, 2), while the removal takes (7, 2) before (7, 6).
  const Case cases[] = {
      {SymmetryType::kHalfTurn, {{1, 2}, {7, 6}}, {{1, 2}, {7, 6}}},
      {SymmetryType::kLeftRightMirror, {{1, 2}, {1, 6}}, {{1, 2}, {1, 6}}},
      {SymmetryType::kDoubleMirror,
       {{1, 2}, {1, 6}, {7, 6}, {7, 2}},
       {{1, 2}, {1, 6}, {7, 2}, {7, 6}}},
      {SymmetryType::kDoubleDiagonal,
       {{1, 2}, {6, 7}, {7, 6}, {2, 1}},
       {{1, 2}, {6, 7}, {2, 1}, {7, 6}}},
      {SymmetryType::kAntiDiagonalMirror, {{1, 2}, {6, 7}}, {{1, 2}, {6, 7}}},
      {SymmetryType::kQuarterTurn,
       {{1, 2}, {7, 6}, {6, 1}, {2, 7}},
       {{1, 2}, {7, 6}, {2, 7}, {6, 1}}},
      {SymmetryType::kFullSymmetry,
       {{1, 2}, {1, 6}, {2, 7}, {2, 1}, {7, 6}, {7, 2}, {6, 1}, {6, 7}},
       {{1, 2}, {7, 6}, {2, 7}, {6, 1}, {6, 7}, {2, 1}, {1, 6}, {7, 2}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(TypeIndex(test.type));
    EXPECT_EQ(Walk(test.type, {1, 2}), test.fill);
    EXPECT_EQ(Members(FillOrbit(test.type, {1, 2})), test.fill);
    EXPECT_EQ(Members(RemovalOrbit(test.type, {1, 2})), test.removal);
  }
}

TEST(Symmetry, TheCentreIsAnOrbitOfItsOwnVisitedOncePerPosition) {
  for (SymmetryType type : kTypes) {
    SCOPED_TRACE(TypeIndex(type));
    // With r = c = 4, 8-r and 8-c are 4 again, so every member is the centre: a quarter turn lists
    // (4, 4) four times.
    const std::vector<Cell> centre(static_cast<size_t>(OrbitLength(type)), Cell{4, 4});
    EXPECT_EQ(Walk(type, {4, 4}), centre);
    EXPECT_EQ(Members(RemovalOrbit(type, {4, 4})), centre);
  }
}

TEST(Symmetry, CellsOnAnAxisAreTheirOwnPartners) {
  struct Case {
    SymmetryType type;
    Cell cell;
    std::vector<Cell> walk;
  };
  // The anti-diagonal mirror sends (r, c) to (8-c, 8-r), so (2, 6) stays put. A half turn fixes
  // only the centre, so (3, 4) still goes to (5, 4).
  const Case cases[] = {
      {SymmetryType::kLeftRightMirror, {3, 4}, {{3, 4}, {3, 4}}},
      {SymmetryType::kAntiDiagonalMirror, {2, 6}, {{2, 6}, {2, 6}}},
      {SymmetryType::kHalfTurn, {3, 4}, {{3, 4}, {5, 4}}},
      {SymmetryType::kDoubleMirror, {0, 4}, {{0, 4}, {0, 4}, {8, 4}, {8, 4}}},
      {SymmetryType::kDoubleDiagonal, {2, 2}, {{2, 2}, {6, 6}, {6, 6}, {2, 2}}},
      {SymmetryType::kFullSymmetry,
       {0, 0},
       {{0, 0}, {0, 8}, {0, 8}, {0, 0}, {8, 8}, {8, 0}, {8, 0}, {8, 8}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(TypeIndex(test.type));
    EXPECT_EQ(Walk(test.type, test.cell), test.walk);
  }
}

// Every start cell of every type: the walk covers one whole orbit and stops exactly at
// its length, lists the same cells as the removal order, and the orbits partition the
// board (each member's orbit is the same set).
TEST(Symmetry, EveryWalkIsOneWholeOrbitOverAllCells) {
  for (SymmetryType type : kTypes) {
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        SCOPED_TRACE(std::to_string(TypeIndex(type)) + " at " + std::to_string(r) + "," +
                     std::to_string(c));
        const std::vector<Cell> walk = Walk(type, {r, c});
        ASSERT_EQ(static_cast<int>(walk.size()), OrbitLength(type));
        EXPECT_EQ(Sorted(walk), Sorted(Members(RemovalOrbit(type, {r, c}))));
        for (const Cell member : walk) {
          // Starting from any member must give the same cells equally often, so two orbits are
          // either equal or disjoint.
          EXPECT_EQ(Sorted(Walk(type, member)), Sorted(walk));
        }
      }
    }
  }
}

TEST(Symmetry, EveryOrbitMeetsTheRegion) {
  struct Case {
    SymmetryType type;
    int regionCells;
  };
  // A left-right mirror fixes the 9 cells of column 4 and pairs the other 72, so 9 + 36 = 45 is
  // the fewest cells that meet every orbit. A half turn would need only 41, so with 45 some of its
  // orbits meet the region twice.
  const Case cases[] = {
      {SymmetryType::kHalfTurn, 45},           {SymmetryType::kLeftRightMirror, 45},
      {SymmetryType::kDoubleMirror, 25},       {SymmetryType::kDoubleDiagonal, 45},
      {SymmetryType::kAntiDiagonalMirror, 45}, {SymmetryType::kQuarterTurn, 25},
      {SymmetryType::kFullSymmetry, 25},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(TypeIndex(test.type));
    int inRegion = 0;
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        inRegion += InRegion(test.type, r, c) ? 1 : 0;
        const CellOrbit orbit = RemovalOrbit(test.type, {r, c});
        bool met = false;
        for (int k = 0; k < orbit.length; ++k) {
          met = met || InRegion(test.type, orbit.member[k].row, orbit.member[k].column);
        }
        EXPECT_TRUE(met) << r << "," << c;
      }
    }
    EXPECT_EQ(inRegion, test.regionCells);
  }
  // Cells at the region's edge: the anti-diagonal itself belongs to it, and (8, 1), one step
  // beyond, does not.
  EXPECT_TRUE(InRegion(SymmetryType::kAntiDiagonalMirror, 8, 0));
  EXPECT_FALSE(InRegion(SymmetryType::kAntiDiagonalMirror, 8, 1));
  EXPECT_FALSE(InRegion(SymmetryType::kQuarterTurn, 0, 5));
  EXPECT_TRUE(InRegion(SymmetryType::kHalfTurn, 8, 4));
}

// The relaxation draws exactly what the table says, and nothing where there is no choice:
// a twin generator that made the same draws must agree on the next number.
TEST(Symmetry, RelaxationDrawsOnlyWhereThereIsAChoice) {
  struct Case {
    SymmetryType type;
    int draw;  // the n of the draw, 0 for none
    std::vector<SymmetryType> targets;
  };
  // The order of the targets matters, as a draw of k must pick targets[k]. A quarter turn does
  // relax, but with one target it draws nothing.
  const Case cases[] = {
      {SymmetryType::kHalfTurn, 0, {SymmetryType::kHalfTurn}},
      {SymmetryType::kLeftRightMirror, 0, {SymmetryType::kLeftRightMirror}},
      {SymmetryType::kAntiDiagonalMirror, 0, {SymmetryType::kAntiDiagonalMirror}},
      {SymmetryType::kQuarterTurn, 0, {SymmetryType::kHalfTurn}},
      {SymmetryType::kDoubleMirror, 2, {SymmetryType::kHalfTurn, SymmetryType::kLeftRightMirror}},
      {SymmetryType::kDoubleDiagonal,
       2,
       {SymmetryType::kHalfTurn, SymmetryType::kAntiDiagonalMirror}},
      {SymmetryType::kFullSymmetry,
       3,
       {SymmetryType::kQuarterTurn, SymmetryType::kDoubleDiagonal, SymmetryType::kDoubleMirror}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(TypeIndex(test.type));
    // Only a type that cannot relax has itself as its target.
    EXPECT_EQ(CanRelax(test.type), test.type != test.targets[0]);
    std::vector<int> seen(test.targets.size(), 0);
    for (uint64_t seed = 1; seed <= 60; ++seed) {
      Random random(seed);
      Random twin(seed);
      const SymmetryType relaxed = RelaxSymmetry(test.type, random);
      const int expected = test.draw == 0 ? 0 : twin.RandomBelow(test.draw);
      ASSERT_EQ(relaxed, test.targets[static_cast<size_t>(expected)]);
      ++seen[static_cast<size_t>(expected)];
      EXPECT_EQ(random.RandomBelow(1000), twin.RandomBelow(1000));
    }
    // Sixty seeds must reach every target, or part of the table would go untested.
    for (int count : seen) EXPECT_GT(count, 0);
  }
}

TEST(Symmetry, ARemovedOrbitRecordsEveryMemberAndPutsBackExactly) {
  Grid grid;
  for (int r = 0; r < 9; ++r) {
    // A complete grid without zeros, so any empty cell later comes from the removal. Row 0 starts
    // with 1, row 1 with 4 and row 3 with 2.
    for (int c = 0; c < 9; ++c) grid(r, c) = static_cast<int16_t>(1 + (r * 3 + r / 3 + c) % 9);
  }
  const Grid before = grid;
  // Ordinary cells, the centre, and axis cells whose orbits repeat a member.
  const Cell starts[] = {{1, 2}, {4, 4}, {3, 4}, {2, 6}, {0, 0}, {2, 2}};
  for (SymmetryType type : kTypes) {
    for (const Cell start : starts) {
      SCOPED_TRACE(std::to_string(TypeIndex(type)) + " at " + std::to_string(start.row) + "," +
                   std::to_string(start.column));
      RemovedOrbit removed;
      RemoveOrbit(grid, type, start.row, start.column, removed);
      const CellOrbit orbit = RemovalOrbit(type, start);
      ASSERT_EQ(removed.count, orbit.length);
      for (int k = 0; k < orbit.length; ++k) {
        const Cell member = orbit.member[k];
        EXPECT_EQ(removed.entry[k].row, member.row);
        EXPECT_EQ(removed.entry[k].column, member.column);
        // A repeated member must record its original digit both times, not the 0 left by its first
        // clearing, or putting it back could leave the cell empty.
        EXPECT_EQ(removed.entry[k].digit, before(member.row, member.column));
        EXPECT_EQ(grid(member.row, member.column), 0);
      }
      std::vector<Cell> distinct = Sorted(Members(orbit));
      // std::unique drops only adjacent duplicates, hence the sort. Full symmetry at (0, 0) has 8
      // entries but 4 distinct cells, so 4 cells are empty.
      distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
      int empty = 0;
      for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) empty += grid(r, c) == 0 ? 1 : 0;
      }
      EXPECT_EQ(empty, static_cast<int>(distinct.size()));
      PutBackOrbit(grid, removed);
      // The next round removes from this same grid, so it must be whole again.
      EXPECT_EQ(grid, before);
    }
  }
}

}  // namespace
}  // namespace grid
