/*
 * Holds the rules for the board's keys: which texts count, how they move the cursor or flip
 * switches, and which entries are let in. EntryValue and IsAccepted both look at the cell the
 * cursor is on when they are called, so a MoveCursor between them would change the cell tested.
 */
#include "programs/gridpad/commands.hpp"

#include "common/platform/numbers.hpp"

namespace grid {

namespace {

int16_t Wrapped(int value) {
  // Adding 9 keeps the remainder from going negative: -1 becomes 8, and 9 becomes 0.
  return static_cast<int16_t>((value + 9) % 9);
}

}  // namespace

bool IsRecognisedKey(std::string_view key) {
  if (key.size() != 1) return false;
  const char ch = key[0];
  return (ch >= '0' && ch <= '9') || kCommandLetters.find(ch) != std::string_view::npos;
}

bool IsMoveKey(std::string_view key) {
  return key == "i" || key == "m" || key == "j" || key == "k";
}

void MoveCursor(PlayerState& state, std::string_view key) {
  if (key == "i") state.cursorRow = Wrapped(state.cursorRow - 1);
  if (key == "m") state.cursorRow = Wrapped(state.cursorRow + 1);
  if (key == "j") state.cursorColumn = Wrapped(state.cursorColumn - 1);
  if (key == "k") state.cursorColumn = Wrapped(state.cursorColumn + 1);
}

int16_t EntryValue(const PlayerState& state, std::string_view key) {
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return DigitValue(key);
  return state.grid(state.cursorRow, state.cursorColumn);
}

bool IsAccepted(const PlayerState& state, std::string_view key, int value) {
  if (key == kEndKey || value == 0) return true;
  const int r = state.cursorRow;
  const int c = state.cursorColumn;
  // This may be a deduced digit: in a cell that knows 5, a 7 is refused.
  const int known = state.cube.assigned[r][c];
  return Flag(state.cube, value, r, c) && (known == 0 || known == value);
}

void ApplySwitchKey(TechniqueSwitches& switches, std::string_view key) {
  if (key == kAllSwitchesKey) {
    ApplyAllSwitchesRule(switches);
  } else if (const TechniqueSwitchRow* row = SwitchForKey(key)) {
    FlipSwitch(switches, row->id);
  }
}

bool KeyRecomputes(std::string_view key) {
  // Unknown texts give true as well, so the key has to be recognised and accepted first.
  return key != kEndKey && !IsMoveKey(key);
}

}  // namespace grid
