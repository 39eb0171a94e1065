#include "programs/gridpad/board_input.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/platform/key_decoder.hpp"

namespace grid {
namespace {

TEST(BoardInput, DesktopKeysAreTheBoardsOwnKeys) {
  struct Case {
    std::string read;
    std::string key;
  } cases[] = {
      {kKeyUp, "i"},       {kKeyDown, "m"},   {kKeyLeft, "j"},   {kKeyRight, "k"},
      {kKeyBackspace, "0"}, {kKeyDelete, "0"}, {kKeyClose, "e"},
      // Everything else is passed on for the key loop to match or drop.
      {"5", "5"},          {"E", "E"},        {kKeyHome, kKeyHome}, {kKeyEnter, kKeyEnter},
      {kKeyEscape, kKeyEscape},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.key);
    EXPECT_EQ(BoardKey(test.read), test.key);
  }
}

TEST(BoardInput, ClicksFindTheCandidateCellUnderThem) {
  struct Case {
    int x, y;
    bool onBoard;
    int row, column;
  } cases[] = {
      {0, 25, true, 0, 0},     {17, 42, true, 0, 0},    {18, 43, true, 1, 1},
      {161, 186, true, 8, 8},  {162, 187, true, 8, 8},  {90, 100, true, 4, 5},
      {163, 100, false, 0, 0}, {50, 24, false, 0, 0},   {50, 188, false, 0, 0},
      {-1, 30, false, 0, 0},   {200, 50, false, 0, 0},  // the entry board is no target
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.x) + "," + std::to_string(test.y));
    const std::optional<CellPosition> cell = CandidateCellAt({test.x, test.y});
    ASSERT_EQ(cell.has_value(), test.onBoard);
    if (!cell) continue;
    EXPECT_EQ(cell->row, test.row);
    EXPECT_EQ(cell->column, test.column);
  }
}

TEST(BoardInput, ClicksOnAPanelLineAreItsSwitchKey) {
  struct Case {
    int x, y;
    const char* key;  // nullptr: no switch
  } cases[] = {
      {264, 8, "b"},   {311, 15, "b"},  {300, 80, "s"},  {290, 175, "#"},
      {263, 8, nullptr},    // column 33
      {312, 8, nullptr},    // column 40
      {280, 7, nullptr},    // row 1: an instruction line
      {280, 176, nullptr},  // row 23: the warning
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

// A click on a cell reads as the last cursor key of the way there and jumps; a click on
// the cursor's own cell, or off every target, is nothing.
TEST(BoardInput, ClickedCellJumpsAsTheLastCursorKeyThere) {
  PlayerState state;
  ResetPlayerState(state);
  state.cursorRow = 4;
  state.cursorColumn = 4;
  struct Case {
    int row, column;
    const char* key;
  } cases[] = {
      {4, 7, "k"}, {0, 1, "j"}, {8, 4, "m"}, {1, 4, "i"}, {4, 4, nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.key == nullptr ? "none" : test.key);
    const ScreenPoint centre{18 * test.column + 9, 25 + 18 * test.row + 9};
    const std::optional<BoardInput> input = ReadBoardInput(ClickKey(centre), state);
    ASSERT_EQ(input.has_value(), test.key != nullptr);
    if (!input) continue;
    EXPECT_EQ(input->key, test.key);
    ASSERT_TRUE(input->jump.has_value());
    EXPECT_EQ(input->jump->row, test.row);
    EXPECT_EQ(input->jump->column, test.column);
  }
  EXPECT_FALSE(ReadBoardInput(ClickKey({200, 50}), state).has_value());
  const std::optional<BoardInput> panel = ReadBoardInput(ClickKey({300, 80}), state);
  ASSERT_TRUE(panel.has_value());
  EXPECT_EQ(panel->key, "s");
  EXPECT_FALSE(panel->jump.has_value());
}

TEST(BoardInput, ClickKeysCarryTheirPixelAndNothingElseIsOne) {
  const std::optional<ScreenPoint> point = ClickPoint(ClickKey({319, 0}));
  ASSERT_TRUE(point.has_value());
  EXPECT_EQ(point->x, 319);
  EXPECT_EQ(point->y, 0);
  for (const std::string& key : {std::string("5"), kKeyClose, kClickPrefix, kClickPrefix + "3",
                                 kClickPrefix + "3,", kClickPrefix + "3,4x"}) {
    EXPECT_FALSE(ClickPoint(key).has_value());
  }
}

}  // namespace
}  // namespace grid
