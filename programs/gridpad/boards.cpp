/*
 * Draws the three boards, their digits, the cursor outline and the switch panel. DrawEmptyBoards
 * has to come before RedrawBoard, since lines drawn later would cover the cursor outline, which is
 * not repainted for every key. RedrawBoard takes the panel from the switches and the digits from
 * the grid and the cube. Each digit stays clear of the grid lines, so neither lines nor outline
 * need repainting after the digits. PlayerState keeps the cell the cursor was last drawn on, so
 * that the outline can be taken off again.
 */
#include "programs/gridpad/boards.hpp"

#include <array>
#include <string>

#include "programs/gridpad/commands.hpp"

namespace grid {

namespace {

// The same column as kPanelFirstColumn in board_input.cpp; if only one of them moves, clicks no
// longer match the drawn rows.
constexpr int kPanelKeyColumn = 34;
constexpr int kPanelLabelColumn = 36;
constexpr int kOnColour = 15;
constexpr int kOffColour = 8;

// The pen strings of the small glyphs with their colour in front: "c1" draws a candidate,
// "c0" erases it by drawing the same glyph in black. Built once, so a redraw of all 729
// glyphs allocates nothing.
struct SmallGlyphPaths {
  std::array<std::string, 10> present;
  std::array<std::string, 10> absent;
  SmallGlyphPaths() {
    for (int d = 1; d <= 9; ++d) {
      present[static_cast<size_t>(d)] = "c1" + std::string(kSmallGlyphs[d]);
      absent[static_cast<size_t>(d)] = "c0" + std::string(kSmallGlyphs[d]);
    }
  }
};

// Built on the first call and shared by all later ones. Index 0 of both arrays stays empty, as no
// candidate is 0.
const SmallGlyphPaths& SmallPaths() {
  static const SmallGlyphPaths paths;
  return paths;
}

int Edge(const Board& board, int k) {
  return k * board.cellSize;
}

// Draws line k of the board both down and across; k runs from 0 to 9, with 0 and 9 as the outer
// border.
void DrawBoardLines(GraphicsScreen& screen, const Board& board, int k, int colour) {
  const int extent = Edge(board, 9);
  screen.DrawLine(board.x + Edge(board, k), board.y, board.x + Edge(board, k), board.y + extent,
                  colour);
  screen.DrawLine(board.x, board.y + Edge(board, k), board.x + extent, board.y + Edge(board, k),
                  colour);
}

void DrawAllBoardLines(GraphicsScreen& screen, int k, int candidateColour, int otherColour) {
  DrawBoardLines(screen, kCandidateBoard, k, candidateColour);
  DrawBoardLines(screen, kEntryBoard, k, otherColour);
  DrawBoardLines(screen, kKnownBoard, k, otherColour);
}

void DrawCellBox(GraphicsScreen& screen, const Board& board, int r, int c, int colour) {
  screen.DrawBox(board.x + Edge(board, c), board.y + Edge(board, r), board.x + Edge(board, c + 1),
                 board.y + Edge(board, r + 1), colour);
}

enum class Side { kLeft, kRight, kTop, kBottom };

void DrawCellEdge(GraphicsScreen& screen, const Board& board, int r, int c, Side side) {
  const int left = board.x + Edge(board, c);
  const int right = board.x + Edge(board, c + 1);
  const int top = board.y + Edge(board, r);
  const int bottom = board.y + Edge(board, r + 1);
  switch (side) {
    case Side::kLeft:
      screen.DrawLine(left, top, left, bottom, kBoxLineColour);
      break;
    case Side::kRight:
      screen.DrawLine(right, top, right, bottom, kBoxLineColour);
      break;
    case Side::kTop:
      screen.DrawLine(left, top, right, top, kBoxLineColour);
      break;
    case Side::kBottom:
      screen.DrawLine(left, bottom, right, bottom, kBoxLineColour);
      break;
  }
}

// Taking the cursor off repaints the cell's outline in the thin colour; the sides that lie
// on box lines get their colour back here, board by board for each side.
void RestoreBoxLines(GraphicsScreen& screen, int r, int c) {
  // Runs parallel to the order array below. Cell (3, 5) has its right and top sides on box lines;
  // the middle cell of a box has none there.
  const bool sides[4] = {c % 3 == 0, c % 3 == 2, r % 3 == 0, r % 3 == 2};
  const Side order[4] = {Side::kLeft, Side::kRight, Side::kTop, Side::kBottom};
  for (int i = 0; i < 4; ++i) {
    if (!sides[i]) continue;
    DrawCellEdge(screen, kCandidateBoard, r, c, order[i]);
    DrawCellEdge(screen, kEntryBoard, r, c, order[i]);
    DrawCellEdge(screen, kKnownBoard, r, c, order[i]);
  }
}

// The band picks three candidates: band 1 draws 4, 5 and 6. Absent candidates are drawn too, in
// black, which is what removes one that has gone since the last redraw.
void DrawCell(GraphicsScreen& screen, const PlayerState& state, int r, int c, int band) {
  for (int d = 3 * band + 1; d <= 3 * band + 3; ++d) {
    const Point centre = CandidateCentre(d, r, c);
    DrawSmallDigit(screen, centre.x, centre.y, d, (state.cube.mask[r][c] & DigitBit(d)) != 0);
  }
  // The big digits only need drawing once per cell; the first band does it.
  if (band != 0) return;
  const Point entry = EntryAnchor(r, c);
  DrawBigDigit(screen, entry.x, entry.y, state.grid.cell[r][c]);
  const Point known = KnownAnchor(r, c);
  DrawBigDigit(screen, known.x, known.y, state.cube.assigned[r][c]);
}

}  // namespace

Point CandidateCentre(int d, int r, int c) {
  // Here j is the band and k the place within it. Digit 5 of cell (0, 1) gives j = 1, k = 2 and
  // the point (27, 34), the middle of a cell with lines at x 18 and 36 and y 25 and 43. The
  // constants repeat the position and cell size of kCandidateBoard, so they have to change with
  // it.
  const int j = (d - 1) / 3;
  const int k = (d - 1) % 3 + 1;
  return {18 * c + 6 * k - 3, 28 + 18 * r + 6 * j};
}

Point EntryAnchor(int r, int c) {
  // In cell (0, 0) the digit covers x 172 to 176 and y 27 to 32, inside the lines at x 170 and 179
  // and y 25 and 34.
  return {176 + 9 * c, 27 + 9 * r};
}

Point KnownAnchor(int r, int c) {
  // The same offset as on the entry board, 6 right of and 2 below the cell's corner, taken from
  // kKnownBoard.
  return {176 + 9 * c, 111 + 9 * r};
}

void DrawBigDigit(GraphicsScreen& screen, int x, int y, int d) {
  CheckIndex(d, 10);
  // The circle of radius 0 puts the pen on the anchor, from which the box and the glyph are
  // measured.
  screen.DrawCircle(x, y, 0, 0);
  screen.FillBoxRelative(0, 0, -4, 5, 0);
  // The box leaves the pen at its far corner, 4 left and 5 down; r4u5 brings it back to the anchor
  // in black, and c7 sets the glyph's colour.
  screen.DrawPath("c0r4u5c7");
  if (d != 0) screen.DrawPath(kBigGlyphs[d]);
}

void DrawSmallDigit(GraphicsScreen& screen, int x, int y, int d, bool present) {
  CheckIndex(d - 1, 9);
  // The glyph strings hold only relative moves, so the pen has to be set on the centre before the
  // path is drawn.
  screen.DrawCircle(x, y, 2, 0);
  const SmallGlyphPaths& paths = SmallPaths();
  screen.DrawPath(present ? paths.present[static_cast<size_t>(d)]
                          : paths.absent[static_cast<size_t>(d)]);
}

void DrawEmptyBoards(GraphicsScreen& screen) {
  for (int k = 0; k <= 9; ++k) {
    if (k % 3 != 0)
      DrawAllBoardLines(screen, k, kCandidateBoard.thinColour, kEntryBoard.thinColour);
  }
  // Box lines last, so every crossing with a thin line shows the box colour.
  for (int k = 0; k <= 9; k += 3) DrawAllBoardLines(screen, k, kBoxLineColour, kBoxLineColour);
}

void DrawSwitchPanel(TextScreen& text, const TechniqueSwitches& switches) {
  for (const TechniqueSwitchRow& row : kTechniqueSwitches) {
    const bool on = switches.On(row.id);
    text.PlaceCursor(row.panelRow, kPanelKeyColumn);
    text.SetTextColour(kOnColour);
    text.PrintText(row.key);
    text.EndLine();
    text.PlaceCursor(row.panelRow, kPanelLabelColumn);
    text.SetTextColour(on ? kOnColour : kOffColour);
    text.PrintText(row.label);
    text.PrintText(on ? "y" : "n");
    text.EndLine();
  }
}

void DrawCursor(GraphicsScreen& screen, PlayerState& state) {
  state.cursorDrawn = true;
  const int r = state.lastDrawnRow;
  const int c = state.lastDrawnColumn;
  // The old outline goes first: where the old and new cells are the same or share a side, the
  // cursor colour has to end up on top.
  DrawCellBox(screen, kCandidateBoard, r, c, kCandidateBoard.thinColour);
  DrawCellBox(screen, kEntryBoard, r, c, kEntryBoard.thinColour);
  DrawCellBox(screen, kKnownBoard, r, c, kKnownBoard.thinColour);
  RestoreBoxLines(screen, r, c);
  DrawCellBox(screen, kCandidateBoard, state.cursorRow, state.cursorColumn,
              kCandidateBoard.cursorColour);
  DrawCellBox(screen, kEntryBoard, state.cursorRow, state.cursorColumn, kEntryBoard.cursorColour);
  DrawCellBox(screen, kKnownBoard, state.cursorRow, state.cursorColumn, kKnownBoard.cursorColour);
  state.lastDrawnRow = state.cursorRow;
  state.lastDrawnColumn = state.cursorColumn;
}

void RedrawBoard(GraphicsScreen& screen, TextScreen& text, PlayerState& state,
                 std::string_view key) {
  DrawSwitchPanel(text, state.switches);
  // The panel leaves the colour of its last row, grey if that switch is off, so white is set again
  // for later text.
  text.SetTextColour(kOnColour);
  const bool move = IsMoveKey(key);
  if (move || !state.cursorDrawn) DrawCursor(screen, state);
  // A move changes no candidate, so no cell is redrawn.
  if (move) return;
  for (int r = 0; r < 9; ++r) {
    // Going band by band within a row paints the small digits line by line across the whole board.
    for (int band = 0; band < 3; ++band) {
      for (int c = 0; c < 9; ++c) DrawCell(screen, state, r, c, band);
    }
  }
}

}  // namespace grid
