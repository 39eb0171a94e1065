// The built gridpad in a real window under a virtual X display: a saved puzzle is loaded
// and keys are typed with xdotool; the window must show, pixel for pixel at its scale, the
// framebuffer that the same keys give when the flow runs in memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/handlers.hpp"
#include "common/platform/graphics_text.hpp"
#include "common/platform/lifecycle.hpp"
#include "common/puzzle_file.hpp"
#include "programs/gridpad/gridpad.hpp"
#include "tests/e2e/support/program_run.hpp"
#include "tests/e2e/support/x_display.hpp"
#include "tests/support/sample_grids.hpp"
#include "tests/support/scripted_keyboard.hpp"

namespace grid {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPuzzle = grid::testing::kSamplePuzzle;

Grid PuzzleGrid(const char* cells) {
  Grid grid;
  for (int i = 0; i < 81; ++i) {
    const char ch = cells[i];
    grid.cell[i / 9][i % 9] = static_cast<int16_t>(ch >= '1' && ch <= '9' ? ch - '0' : 0);
  }
  return grid;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A program started in `folder`, its standard output and error going to files there.
class Process {
 public:
  Process(const std::vector<std::string>& argv, const std::filesystem::path& folder) {
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(folder.c_str()) != 0) _exit(126);
      const int out = open("stdout.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = open("stderr.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      const int nothing = open("/dev/null", O_RDONLY);
      dup2(nothing, STDIN_FILENO);
      std::vector<char*> args;
      for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
  }
  ~Process() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // The wait status, or -1 while it still runs after the time-out.
  int WaitForExit(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// What gridpad shows after `keys`, run in memory in the current folder.
struct ExpectedScreen {
  GraphicsScreen graphics;
  TextScreen text{kGraphicsTextRows, kGraphicsTextColumns};
  GraphicsText layer{graphics};
  ScriptedKeyboard keys;
  PlayerState state;

  explicit ExpectedScreen(std::string_view typed) : keys(typed) {
    text.SetOutput(&layer);
    RunProgram(
        "gridpad",
        [&] {
          RunGridpad(PadConsole{graphics, text, keys}, state);
        },
        [&](const RunTimeError& error) {
          GridpadHandler(error.number(), text, keys, state.fileName);
        });
  }
};

class GridpadWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is needed to type into the window";
    folder_ = std::filesystem::temp_directory_path() / ("gridpad_e2e_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    StartDisplay();
  }

  void TearDown() override {
    x_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  void StartDisplay() {
    ASSERT_TRUE(display_.Start()) << "Xvfb did not start";
    x_ = std::make_unique<e2e::XClient>(display_.name());
    ASSERT_TRUE(x_->connected());
  }

  // The first difference between the window and the framebuffer at the window's scale,
  // or an empty text when they match.
  std::string Difference(uint64_t window, const GraphicsScreen& screen) {
    const RgbImage shown = x_->Grab(window);
    const int scale = std::max(1, shown.width / kGraphicsWidth);
    return e2e::DifferenceAtScale(shown, kGraphicsWidth, kGraphicsHeight, scale, [&](int x, int y) {
      return kPalette[static_cast<size_t>(screen.Pixel(x, y))];
    });
  }

  // The window shows a new picture only once the program has handled the keys.
  void ExpectShows(uint64_t window, const GraphicsScreen& screen) {
    std::string difference;
    for (int attempt = 0; attempt < 100; ++attempt) {
      difference = Difference(window, screen);
      if (difference.empty()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << difference;
  }

  std::filesystem::path folder_;
  e2e::VirtualDisplay display_;
  std::unique_ptr<e2e::XClient> x_;
};

TEST_F(GridpadWindow, LoadedPuzzleTypedKeysAndSaveMatchTheFramebuffer) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
  WritePuzzleFile("p.txt", PuzzleGrid(kPuzzle));
  // Load, then: two steps right, enter 4, down, all switches off, left, flip b.
  const std::string keys = "kk4majb";
  const ExpectedScreen loaded("yp\r");
  const ExpectedScreen typed("yp\r" + keys);
  std::filesystem::current_path(previous);

  Process gridpad({GRIDPAD_PATH}, folder_);
  const std::string id =
      e2e::Capture("timeout 20 xdotool search --sync --name '^gridpad$' 2>/dev/null | head -n 1");
  ASSERT_FALSE(id.empty()) << "no window named gridpad: " << ReadBytes(folder_ / "stderr.log");
  const uint64_t window = std::stoull(id);
  e2e::Capture("xdotool windowfocus --sync " + id);

  e2e::Capture("xdotool type --delay 40 'yp'");
  e2e::Capture("xdotool key Return");
  ExpectShows(window, loaded.graphics);

  e2e::Capture("xdotool type --delay 40 '" + keys + "'");
  ExpectShows(window, typed.graphics);

  // The end: only the entered digits are saved.
  e2e::Capture("xdotool type --delay 40 'eyout'");
  e2e::Capture("xdotool key Return");
  const int status = gridpad.WaitForExit(20000);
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

}  // namespace
}  // namespace grid
