/*
 * Converts grids and candidate cubes to and from text, and checks cubes for tests. The parsers
 * fill cells row by row through one running index and throw unless there are exactly 81. A cube
 * cell has a candidate mask and an assigned digit, 0 when open, and its text token is chosen from
 * both.
 */
#include "tests/support/cube_text.hpp"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace grid::testing {

Grid GridFromString(std::string_view text) {
  Grid grid;
  int i = 0;
  for (char ch : text) {
    // The cast matters because isspace is undefined for the negative values a plain char may hold.
    if (std::isspace(static_cast<unsigned char>(ch))) continue;
    if (i >= 81) throw std::invalid_argument("more than 81 cells");
    // Index 40 lands in row 4, column 4; a character other than 1 to 9 still takes up a cell, as
    // an empty one.
    grid.cell[i / 9][i % 9] = static_cast<int16_t>(ch >= '1' && ch <= '9' ? ch - '0' : 0);
    ++i;
  }
  if (i != 81) throw std::invalid_argument("fewer than 81 cells");
  return grid;
}

std::string GridToString(const Grid& grid) {
  std::string text;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      text += grid.cell[r][c] == 0 ? '.' : static_cast<char>('0' + grid.cell[r][c]);
    }
  }
  return text;
}

CandidateCube CubeFromText(std::string_view text) {
  CandidateCube cube;
  std::istringstream in{std::string(text)};
  std::string token;
  int i = 0;
  while (in >> token) {
    if (i >= 81) throw std::invalid_argument("more than 81 cells");
    const int r = i / 9;
    const int c = i % 9;
    // Both planes start at zero, so "-" needs no branch of its own.
    cube.assigned[r][c] = 0;
    cube.mask[r][c] = 0;
    if (token[0] == '=') {
      const int d = token.at(1) - '0';
      cube.assigned[r][c] = static_cast<int16_t>(d);
      cube.mask[r][c] = DigitBit(d);
    } else if (token != "-") {
      for (char ch : token) {
        if (ch < '1' || ch > '9') throw std::invalid_argument("bad token " + token);
        cube.mask[r][c] = static_cast<Mask>(cube.mask[r][c] | DigitBit(ch - '0'));
      }
    }
    ++i;
  }
  if (i != 81) throw std::invalid_argument("fewer than 81 cells");
  return cube;
}

std::string CubeToText(const CandidateCube& cube) {
  std::string text;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      if (c > 0) text += ' ';
      const Mask m = cube.mask[r][c];
      // An assigned cell prints as "=d" only while d is its sole flag; assigned 5 with flags 5 and
      // 7 prints as "57".
      if (cube.assigned[r][c] != 0 && m == DigitBit(cube.assigned[r][c])) {
        text += '=';
        text += static_cast<char>('0' + cube.assigned[r][c]);
      } else if (m == 0) {
        text += '-';
      } else {
        for (int d = 1; d <= 9; ++d) {
          if ((m & DigitBit(d)) != 0) text += static_cast<char>('0' + d);
        }
      }
    }
    text += '\n';
  }
  return text;
}

CandidateCube CubeFromGrid(const Grid& grid) {
  CandidateCube cube;
  ApplyGivens(grid, cube);
  return cube;
}

std::string CheckInvariants(const CandidateCube& cube) {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      if ((cube.mask[r][c] & ~kAllDigits) != 0) return "stray bits";
      const int d = cube.assigned[r][c];
      if (d < 0 || d > 9) return "bad plane 0";
    }
  }
  return {};
}

bool OnlyClears(const CandidateCube& before, const CandidateCube& after) {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      // A bit set after but not before is a gained flag: 147 to 17 passes, 147 to 178 fails on the
      // 8.
      if ((after.mask[r][c] & ~before.mask[r][c]) != 0) return false;
      if (after.assigned[r][c] != before.assigned[r][c]) return false;
    }
  }
  return true;
}

}  // namespace grid::testing
