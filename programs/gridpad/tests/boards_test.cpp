/*
 * Checks the drawn boards pixel by pixel on an in-memory graphics screen. The fixture joins a
 * screen, a text layer over it and a player state; a test changes the state, redraws and reads the
 * pixels back. Line colours are compared with values worked out from the board geometry, digits
 * with hand-drawn patterns, and pixel counts inside a cell catch whatever is left beside a digit.
 * The fixture leaves the cursor undrawn, so tests of the outline redraw once before they compare.
 */
#include "programs/gridpad/boards.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/platform/graphics_text.hpp"
#include "player/recompute.hpp"
#include "programs/gridpad/commands.hpp"
#include "programs/gridpad/tests/glyph_pixels.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/sample_grids.hpp"

namespace grid {
namespace {

using testing::BigGlyphMismatch;
using testing::GridFromString;
using testing::SmallGlyphMismatch;

constexpr const char* kSolution = grid::testing::kSampleSolution;

class Boards : public ::testing::Test {
 protected:
  // Text reaches the pixels only through the layer, so it is connected before anything is drawn.
  Boards() {
    text_.SetOutput(&layer_);
    screen_.SetGraphicsMode();
    ResetPlayerState(state_);
    DrawEmptyBoards(screen_);
  }

  // The key steers the redraw as in the key loop: a move key carries the outline along, while the
  // empty key matches no command and draws every cell.
  void Redraw(const char* key) { RedrawBoard(screen_, text_, state_, key); }

  // The state changes first because the redraw takes the new outline position from it.
  void Move(const char* key) {
    MoveCursor(state_, key);
    Redraw(key);
  }

