/*
 * Drives the yes/no question, the file name prompt, the save and load dialogs and the error
 * handlers with scripted keys, then checks the result, the rows shown, the cursor and the keys
 * left unread. A step that ends the program throws ProgramEnd, which EndStatusOf turns into an
 * exit status to compare. A dialog that fails throws RunTimeError instead; some tests catch it and
 * pass its number and the file name to a handler, which then ends the program. Tests that save or
 * load run in a temporary folder, because the dialogs take plain names relative to the current
 * folder.
 */
#include "common/dialogs.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/handlers.hpp"
#include "common/platform/line_input.hpp"
#include "common/run_time_error.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/sample_grids.hpp"
#include "tests/support/scripted_keyboard.hpp"
#include "tests/support/temp_folder.hpp"

namespace grid {
namespace {

using testing::GridFromString;
using testing::InTempFolder;
using testing::ReadBytes;
using testing::TestData;
using testing::WriteBytes;

// The puzzle that the save test writes and the load test expects back from puzzle_rating3.txt, so
// both directions are held to the same grid.
constexpr const char* kMixed = grid::testing::kSamplePuzzle;

// Runs a step that must end the program and returns the status it ended with.
int EndStatusOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const ProgramEnd& end) {
    return end.exitStatus;
  }
  // Reached when the step simply returned. The -1 matches neither 0 nor 1, the statuses expected
  // below, so the caller's comparison fails as well.
  ADD_FAILURE() << "the program did not end";
  return -1;
}

// Screen rows count from 1, so row 1 lands at index 0. Callers often ask for one row more than has
// text, to show that nothing was printed below it.
std::vector<std::string> RowsTrimmed(const TextScreen& screen, int count) {
  std::vector<std::string> rows;
  for (int row = 1; row <= count; ++row) rows.push_back(screen.RowTrimmed(row));
  return rows;
}

TEST(AskYesNoTest, WaitsForALowerCaseAnswerWithoutEcho) {
  struct Case {
    const char* keys;
    const char* answer;
    const char* left;  // keys still waiting afterwards
  } const cases[] = {
      {"y", "y", ""}, {"n", "n", ""}, {"Yy", "y", ""}, {"N x\r1#n", "n", ""}, {"yn", "y", "n"},
  };
  // In "N x\r1#n" six keys, Enter among them, are passed over before "n" answers. In "yn" the "y"
  // answers at once, so "n" must still be waiting for the next reader.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TextScreen screen(25, 80);
    ScriptedKeyboard keyboard;
    // A key that has no character comes first in each case and must be passed over like a wrong
    // letter.
    keyboard.Press(kKeyUp);
    keyboard.Type(c.keys);
    EXPECT_EQ(AskYesNo(screen, keyboard, kSaveQuestion), c.answer);
    // The empty second row, with the cursor at its start, shows that the question ended its line
    // and the answer was not echoed.
    EXPECT_EQ(RowsTrimmed(screen, 2), (std::vector<std::string>{"do you want to save this?", ""}));
    EXPECT_EQ(screen.cursorRow(), 2);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(keyboard.ReadKeyNoWait(), c.left);
  }
}

TEST(AskYesNoTest, UpperCaseAloneNeverAnswers) {
  TextScreen screen(25, 80);
  ScriptedKeyboard keyboard("YN");
  // The question goes on reading until the script is used up, and the keyboard then throws
  // InputEnded. That is how a test sees a wait that would otherwise not end.
  EXPECT_THROW(AskYesNo(screen, keyboard, kLoadQuestion), InputEnded);
}

