// The built gridpad in a real window under a virtual X display: a saved puzzle is loaded
// and keys are typed with xdotool; the window must show, pixel for pixel at its scale, the
// framebuffer that the same keys give when the flow runs in memory.
#include <gtest/gtest.h>
// After gtest: Xlib defines macros such as None.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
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
#include "player/gridpad.hpp"
#include "tests/e2e/support/program_run.hpp"

namespace grid {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPuzzle =
    "53..7...."
    "6..195..."
    ".98....6."
    "8...6...3"
    "4..8.3..1"
    "7...2...6"
    ".6....28."
    "...419..5"
    "....8..79";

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

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  const std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    const size_t end = std::min(folders.find(':', start), folders.size());
    if (access((folders.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

// Standard output of a short command, without its last line end.
std::string Capture(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
  pclose(pipe);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// A program started in `folder`, its standard output and error going to files there.
class Process {
 public:
  Process(const std::vector<std::string>& argv, const std::filesystem::path& folder,
          int keepFd = -1) {
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(folder.c_str()) != 0) _exit(126);
      const int out = open("stdout.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = open("stderr.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      const int nothing = open("/dev/null", O_RDONLY);
      dup2(nothing, STDIN_FILENO);
      static_cast<void>(keepFd);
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
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool is needed to type into the window";
    folder_ = std::filesystem::temp_directory_path() / ("gridpad_e2e_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    StartDisplay();
  }

  void TearDown() override {
    if (x_ != nullptr) XCloseDisplay(x_);
    server_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  // Xvfb picks a free display number and writes it on the descriptor it is given.
  void StartDisplay() {
    int numberPipe[2];
    ASSERT_EQ(pipe(numberPipe), 0);
    fcntl(numberPipe[0], F_SETFD, FD_CLOEXEC);
    server_ = std::make_unique<Process>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(numberPipe[1]), "-screen",
                                 "0", "1024x768x24", "-nolisten", "tcp"},
        folder_);
    close(numberPipe[1]);
    std::string number;
    pollfd ready{numberPipe[0], POLLIN, 0};
    char ch = 0;
    while (poll(&ready, 1, 20000) > 0 && read(numberPipe[0], &ch, 1) == 1 && ch != '\n')
      number += ch;
    close(numberPipe[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string display = ":" + number;
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    x_ = XOpenDisplay(display.c_str());
    ASSERT_NE(x_, nullptr);
  }

  // The first difference between the window and the framebuffer at the window's scale,
  // or an empty text when they match.
  std::string Difference(Window window, const GraphicsScreen& screen) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x_, window, &attributes) == 0) return "no window attributes";
    const int scale = attributes.width / kGraphicsWidth;
    if (scale < 1 || attributes.width != kGraphicsWidth * scale ||
        attributes.height != kGraphicsHeight * scale) {
      return "the window is " + std::to_string(attributes.width) + "x" +
             std::to_string(attributes.height);
    }
    XImage* image = XGetImage(x_, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return "no image";
    std::string difference;
    for (int y = 0; y < attributes.height && difference.empty(); ++y) {
      for (int x = 0; x < attributes.width; ++x) {
        const uint32_t shown = static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
        const uint32_t wanted = kPalette[static_cast<size_t>(screen.Pixel(x / scale, y / scale))];
        if (shown != wanted) {
          char text[128];
          std::snprintf(text, sizeof text,
                        "window pixel (%d, %d) at scale %d is %06X, the framebuffer has %06X", x, y,
                        scale, shown, wanted);
          difference = text;
          break;
        }
      }
    }
    XDestroyImage(image);
    return difference;
  }

  // The window shows a new picture only once the program has handled the keys.
  void ExpectShows(Window window, const GraphicsScreen& screen) {
    std::string difference;
    for (int attempt = 0; attempt < 100; ++attempt) {
      difference = Difference(window, screen);
      if (difference.empty()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << difference;
  }

  std::filesystem::path folder_;
  std::unique_ptr<Process> server_;
  Display* x_ = nullptr;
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
      Capture("timeout 20 xdotool search --sync --name '^gridpad$' 2>/dev/null | head -n 1");
  ASSERT_FALSE(id.empty()) << "no window named gridpad: " << ReadBytes(folder_ / "stderr.log");
  const Window window = static_cast<Window>(std::stoul(id));
  Capture("xdotool windowfocus --sync " + id);

  Capture("xdotool type --delay 40 'yp'");
  Capture("xdotool key Return");
  ExpectShows(window, loaded.graphics);

  Capture("xdotool type --delay 40 '" + keys + "'");
  ExpectShows(window, typed.graphics);

  // The end: only the entered digits are saved.
  Capture("xdotool type --delay 40 'eyout'");
  Capture("xdotool key Return");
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