  // layer_ is built from screen_, so screen_ has to stay declared before it.
  GraphicsScreen screen_;
  TextScreen text_{kGraphicsTextRows, kGraphicsTextColumns};
  GraphicsText layer_{screen_};
  PlayerState state_;
};

// What a line pixel of a board must show with the cursor on (row, column), worked out from
// the board's geometry alone; -1 for a pixel on no line.
int ExpectedLineColour(const Board& board, int x, int y, int row, int column) {
  // Offsets from the board's top left corner. The closing lines at 9 * s still belong to the
  // board, hence > and not >= in the next test.
  const int dx = x - board.x, dy = y - board.y, s = board.cellSize;
  if (dx < 0 || dy < 0 || dx > 9 * s || dy > 9 * s) return -1;
  const bool onVertical = dx % s == 0, onHorizontal = dy % s == 0;
  if (!onVertical && !onHorizontal) return -1;
  const int left = column * s, right = left + s, top = row * s, bottom = top + s;
  // The cursor is asked about first because its outline covers box lines and thin lines alike. The
  // ranges include both ends, so the four corners belong to it.
  const bool cursorSide = ((dx == left || dx == right) && dy >= top && dy <= bottom) ||
                          ((dy == top || dy == bottom) && dx >= left && dx <= right);
  if (cursorSide) return board.cursorColour;
  const bool boxLine = (onVertical && (dx / s) % 3 == 0) || (onHorizontal && (dy / s) % 3 == 0);
  return boxLine ? kBoxLineColour : board.thinColour;
}

// Returns the first wrong line pixel as text, or an empty string when all three boards match, so a
// failed comparison with "" prints the place and both colours.
std::string LineMismatch(const GraphicsScreen& screen, int row, int column) {
  for (const Board& board : {kCandidateBoard, kEntryBoard, kKnownBoard}) {
    for (int y = board.y; y <= board.y + 9 * board.cellSize; ++y) {
      for (int x = board.x; x <= board.x + 9 * board.cellSize; ++x) {
        const int expected = ExpectedLineColour(board, x, y, row, column);
        if (expected >= 0 && screen.Pixel(x, y) != expected) {
          // Appended: g++ 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
          std::string text = "(";
          text += std::to_string(x) + "," + std::to_string(y) + ") shows ";
          text += std::to_string(screen.Pixel(x, y)) + " not " + std::to_string(expected);
          return text;
        }
      }
    }
  }
  return "";
}

// Counts pixels of `colour` strictly inside cell (r, c) of a board.
int CountInCell(const GraphicsScreen& screen, const Board& board, int r, int c, int colour) {
  int count = 0;
  // Starts one pixel after a line and stops one before the next: a cell of 18 gives 17 x 17 = 289
  // pixels, and one of 9 gives 64.
  for (int y = board.y + board.cellSize * r + 1; y < board.y + board.cellSize * (r + 1); ++y) {
    for (int x = board.x + board.cellSize * c + 1; x < board.x + board.cellSize * (c + 1); ++x) {
      if (screen.Pixel(x, y) == colour) ++count;
    }
  }
  return count;
}

int LitPixels(const char* pattern) {
  int count = 0;
  for (const char* p = pattern; *p != '\0'; ++p) count += *p == '#';
  return count;
}

// The other tests trust these patterns. A character lost from one would shift the pixels after it
// and make the drawing code look wrong.
TEST(GlyphTables, HandDrawnPatternsHaveTheirSizes) {
  for (int d = 0; d <= 9; ++d) {
    EXPECT_EQ(std::strlen(testing::kSmallGlyphPixels[d]), 25u) << d;
    EXPECT_EQ(std::strlen(testing::kBigGlyphPixels[d]), 30u) << d;
  }
}

TEST_F(Boards, EmptyBoardsShowBoxLinesOverThinLines) {
  // No cursor yet: the outline check with the cursor off every board.
  for (const Board& board : {kCandidateBoard, kEntryBoard, kKnownBoard}) {
    // Nine cells have ten lines each way; 0, 3, 6 and 9 are the box lines.
    for (int k = 0; k <= 9; ++k) {
      const int colour = k % 3 == 0 ? kBoxLineColour : board.thinColour;
      SCOPED_TRACE(k);
      // Midway along a line, between crossings, so only that line decides the colour.
      const int mid = board.cellSize / 2;
      EXPECT_EQ(screen_.Pixel(board.x + board.cellSize * k, board.y + mid), colour);
      EXPECT_EQ(screen_.Pixel(board.x + mid, board.y + board.cellSize * k), colour);
    }
    // A crossing of a box line and a thin line is the box line's.
    EXPECT_EQ(screen_.Pixel(board.x + board.cellSize, board.y + 3 * board.cellSize),
              kBoxLineColour);
    EXPECT_EQ(screen_.Pixel(board.x + 3 * board.cellSize, board.y + board.cellSize),
              kBoxLineColour);
  }
  // The candidate board closes at x 9 x 18 = 162 and y 25 + 162 = 187; x 163 is already
  // background.
  EXPECT_EQ(screen_.Pixel(162, 187), kBoxLineColour);
  EXPECT_EQ(screen_.Pixel(163, 100), 0);
  EXPECT_EQ(screen_.Pixel(251, 190), kBoxLineColour);
}

TEST_F(Boards, FirstRedrawPutsTheCursorOnTheTopLeftCell) {
  Redraw("");
  EXPECT_TRUE(state_.cursorDrawn);
  EXPECT_EQ(LineMismatch(screen_, 0, 0), "");
  // Fixed coordinates, one for each board: LineMismatch works from the same board constants as the
  // drawing, so it would not notice a board that has moved.
  EXPECT_EQ(screen_.Pixel(0, 25), kCandidateBoard.cursorColour);
  EXPECT_EQ(screen_.Pixel(179, 34), kEntryBoard.cursorColour);
  EXPECT_EQ(screen_.Pixel(170, 118), kKnownBoard.cursorColour);
}

TEST_F(Boards, CursorLeavesEveryEdgeInItsOwnColour) {
  Redraw("");
  // Walk every cell, row by row and then down the columns, both with the wrap.
  for (int step = 0; step < 81; ++step) {
    // Nine k steps wrap back to column 0 of the same row, and the m then goes one row down. After
    // 81 steps the last m wraps as well, and the cursor is on (0,0) again.
    Move("k");
    if (state_.cursorColumn == 0) Move("m");
    SCOPED_TRACE(std::to_string(state_.cursorRow) + "," + std::to_string(state_.cursorColumn));
    ASSERT_EQ(LineMismatch(screen_, state_.cursorRow, state_.cursorColumn), "");
  }
  // From (0,0) the first i wraps to row 8 and the first j to column 8. Ten of each then cross all
  // nine rows and columns and wrap once more.
  for (int step = 0; step < 20; ++step) {
    Move(step % 2 == 0 ? "i" : "j");
    SCOPED_TRACE(std::to_string(state_.cursorRow) + "," + std::to_string(state_.cursorColumn));
    ASSERT_EQ(LineMismatch(screen_, state_.cursorRow, state_.cursorColumn), "");
  }
}

TEST_F(Boards, OnlyMovesMoveTheDrawnCursor) {
  Redraw("");
  // The cursor cell changes without a move key: the outline stays where it was drawn.
  state_.cursorRow = 4;
  state_.cursorColumn = 4;
  Redraw("5");
  EXPECT_EQ(LineMismatch(screen_, 0, 0), "");
  // Only the redraw sees this k. MoveCursor is not called, so the outline lands on (4,4) and not
  // on (4,5), and the old one at (0,0) must be gone.
  Redraw("k");
  EXPECT_EQ(LineMismatch(screen_, 4, 4), "");
}

TEST_F(Boards, EveryCandidateGlyphSitsAtItsPlace) {
  Redraw("");
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      for (int d = 1; d <= 9; ++d) {
        SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c) + " digit " + std::to_string(d));
        const Point centre = CandidateCentre(d, r, c);
        // The nine centres lie 3, 9 and 15 pixels from the cell's left and top edges.
        EXPECT_EQ(centre.x, 18 * c + 3 + 6 * ((d - 1) % 3));
        // Digit 6 in cell (0,0): 5 % 3 = 2 gives x 3 + 12 = 15, and 5 / 3 = 1 gives y 25 + 3 + 6 =
        // 34.
        EXPECT_EQ(centre.y, 25 + 18 * r + 3 + 6 * ((d - 1) / 3));
        ASSERT_EQ(SmallGlyphMismatch(screen_, centre.x, centre.y, d), "");
      }
      // Background and glyph colour together must fill the inside of the cell, so a pixel of
      // another colour, such as a stray piece of outline, fails here.
      EXPECT_EQ(CountInCell(screen_, kCandidateBoard, r, c, 0) +
                    CountInCell(screen_, kCandidateBoard, r, c, 1),
                17 * 17);
    }
  }
}