TEST(AskFileNameTest, AppliesTheLengthLimitAndTheSuffixRule) {
  struct Case {
    const char* keys;
    const char* name;
  } const cases[] = {
      {"  abc\r", "abc.txt"},
      {"ab,cd\r", "ab.txt"},
      {"abc.TXT\r", "abc.TXT.txt"},
      {".txt\r", ".txt"},
      {"txt\r", "txt.txt"},
      {"abcd.txt\r", "abcd.txt"},
      {"puzzle1\r", "puzzle1.txt"},
      {"a.b\r", "a.b.txt"},
      {"abcdefgh\r", "abcdefgh.txt"},
      {"abcde.txt\rabc\r", "abc.txt"},
      {"\"12345678\",ignored\r", "12345678.txt"},
      {"123456789\b\r", "12345678.txt"},
      {"  a b   \r", "a b   .txt"},
      // No answer, or dots alone, still names a file here: ".txt" is appended.
      {"\r", ".txt"},
      {"  \r", ".txt"},
      {",cd\r", ".txt"},
      {"\"\"\r", ".txt"},
      {".\r", "..txt"},
      {"..\r", "...txt"},
      {"a\tb\r", "a\tb.txt"},
  };
  // The limit of eight applies to the finished answer before the suffix is added: "abcde.txt" has
  // nine characters and is asked for again, while "abcd.txt" has eight and already ends in ".txt",
  // so it stays as it is. The suffix match is case-sensitive, so "abc.TXT" gains a second one.
  // Enclosing quotes do not count, and neither does a ninth character that is deleted before
  // Enter.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TextScreen screen(25, 80);
    ScriptedKeyboard keyboard(c.keys);
    EXPECT_EQ(AskFileName(screen, keyboard), c.name);
    // No key may be left, which shows that a refused answer led to exactly one more prompt and a
    // good one to none.
    EXPECT_TRUE(keyboard.empty());
  }
}

// Eight characters, not eight bytes, in a UTF-8 locale; one byte a character otherwise.
TEST(AskFileNameTest, TheLimitCountsCharactersInUtf8) {
  // The encoding setting outlives a test, so it is put back at the end for the tests that run
  // later.
  const LineEncoding saved = CurrentLineEncoding();
  // Five two-byte characters: ten bytes, which is within the limit when characters count and over
  // it when bytes do.
  const std::string five = "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";
  struct Case {
    LineEncoding encoding;
    std::string keys;
    std::string name;
  } const cases[] = {
      {LineEncoding::kUtf8, five + "\r", five + ".txt"},
      {LineEncoding::kUtf8, five + "abc\r", five + "abc.txt"},
      {LineEncoding::kUtf8, five + "abcd\rok\r", "ok.txt"},
      {LineEncoding::kBytes, five + "\rok\r", "ok.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    SetLineEncoding(c.encoding);
    TextScreen screen(25, 80);
    ScriptedKeyboard keyboard(c.keys);
    EXPECT_EQ(AskFileName(screen, keyboard), c.name);
  }
  SetLineEncoding(saved);
}

// A name that is a path is asked for again as a long one is.
TEST(AskFileNameTest, RefusesNamesThatAreNotPlainFileNames) {
  // These are all shorter than the length limit, so it is the slash that gets them refused. The
  // quoted one shows that the check sees the answer after its quotes are removed.
  const char* const refused[] = {"/", "../a", "/tmp/a", "a/", "\"a/b\""};
  for (const char* answer : refused) {
    SCOPED_TRACE(answer);
    TextScreen screen(25, 80);
    ScriptedKeyboard keyboard;
    keyboard.Type(answer);
    keyboard.Type("\rok\r");
    EXPECT_EQ(AskFileName(screen, keyboard), "ok.txt");
    // The first prompt is on row 1, the refused answer and the repeated prompt share row 2, and
    // the accepted answer is on row 3.
    EXPECT_EQ(screen.RowTrimmed(3), "? ok");
  }
  // Other control characters never reach the answer from the keys, but are no name either.
  for (const char* control : {"a\x01", "\x1b[", "\x7f", "a\rb"}) {
    SCOPED_TRACE(control);
    EXPECT_FALSE(IsPlainFileName(control));
  }
  // Dots, no answer at all, a tab and high bytes name a file here once ".txt" is added.
  for (const char* plain : {".a", "a..", ".txt", "", ".", "..", "a\tb", "\xc3\xa9t\xc3\xa9"}) {
    SCOPED_TRACE(plain);
    EXPECT_TRUE(IsPlainFileName(plain));
  }
}

TEST(AskFileNameTest, RepeatedPromptFollowsTheRefusedAnswer) {
  struct Case {
    int columns;
    std::vector<std::string> rows;
  } const cases[] = {
      {80,
       {"enter filename (max 8 characters):", "? abcdefghijenter filename (max 8 characters):",
        "? ok", ""}},
      {40,
       {"enter filename (max 8 characters):", "? abcdefghij",
        "enter filename (max 8 characters):", "? ok"}},
  };
  // After "? abcdefghij" 12 columns are used and the prompt needs 34 more. The 46 fit in an
  // 80-column row, so the prompt follows directly; in a 40-column row they do not, so the whole
  // prompt moves to the next row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    TextScreen screen(25, c.columns);
    ScriptedKeyboard keyboard("abcdefghij\rok\r");
    EXPECT_EQ(AskFileName(screen, keyboard), "ok.txt");
    EXPECT_EQ(RowsTrimmed(screen, 4), c.rows);
  }
}

