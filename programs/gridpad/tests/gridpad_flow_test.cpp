// gridpad run whole against an in-memory screen and scripted keys, in a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/handlers.hpp"
#include "common/platform/graphics_text.hpp"
#include "common/platform/key_decoder.hpp"
#include "common/platform/lifecycle.hpp"
#include "common/puzzle_file.hpp"
#include "player/recompute.hpp"
#include "programs/gridpad/boards.hpp"
#include "programs/gridpad/gridpad.hpp"
#include "programs/gridpad/tests/glyph_pixels.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/sample_grids.hpp"
#include "tests/support/scripted_keyboard.hpp"
#include "tests/support/temp_folder.hpp"

namespace grid {
namespace {

using testing::GridFromString;
using testing::ReadBytes;

constexpr const char* kPuzzle = grid::testing::kSamplePuzzle;
constexpr const char* kSolution = grid::testing::kSampleSolution;

// Scripted keys with a look at the state just before each key is handed out.
class WatchedKeyboard : public ScriptedKeyboard {
 public:
  using ScriptedKeyboard::ScriptedKeyboard;
  std::function<void(int)> beforeKey;
  std::string WaitKey() override {
    if (beforeKey && !empty()) beforeKey(handed_);
    ++handed_;
    takingAtKey.push_back(taking);
    return ScriptedKeyboard::WaitKey();
  }
  void TakeWindowRequests(bool on) override { taking = on; }

  // Whether the window's close button and clicks counted as keys, at each key read.
  std::vector<bool> takingAtKey;
  bool taking = false;

 private:
  int handed_ = 0;
};

void SavePuzzle(const char* name, const char* cells) {
  WritePuzzleFile(name, GridFromString(cells));
}

// One run of gridpad in the current folder.
struct PadRun {
  PadRun() { text.SetOutput(&layer); }

  // Runs gridpad on the keys; a script that stops before the end leaves the program
  // waiting, which ends the run with kExitInputEnded and the screen as it stood.
  int Run(std::string_view typed) {
    keys.Type(typed);
    return Run();
  }
  // Runs gridpad on the keys pressed so far.
  int Run() {
    return RunProgram(
        "gridpad",
        [&] {
          RunGridpad(PadConsole{graphics, text, keys}, state);
        },
        [&](const RunTimeError& error) {
          GridpadHandler(error.number(), text, keys, state.fileName);
        });
  }

  std::vector<uint8_t> Pixels() const {
    return {graphics.pixels(), graphics.pixels() + kGraphicsWidth * kGraphicsHeight};
  }

  std::string Warning() const { return text.Row(kWarningRow).substr(kWarningColumn - 1, 5); }

  // Every candidate glyph of every cell as the cube says.
  std::string CandidateMismatch() const {
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        for (int d = 1; d <= 9; ++d) {
          const Point centre = CandidateCentre(d, r, c);
          const bool present = Flag(state.cube, d, r, c);
          const std::string mismatch =
              testing::SmallGlyphMismatch(graphics, centre.x, centre.y, present ? d : 0);
          if (!mismatch.empty())
            return std::to_string(r) + "," + std::to_string(c) + " " + std::to_string(d) + ": " +
                   mismatch;
        }
      }
    }
    return "";
  }

  std::string BigDigitMismatch(Point anchor, int d) const {
    return testing::BigGlyphMismatch(graphics, anchor.x, anchor.y, d);
  }

  GraphicsScreen graphics;
  TextScreen text{kGraphicsTextRows, kGraphicsTextColumns};
  GraphicsText layer{graphics};
  WatchedKeyboard keys;
  PlayerState state;
};

using GridpadFlow = testing::InTempFolder;

constexpr const char* kBoxZeroLowerRows =
    "........."
    "234......"
    "567......"
    "........."
    "........."
    "........."
    "........."
    "........."
    ".........";
constexpr const char* kTwoFivesInRowZero =
    "5...5...."
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    ".........";

