// The built gridpad in a real window under a virtual X display: a saved puzzle is loaded
// and keys are typed with xdotool; the window must show, pixel for pixel at its scale, the
// framebuffer that the same keys give when the flow runs in memory.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/puzzle_file.hpp"
#include "tests/e2e/gridpad_window.hpp"
#include "tests/e2e/support/program_run.hpp"
#include "tests/support/sample_grids.hpp"
#include "tests/support/scripted_keyboard.hpp"

namespace grid {
namespace {

using e2e::PuzzleGrid;
using e2e::ReadBytes;

constexpr const char* kPuzzle = grid::testing::kSamplePuzzle;

using GridpadWindow = e2e::GridpadWindow;

TEST_F(GridpadWindow, LoadedPuzzleTypedKeysAndSaveMatchTheFramebuffer) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
  WritePuzzleFile("p.txt", PuzzleGrid(kPuzzle));
  // Load, then: two steps right, enter 4, down, all switches off, left, flip b.
  const std::string keys = "kk4majb";
  const e2e::ExpectedScreen loaded("yp\r");
  const e2e::ExpectedScreen typed("yp\r" + keys);
  std::filesystem::current_path(previous);

  ASSERT_FALSE(StartGridpad().empty())
      << "no window named gridpad: " << ReadBytes(folder_ / "stderr.log");

  Type("yp");
  Key("Return");
  ExpectShows(loaded.graphics);

  Type(keys);
  ExpectShows(typed.graphics);

  // The end: only the entered digits are saved.
  Type("eyout");
  Key("Return");
  const int status = gridpad_->WaitForExit(20000);
  ASSERT_NE(status, -1) << "gridpad did not end after the save";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadBytes(folder_ / "stderr.log");
  Grid saved = PuzzleGrid(kPuzzle);
  saved(0, 2) = 4;
  std::filesystem::current_path(folder_);
  WritePuzzleFile("expected.txt", saved);
  std::filesystem::current_path(previous);
  const std::string written = ReadBytes(folder_ / "out.txt");
  EXPECT_EQ(written.size(), 861u);
  EXPECT_EQ(written, ReadBytes(folder_ / "expected.txt"));
}

TEST(GridpadWithoutDisplay, SaysSoAndFails) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  const e2e::PipeRun run = e2e::RunWithPipes(GRIDPAD_PATH, "n");
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_NE(WEXITSTATUS(run.status), 0);
  EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// A display that cannot be opened is named, and the video libraries' own complaints
// (about a missing Wayland runtime folder, say) stay off standard error.
TEST(GridpadWithoutDisplay, NamesADisplayThatCannotBeOpened) {
  if (std::filesystem::exists("/tmp/.X11-unix/X55")) GTEST_SKIP() << "display :55 is in use";
  setenv("DISPLAY", ":55", 1);
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("XDG_RUNTIME_DIR");
  const e2e::PipeRun run = e2e::RunWithPipes(GRIDPAD_PATH, "n");
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 3);
  EXPECT_EQ(run.err, "gridpad: cannot open display :55\n");
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace grid