using DialogFileTest = InTempFolder;

TEST_F(DialogFileTest, SaveDialogWritesTheNamedFileAndEnds) {
  struct Case {
    const char* name;
    // With kEmptyLinePerRow the save prints one line end for each of the nine grid rows, which
    // takes the cursor from row 3 to row 12. With kSilent it stays on row 3.
    SaveEcho echo;
    std::optional<int> rating;
    int cursorRow;  // after the question, the prompt and "? puz" (no line end after Enter)
  } const cases[] = {
      {"gridpad", SaveEcho::kSilent, std::nullopt, 3},
      {"gridmake", SaveEcho::kEmptyLinePerRow, 3, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextScreen screen(25, 80);
    // "Y" is ignored, "y" answers the question and "puz" with Enter goes to the file name prompt.
    ScriptedKeyboard keyboard("Yypuz\r");
    // A value the dialog has to replace, so the check below cannot pass on what was there before.
    std::string fileName = "before";
    const Grid grid = GridFromString(kMixed);
    EXPECT_EQ(EndStatusOf([&] { SaveDialog(screen, keyboard, fileName, grid, c.echo, c.rating); }),
              0);
    EXPECT_EQ(fileName, "puz.txt");
    EXPECT_EQ(screen.cursorRow(), c.cursorRow);
    // Both cases save to the same name in the same folder, so the second one also replaces the
    // file left by the first.
    const std::string bytes = ReadBytes("puz.txt");
    if (c.rating) {
      EXPECT_EQ(bytes, TestData("puzzle_rating3.txt"));
    } else {
      EXPECT_EQ(bytes.size(), 861u);
    }
  }
}

TEST_F(DialogFileTest, SaveDialogAnsweredNoWritesNothing) {
  TextScreen screen(25, 80);
  ScriptedKeyboard keyboard("n");
  std::string fileName;
  // Declining ends the program with status 0, just as a completed save does.
  EXPECT_EQ(EndStatusOf([&] {
              SaveDialog(screen, keyboard, fileName, Grid{}, SaveEcho::kEmptyLinePerRow);
            }),
            0);
  EXPECT_TRUE(folder_.Names().empty());
  EXPECT_EQ(RowsTrimmed(screen, 2), (std::vector<std::string>{"do you want to save this?", ""}));
}

TEST_F(DialogFileTest, FailedSaveReachesTheHandlerWithTheName) {
  // A folder already has the completed name, so opening it for writing fails with a bad file name.
  std::filesystem::create_directory("dir.txt");
  TextScreen screen(25, 80);
  ScriptedKeyboard keyboard("ydir\r");
  std::string fileName;
  try {
    SaveDialog(screen, keyboard, fileName, Grid{}, SaveEcho::kSilent);
    FAIL() << "the save did not fail";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), ErrorNumber::kBadFileName);
    EXPECT_NE(std::string(error.what()).find("dir.txt"), std::string::npos);
  }
  // The name is stored before the save is tried, so it survives the exception and a handler can
  // show it.
  EXPECT_EQ(fileName, "dir.txt");
}

