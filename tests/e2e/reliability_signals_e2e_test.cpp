// Signals and a terminal that goes away, at every place gridmake and gridrate wait for
// the user: Ctrl-C, SIGTERM and SIGHUP end the program at once with the terminal as the
// shell had it and no file or temporary left; a hang-up or the end of piped input ends it
// instead of leaving it spinning. gridpad, in a window under a virtual display, ends on
// the same signals and leaves the terminal it was started from as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/e2e/reliability_spawn.hpp"
#include "tests/e2e/support/program_run.hpp"
#include "tests/e2e/support/x_display.hpp"

namespace grid::e2e {
namespace {

namespace fs = std::filesystem;

// A place where a program waits: the keys that lead there and the text shown once it
// waits (the typed part of a file name included, so a signal lands mid-line).
struct WaitingPoint {
  const char* name;
  const char* path;
  const char* keys;
  const char* shown;
};

const WaitingPoint kWaitingPoints[] = {
    {"gridmake_menu", GRIDMAKE_PATH, "", "4 for a lucky dip"},
    {"gridmake_save_question", GRIDMAKE_PATH, "1", "do you want to save this?"},
    {"gridmake_file_name", GRIDMAKE_PATH, "1yab", "? ab"},
    {"gridrate_save_question", GRIDRATE_PATH, "", "do you want to save this?"},
    {"gridrate_file_name", GRIDRATE_PATH, "yab", "? ab"},
};

// Runs each test in a scratch folder, so a file a program saves would show.
class InScratchFolder : public ::testing::TestWithParam<WaitingPoint> {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(folder_.path());
  }
  void TearDown() override { fs::current_path(previous_); }

  bool FolderIsEmpty() const { return fs::is_empty(folder_.path()); }

  ScratchFolder folder_;
  fs::path previous_;
};

using Waiting = InScratchFolder;

void ReachWaitingPoint(PtyProgram& program, const WaitingPoint& point) {
  // The first screen is up before any key is typed.
  ASSERT_TRUE(
      program.WaitForOutput(point.path == std::string(GRIDMAKE_PATH) ? "press:" : "puzzle", 30000));
  program.Type(point.keys);
  ASSERT_TRUE(program.WaitForScreen(point.shown, 60000)) << program.output();
}

TEST_P(Waiting, SignalsEndAtOnceAndRestoreTheTerminal) {
  struct Signal {
    const char* name;
    int number;
    bool typed;  // Ctrl-C at the terminal rather than sent with kill
  };
  const Signal signals[] = {
      {"Ctrl-C", SIGINT, true}, {"SIGTERM", SIGTERM, false}, {"SIGHUP", SIGHUP, false}};
  for (const Signal& s : signals) {
    SCOPED_TRACE(s.name);
    PtyProgram program(GetParam().path);
    ReachWaitingPoint(program, GetParam());
    if (s.typed) {
      program.Type("\x03");
    } else {
      kill(program.pid(), s.number);
    }
    const int status = program.WaitForExit();
    ASSERT_NE(status, -1) << "still running after " << s.name;
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), s.number);
    EXPECT_TRUE(SameModes(program.Modes(), FreshPtyModes())) << "terminal left changed";
    EXPECT_TRUE(FolderIsEmpty()) << "a file or temporary was left";
  }
}

TEST_P(Waiting, TheTerminalGoingAwayEndsTheProgram) {
  PtyProgram program(GetParam().path);
  ReachWaitingPoint(program, GetParam());
  program.HangUp();
  EXPECT_NE(program.WaitForExit(), -1) << "still running after the terminal went away";
  EXPECT_TRUE(FolderIsEmpty());
}

TEST_P(Waiting, PipedInputEndingEndsTheProgramWithOneLine) {
  const PipeRun run = RunWithPipes(GetParam().path, GetParam().keys, 60000);
  ASSERT_TRUE(WIFEXITED(run.status)) << "status " << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 2);
  ASSERT_FALSE(run.err.empty());
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_NE(run.out.find(GetParam().shown), std::string::npos) << run.out;
  EXPECT_TRUE(FolderIsEmpty());
}

// On a terminal the program leads its own session, as under ssh -t, script or a terminal
// window started with the program, where no shell could start it again: Ctrl-Z does not
// stop it, and the keys must still come one at a time without echo.
TEST_P(Waiting, CtrlZWithNoShellToStopForLeavesTheKeysRaw) {
  PtyProgram program(GetParam().path);
  ReachWaitingPoint(program, GetParam());
  const size_t before = program.output().size();
  program.Type("\x1a");
  // Once the program has taken the stop, it draws its screen afresh.
  for (int i = 0; i < 200 && program.output().find("\x1b[2J", before) == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const termios modes = program.Modes();
  EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), 0u) << "the terminal was left cooked";
  EXPECT_TRUE(FolderIsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Programs, Waiting, ::testing::ValuesIn(kWaitingPoints),
                         [](const ::testing::TestParamInfo<WaitingPoint>& param) {
                           return std::string(param.param.name);
                         });

// ----- gridpad in a window -----

TEST(GridpadInAWindow, SignalsEndItAndLeaveTheTerminalAsItWas) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  VirtualDisplay display;
  ASSERT_TRUE(display.Start()) << "Xvfb did not start";
  struct Signal {
    const char* name;
    int number;
    bool typed;
  };
  const Signal signals[] = {
      {"Ctrl-C", SIGINT, true}, {"SIGTERM", SIGTERM, false}, {"SIGHUP", SIGHUP, false}};
  for (const Signal& s : signals) {
    SCOPED_TRACE(s.name);
    PtyProgram program(GRIDPAD_PATH);
    // The window is up and the program waits for the load question's answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(program.WaitForExit(0), -1) << "gridpad ended by itself: " << program.output();
    if (s.typed) {
      program.Type("\x03");
    } else {
      kill(program.pid(), s.number);
    }
    const int status = program.WaitForExit();
    ASSERT_NE(status, -1) << "still running after " << s.name;
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)) << status;
    EXPECT_TRUE(SameModes(program.Modes(), FreshPtyModes()));
  }
}

}  // namespace
}  // namespace grid::e2e
