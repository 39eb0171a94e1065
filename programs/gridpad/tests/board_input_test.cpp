/*
 * Checks how raw input becomes board keys: desktop keys are renamed, clicks on the candidate board
 * turn into cursor moves, and clicks on the switch panel turn into switch keys. The tests take the
 * small steps first, from pixel to cell or switch, and then the whole reading with a player state
 * that supplies the cursor. The cases are tables of fixed pixels, many of them on the edge of a
 * target.
 */
#include "programs/gridpad/board_input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/key_decoder.hpp"

namespace grid {
namespace {

TEST(BoardInput, DesktopKeysAreTheBoardsOwnKeys) {
  struct Case {
    std::string read;
    std::string key;
  } cases[] = {
      {kKeyUp, "i"},
      {kKeyDown, "m"},
      {kKeyLeft, "j"},
      {kKeyRight, "k"},
      {kKeyBackspace, "0"},
      {kKeyDelete, "0"},
      {kKeyClose, "e"},
      // Everything else is passed on for the key loop to match or drop.
      {"5", "5"},
      {"E", "E"},
      {kKeyHome, kKeyHome},
      {kKeyEnter, kKeyEnter},
      {kKeyEscape, kKeyEscape},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.key);
    EXPECT_EQ(BoardKey(test.read), test.key);
  }
}

// A cell is 18 pixels wide and the board starts at y 25, so (90,100) is column 90 / 18 = 5 and row
// 75 / 18 = 4. The closing lines at x 162 and y 187 would divide to 9 but count as cell 8.
TEST(BoardInput, ClicksFindTheCandidateCellUnderThem) {
  struct Case {
    int x, y;
    bool onBoard;
    int row, column;
  } cases[] = {
      {0, 25, true, 0, 0},     {17, 42, true, 0, 0},   {18, 43, true, 1, 1},
      {161, 186, true, 8, 8},  {162, 187, true, 8, 8}, {90, 100, true, 4, 5},
      {163, 100, false, 0, 0}, {50, 24, false, 0, 0},  {50, 188, false, 0, 0},
      {-1, 30, false, 0, 0},   {200, 50, false, 0, 0},  // the entry board is no target
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.x) + "," + std::to_string(test.y));
    const std::optional<CellPosition> cell = CandidateCellAt({test.x, test.y});
    // Has to be an ASSERT: a mismatch ends the test here, before an empty result could be
    // dereferenced below.
    ASSERT_EQ(cell.has_value(), test.onBoard);
    if (!cell) continue;
    EXPECT_EQ(cell->row, test.row);
    EXPECT_EQ(cell->column, test.column);
  }
}

// Text positions count from 1 in characters of 8 x 8 pixels: x 264 is column 264 / 8 + 1 = 34, and
// y 175 is row 21 + 1 = 22. The cases lie on both sides of the limits, columns 34 to 39 and rows 2
// to 22.
TEST(BoardInput, ClicksOnAPanelLineAreItsSwitchKey) {
  struct Case {
    int x, y;
    const char* key;  // nullptr: no switch
  } cases[] = {
      {264, 8, "b"},       {311, 15, "b"},    {300, 80, "s"},
      {290, 175, "#"},     {263, 8, nullptr},  // column 33
      {312, 8, nullptr},                       // column 40
      {280, 7, nullptr},                       // row 1: an instruction line
      {280, 176, nullptr},                     // row 23: the warning
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.x) + "," + std::to_string(test.y));
    const std::optional<std::string_view> key = SwitchKeyAt({test.x, test.y});
    ASSERT_EQ(key.has_value(), test.key != nullptr);
    if (key) {
      EXPECT_EQ(*key, test.key);
    }
  }
}

// A click on a cell is the cursor keys of the straight way there, rows first; a click on
// the cursor's own cell, or off every target, is nothing.
TEST(BoardInput, ClickedCellIsTheCursorKeysThere) {
  PlayerState state;
  ResetPlayerState(state);
  state.cursorRow = 4;
  state.cursorColumn = 4;
  using Keys = std::vector<std::string>;
  struct Case {
    int row, column;
    Keys keys;
  } cases[] = {
      {4, 7, {"k", "k", "k"}},
      {0, 1, {"i", "i", "i", "i", "j", "j", "j"}},
      {8, 4, {"m", "m", "m", "m"}},
      {5, 0, {"m", "j", "j", "j", "j"}},
      {4, 4, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.row) + "," + std::to_string(test.column));
    const ScreenPoint centre{18 * test.column + 9, 25 + 18 * test.row + 9};
    // Reading a click must leave the cursor alone: the cases share one state, and each expects to
    // start from (4,4).
    EXPECT_EQ(ReadBoardInput(ClickKey(centre), state), test.keys);
  }
  EXPECT_EQ(ReadBoardInput(ClickKey({200, 50}), state), Keys{});
  EXPECT_EQ(ReadBoardInput(ClickKey({300, 80}), state), Keys{"s"});
  EXPECT_EQ(ReadBoardInput(kKeyLeft, state), Keys{"j"});
  EXPECT_EQ(ReadBoardInput("E", state), Keys{"E"});
}

TEST(BoardInput, ClickKeysCarryTheirPixelAndNothingElseIsOne) {
  const std::optional<ScreenPoint> point = ClickPoint(ClickKey({319, 0}));
  ASSERT_TRUE(point.has_value());
  EXPECT_EQ(point->x, 319);
  EXPECT_EQ(point->y, 0);
  // Both numbers must be there and must fill the rest of the key, so a missing second number and a
  // trailing x are refused alike.
  for (const std::string& key : {std::string("5"), kKeyClose, kClickPrefix, kClickPrefix + "3",
                                 kClickPrefix + "3,", kClickPrefix + "3,4x"}) {
    EXPECT_FALSE(ClickPoint(key).has_value());
  }
}

}  // namespace
}  // namespace grid
