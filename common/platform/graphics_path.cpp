#include <string_view>

#include "common/platform/graphics.hpp"
#include "common/run_time_error.hpp"

namespace grid {

namespace {

[[noreturn]] void BadPath() {
  throw RunTimeError(ErrorNumber::kIllegalArgument, "bad pen-movement string");
}

char Lower(char ch) {
  return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

bool IsSeparator(char ch) {
  return ch == ' ' || ch == ',' || ch == ';';
}

// The decimal number at `at`, or `missing` when there is none; beyond 16 bits is error 6.
int ReadNumber(std::string_view text, size_t& at, int missing) {
  if (at >= text.size() || !IsDigit(text[at])) return missing;
  int value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    value = CheckedInt16(value * 10 + (text[at] - '0'));
  }
  return value;
}

struct Move {
  int dx = 0;
  int dy = 0;
};

bool MoveOf(char command, Move& move) {
  switch (command) {
    case 'u':
      move = {0, -1};
      return true;
    case 'd':
      move = {0, 1};
      return true;
    case 'l':
      move = {-1, 0};
      return true;
    case 'r':
      move = {1, 0};
      return true;
    default:
      return false;
  }
}

}  // namespace

// Two runs over the string: the first only follows the Pen and checks every command, so
// a bad string is refused before anything is drawn; the second draws.
void GraphicsScreen::DrawPath(std::string_view commands) {
  for (const bool draw : {false, true}) {
    Pen pen = pen_;
    size_t at = 0;
    while (at < commands.size()) {
      char command = Lower(commands[at++]);
      if (IsSeparator(command)) continue;
      if (command == 'c') {
        const int colour = ReadNumber(commands, at, -1);
        if (colour < 0 || colour >= kColourCount) BadPath();
        pen.colour = colour;
        continue;
      }
      const bool blind = command == 'b';
      if (blind) command = at < commands.size() ? Lower(commands[at++]) : '\0';
      Move move;
      if (!MoveOf(command, move)) BadPath();
      const int count = ReadNumber(commands, at, 1);
      const int x = CheckedInt16(pen.x + move.dx * count);
      const int y = CheckedInt16(pen.y + move.dy * count);
      if (draw && !blind) Line(pen.x, pen.y, x, y, static_cast<uint8_t>(pen.colour));
      pen.x = x;
      pen.y = y;
    }
    if (draw) pen_ = pen;
  }
}

}  // namespace grid