TEST_F(DialogFileTest, LoadDialogReadsTheNamedFile) {
  // The rated save has to produce this same file byte for byte, so the two tests together show
  // that saving and loading agree on the format.
  WriteBytes("saved.txt", TestData("puzzle_rating3.txt"));
  TextScreen screen(25, 40);
  ScriptedKeyboard keyboard("ysaved\r");
  std::string fileName;
  Grid grid;
  EXPECT_TRUE(LoadDialog(screen, keyboard, fileName, grid));
  EXPECT_EQ(fileName, "saved.txt");
  EXPECT_EQ(grid, GridFromString(kMixed));
  EXPECT_EQ(RowsTrimmed(screen, 4),
            (std::vector<std::string>{"load a puzzle from a file?",
                                      "enter filename (max 8 characters):", "? saved", ""}));
}

TEST_F(DialogFileTest, LoadDialogAnsweredNoKeepsTheGrid) {
  TextScreen screen(25, 40);
  ScriptedKeyboard keyboard("n");
  std::string fileName;
  Grid grid;
  // A mark in an otherwise untouched grid, which would be lost if the dialog cleared or filled the
  // grid after a "no".
  grid(4, 4) = 5;
  EXPECT_FALSE(LoadDialog(screen, keyboard, fileName, grid));
  EXPECT_EQ(grid(4, 4), 5);
  EXPECT_TRUE(fileName.empty());
}

// gridpad's handler after loading a missing file: the name as completed, "press e to
// finish", one beep, and a wait that only a lower-case "e" ends.
TEST_F(DialogFileTest, GridpadShowsTheMissingFileAndWaitsForE) {
  TextScreen screen(25, 40);
  ScriptedKeyboard keyboard("ynofile\r");
  std::string fileName;
  Grid grid;
  // Stays zero if nothing is thrown, so the assertion after the try block stops the test before
  // the handler runs with a meaningless number.
  ErrorNumber number{};
  try {
    LoadDialog(screen, keyboard, fileName, grid);
  } catch (const RunTimeError& error) {
    number = error.number();
  }
  ASSERT_EQ(number, ErrorNumber::kFileNotFound);
  // "x", "E" and Enter are passed over, "e" ends the wait and "z" must remain unread.
  keyboard.Type("xE\rez");
  EXPECT_EQ(EndStatusOf([&] { GridpadHandler(number, screen, keyboard, fileName); }), 1);
  // The message has 37 characters and "? nofile" already takes 8, which is more than a 40-column
  // row holds, so the message starts on row 4.
  EXPECT_EQ(RowsTrimmed(screen, 6),
            (std::vector<std::string>{
                "load a puzzle from a file?", "enter filename (max 8 characters):", "? nofile",
                "I can't find a file called nofile.txt", "press e to finish", ""}));
  EXPECT_EQ(screen.beeps(), 1);
  EXPECT_EQ(screen.cursorRow(), 6);
  EXPECT_EQ(keyboard.ReadKeyNoWait(), "z");
}

