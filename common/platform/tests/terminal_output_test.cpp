#include <gtest/gtest.h>

#include <functional>

#include "common/platform/terminal.hpp"
#include "common/platform/tests/fd_capture.hpp"
#include "common/platform/text_screen.hpp"
#include "tests/e2e/support/virtual_terminal.hpp"

namespace grid {
namespace {

// Control bytes would move the terminal's cursor and lone high bytes garble a row: the
// terminal shows them as a blank and a "?".
std::string AsShown(std::string row) {
  for (char& ch : row) {
    const auto code = static_cast<unsigned char>(ch);
    if (code < 0x20 || code == 0x7f) ch = ' ';
    if (code >= 0x80) ch = '?';
  }
  return row;
}

// The row as the terminal must show it: a cell of several bytes whole, the others as shown.
std::string Expected(const TextScreen& screen, int row) {
  std::string text;
  for (int column = 1; column <= screen.columns(); ++column) {
    const std::string cell = screen.CellText(row, column);
    text += cell.size() > 1 ? cell : AsShown(cell);
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The terminal output is drawn into a VT100 reader of the same size; after every flush the
// terminal must show exactly what the model holds, with the cursor where the model's is.
class TerminalOutputTest : public testing::Test {
 protected:
  TerminalOutputTest() : output_(screen_, pipe_.writeFd()) { screen_.SetOutput(&output_); }

  void ExpectTerminalShowsModel() {
    output_.Flush();
    terminal_.Feed(pipe_.Drain());
    for (int row = 1; row <= 25; ++row)
      ASSERT_EQ(terminal_.RowTrimmed(row), Expected(screen_, row)) << row;
    EXPECT_EQ(terminal_.cursorRow(), screen_.cursorRow());
    EXPECT_EQ(terminal_.cursorColumn(), screen_.cursorColumn());
  }

  PipePair pipe_;
  TextScreen screen_{25, 80};
  TerminalOutput output_;
  e2e::VirtualTerminal terminal_{25, 80};
};

TEST_F(TerminalOutputTest, ShowsTheModelThroughClearsScrollsAndOverwrites) {
  const std::function<void(TextScreen&)> steps[] = {
      [](TextScreen& s) {
        s.ClearScreen();
        s.PrintText("menu");
        s.EndLine();
      },
      [](TextScreen& s) {
        for (int i = 1; i <= 30; ++i) {  // scrolls five rows
          s.PrintText("line " + std::to_string(i));
          s.EndLine();
        }
      },
      [](TextScreen& s) { s.PrintText(std::string(85, 'w')); },  // wraps at the edge
      [](TextScreen& s) {
        s.PlaceCursor(25, 80);
        s.PrintText("z");  // the last cell: the model scrolls, the terminal must not
      },
      [](TextScreen& s) {
        s.PlaceCursor(1, 1);
        s.PrintText("puzzle  10 % completed");
        s.PlaceCursor(1, 9);
        s.PrintText("20");
      },
      [](TextScreen& s) {
        s.PrintText(
            std::string("a\tb\x01"
                        "c\xc3",
                        6));
      },  // shown safely
      [](TextScreen& s) {
        s.ClearScreen();
        s.PrintText("grid");
        s.Beep();
      },
  };
  int step = 0;
  for (const auto& run : steps) {
    SCOPED_TRACE(step++);
    run(screen_);
    ExpectTerminalShowsModel();
  }
  EXPECT_EQ(terminal_.bells(), 1);
  EXPECT_EQ(terminal_.scrolledOff(), 0);
}

// A character typed in a UTF-8 locale shows as itself in its one cell, and one with the
// same first byte typed over it replaces it. One that would take two columns of the
// terminal, or none, shows as a "?", so the rest of the row stays in its columns.
TEST_F(TerminalOutputTest, ShowsACharacterOfSeveralBytesWhole) {
  screen_.ClearScreen();
  screen_.PrintText("? ");
  screen_.PrintWideChar("\xc3\xa9");  // e acute
  screen_.PrintText("x");
  ExpectTerminalShowsModel();
  EXPECT_EQ(terminal_.RowTrimmed(1), "? \xc3\xa9x");
  screen_.PlaceCursor(1, 3);
  screen_.PrintWideChar("\xc3\xa3");  // a tilde
  ExpectTerminalShowsModel();
  EXPECT_EQ(terminal_.RowTrimmed(1), "? \xc3\xa3x");
  screen_.PlaceCursor(1, 3);
  screen_.PrintWideChar("\xe6\x97\xa5");  // a CJK character, two columns wide
  screen_.PrintText("y");
  screen_.PrintWideChar("\xcc\x81");  // a combining accent, no column of its own
  output_.Flush();
  terminal_.Feed(pipe_.Drain());
  EXPECT_EQ(terminal_.RowTrimmed(1), "? ?y?");
}

TEST_F(TerminalOutputTest, FinishLeavesTheCursorBelowTheLastUsedRow) {
  screen_.ClearScreen();
  screen_.PrintText("do you want to save this?");
  screen_.EndLine();
  screen_.PlaceCursor(5, 10);
  screen_.PrintText("x");
  screen_.PlaceCursor(1, 1);
  output_.Finish();
  terminal_.Feed(pipe_.Drain());
  EXPECT_EQ(terminal_.RowTrimmed(5), "         x");
  EXPECT_EQ(terminal_.cursorRow(), 6);
  EXPECT_EQ(terminal_.cursorColumn(), 1);
}

// On a terminal one row short the view is the screen's top 24 rows while the cursor is in
// them, and moves down with the cursor when it goes to row 25.
TEST(TerminalOutputShortTerminal, ShowsTheTopRowsAndFollowsTheCursorToTheBottomRow) {
  PipePair pipe;
  TextScreen screen(25, 80);
  TerminalOutput output(screen, pipe.writeFd(), 24);
  screen.SetOutput(&output);
  e2e::VirtualTerminal terminal(24, 80);
  const auto expectView = [&](int top, const char* step) {
    output.Flush();
    terminal.Feed(pipe.Drain());
    for (int row = 1; row <= 24; ++row)
      ASSERT_EQ(terminal.RowTrimmed(row), screen.RowTrimmed(row + top)) << step << ", row " << row;
    EXPECT_EQ(terminal.cursorRow(), screen.cursorRow() - top) << step;
    EXPECT_EQ(terminal.cursorColumn(), screen.cursorColumn()) << step;
    EXPECT_EQ(terminal.scrolledOff(), 0) << step;
  };
  screen.ClearScreen();
  for (int row = 1; row <= 24; ++row) {
    screen.PlaceCursor(row, 1);
    screen.PrintText("row " + std::to_string(row));
  }
  screen.PlaceCursor(25, 70);
  screen.PrintText("bottom");
  screen.PlaceCursor(3, 1);
  expectView(0, "the cursor above the bottom row");
  screen.PlaceCursor(25, 76);
  expectView(1, "the cursor on the bottom row");
  screen.PlaceCursor(10, 5);
  expectView(0, "the cursor back up");
  output.Finish();
  terminal.Feed(pipe.Drain());
  EXPECT_EQ(terminal.cursorRow(), 24);  // below row 24, the terminal's last, it scrolled
  EXPECT_EQ(terminal.scrolledOff(), 1);
}

}  // namespace
}  // namespace grid
