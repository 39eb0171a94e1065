// gridpad as a desktop program, in a real window under a virtual X display: resized and
// full screen it shows every screen pixel as a whole square, centred on black; clicks,
// arrows and the keypad are the board's keys; the close button asks to save first; the
// pointer costs nothing; and a lost display ends it with one line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "common/puzzle_file.hpp"
#include "tests/e2e/gridpad_window.hpp"

namespace grid {
namespace {

using e2e::ExpectedScreen;
using e2e::Placement;
using e2e::ReadBytes;
using GridpadDesktop = e2e::GridpadWindow;

// The program's context switches so far: it is woken exactly when they grow.
long Wakeups(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  long total = 0;
  std::string line;
  while (std::getline(status, line)) {
    if (line.find("ctxt_switches:") != std::string::npos)
      total += std::stol(line.substr(line.find(':') + 1));
  }
  return total;
}

void Pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The status the program ended with, after a failure message that shows its errors.
int ExitStatus(e2e::Process& process, const std::filesystem::path& folder) {
  const int status = process.WaitForExit(20000);
  EXPECT_NE(status, -1) << "gridpad did not end";
  EXPECT_TRUE(status != -1 && WIFEXITED(status)) << ReadBytes(folder / "stderr.log");
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(GridpadDesktop, ResizedWindowShowsTheScreenCentredAtTheLargestFactor) {
  ASSERT_FALSE(StartGridpad().empty()) << ReadBytes(folder_ / "stderr.log");
  Type("nk5");
  const ExpectedScreen typed("nk5");
  ExpectShows(typed.graphics);  // 960x600: factor 3 on the 1024x768 display

  // At the top left, so that the window stays on the display as it grows.
  e2e::Capture("xdotool windowmove --sync " + id_ + " 0 0");
  e2e::Capture("xdotool windowsize --sync " + id_ + " 1000 500");
  const Placement wide{2, 180, 50};
  ExpectShows(typed.graphics, &wide);
  e2e::Capture("xdotool windowsize --sync " + id_ + " 701 700");
  const Placement tall{2, 30, 150};
  ExpectShows(typed.graphics, &tall);

  // Clicks find the screen pixel under them at the new factor: cell (2, 3), then the
  // line of switch sf.
  Click(tall, 18 * 3 + 9, 25 + 18 * 2 + 9);
  Click(tall, 300, 80);
  const ExpectedScreen clicked("nk5mmkks");
  ExpectShows(clicked.graphics, &tall);
}

// A window too large for SDL to give it pixels shows nothing, and the board comes back
// whole once the window is made smaller again.
TEST_F(GridpadDesktop, AHugeWindowIsSurvived) {
  ASSERT_FALSE(StartGridpad().empty()) << ReadBytes(folder_ / "stderr.log");
  Type("nk5");
  e2e::Capture("xdotool windowmove --sync " + id_ + " 0 0");
  e2e::Capture("xdotool windowsize --sync " + id_ + " 32768 32768");
  Pause(500);
  e2e::Capture("xdotool windowsize --sync " + id_ + " 960 600");
  Type("m6");
  const ExpectedScreen typed("nk5m6");
  ExpectShows(typed.graphics);
  EXPECT_EQ(gridpad_->WaitForExit(100), -1) << ReadBytes(folder_ / "stderr.log");
}

// Full screen and maximising are the window manager's to grant.
TEST_F(GridpadDesktop, FullScreenAndMaximisedWindowsShowTheScreenCentred) {
  if (!e2e::OnPath("openbox"))
    GTEST_SKIP() << "openbox is needed: full screen is a window manager's";
  std::filesystem::create_directories(folder_ / "wm");
  e2e::Process manager({"openbox"}, folder_ / "wm");
  e2e::Capture(
      "for i in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window "
      "id' "
      "&& break; sleep 0.1; done");
  ASSERT_FALSE(StartGridpad().empty()) << ReadBytes(folder_ / "stderr.log");
  Type("n");
  const ExpectedScreen started("n");
  ExpectShows(started.graphics);

  Key("F11");
  const Placement full{3, 32, 84};  // 960x600 in the middle of 1024x768
  ExpectShows(started.graphics, &full);
  Key("alt+Return");
  ExpectShows(started.graphics);
  Key("alt+KP_Enter");
  ExpectShows(started.graphics, &full);
  Key("F11");
  ExpectShows(started.graphics);

  // Maximised below the title bar: still factor 3, centred in what the window got.
  x_->Maximise(Window());
  RgbImage shown;
  for (int attempt = 0; attempt < 50 && shown.width != 1024; ++attempt) {
    Pause(100);
    shown = x_->Grab(Window());
  }
  ASSERT_EQ(shown.width, 1024) << "the window manager did not maximise the window";
  ASSERT_LT(shown.height, 768);
  const Placement maximised{3, 32, (shown.height - 600) / 2};
  ExpectShows(started.graphics, &maximised);

  // The full-screen keys are no keys: Alt+Enter does not end a typed file name.
  Type("5eyab");
  Key("alt+Return");
  Type("c");
  Key("alt+Return Return");
  EXPECT_EQ(ExitStatus(*gridpad_, folder_), 0);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "abc.txt"));
}

TEST_F(GridpadDesktop, ArrowsKeypadAndDeletingKeysAreTheBoardKeys) {
  ASSERT_FALSE(StartGridpad().empty()) << ReadBytes(folder_ / "stderr.log");
  Type("n");
  Key("Down Right KP_5 Left Up KP_3 BackSpace Right Right KP_7 Delete Left");
  const ExpectedScreen typed("nmk5ji30kk70j");
  ExpectShows(typed.graphics);

  // In the file-name dialog Backspace and Left take back the last character, and the
  // keypad types each digit once.
  Type("ey");
  Key("x KP_1 KP_2 KP_3 BackSpace Left KP_9 Return");
  EXPECT_EQ(ExitStatus(*gridpad_, folder_), 0);
  Grid saved;
  saved(1, 1) = 5;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
  WritePuzzleFile("expected.txt", saved);
  std::filesystem::current_path(previous);
  ASSERT_TRUE(std::filesystem::exists(folder_ / "x19.txt"));
  EXPECT_EQ(ReadBytes(folder_ / "x19.txt"), ReadBytes(folder_ / "expected.txt"));
}

TEST_F(GridpadDesktop, ClicksOffTheBoardAndThePanelDoNothing) {
  ASSERT_FALSE(StartGridpad().empty()) << ReadBytes(folder_ / "stderr.log");
  const Placement window{3, 0, 0};
  Click(window, 100, 100);  // the load question takes no clicks
  Type("n");
  Click(window, 200, 50);   // the entry board
  Click(window, 200, 150);  // the known board
  Click(window, 9, 34);     // the cursor's own cell
  Click(window, 20, 4);     // the instructions
  Type("5");
  const ExpectedScreen typed("n5");
  ExpectShows(typed.graphics);
}

TEST_F(GridpadDesktop, CloseButtonOnTheBoardAsksToSaveAndInADialogLeaves) {
  ASSERT_FALSE(StartGridpad().empty()) << ReadBytes(folder_ / "stderr.log");
  Type("n5");
  x_->Close(Window());
  const ExpectedScreen asked("n5e");
  ExpectShows(asked.graphics);

  // At the file-name prompt the close button ends the program without saving.
  Type("yab");
  const ExpectedScreen naming("n5eyab");
  ExpectShows(naming.graphics);
  x_->Close(Window());
  EXPECT_EQ(ExitStatus(*gridpad_, folder_), 0);
  EXPECT_EQ(ReadBytes(folder_ / "stderr.log"), "");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "ab.txt"));
}