TEST_F(Boards, RedrawShowsOnlyTheRemainingCandidates) {
  Redraw("");
  // Each cell keeps a different subset of its digits; absent ones must vanish.
  for (int r = 0; r < 9; ++r) {
    // The values run from 0 in cell (0,0) to 37 * 8 + 11 * 8 = 384, so they fit the nine digit
    // bits. No two cells share one: 37 rows-apart equals 11 columns-apart only from 11 rows on.
    for (int c = 0; c < 9; ++c) state_.cube.mask[r][c] = static_cast<Mask>((37 * r + 11 * c) % 512);
  }
  // The cursor is still on (0,0), so this passes only if a switch key redraws the other cells too.
  Redraw("b");
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      int lit = 0;
      for (int d = 1; d <= 9; ++d) {
        SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c) + " digit " + std::to_string(d));
        const bool present = (state_.cube.mask[r][c] & DigitBit(d)) != 0;
        const Point centre = CandidateCentre(d, r, c);
        // Digit 0 stands for a blank area in the comparison, which is how an absent candidate is
        // checked.
        ASSERT_EQ(SmallGlyphMismatch(screen_, centre.x, centre.y, present ? d : 0), "");
        if (present) lit += LitPixels(testing::kSmallGlyphPixels[d]);
      }
      // The glyph checks look only around the nine centres; the count over the whole cell also
      // finds pixels left between them.
      EXPECT_EQ(CountInCell(screen_, kCandidateBoard, r, c, 1), lit);
    }
  }
}

TEST_F(Boards, CellWithoutCandidatesShowsNothing) {
  Redraw("");
  // Written straight into the cube, with no recompute afterwards that would build the mask again
  // from the grid.
  state_.cube.mask[3][7] = 0;
  Redraw("0");
  EXPECT_EQ(CountInCell(screen_, kCandidateBoard, 3, 7, 0), 17 * 17);
  // Its neighbour still shows all nine.
  int allNine = 0;
  for (int d = 1; d <= 9; ++d) allNine += LitPixels(testing::kSmallGlyphPixels[d]);
  EXPECT_EQ(CountInCell(screen_, kCandidateBoard, 3, 6, 1), allNine);
}

TEST_F(Boards, BigDigitsShowEntriesAndKnownDigits) {
  state_.grid = GridFromString(kSolution);
  // The known board is drawn from the cube and the entry board from the grid, so the cube has to
  // receive the digits before the redraw.
  ApplyGivens(state_.grid, state_.cube);
  Redraw("");
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
      const int d = state_.grid(r, c);
      const Point entry = EntryAnchor(r, c);
      const Point known = KnownAnchor(r, c);
      // Column 2, for example, has its anchor 9 * 2 + 6 = 24 pixels right of the board's left
      // line.
      EXPECT_EQ(entry.x, kEntryBoard.x + 9 * c + 6);
      EXPECT_EQ(entry.y, kEntryBoard.y + 9 * r + 2);
      EXPECT_EQ(known.y, kKnownBoard.y + 9 * r + 2);
      ASSERT_EQ(BigGlyphMismatch(screen_, entry.x, entry.y, d), "");
      ASSERT_EQ(BigGlyphMismatch(screen_, known.x, known.y, d), "");
      // Nothing else inside the cell.
      const int lit = LitPixels(testing::kBigGlyphPixels[d]);
      EXPECT_EQ(CountInCell(screen_, kEntryBoard, r, c, 7), lit);
      EXPECT_EQ(CountInCell(screen_, kKnownBoard, r, c, 7), lit);
    }
  }
}

