// The text platform as a user meets it: the demo program on a pseudo-terminal and
// through pipes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "tests/e2e/support/program_run.hpp"
#include "tests/e2e/support/virtual_terminal.hpp"

namespace grid::e2e {
namespace {

const std::string kDemo = PLATFORM_DEMO_PATH;
const char* const kPrompt = "press keys: q ends, e fails";

VirtualTerminal Shown(PtyProgram& program, int rows = 25, int columns = 80) {
  VirtualTerminal terminal(rows, columns);
  terminal.Feed(program.output());
  return terminal;
}

void ExpectRaw(const termios& modes) {
  EXPECT_EQ(modes.c_lflag & ECHO, 0u) << "echo still on";
  EXPECT_EQ(modes.c_lflag & ICANON, 0u) << "line editing still on";
  EXPECT_NE(modes.c_lflag & ISIG, 0u) << "Ctrl-C must still interrupt";
}

TEST(TerminalRun, RawKeysWhileRunningAndTheLastScreenStaysAfterANormalEnd) {
  PtyProgram program(kDemo);
  ASSERT_TRUE(program.WaitForScreen(kPrompt));
  ExpectRaw(program.Modes());
  program.Type("z");
  ASSERT_TRUE(program.WaitForScreen("key 122"));
  program.Type("\x1b[D");
  ASSERT_TRUE(program.WaitForScreen("key 0  75"));
  program.Type("\x1b");  // a lone Esc, told from a sequence by the time-out
  ASSERT_TRUE(program.WaitForScreen("key 27"));
  program.Type("\x7f\r");
  ASSERT_TRUE(program.WaitForScreen("key 13"));
  program.Type("q");
  const int status = program.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(SameModes(program.Modes(), FreshPtyModes()));

  const VirtualTerminal shown = Shown(program);
  const char* const rows[] = {"platform demo", kPrompt, "key 122", "key 0  75",
                              "key 27",        "key 8", "key 13",  "bye"};
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(shown.RowTrimmed(row), rows[row - 1]) << row;
  EXPECT_EQ(shown.cursorRow(), 9);  // the shell's prompt comes below the last screen
  EXPECT_EQ(shown.cursorColumn(), 1);
  EXPECT_EQ(program.output().find("\x1b[?1049"), std::string::npos) << "alternate screen used";
  EXPECT_EQ(program.output().find("z"), std::string::npos) << "a typed key was echoed";
}

TEST(TerminalRun, SignalsEndAtOnceAndRestoreTheTerminal) {
  struct Case {
    const char* name;
    int signal;
    bool typed;  // Ctrl-C typed at the terminal rather than sent with kill
  };
  const Case cases[] = {
      {"Ctrl-C", SIGINT, true}, {"SIGTERM", SIGTERM, false}, {"SIGHUP", SIGHUP, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyProgram program(kDemo);
    ASSERT_TRUE(program.WaitForScreen(kPrompt));
    ExpectRaw(program.Modes());
    if (c.typed) {
      program.Type("\x03");
    } else {
      kill(program.pid(), c.signal);
    }
    const int status = program.WaitForExit();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), c.signal);
    EXPECT_TRUE(SameModes(program.Modes(), FreshPtyModes()));
    const VirtualTerminal shown = Shown(program);
    EXPECT_EQ(shown.RowTrimmed(1), "platform demo");
    EXPECT_EQ(shown.RowTrimmed(2), kPrompt);
    EXPECT_EQ(shown.RowTrimmed(3), "");
    EXPECT_EQ(shown.cursorRow(), 3);
  }
}

TEST(TerminalRun, AnErrorShowsTheHandlerScreenThenOneLineBelowIt) {
  PtyProgram program(kDemo);
  ASSERT_TRUE(program.WaitForScreen(kPrompt));
  program.Type("e");
  const int status = program.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_TRUE(SameModes(program.Modes(), FreshPtyModes()));
  const VirtualTerminal shown = Shown(program);
  EXPECT_EQ(shown.RowTrimmed(3), "handler got 53");
  // The line is longer than the terminal is wide: it wraps onto row 5.
  EXPECT_EQ(shown.RowTrimmed(4) + shown.RowTrimmed(5),
            "platform_demo: run-time error 53 (file not found): demo.txt: No such file or "
            "directory");
  EXPECT_EQ(shown.RowTrimmed(6), "");
}

TEST(TerminalRun, WaitingForAKeyTakesNoProcessorTime) {
  PtyProgram program(kDemo);
  ASSERT_TRUE(program.WaitForScreen(kPrompt));
  const long before = ProcessorTicks(program.pid());
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long after = ProcessorTicks(program.pid());
  ASSERT_GE(before, 0);
  // A program spinning on its keyboard would use about a hundred ticks in that second.
  EXPECT_LE(after - before, 3);
  // A pending half sequence waits with a time-out, not by spinning either.
  program.Type("\x1b");
  ASSERT_TRUE(program.WaitForScreen("key 27"));
}

TEST(TerminalRun, TheTerminalGoingAwayEndsTheProgram) {
  PtyProgram program(kDemo);
  ASSERT_TRUE(program.WaitForScreen(kPrompt));
  program.HangUp();
  EXPECT_NE(program.WaitForExit(), -1) << "still running after the terminal went away";
}

TEST(TerminalRun, ATerminalBelow80By24IsRefusedWithAMessage) {
  struct Case {
    int rows;
    int columns;
    const char* message;
  };
  for (const Case& c :
       {Case{24, 79, "79 columns by 24 rows"}, Case{23, 80, "80 columns by 23 rows"},
        Case{24, 70, "70 columns by 24 rows"}}) {
    PtyProgram program(kDemo, c.rows, c.columns);
    const int status = program.WaitForExit();
    ASSERT_TRUE(WIFEXITED(status)) << c.message;
    EXPECT_EQ(WEXITSTATUS(status), 3) << c.message;
    EXPECT_NE(program.output().find(c.message), std::string::npos) << program.output();
    EXPECT_NE(program.output().find("needs at least 80 by 24"), std::string::npos)
        << program.output();
    EXPECT_EQ(program.output().find("platform demo"), std::string::npos) << c.message;
    EXPECT_TRUE(SameModes(program.Modes(), FreshPtyModes())) << c.message;
  }
}

// The 25-row screen on a 24-row terminal: its top rows are shown, and once the cursor goes
// below them the view follows it, so the line being written stays in sight.
TEST(TerminalRun, An80By24TerminalShowsTheScreenAndFollowsTheCursorDown) {
  PtyProgram program(kDemo, 24, 80);
  ASSERT_TRUE(program.WaitForScreen(kPrompt));
  program.Type("a");
  ASSERT_TRUE(program.WaitForScreen("key 97"));
  {
    const VirtualTerminal shown = Shown(program, 24, 80);
    EXPECT_EQ(shown.RowTrimmed(1), "platform demo");
    EXPECT_EQ(shown.RowTrimmed(3), "key 97");
    EXPECT_EQ(shown.cursorRow(), 4);
  }
  // 22 more lines bring the cursor to row 25 of the screen, the 23rd scrolls the screen.
  for (char key = 'A'; key <= 'W'; ++key) program.Type(std::string(1, key));
  ASSERT_TRUE(program.WaitForScreen("key 87"));
  const VirtualTerminal shown = Shown(program, 24, 80);
  // The screen scrolled twice (its row 1 holds "key 97") and the view starts at its row 2.
  EXPECT_EQ(shown.RowTrimmed(1), "key 65");
  EXPECT_EQ(shown.RowTrimmed(22), "key 86");
  EXPECT_EQ(shown.RowTrimmed(23), "key 87");
  EXPECT_EQ(shown.cursorRow(), 24);
  program.Type("q");
  const int status = program.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(SameModes(program.Modes(), FreshPtyModes()));
}

// A terminal that cannot place its cursor gets the transcript a pipe gets, and the keys
// are still read one by one without echo.
TEST(TerminalRun, ADumbTerminalGetsThePlainTranscriptAndRawKeys) {
  PtyProgram program(kDemo, 25, 80, "dumb");
  ASSERT_TRUE(program.WaitForOutput(kPrompt));
  ExpectRaw(program.Modes());
  program.Type("z");
  ASSERT_TRUE(program.WaitForOutput("key 122"));
  program.Type("q");
  const int status = program.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(SameModes(program.Modes(), FreshPtyModes()));
  // The terminal turns each line end into CR LF.
  EXPECT_EQ(program.output(),
            "platform demo\r\npress keys: q ends, e fails\r\nkey 122 \r\nbye\r\n");
}

TEST(PipeRun, KeysAreTheInputsBytesAndTheScreenATranscript) {
  struct Case {
    const char* name;
    const char* input;
    int exitStatus;  // 0, or any non-zero when -1
    const char* out;
    const char* err;
  };
  const Case cases[] = {
      {"a normal end", "x\r\nq", 0,
       "platform demo\npress keys: q ends, e fails\nkey 120 \nkey 13 \nbye\n", ""},
      {"the input ends early", "ab", -1,
       "platform demo\npress keys: q ends, e fails\nkey 97 \nkey 98 \n",
       "platform_demo: the input ended while waiting for a key (standard input ended)\n"},
      {"an empty input", "", -1, "platform demo\npress keys: q ends, e fails\n",
       "platform_demo: the input ended while waiting for a key (standard input ended)\n"},
      {"a run-time error", "e", -1, "platform demo\npress keys: q ends, e fails\nhandler got 53 \n",
       "platform_demo: run-time error 53 (file not found): demo.txt: No such file or "
       "directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PipeRun run = RunWithPipes(kDemo, c.input);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    if (c.exitStatus == 0) {
      EXPECT_EQ(WEXITSTATUS(run.status), 0);
    } else {
      EXPECT_NE(WEXITSTATUS(run.status), 0);
    }
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

}  // namespace
}  // namespace grid::e2e