TEST_F(GridpadDesktop, CloseButtonAtTheLoadQuestionLeavesAtOnce) {
  ASSERT_FALSE(StartGridpad().empty()) << ReadBytes(folder_ / "stderr.log");
  const ExpectedScreen asking("");
  ExpectShows(asking.graphics);
  x_->Close(Window());
  EXPECT_EQ(ExitStatus(*gridpad_, folder_), 0);
  EXPECT_EQ(ReadBytes(folder_ / "stderr.log"), "");
}

// Waiting for a key blocks, and pointer moves are not even reported: the program is not
// woken once by either.
TEST_F(GridpadDesktop, PointerMovesAndIdleTimeWakeNothing) {
  ASSERT_FALSE(StartGridpad().empty()) << ReadBytes(folder_ / "stderr.log");
  Type("n");
  const ExpectedScreen started("n");
  ExpectShows(started.graphics);
  e2e::Capture("xdotool mousemove --window " + id_ + " 10 10");
  Pause(300);

  const long idle = Wakeups(gridpad_->pid());
  Pause(1000);
  EXPECT_EQ(Wakeups(gridpad_->pid()), idle);

  std::string moves;
  for (int i = 1; i <= 40; ++i) {
    moves += " mousemove --window " + id_ + " " + std::to_string(10 + 20 * i) + " " +
             std::to_string(10 + 12 * i);
  }
  const long beforeMoves = Wakeups(gridpad_->pid());
  e2e::Capture("xdotool" + moves);
  Pause(500);
  EXPECT_EQ(Wakeups(gridpad_->pid()), beforeMoves);

  Type("5");
  const ExpectedScreen typed("n5");
  ExpectShows(typed.graphics);
}

TEST_F(GridpadDesktop, LosingTheDisplayEndsAsAnEndedInputWithOneLine) {
  ASSERT_FALSE(StartGridpad().empty()) << ReadBytes(folder_ / "stderr.log");
  Type("n5");
  const ExpectedScreen typed("n5");
  ExpectShows(typed.graphics);
  x_.reset();
  display_.Stop();
  EXPECT_EQ(ExitStatus(*gridpad_, folder_), 2);
  EXPECT_EQ(ReadBytes(folder_ / "stderr.log"),
            "gridpad: the input ended while waiting for a key (the connection to display " +
                display_.name() + " was lost)\n");
}

}  // namespace
}  // namespace grid
