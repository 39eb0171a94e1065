/*
 * Runs the real gridpad on a virtual X display and compares its window with a framebuffer computed
 * in memory. SetUp prepares folder, display and X client, and StartGridpad then launches the
 * program and stores the window id that grabbing and clicking depend on. Keys go in through
 * xdotool, while ExpectedScreen feeds keys to the same flow in this process. ExpectShows polls
 * Difference until the two pictures agree.
 */
#include "tests/e2e/gridpad_window.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "common/handlers.hpp"
#include "common/platform/lifecycle.hpp"
#include "programs/gridpad/gridpad.hpp"

namespace grid::e2e {

namespace {

using Clock = std::chrono::steady_clock;

uint32_t Black() {
  return kPalette[0];
}

}  // namespace

// Reads 81 characters row by row, so index 11 lands in row 1, column 2. Anything but '1' to '9'
// becomes 0, an empty cell.
Grid PuzzleGrid(const char* cells) {
  Grid grid;
  for (int i = 0; i < 81; ++i) {
    const char ch = cells[i];
    grid.cell[i / 9][i % 9] = static_cast<int16_t>(ch >= '1' && ch <= '9' ? ch - '0' : 0);
  }
  return grid;
}

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Process::Process(const std::vector<std::string>& argv, const std::filesystem::path& folder) {
  pid_ = fork();
  if (pid_ == 0) {
    // Comes first so that both logs land in `folder`; a relative program path is therefore looked
    // up from there too.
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
    // Reached only when execvp fails. _exit keeps the child from running the test process's exit
    // handlers or flushing its copied buffers.
    _exit(127);
  }
}

Process::~Process() {
  // A failed fork leaves -1, which kill would take as every process it may signal; a reaped pid
  // may already belong to another process.
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

int Process::WaitForExit(int timeoutMs) {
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

// File names in `typed` resolve against the current folder, so the caller changes into the right
// one first.
ExpectedScreen::ExpectedScreen(std::string_view typed) : keys(typed) {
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

void GridpadWindow::SetUp() {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(OnPath("xdotool")) << "xdotool is needed to type into the window";
  folder_ = std::filesystem::temp_directory_path() /
            ("gridpad_e2e_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(folder_);
  ASSERT_TRUE(display_.Start()) << "Xvfb did not start";
  x_ = std::make_unique<XClient>(display_.name());
  ASSERT_TRUE(x_->connected());
}

void GridpadWindow::TearDown() {
  // The program ends before its working folder is removed. folder_ is still empty when SetUp
  // skipped early.
  gridpad_.reset();
  x_.reset();
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

std::string GridpadWindow::StartGridpad() {
  gridpad_ = std::make_unique<Process>(std::vector<std::string>{GRIDPAD_PATH}, folder_);
  id_ = Capture("timeout 20 xdotool search --sync --name '^gridpad$' 2>/dev/null | head -n 1");
  // xdotool types into whichever window has the focus, so the keys must wait for this.
  if (!id_.empty()) Capture("xdotool windowfocus --sync " + id_);
  return id_;
}

std::string GridpadWindow::Difference(const GraphicsScreen& screen, const Placement* placement) {
  const RgbImage shown = x_->Grab(Window());
  auto wanted = [&](int x, int y) { return kPalette[static_cast<size_t>(screen.Pixel(x, y))]; };
  if (placement == nullptr) {
    // A 960 pixel wide window gives 960 / 320 = 3; a narrower one than the picture still gets 1.
    const int scale = std::max(1, shown.width / kGraphicsWidth);
    return DifferenceAtScale(shown, kGraphicsWidth, kGraphicsHeight, scale, wanted);
  }
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const int sx = x - placement->left;
      const int sy = y - placement->top;
      // Tested before dividing, because -1 / 3 is 0 and would pass for the first column.
      const bool inside = sx >= 0 && sy >= 0 && sx < kGraphicsWidth * placement->scale &&
                          sy < kGraphicsHeight * placement->scale;
      const uint32_t want = inside ? wanted(sx / placement->scale, sy / placement->scale) : Black();
      if (shown.At(x, y) != want) {
        char text[160];
        std::snprintf(text, sizeof text, "window pixel (%d, %d) of %dx%d is %06X, not %06X", x, y,
                      shown.width, shown.height, shown.At(x, y), want);
        return text;
      }
    }
  }
  return {};
}

void GridpadWindow::ExpectShows(const GraphicsScreen& screen, const Placement* placement) {
  std::string difference;
  // Tries for about ten seconds, since xdotool can return before the program has redrawn.
  for (int attempt = 0; attempt < 100; ++attempt) {
    difference = Difference(screen, placement);
    if (difference.empty()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ADD_FAILURE() << difference;
}

void GridpadWindow::Key(const std::string& keys) const {
  Capture("xdotool key --delay 40 " + keys);
}

void GridpadWindow::Type(const std::string& text) const {
  Capture("xdotool type --delay 40 '" + text + "'");
}

void GridpadWindow::Click(const Placement& placement, int x, int y) const {
  // Aims at the middle of the enlarged pixel: left 20, scale 3 and x 5 give 20 + 15 + 1 = 36,
  // within 35 to 37.
  const int wx = placement.left + x * placement.scale + placement.scale / 2;
  const int wy = placement.top + y * placement.scale + placement.scale / 2;
  Capture("xdotool mousemove --window " + id_ + " " + std::to_string(wx) + " " +
          std::to_string(wy) + " click 1");
}

}  // namespace grid::e2e
