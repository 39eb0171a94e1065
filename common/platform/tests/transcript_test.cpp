/*
 * Runs screen operations on a TextScreen whose output is a TranscriptOutput on a pipe, and
 * compares the bytes that arrive with the expected plain text. The tests of text and line ends go
 * through the Transcript helper, which builds a new screen for each run. The tests of a save drive
 * the output themselves while a file is open for writing, because console text is held back until
 * CloseAllFiles. The output must be flushed before the pipe is read, or buffered text could be
 * missing.
 */
#include "common/platform/transcript.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>

#include "common/platform/files.hpp"
#include "common/platform/tests/fd_capture.hpp"
#include "common/platform/text_screen.hpp"
#include "common/run_time_error.hpp"

namespace grid {
namespace {

// The screen and the output both get 25 rows: the output follows the cursor by its own count, and
// a different height would make it misjudge whether PlaceCursor moves.
std::string Transcript(const std::function<void(TextScreen&)>& run, int columns = 80) {
  PipePair pipe;
  TextScreen screen(25, columns);
  TranscriptOutput output(25, pipe.writeFd());
  screen.SetOutput(&output);
  run(screen);
  output.Flush();
  return pipe.Drain();
}

TEST(Transcript, TextAndLineEndsInOrder) {
  struct Case {
    const char* name;
    std::function<void(TextScreen&)> run;
    const char* text;
  };
  const Case cases[] = {
      {"EndLine ends every line, empty ones too",
       [](TextScreen& s) {
         s.PrintText("do you want to save this?");
         s.EndLine();
         s.EndLine();
         s.PrintText("x");
       },
       "do you want to save this?\n\nx"},
      {"a character of several bytes is written whole",
       [](TextScreen& s) {
         s.PrintText("a");
         s.PrintWideChar("\xc3\xa9");
         s.PrintText("b");
       },
       "a\xc3\xa9"
       "b"},
      {"the fit rule's new row is a line end",
       [](TextScreen& s) {
         // The 50 characters leave the cursor at column 51 with 30 cells free; 34 do not fit there
         // but fit on a row, so the screen starts a new one.
         s.PrintText(std::string(50, 'a'));
         s.PrintText(std::string(34, 'b'));
       },
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
      {"numbers as the screen prints them",
       [](TextScreen& s) {
         // The two blanks before 10 are this text's own and the one in front of the number; the
         // blank after it comes from PrintNumber.
         s.PrintText("puzzle ");
         s.PrintNumber(10);
         s.PrintText("% completed");
       },
       "puzzle  10 % completed"},
      {"ClearScreen off a non-empty line ends it",
       [](TextScreen& s) {
         s.PrintText("menu");
         s.ClearScreen();
         s.PrintText("grid");
       },
       "menu\ngrid"},
      {"ClearScreen on an empty line adds nothing",
       [](TextScreen& s) {
         s.PrintText("menu");
         s.EndLine();
         s.ClearScreen();
         s.PrintText("grid");
       },
       "menu\ngrid"},
      {"PlaceCursor off a non-empty line ends it",
       [](TextScreen& s) {
         s.PrintText("puzzle");
         s.PlaceCursor(1, 1);
         s.PrintText("rating");
       },
       "puzzle\nrating"},
      {"PlaceCursor after EndLine adds nothing",
       [](TextScreen& s) {
         s.PrintText("puzzle  10 % completed");
         s.EndLine();
         s.PlaceCursor(1, 1);
         s.PrintText("puzzle  20 % completed");
         s.EndLine();
       },
       "puzzle  10 % completed\npuzzle  20 % completed\n"},
      {"PlaceCursor where the cursor stands adds nothing",
       [](TextScreen& s) {
         s.PrintText("ab");
         // After "ab" the cursor is at column 3 of row 1, so this is no move.
         s.PlaceCursor(1, 3);
         s.PrintText("cd");
       },
       "abcd"},
      {"beeps write nothing",
       [](TextScreen& s) {
         s.PrintText("a");
         s.Beep();
         s.PrintText("b");
       },
       "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Transcript(c.run), c.text);
  }
}

TEST(Transcript, AWrapAtTheEdgeIsALineEnd) {
  const auto longer = [](TextScreen& s) { s.PrintText(std::string(45, 'c')); };
  EXPECT_EQ(Transcript(longer, 40), std::string(40, 'c') + "\n" + std::string(5, 'c'));
  // The 40th character fills the last column and wraps at once, so the line end comes without any
  // further text.
  const auto exact = [](TextScreen& s) { s.PrintText(std::string(40, 'c')); };
  EXPECT_EQ(Transcript(exact, 40), std::string(40, 'c') + "\n");
}

TEST(Transcript, ScrollingAtTheBottomKeepsEndingLines) {
  const std::string text = Transcript([](TextScreen& s) {
    for (int i = 1; i <= 30; ++i) {
      s.PrintText(std::to_string(i));
      s.EndLine();
    }
    // The output's row count stops at 25 just as the screen's does, so the two positions agree
    // here.
    s.PlaceCursor(25, 1);  // where the cursor stands after scrolling: no extra line end
    s.PrintText("end");
  });
  std::string expected;
  for (int i = 1; i <= 30; ++i) expected += std::to_string(i) + "\n";
  EXPECT_EQ(text, expected + "end");
}

}  // namespace
}  // namespace grid

namespace grid {
namespace {

// A save's temporary lives from the open to the close, with the ending signals held: the
// console must not be written meanwhile, or a stalled or broken one would hold it there.
TEST(TranscriptDuringASave, ShowsNothingUntilTheSaveIsClosed) {
  const std::string file = ::testing::TempDir() + "transcript_save.txt";
  PipePair pipe;
  TextScreen screen(25, 80);
  TranscriptOutput output(25, pipe.writeFd());
  screen.SetOutput(&output);
  // Opened before anything is printed, so that both the text and its line end fall within the
  // save.
  OpenForWriting(file);
  screen.PrintText("abc");
  screen.EndLine();
  output.Flush();
  // Even an explicit flush writes nothing while the file is open; the text stays buffered and
  // comes out whole after the close.
  EXPECT_EQ(pipe.Drain(), "");
  WriteText("x");
  CloseAllFiles();
  output.Flush();
  EXPECT_EQ(pipe.Drain(), "abc\n");
  std::remove(file.c_str());
}

// The console's failure is the process's from then on, hence a child of its own.
TEST(TranscriptDuringASave, ABrokenConsoleEndsTheProgramOnlyAfterTheSave) {
  const std::string file = ::testing::TempDir() + "transcript_broken.txt";
  // The child ignores SIGPIPE and closes the read end, so a write to the pipe fails with an error
  // instead of killing it. Exit status 0 means that the failure came after the save with the file
  // intact, 1 that the error or the file was wrong, and 2 that the last flush raised nothing.
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_IGN);
        PipePair pipe;
        close(pipe.readFd());
        TextScreen screen(25, 80);
        TranscriptOutput output(25, pipe.writeFd());
        screen.SetOutput(&output);
        OpenForWriting(file);
        screen.PrintText("abc");
        output.Flush();  // no error while the save is open
        WriteText("whole");
        CloseAllFiles();
        try {
          output.Flush();
        } catch (const RunTimeError& error) {
          std::FILE* saved = std::fopen(file.c_str(), "rb");
          // Eight bytes leave room beyond the five of "whole", so a file that is too long fails
          // the length check too.
          char bytes[8] = {};
          const size_t got = saved != nullptr ? std::fread(bytes, 1, sizeof bytes, saved) : 0;
          _exit(error.code() == 57 && got == 5 && std::string(bytes, got) == "whole" ? 0 : 1);
        }
        _exit(2);
      },
      ::testing::ExitedWithCode(0), "");
  // The parent removes the file, since the child leaves through _exit.
  std::remove(file.c_str());
}

}  // namespace
}  // namespace grid
