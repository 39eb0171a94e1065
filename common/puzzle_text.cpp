/*
 * Turns a grid into text, either a framed picture of 13 lines or a single line of 81 characters;
 * both share one digit conversion and differ in the character for an empty cell.
 */
#include "common/puzzle_text.hpp"

namespace grid {

namespace {

char DigitChar(int d, char empty) {
  return d == 0 ? empty : static_cast<char>('0' + d);
}

}  // namespace

std::string TextGridLine(const Grid& grid, int r) {
  std::string line = "|";
  for (int c = 0; c < 9; ++c) {
    line += DigitChar(grid(r, c), ' ');
    // True for c = 2, 5 and 8, giving 1 + 9 + 3 = 13 characters.
    if (c % 3 == 2) line += '|';
  }
  return line;
}

void PrintTextGrid(TextScreen& screen, const Grid& grid) {
  screen.PrintText(kGridBorder);
  screen.EndLine();
  for (int r = 0; r < 9; ++r) {
    screen.PrintText(TextGridLine(grid, r));
    screen.EndLine();
    if (r % 3 == 2) {
      screen.PrintText(kGridBorder);
      screen.EndLine();
    }
  }
}

std::string PuzzleLine(const Grid& grid) {
  std::string line;
  line.reserve(81);
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) line += DigitChar(grid(r, c), '.');
  }
  return line;
}

}  // namespace grid
