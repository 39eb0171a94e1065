/*
 * Reads a soak run's length and first seed from the environment, and checks or prints the grids it
 * makes.
 */
#include "tests/soak/soak_properties.hpp"

#include <cstdlib>

namespace grid::soak {

namespace {

// The whole text must be a number from 0 up: "500" gives 500, while "10k" stops at the k and "-5"
// is negative, so both give the fallback, as does an unset or empty variable.
long long EnvironmentNumber(const char* name, long long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  return end != nullptr && *end == '\0' && value >= 0 ? value : fallback;
}

}  // namespace

int SoakCount(int fallback) {
  return static_cast<int>(EnvironmentNumber("GRID_SOAK_COUNT", fallback));
}

uint64_t SoakSeed() {
  return static_cast<uint64_t>(EnvironmentNumber("GRID_SOAK_SEED", 20240601));
}

std::string AsymmetricCell(const Grid& grid, SymmetryType type) {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const bool given = grid.cell[r][c] != 0;
      const CellOrbit orbit = RemovalOrbit(type, Cell{r, c});
      for (int k = 0; k < orbit.length; ++k) {
        const Cell& member = orbit.member[k];
        // Members are compared with the cell being scanned, row by row, so a given at (0, 0) with
        // an empty partner reports "(0, 0)".
        if ((grid.cell[member.row][member.column] != 0) != given) {
          // Appended piece by piece: a chain of operator+ draws a false -Wrestrict at -O3.
          std::string text = "(";
          text += std::to_string(r);
          text += ", ";
          text += std::to_string(c);
          text += ')';
          return text;
        }
      }
    }
  }
  return {};
}

std::string GridText(const Grid& grid) {
  std::string text;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      text += grid.cell[r][c] == 0 ? '.' : static_cast<char>('0' + grid.cell[r][c]);
  return text;
}

}  // namespace grid::soak