TEST_F(Boards, BigDigitReplacesWhatWasThere) {
  // All 100 pairs are tried, equal digits included, because a leftover shows only where the old
  // glyph has a pixel that the new one lacks.
  for (int before = 0; before <= 9; ++before) {
    for (int after = 0; after <= 9; ++after) {
      SCOPED_TRACE(std::to_string(before) + " then " + std::to_string(after));
      const Point anchor = EntryAnchor(2, 5);
      DrawBigDigit(screen_, anchor.x, anchor.y, before);
      DrawBigDigit(screen_, anchor.x, anchor.y, after);
      // A big 0 leaves the whole 5x6 area blank.
      ASSERT_EQ(BigGlyphMismatch(screen_, anchor.x, anchor.y, after), "");
      // Counts the whole cell, so a pixel left outside the compared glyph area is found too.
      EXPECT_EQ(CountInCell(screen_, kEntryBoard, 2, 5, 7),
                LitPixels(testing::kBigGlyphPixels[after]));
    }
  }
}

TEST_F(Boards, SmallDigitDrawnAbsentErasesItsGlyph) {
  const Point centre = CandidateCentre(8, 6, 2);
  DrawSmallDigit(screen_, centre.x, centre.y, 8, true);
  // Proves that the glyph was there; without this the check after the erase would also pass if
  // nothing had ever been drawn.
  ASSERT_EQ(SmallGlyphMismatch(screen_, centre.x, centre.y, 8), "");
  DrawSmallDigit(screen_, centre.x, centre.y, 8, false);
  EXPECT_EQ(SmallGlyphMismatch(screen_, centre.x, centre.y, 0), "");
}

TEST_F(Boards, SolvedCellShowsOneBlueGlyph) {
  // Every cell entered but (4,4), which the solver completes with its 5.
  std::string puzzle = kSolution;
  // Cells lie row by row in the string, so (4,4) is character 4 * 9 + 4 = 40.
  puzzle[4 * 9 + 4] = '.';
  state_.grid = GridFromString(puzzle);
  RecomputeCandidates(state_.grid, state_.cube, state_.switches);
  Redraw("");
  const Point centre = CandidateCentre(5, 4, 4);
  EXPECT_EQ(SmallGlyphMismatch(screen_, centre.x, centre.y, 5), "");
  // The count equals the pixels of the 5 alone, so the other eight candidates are gone from the
  // cell.
  EXPECT_EQ(CountInCell(screen_, kCandidateBoard, 4, 4, 1),
            LitPixels(testing::kSmallGlyphPixels[5]));
  const Point known = KnownAnchor(4, 4);
  EXPECT_EQ(BigGlyphMismatch(screen_, known.x, known.y, 5), "");
  const Point entry = EntryAnchor(4, 4);
  // A deduced digit stays out of the grid, so the entry board must be blank here while the known
  // board shows the 5.
  EXPECT_EQ(BigGlyphMismatch(screen_, entry.x, entry.y, 0), "");
  EXPECT_EQ(CountInCell(screen_, kEntryBoard, 4, 4, 7), 0);
  // An entered cell shows on both boards.
  EXPECT_EQ(BigGlyphMismatch(screen_, EntryAnchor(0, 0).x, EntryAnchor(0, 0).y, 5), "");
}

TEST_F(Boards, SwitchPanelShowsKeysLabelsAndValues) {
  TechniqueSwitches switches = StartSwitches();
  switches.Set(TechniqueSwitch::np, false);
  switches.Set(TechniqueSwitch::lp, false);
  DrawSwitchPanel(text_, switches);
  for (const TechniqueSwitchRow& row : kTechniqueSwitches) {
    SCOPED_TRACE(row.label);
    const bool on = switches.On(row.id);
    // The string counts from 0 and text columns from 1, so this takes columns 34 to 39: the key, a
    // blank, the three-character label and y or n.
    const std::string shown = text_.Row(row.panelRow).substr(33, 6);
    EXPECT_EQ(shown, std::string(row.key) + " " + row.label + (on ? "y" : "n"));
    // The key keeps colour 15 whether its switch is on or off; only the label and value after it
    // turn to 8 when off.
    EXPECT_EQ(text_.ColourAt(row.panelRow, 34), 15);
    for (int column = 36; column <= 39; ++column)
      EXPECT_EQ(text_.ColourAt(row.panelRow, column), on ? 15 : 8);
  }
  EXPECT_EQ(text_.RowTrimmed(22), std::string(33, ' ') + "# fc:n");
  // Rows 1 and 23 border the panel and must stay empty, as the instructions and the warning are
  // written there.
  EXPECT_EQ(text_.RowTrimmed(1), "");
  EXPECT_EQ(text_.RowTrimmed(23), "");
}

}  // namespace
}  // namespace grid
