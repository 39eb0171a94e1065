#include "common/platform/graphics_text.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/platform/font.hpp"
#include "common/platform/graphics.hpp"
#include "common/platform/tests/graphics_test_picture.hpp"
#include "common/platform/text_screen.hpp"
#include "common/run_time_error.hpp"

namespace grid {
namespace {

class CountingBeeper : public Beeper {
 public:
  void Beep() override { ++beeps; }
  int beeps = 0;
};

class GraphicsTextTest : public ::testing::Test {
 protected:
  GraphicsTextTest() { text.SetOutput(&layer); }

  // True when the 8x8 cell at text (row, column) shows `ch` in `colour` on colour 0.
  ::testing::AssertionResult CellShows(int row, int column, char ch, int colour) {
    const Glyph& glyph = GlyphOf(ch);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool on = (glyph[static_cast<size_t>(y)] >> (7 - x) & 1) != 0;
        const int got = screen.Pixel(8 * (column - 1) + x, 8 * (row - 1) + y);
        if (got != (on ? colour : 0)) {
          return ::testing::AssertionFailure() << "cell (" << row << ", " << column << ") pixel ("
                                               << x << ", " << y << ") is " << got;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  GraphicsScreen screen;
  GraphicsText layer{screen};
  TextScreen text{kGraphicsTextRows, kGraphicsTextColumns};
};

TEST_F(GraphicsTextTest, EachCellIsDrawnInFullOverWhatWasThere) {
  screen.FillBox(0, 0, 319, 199, 4);
  text.PlaceCursor(3, 5);
  text.SetTextColour(14);
  text.PrintText("A#");
  EXPECT_TRUE(CellShows(3, 5, 'A', 14));
  EXPECT_TRUE(CellShows(3, 6, '#', 14));
  // Nothing outside the two cells changed.
  EXPECT_EQ(screen.Pixel(8 * 4 - 1, 16), 4);
  EXPECT_EQ(screen.Pixel(8 * 6, 16), 4);
  EXPECT_EQ(screen.Pixel(8 * 4, 15), 4);
  EXPECT_EQ(screen.Pixel(8 * 4, 24), 4);

  // Blanks erase the cells, glyph and background alike.
  text.PlaceCursor(3, 5);
  text.PrintText("  ");
  EXPECT_TRUE(CellShows(3, 5, ' ', 14));
  EXPECT_TRUE(CellShows(3, 6, ' ', 14));
}

// The 34-character file-name prompt at column 14 does not fit in the 27 columns left,
// so it starts on the next row.
TEST_F(GraphicsTextTest, FitRuleOnFortyColumns) {
  const std::string prompt = "please type a filename for saving ";
  ASSERT_EQ(prompt.size(), 34u);
  text.PlaceCursor(2, 14);
  text.PrintText(prompt);
  for (int column = 1; column <= 34; ++column) {
    SCOPED_TRACE(column);
    EXPECT_TRUE(CellShows(3, column, prompt[static_cast<size_t>(column - 1)], 15));
  }
  EXPECT_EQ(text.cursorRow(), 3);
  EXPECT_EQ(text.cursorColumn(), 35);
  for (int x = 0; x < kGraphicsWidth; ++x) EXPECT_EQ(screen.Pixel(x, 12), 0);  // row 2 blank
}

TEST_F(GraphicsTextTest, ScrollingMovesThePixelsUpOneTextRow) {
  screen.DrawLine(0, 196, 319, 196, 2);  // graphics in the bottom text row
  screen.DrawLine(0, 3, 319, 3, 1);      // and in the top one, which scrolls away
  text.PlaceCursor(25, 1);
  text.PrintText("Z");
  text.EndLine();
  EXPECT_TRUE(CellShows(24, 1, 'Z', 15));
  EXPECT_EQ(screen.Pixel(100, 188), 2);
  EXPECT_EQ(screen.Pixel(100, 3), 0);
  for (int y = 192; y < 200; ++y) {
    for (int x = 0; x < kGraphicsWidth; ++x) ASSERT_EQ(screen.Pixel(x, y), 0);
  }
}

TEST_F(GraphicsTextTest, ClearBlanksEveryPixel) {
  screen.FillBox(0, 0, 319, 199, 7);
  text.PrintText("x");
  text.ClearScreen();
  EXPECT_EQ(CountLit(screen), 0);
}

TEST_F(GraphicsTextTest, ColoursOutsideThePaletteAreIllegal) {
  try {
    text.SetTextColour(16);
    FAIL() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), ErrorNumber::kIllegalArgument);
  }
}

TEST_F(GraphicsTextTest, BeepsGoToTheBeeper) {
  text.Beep();  // no beeper yet: silent
  CountingBeeper beeper;
  layer.SetBeeper(&beeper);
  text.Beep();
  text.Beep();
  EXPECT_EQ(beeper.beeps, 2);
}

// Every printable character has a glyph of its own that keeps the cell's outer columns
// blank, so neighbouring characters never touch; other bytes are blank.
TEST(FontTest, PrintableGlyphsAreDistinctAndKeepTheirMargins) {
  std::set<Glyph> seen;
  for (char ch = '!'; ch <= '~'; ++ch) {
    SCOPED_TRACE(std::string(1, ch));
    const Glyph& glyph = GlyphOf(ch);
    EXPECT_NE(glyph, Glyph{});
    EXPECT_TRUE(seen.insert(glyph).second);
    for (uint8_t row : glyph) EXPECT_EQ(row & 0x81, 0);
  }
  EXPECT_EQ(GlyphOf(' '), Glyph{});
  EXPECT_EQ(GlyphOf('\t'), Glyph{});
  EXPECT_EQ(GlyphOf('\x7f'), Glyph{});
  EXPECT_EQ(GlyphOf(static_cast<char>(0xE9)), Glyph{});
}

}  // namespace
}  // namespace grid
