#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/platform/keyboard.hpp"
#include "programs/gridpad/player_state.hpp"

namespace grid {

// What one read stands for while the board waits for a key. The desktop's keys and the
// mouse map onto the board's own keys, so every one of them is accepted, refused and drawn
// exactly as that key is:
//  - the arrows are `i`, `m`, `j`, `k`; Backspace and Delete are `0`; the close button is `e`
//    (the save question comes up, so no entry is lost to it);
//  - a click on a cell of the candidate board moves the cursor straight there, read as the
//    last of the cursor keys that would take it there (columns after rows); a click on the
//    cursor's own cell is no key at all;
//  - a click on a switch's line of the panel is that switch's key.
// Every other read is passed on as it is (the key loop drops what it does not know), and
// every other click is nothing.
struct CellPosition {
  int row;
  int column;
};
struct BoardInput {
  std::string key;
  // For a click on a cell: where the cursor goes instead of the key's one step.
  std::optional<CellPosition> jump;
};
std::optional<BoardInput> ReadBoardInput(std::string_view read, const PlayerState& state);

// The board's key for a desktop key (an arrow, Backspace, Delete, the close button); any
// other read unchanged.
std::string BoardKey(std::string_view read);

// The candidate-board cell under a screen pixel. A pixel on a line between two cells counts
// for the cell right of or below it; the board's last lines for the last cells.
std::optional<CellPosition> CandidateCellAt(ScreenPoint point);
// The key of the switch whose panel line (columns 34 to 39 of its row) holds the pixel.
std::optional<std::string_view> SwitchKeyAt(ScreenPoint point);

}  // namespace grid
