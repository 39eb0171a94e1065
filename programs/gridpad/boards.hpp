#pragma once

#include <string_view>

#include "common/platform/graphics.hpp"
#include "common/platform/text_screen.hpp"
#include "programs/gridpad/player_state.hpp"

namespace grid {

// One of the three boards: its top-left corner, cell size and colours.
struct Board {
  int x;
  int y;
  int cellSize;
  int thinColour;
  int cursorColour;
};
inline constexpr int kBoxLineColour = 7;
// The candidates of every cell as nine small glyphs.
inline constexpr Board kCandidateBoard{0, 25, 18, 4, 2};
// The entered digits.
inline constexpr Board kEntryBoard{170, 25, 9, 8, 4};
// Every known digit, entered or deduced (plane 0 of the cube).
inline constexpr Board kKnownBoard{170, 109, 9, 8, 4};

// Pen strings of the digits 1..9 (index 0 is the blank digit). Big glyphs are 5x6 and
// start at their top-right pixel; small glyphs are 5x5 and start at their centre.
inline constexpr std::string_view kBigGlyphs[10] = {
    "",
    "d5u5",
    "l4r4d2l4d3r4bu5",
    "l4r4d2l4r4d3l4r4bu5",
    "bl4d2r4d3u5",
    "l4d2r4d3l4r4bu5",
    "l4d5r4u3l4r4bu2",
    "l4r4d5bu5",
    "l4d5r4u3l4r4u2",
    "l4d2r4d3l4r4u5",
};
inline constexpr std::string_view kSmallGlyphs[10] = {
    "",
    "br1u2d4bu2",
    "bl2bu2r4d2l4d2r4",
    "l2r4u2l4r4d4l4",
    "l2u2d2r4u2d4",
    "bu2r2l4d2r4d2l4",
    "bu2r2l4d4r4u2l4",
    "bu2l2r4d4",
    "l2u2r4d2l4d2r4u2",
    "br2l4u2r4d4l4",
};

struct Point {
  int x;
  int y;
};
// Where candidate d of cell (r, c) is centred on the candidate board: digits 1..3 in the
// top band of the cell, 4..6 in the middle, 7..9 at the bottom.
Point CandidateCentre(int d, int r, int c);
// The anchor (top-right pixel) of the big digit of cell (r, c) on the entry / known board.
Point EntryAnchor(int r, int c);
Point KnownAnchor(int r, int c);

// Blanks the 5x6 area left of and below the anchor, then draws d (nothing for 0).
void DrawBigDigit(GraphicsScreen& screen, int x, int y, int d);
// Draws the small glyph of d round (x, y): blue when present, black (erasing it) when not.
void DrawSmallDigit(GraphicsScreen& screen, int x, int y, int d, bool present);

// The lines of all three boards, box lines after the thin ones.
void DrawEmptyBoards(GraphicsScreen& screen);
// The 21 switch rows: key in white, label and y/n in white when on, dark grey when off.
void DrawSwitchPanel(TextScreen& text, const TechniqueSwitches& switches);
// Takes the cursor outline off where it was drawn last and draws it on the cursor cell.
void DrawCursor(GraphicsScreen& screen, PlayerState& state);
// The panel always; the cursor for a move (and the first time); all cells for any key
// other than a move.
void RedrawBoard(GraphicsScreen& screen, TextScreen& text, PlayerState& state,
                 std::string_view key);

}  // namespace grid