TEST_F(GridpadFlow, StartingWithoutAFileShowsTheEmptyBoard) {
  PadRun run;
  EXPECT_EQ(run.Run("n"), kExitInputEnded);
  EXPECT_EQ(run.text.RowTrimmed(1), "Type number in box. 0 clears box");
  EXPECT_EQ(run.text.Row(2).substr(0, 26), "i=up m=down j=left k=right");
  EXPECT_EQ(run.text.Row(3).substr(0, 14), "Press e to end");
  EXPECT_EQ(run.text.Row(2).substr(33, 6), "b b1:y");
  EXPECT_EQ(run.text.Row(22).substr(33, 6), "# fc:n");
  EXPECT_EQ(run.state.grid, Grid{});
  EXPECT_EQ(CandidateTotal(run.state.cube), 729);
  EXPECT_EQ(run.CandidateMismatch(), "");
  EXPECT_EQ(run.graphics.Pixel(0, 25), kCandidateBoard.cursorColour);
  EXPECT_EQ(run.graphics.Pixel(18, 43), kCandidateBoard.cursorColour);
  EXPECT_EQ(run.graphics.Pixel(36, 43), kCandidateBoard.thinColour);
  // No warning before the first key.
  EXPECT_EQ(run.text.RowTrimmed(kWarningRow), "");
  EXPECT_EQ(run.text.beeps(), 0);
}

TEST_F(GridpadFlow, DigitThatIsNoCandidateChangesNothing) {
  // 5 at (0,0), then the cursor to (0,1), where 5 is no longer possible.
  PadRun reference;
  reference.Run("n5k");
  PadRun run;
  run.Run("n5k5");
  EXPECT_EQ(run.state.grid, reference.state.grid);
  EXPECT_EQ(run.state.cube, reference.state.cube);
  EXPECT_EQ(run.Pixels(), reference.Pixels());
  EXPECT_EQ(run.text.beeps(), 0);
}

TEST_F(GridpadFlow, OtherDigitOverAnEntryWaitsForAClear) {
  PadRun refused;
  refused.Run("n53");
  EXPECT_EQ(refused.state.grid(0, 0), 5);
  PadRun cleared;
  cleared.Run("n5303");
  EXPECT_EQ(cleared.state.grid(0, 0), 3);
  EXPECT_EQ(cleared.CandidateMismatch(), "");
  EXPECT_EQ(cleared.BigDigitMismatch(EntryAnchor(0, 0), 3), "");
  EXPECT_EQ(cleared.BigDigitMismatch(KnownAnchor(0, 0), 3), "");
}

TEST_F(GridpadFlow, ZeroIsAcceptedOnAnEmptyCellAndChangesNothing) {
  PadRun reference;
  reference.Run("n");
  PadRun run;
  run.Run("n0");
  EXPECT_EQ(run.state.grid, Grid{});
  EXPECT_EQ(run.state.cube, reference.state.cube);
  EXPECT_EQ(run.Warning(), "     ");
  // Only the blanked warning differs from the screen before the key.
  run.text.PlaceCursor(kWarningRow, kWarningColumn);
  EXPECT_EQ(run.Pixels(), reference.Pixels());
}

TEST_F(GridpadFlow, DeducedDigitTypedBecomesAnEntry) {
  SavePuzzle("p.txt", kPuzzle);
  // (0,2) is empty; the solver knows its 4. Another digit there is refused.
  PadRun refused;
  EXPECT_EQ(refused.Run("yp\rkk3"), kExitInputEnded);
  EXPECT_EQ(refused.state.grid, GridFromString(kPuzzle));
  EXPECT_EQ(refused.state.cube.assigned[0][2], 4);
  EXPECT_EQ(CandidateTotal(refused.state.cube), 81);
  EXPECT_EQ(refused.BigDigitMismatch(KnownAnchor(0, 2), 4), "");
  EXPECT_EQ(refused.BigDigitMismatch(EntryAnchor(0, 2), 0), "");
  EXPECT_EQ(refused.CandidateMismatch(), "");

  PadRun typed;
  typed.Run("yp\rkk4");
  EXPECT_EQ(typed.state.grid(0, 2), 4);
  EXPECT_EQ(typed.BigDigitMismatch(EntryAnchor(0, 2), 4), "");
}

TEST_F(GridpadFlow, SwitchingOffAndOnAgainGivesTheSameCandidates) {
  SavePuzzle("p.txt", kBoxZeroLowerRows);
  PadRun before;
  before.Run("yp\r");
  PadRun allOff;
  allOff.Run("yp\ra");
  ASSERT_NE(allOff.state.cube, before.state.cube) << "the switches make no difference here";
  EXPECT_EQ(allOff.CandidateMismatch(), "");

  struct Case {
    const char* keys;
  } cases[] = {{"aa"}, {"bb"}, {"bgptbgpt"}, {"##"}, {"bgpta"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.keys);
    PadRun run;
    run.Run(std::string("yp\r") + test.keys);
    EXPECT_EQ(run.state.switches, StartSwitches());
    EXPECT_EQ(run.state.cube, before.state.cube);
    EXPECT_EQ(run.Pixels(), before.Pixels());
  }
}