TEST_F(DialogFileTest, GridpadEndsAtOnceOnAFileThatIsNoPuzzle) {
  WriteBytes("note.txt", "Remember the milk.\r\n");
  TextScreen screen(25, 40);
  // The keys after Enter include an "e", but this error must not wait for one: "x" has to be the
  // next key still unread.
  ScriptedKeyboard keyboard("ynote\rxez");
  std::string fileName;
  Grid grid;
  try {
    LoadDialog(screen, keyboard, fileName, grid);
    FAIL() << "the note was loaded";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), ErrorNumber::kInputPastEnd);
    EXPECT_EQ(EndStatusOf([&] { GridpadHandler(error.number(), screen, keyboard, fileName); }), 1);
  }
  EXPECT_EQ(RowsTrimmed(screen, 4),
            (std::vector<std::string>{"load a puzzle from a file?",
                                      "enter filename (max 8 characters):", "? note", ""}));
  EXPECT_EQ(screen.beeps(), 0);
  EXPECT_EQ(keyboard.ReadKeyNoWait(), "x");
}

TEST(HandlerTest, GridpadBadNameMessageAtTheTopLeft) {
  TextScreen screen(25, 40);
  screen.PrintText("load a puzzle from a file?");
  screen.EndLine();
  screen.PrintText("? a");
  ScriptedKeyboard keyboard("qe");
  EXPECT_EQ(
      EndStatusOf([&] { GridpadHandler(ErrorNumber::kBadFileName, screen, keyboard, "a.txt"); }),
      1);
  // The 31-character message is written over the 26-character question, so nothing of the old row
  // shows behind it.
  EXPECT_EQ(screen.Row(1).substr(0, 36), "bad filename. press e to finish     ");
  EXPECT_EQ(screen.RowTrimmed(2), "? a");
  // The line end after the message moves the cursor to row 2 without clearing the text that stands
  // there.
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.beeps(), 1);
  EXPECT_TRUE(keyboard.empty());
}

TEST(HandlerTest, GridpadWaitEndsOnlyWithE) {
  TextScreen screen(25, 40);
  ScriptedKeyboard keyboard("E");
  EXPECT_THROW(GridpadHandler(ErrorNumber::kFileNotFound, screen, keyboard, "x.txt"), InputEnded);
}

TEST(HandlerTest, OtherErrorsEndAtOnceWithoutAWord) {
  const ErrorNumber others[] = {ErrorNumber::kInputPastEnd, ErrorNumber::kDiskFull,
                                ErrorNumber::kIndexOutOfRange, ErrorNumber::kDeviceError};
  for (ErrorNumber number : others) {
    SCOPED_TRACE(static_cast<int>(number));
    TextScreen screen(25, 80);
    ScriptedKeyboard keyboard("e");
    EXPECT_EQ(EndStatusOf([&] { GridpadHandler(number, screen, keyboard, "a.txt"); }), 1);
    EXPECT_EQ(EndStatusOf([&] { GridmakeHandler(number, screen, "a.txt"); }), 1);
    EXPECT_EQ(screen.RowTrimmed(1), "");
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.beeps(), 0);
    // The "e" is still unread after both handlers, so neither of them waited for a key.
    EXPECT_FALSE(keyboard.empty());
  }
}

TEST(HandlerTest, GridrateEndsAtOnceWhateverTheError) {
  for (ErrorNumber number :
       {ErrorNumber::kFileNotFound, ErrorNumber::kBadFileName, ErrorNumber::kDiskFull}) {
    // This handler is given neither a screen nor a keyboard, so the exit status is its whole
    // visible result.
    EXPECT_EQ(EndStatusOf([&] { GridrateHandler(number); }), 1);
  }
}

TEST(HandlerTest, GridmakeNamesAMissingFileAndEndsWithoutWaiting) {
  // The message follows at the cursor, as any printed text does.
  TextScreen screen(25, 80);
  // The text uses 5 columns and the message 34, which fit in an 80-column row, so the two run
  // together.
  screen.PrintText("? abc");
  EXPECT_EQ(EndStatusOf([&] { GridmakeHandler(ErrorNumber::kFileNotFound, screen, "abc.txt"); }),
            1);
  EXPECT_EQ(RowsTrimmed(screen, 2),
            (std::vector<std::string>{"? abcI can't find a file called abc.txt", ""}));
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

}  // namespace
}  // namespace grid
