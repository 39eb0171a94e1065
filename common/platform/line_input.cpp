#include "common/platform/line_input.hpp"

namespace grid {
namespace {

// Where the character before the cursor stands. Echoing only ever advances the cursor,
// so the last character typed is one cell back, or at the end of the row above when
// the echo wrapped (or scrolled) to a new row.
void EraseLastEchoed(TextScreen& screen) {
  int row = screen.cursorRow();
  int column = screen.cursorColumn() - 1;
  if (column < 1) {
    if (row == 1) return;
    --row;
    column = screen.columns();
  }
  screen.PlaceCursor(row, column);
  screen.PrintText(" ");
  screen.PlaceCursor(row, column);
}

bool IsEnter(const std::string& key) {
  return key == kKeyEnter || key == "\n";
}
// Terminals send DEL for the Backspace key.
bool IsBackspace(const std::string& key) {
  return key == kKeyBackspace || key == "\x7f" || key == kKeyLeft;
}

}  // namespace

std::string ReadLine(TextScreen& screen, Keyboard& keyboard) {
  screen.PrintText("? ");
  std::string line;
  for (;;) {
    const std::string key = keyboard.WaitKey();
    if (IsEnter(key)) break;
    if (IsBackspace(key)) {
      if (!line.empty()) {
        line.pop_back();
        EraseLastEchoed(screen);
      }
      continue;
    }
    if (key == kKeyEscape) {
      while (!line.empty()) {
        line.pop_back();
        EraseLastEchoed(screen);
      }
      continue;
    }
    // Keys without a character, and control characters other than tab, are ignored.
    if (key.size() != 1) continue;
    const auto ch = static_cast<unsigned char>(key[0]);
    if (ch != '\t' && (ch < 32 || ch == 127)) continue;
    if (static_cast<int>(line.size()) >= kLineLimit) continue;
    line += key;
    // A tab takes one cell on the screen, shown as a blank.
    screen.PrintText(ch == '\t' ? std::string_view(" ") : std::string_view(key));
  }
  return LineAnswer(line);
}

std::string LineAnswer(std::string_view line) {
  size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  line.remove_prefix(at);
  if (!line.empty() && line.front() == '"') {
    line.remove_prefix(1);
    return std::string(line.substr(0, line.find('"')));
  }
  return std::string(line.substr(0, line.find(',')));
}

}  // namespace grid