TEST_F(GridpadFlow, AllSwitchesKey) {
  struct Case {
    const char* keys;
    bool b1, np, fc;
  } cases[] = {
      {"na", false, false, false},   // only fc off: everything goes off
      {"naa", true, true, false},    // everything off: all but fc on
      {"npa", true, true, false},    // np off: all but fc on
      {"n#pa", true, true, true},    // fc on and np off: fc keeps its value
      {"n#a", false, false, false},  // all on: all off, fc too
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.keys);
    PadRun run;
    run.Run(test.keys);
    EXPECT_EQ(run.state.switches.On(TechniqueSwitch::b1), test.b1);
    EXPECT_EQ(run.state.switches.On(TechniqueSwitch::np), test.np);
    EXPECT_EQ(run.state.switches.On(TechniqueSwitch::fc), test.fc);
    EXPECT_EQ(run.text.Row(4).substr(35, 4), std::string("np:") + (test.np ? "y" : "n"));
    EXPECT_EQ(run.text.ColourAt(4, 36), test.np ? 15 : 8);
    EXPECT_EQ(run.text.Row(22).substr(35, 4), std::string("fc:") + (test.fc ? "y" : "n"));
  }
}

TEST_F(GridpadFlow, MovesNeverRunTheSolver) {
  // Before the third key a candidate is taken out behind the program's back; only a
  // recomputation brings it back.
  PadRun moved;
  moved.keys.beforeKey = [&moved](int index) {
    if (index == 2) ClearFlag(moved.state.cube, 9, 8, 0);
  };
  moved.Run("n5imjkjk");
  EXPECT_EQ(moved.state.cursorRow, 0);
  EXPECT_EQ(moved.state.cursorColumn, 0);
  EXPECT_FALSE(Flag(moved.state.cube, 9, 8, 0));
  // Nor do they redraw the cells: the glyph is still shown.
  const Point centre = CandidateCentre(9, 8, 0);
  EXPECT_EQ(testing::SmallGlyphMismatch(moved.graphics, centre.x, centre.y, 9), "");

  PadRun recomputed;
  recomputed.keys.beforeKey = [&recomputed](int index) {
    if (index == 2) ClearFlag(recomputed.state.cube, 9, 8, 0);
  };
  recomputed.Run("n5i0");
  EXPECT_TRUE(Flag(recomputed.state.cube, 9, 8, 0));
}

TEST_F(GridpadFlow, UpFromTheTopRowLandsOnTheBottomRow) {
  PadRun run;
  run.Run("ni");
  EXPECT_EQ(run.state.cursorRow, 8);
  EXPECT_EQ(run.graphics.Pixel(9, 25 + 18 * 8), kCandidateBoard.cursorColour);
  EXPECT_EQ(run.graphics.Pixel(9, 25), kBoxLineColour);
  EXPECT_EQ(run.graphics.Pixel(18, 34), kCandidateBoard.thinColour);
}

TEST_F(GridpadFlow, RepeatedDigitInALoadedPuzzleIsFatalAtOnce) {
  SavePuzzle("bad.txt", kTwoFivesInRowZero);
  PadRun run;
  EXPECT_EQ(run.Run("ybad\r"), kExitInputEnded);
  EXPECT_EQ(run.Warning(), "Fatal");
  EXPECT_EQ(run.text.ColourAt(kWarningRow, kWarningColumn), kWarningColour);
  EXPECT_EQ(run.text.beeps(), 1);
  EXPECT_EQ(run.state.grid, GridFromString(kTwoFivesInRowZero));
  // White again after the warning.
  EXPECT_EQ(run.text.colour(), 15);

  // It is shown again in every cycle while the position stays impossible...
  PadRun again;
  again.Run("ybad\rkb");
  EXPECT_EQ(again.Warning(), "Fatal");
  EXPECT_EQ(again.text.beeps(), 3);
  // ...and goes in the first cycle that finds none.
  PadRun fixed;
  fixed.Run("ybad\r0");
  EXPECT_EQ(fixed.Warning(), "     ");
  EXPECT_EQ(fixed.text.beeps(), 1);
}

