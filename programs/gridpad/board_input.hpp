#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/keyboard.hpp"
#include "programs/gridpad/player_state.hpp"

namespace grid {

// What one read stands for while the board waits for a key: the board keys it is, in order.
// The desktop's keys and the mouse map onto the board's own keys, so every one of them is
// accepted, refused and drawn exactly as those keys are:
//  - the arrows are `i`, `m`, `j`, `k`; Backspace and Delete are `0`; the close button is `e`
//    (the save question comes up, so no entry is lost to it);
//  - a click on a cell of the candidate board is the cursor keys that take the cursor there:
//    `i` or `m` first, then `j` or `k`, the straight way (never round the edge); a click on
//    the cursor's own cell is no key at all;
//  - a click on a switch's line of the panel is that switch's key.
// Every other read is passed on as it is (the key loop drops what it does not know), and
// every other click is nothing.
std::vector<std::string> ReadBoardInput(std::string_view read, const PlayerState& state);

struct CellPosition {
  int row;
  int column;
};

// The board's key for a desktop key (an arrow, Backspace, Delete, the close button); any
// other read unchanged.
std::string BoardKey(std::string_view read);

// The candidate-board cell under a screen pixel. A pixel on a line between two cells counts
// for the cell right of or below it; the board's last lines for the last cells.
std::optional<CellPosition> CandidateCellAt(ScreenPoint point);
// The key of the switch whose panel line (columns 34 to 39 of its row) holds the pixel.
std::optional<std::string_view> SwitchKeyAt(ScreenPoint point);

}  // namespace grid
