/*
 * Walks the board cell by cell and fails at the first orbit that mixes givens and empty cells;
 * digits count only as zero or nonzero.
 */
#include "generator/tests/generator_fixtures.hpp"

namespace grid::testing_fixtures {

bool IsSymmetric(const Grid& grid, SymmetryType type) {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const CellOrbit orbit = RemovalOrbit(type, {r, c});
      for (int k = 0; k < orbit.length; ++k) {
        const Cell member = orbit.member[k];
        if ((grid(member.row, member.column) != 0) != (grid(r, c) != 0)) return false;
      }
    }
  }
  return true;
}

}  // namespace grid::testing_fixtures
