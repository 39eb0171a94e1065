/*
 * Pins down how a text screen starts rows, wraps, scrolls, prints numbers and rejects cursor
 * positions, with rows and columns counted from 1.
 */
#include "common/platform/text_screen.hpp"

#include <gtest/gtest.h>

#include "common/run_time_error.hpp"

namespace grid {
namespace {

TEST(TextScreen, FitRuleStartsANewRowOnlyForTextThatFitsALine) {
  const std::string prompt = "enter filename (max 8 characters):";
  ASSERT_EQ(prompt.size(), 34u);
  TextScreen narrow(25, 40);
  // Columns 14 to 40 leave 27 cells, too few for the 34 characters.
  narrow.PlaceCursor(1, 14);
  narrow.PrintText(prompt);
  EXPECT_EQ(narrow.RowTrimmed(2), prompt);
  EXPECT_EQ(narrow.RowTrimmed(1), "");
  TextScreen wide(25, 80);
  wide.PlaceCursor(1, 14);
  wide.PrintText(prompt);
  EXPECT_EQ(wide.RowTrimmed(1), std::string(13, ' ') + prompt);
  // 13 + 34 = 47 columns are used, so the cursor waits in column 48.
  EXPECT_EQ(wide.cursorColumn(), 48);
}

TEST(TextScreen, LongTextWrapsAtTheEdge) {
  TextScreen screen(25, 40);
  screen.PlaceCursor(1, 39);
  screen.PrintText(std::string(41, 'x'));  // longer than a line: no new row first
  // Columns 39 and 40 take two characters; the other 39 go to row 2.
  EXPECT_EQ(screen.Row(1).substr(38), "xx");
  EXPECT_EQ(screen.RowTrimmed(2), std::string(39, 'x'));
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 40);
}

TEST(TextScreen, EndLineScrollsOnTheBottomRow) {
  TextScreen screen(25, 80);
  for (int i = 1; i <= 25; ++i) {
    screen.PrintText("line" + std::to_string(i));
    // No line end after the 25th line: it would already scroll line1 away.
    if (i < 25) screen.EndLine();
  }
  EXPECT_EQ(screen.RowTrimmed(1), "line1");
  screen.EndLine();
  EXPECT_EQ(screen.RowTrimmed(1), "line2");
  EXPECT_EQ(screen.RowTrimmed(24), "line25");
  EXPECT_EQ(screen.RowTrimmed(25), "");
  EXPECT_EQ(screen.cursorRow(), 25);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreen, NumbersAndCursorErrors) {
  TextScreen screen(25, 80);
  screen.PrintNumber(20);
  screen.PrintNumber(-12);
  // 20 shows a blank where -12 has its minus, and a blank follows each number.
  EXPECT_EQ(screen.Row(1).substr(0, 8), " 20 -12 ");
  // Each pair lies one step outside the 25 by 80 screen.
  for (auto [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}}) {
    try {
      screen.PlaceCursor(row, column);
      ADD_FAILURE() << row << "," << column;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code(), 5);
    }
  }
  screen.ClearScreen();
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.RowTrimmed(1), "");
}

}  // namespace
}  // namespace grid