TEST_F(GridpadFlow, FullLoadedGridKeepsEveryDigit) {
  SavePuzzle("full.txt", kSolution);
  PadRun run;
  EXPECT_EQ(run.Run("yfull\rbb"), kExitInputEnded);
  EXPECT_EQ(run.state.grid, GridFromString(kSolution));
  EXPECT_EQ(run.Warning(), "     ");
  EXPECT_EQ(run.BigDigitMismatch(EntryAnchor(0, 0), 5), "");
}

TEST_F(GridpadFlow, CapitalEDoesNotEnd) {
  PadRun run;
  EXPECT_EQ(run.Run("nE"), kExitInputEnded);
  EXPECT_EQ(run.text.RowTrimmed(1), "Type number in box. 0 clears box");
}

TEST_F(GridpadFlow, AnsweringNoAtTheEndCreatesNoFile) {
  PadRun run;
  EXPECT_EQ(run.Run("n5en"), 0);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{});
  // The instructions were blanked and the question asked from the top left.
  EXPECT_EQ(run.text.Row(1).substr(0, 25), "do you want to save this?");
  for (int y = 0; y <= 23; ++y) {
    for (int x = 208; x <= 260; ++x) ASSERT_EQ(run.graphics.Pixel(x, y), 0) << x << "," << y;
  }
}

TEST_F(GridpadFlow, SavingWritesTheEnteredDigitsOnly) {
  std::string puzzle = kSolution;
  puzzle[0] = '.';
  puzzle[40] = '.';
  SavePuzzle("in.txt", puzzle.c_str());
  PadRun run;
  EXPECT_EQ(run.Run("yin\reyout\r"), 0);
  EXPECT_EQ(run.state.cube.assigned[0][0], 5);  // deduced, not entered
  const std::string written = ReadBytes("out.txt");
  EXPECT_EQ(written.size(), 861u);
  EXPECT_EQ(written, ReadBytes("in.txt"));
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"in.txt", "out.txt"}));
}

TEST_F(GridpadFlow, MissingFileShowsTheHandlersMessageAndWaitsForE) {
  PadRun waiting;
  EXPECT_EQ(waiting.Run("ynofile\rxE"), kExitRunTimeError);
  bool found = false;
  for (int row = 1; row < 25; ++row) {
    if (waiting.text.RowTrimmed(row) == "I can't find a file called nofile.txt") {
      found = true;
      EXPECT_EQ(waiting.text.RowTrimmed(row + 1), "press e to finish");
    }
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(waiting.text.beeps(), 1);

  EXPECT_TRUE(waiting.keys.empty());
  // Only "e" ends the wait: the key after it is never read.
  PadRun ended;
  EXPECT_EQ(ended.Run("ynofile\rxeZ"), kExitRunTimeError);
  EXPECT_FALSE(ended.keys.empty());
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{});
}

// The desktop's keys and clicks are the board's keys: the screen, the entries and the
// switches come out as the board keys give them, refusals and beeps included.
TEST_F(GridpadFlow, DesktopKeysAndClicksDoWhatTheirBoardKeysDo) {
  SavePuzzle("five.txt", kTwoFivesInRowZero);
  auto cellCentre = [](int r, int c) { return ClickKey({18 * c + 9, 25 + 18 * r + 9}); };
  struct Case {
    const char* name;
    const char* start;
    std::vector<std::string> pressed;
    const char* keys;
  } cases[] = {
      {"arrows and clearing",
       "n",
       {kKeyDown, kKeyRight, "5", kKeyBackspace, "3", kKeyUp, kKeyLeft, kKeyLeft, "7", kKeyDelete},
       "mk503ijj70"},
      {"a cell click", "n", {cellCentre(4, 6), "5"}, "mmmmkkkkkk5"},
      {"a click on a line between cells", "n", {ClickKey({36, 25 + 36}), "2"}, "mmkk2"},
      {"a switch click", "n", {ClickKey({300, 80}), ClickKey({264, 175})}, "s#"},
      {"clicks on nothing",
       "n",
       {ClickKey({200, 50}), cellCentre(0, 0), ClickKey({5, 5}), "5"},
       "5"},
      {"the close button", "n", {"4", kKeyClose}, "4e"},
      // (0, 0) holds a 5 whose own candidate the other 5 took: the move there is refused.
      {"a refused click", "yfive\r", {kKeyDown, kKeyRight, cellCentre(0, 0)}, "mkij"},
      {"a refused click then a key", "yfive\r", {kKeyDown, cellCentre(0, 0), kKeyDown}, "mim"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    PadRun desktop;
    desktop.keys.Type(test.start);
    for (const std::string& key : test.pressed) desktop.keys.Press(key);
    desktop.Run();
    PadRun board;
    board.Run(std::string(test.start) + test.keys);
    EXPECT_EQ(desktop.Pixels(), board.Pixels());
    EXPECT_EQ(desktop.state.grid, board.state.grid);
    EXPECT_EQ(desktop.state.switches, board.state.switches);
    EXPECT_EQ(desktop.state.cursorRow, board.state.cursorRow);
    EXPECT_EQ(desktop.state.cursorColumn, board.state.cursorColumn);
    EXPECT_EQ(desktop.state.lastDrawnRow, board.state.lastDrawnRow);
    EXPECT_EQ(desktop.state.lastDrawnColumn, board.state.lastDrawnColumn);
    EXPECT_EQ(desktop.text.beeps(), board.text.beeps());
    if (std::string_view(test.name) == "a refused click") {
      EXPECT_EQ(desktop.state.cursorRow, 0);
      EXPECT_EQ(desktop.state.cursorColumn, 0);
      EXPECT_EQ(desktop.state.lastDrawnRow, 0) << "the last move was not refused";
      EXPECT_EQ(desktop.state.lastDrawnColumn, 1);
    }
  }
}

// Only the board reads the close button as `e` and takes clicks; the questions and the
// file names leave them to the window (closing there ends the program).
TEST_F(GridpadFlow, WindowRequestsCountOnlyWhileTheBoardWaits) {
  PadRun run;
  EXPECT_EQ(run.Run("n5eyab\r"), 0);
  EXPECT_EQ(run.keys.takingAtKey,
            (std::vector<bool>{false, true, true, false, false, false, false}));
  EXPECT_FALSE(run.keys.taking);
}

}  // namespace
}  // namespace grid

namespace grid {
namespace {

constexpr int kExplainTop = 8 * (25 - 1);  // the first pixel row of text row 25

bool SamePixelsAbove(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int rows) {
  return std::equal(a.begin(), a.begin() + rows * kGraphicsWidth, b.begin());
}

TEST_F(GridpadFlow, QuestionMarkExplainsTheCursorCellUntilTheNextKey) {
  // 5 entered at (0,0); at (0,1) the entry took the 5, every other digit is still open.
  PadRun without;
  without.Run("n5k");
  PadRun shown;
  shown.Run("n5k?");
  EXPECT_EQ(shown.text.RowTrimmed(25), "5:en +12346789");
  EXPECT_TRUE(SamePixelsAbove(shown.Pixels(), without.Pixels(), kExplainTop));
  EXPECT_NE(shown.Pixels(), without.Pixels());
  // `?` is no cycle: no redraw, no warning, the cube as before.
  EXPECT_EQ(shown.state.cube, without.state.cube);
  EXPECT_EQ(shown.text.beeps(), without.text.beeps());

  // The next accepted key takes it away: the screen is the one without `?`.
  PadRun moved;
  moved.Run("n5k?m");
  PadRun reference;
  reference.Run("n5km");
  EXPECT_EQ(moved.text.RowTrimmed(25), "");
  EXPECT_EQ(moved.Pixels(), reference.Pixels());
  EXPECT_EQ(moved.text.cursorRow(), reference.text.cursorRow());

  // A refused key changes nothing on the board, so the line stays.
  PadRun refused;
  refused.Run("n5k?5");
  EXPECT_EQ(refused.text.RowTrimmed(25), "5:en +12346789");
}

TEST_F(GridpadFlow, QuestionMarkNamesTheEntriesAndTheSinglesOfALoadedPuzzle) {
  SavePuzzle("p.txt", kPuzzle);
  // (0,2) is empty and the singles make it 4: its peers' givens take 3, 5, 6, 7, 8, 9.
  PadRun run;
  EXPECT_EQ(run.Run("yp\rkk?"), kExitInputEnded);
  const std::string line = run.text.RowTrimmed(25);
  EXPECT_NE(line.find("356789:en"), std::string::npos) << line;
  EXPECT_NE(line.find("=4:"), std::string::npos) << line;
  EXPECT_LE(line.size(), 39u);
  // The explanation changes nothing above it.
  PadRun plain;
  plain.Run("yp\rkk");
  EXPECT_TRUE(SamePixelsAbove(run.Pixels(), plain.Pixels(), kExplainTop));
}

}  // namespace
}  // namespace grid
