// The window as a user meets it: under a virtual X display, the picture on the screen is
// the framebuffer at the window's scale, and keys typed into the window arrive as keys.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/platform/png.hpp"
#include "tests/e2e/support/program_run.hpp"
#include "tests/e2e/support/x_display.hpp"

namespace grid {
namespace {

using Clock = std::chrono::steady_clock;

// A child process with its standard output (and error) on pipes we read.
class Child {
 public:
  // With `quiet` the child's output goes nowhere instead.
  explicit Child(const std::vector<std::string>& argv, bool quiet = false) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      const int nowhere = quiet ? open("/dev/null", O_WRONLY) : -1;
      dup2(quiet ? nowhere : out[1], STDOUT_FILENO);
      dup2(quiet ? nowhere : err[1], STDERR_FILENO);
      for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
      std::vector<char*> args;
      for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~Child() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
    if (err_ >= 0) close(err_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }

  // The next line of standard output, or "<timeout>" / "<end>".
  std::string ReadLine(int timeoutMs = 20000) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const size_t newline = pending_.find('\n');
      if (newline != std::string::npos) {
        std::string line = pending_.substr(0, newline);
        pending_.erase(0, newline + 1);
        return line;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return "<timeout>";
      pollfd ready{out_, POLLIN, 0};
      if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[256];
      const ssize_t got = read(out_, buffer, sizeof buffer);
      if (got <= 0) return "<end>";
      pending_.append(buffer, static_cast<size_t>(got));
    }
  }

  // The wait status, or -1 when the child is still running after the time-out.
  int WaitForExit(int timeoutMs = 10000) {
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

  std::string ReadAllErrors() {
    std::string text;
    char buffer[256];
    pollfd ready{err_, POLLIN, 0};
    while (poll(&ready, 1, 1000) > 0) {
      const ssize_t got = read(err_, buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, static_cast<size_t>(got));
    }
    return text;
  }

  int out() const { return out_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  bool reaped_ = false;
  std::string pending_;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is needed to send keys to the window";
    folder_ = std::filesystem::temp_directory_path() / ("window_e2e_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
  }

  void TearDown() override {
    x_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  void StartDisplay(const std::string& size = "1024x768") {
    ASSERT_TRUE(display_.Start(size)) << "Xvfb did not start";
    x_ = std::make_unique<e2e::XClient>(display_.name());
    ASSERT_TRUE(x_->connected());
  }

  std::string FindWindow() {
    return e2e::Capture(
        "timeout 20 xdotool search --sync --name '^gridpad$' 2>/dev/null | head -n 1");
  }

  // Compares what the X server shows in the window with the snapshot scaled by `scale`.
  // Returns an empty text on a match, else the first difference.
  std::string CompareWithSnapshot(uint64_t window, int scale) {
    const RgbImage snapshot = ReadPng(Snapshot());
    return e2e::DifferenceAtScale(x_->Grab(window), snapshot.width, snapshot.height, scale,
                                  [&](int x, int y) { return snapshot.At(x, y); });
  }

  // The window may take a moment to show what was presented.
  void ExpectShowsSnapshot(uint64_t window, int scale) {
    std::string difference;
    for (int attempt = 0; attempt < 50; ++attempt) {
      difference = CompareWithSnapshot(window, scale);
      if (difference.empty()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << difference;
  }

  std::string Snapshot() const { return (folder_ / "snapshot.png").string(); }

  std::filesystem::path folder_;
  e2e::VirtualDisplay display_;
  std::unique_ptr<e2e::XClient> x_;
};

TEST_F(WindowTest, ShowsTheFramebufferTakesKeysAndEndsWhenClosed) {
  ASSERT_NO_FATAL_FAILURE(StartDisplay());
  Child demo({WINDOW_DEMO_PATH, Snapshot()});
  ASSERT_EQ(demo.ReadLine(), "ready") << demo.ReadAllErrors();
  const std::string id = FindWindow();
  ASSERT_FALSE(id.empty()) << "no window named gridpad";
  const uint64_t window = std::stoull(id);
  e2e::Capture("xdotool windowfocus --sync " + id);

  // 1024x768 has room for the default factor of 3.
  ExpectShowsSnapshot(window, 3);

  // Characters as typed, capitals and "#" included; keys without one as two bytes; a
  // keypad digit as its digit, once; F11 (full screen) as no key at all.
  e2e::Capture("xdotool type --delay 30 'aA#'");
  e2e::Capture("xdotool key --delay 30 Left Return BackSpace Escape F1 F11 KP_7 Tab b");
  for (const char* key :
       {"a", "A", "#", "\\x00K", "\\x0d", "\\x08", "\\x1b", "\\x00;", "7", "\\x09", "b"}) {
    EXPECT_EQ(demo.ReadLine(), key);
  }

  // The typed text is drawn; the window shows the changed picture.
  e2e::Capture("xdotool type 's'");
  EXPECT_EQ(demo.ReadLine(), "s");
  EXPECT_EQ(demo.ReadLine(), "saved");
  ExpectShowsSnapshot(window, 3);

  // Closing the window at a plain key wait ends the program as its user chose: status 0,
  // and nothing on standard error (no sound-system chatter from the beep either).
  x_->Close(window);
  const int status = demo.WaitForExit();
  ASSERT_NE(status, -1) << "the program did not end when its window was closed";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(demo.ReadAllErrors(), "");
}

// 960x600 does not fit on 800x600: the window takes the next smaller factor.
TEST_F(WindowTest, SmallDisplayGetsASmallerFactor) {
  ASSERT_NO_FATAL_FAILURE(StartDisplay("800x600"));
  Child demo({WINDOW_DEMO_PATH, Snapshot()});
  ASSERT_EQ(demo.ReadLine(), "ready") << demo.ReadAllErrors();
  const std::string id = FindWindow();
  ASSERT_FALSE(id.empty()) << "no window named gridpad";
  ExpectShowsSnapshot(std::stoull(id), 2);
}

TEST(WindowWithoutDisplayTest, SaysSoAndFails) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  const e2e::PipeRun run = e2e::RunWithPipes(WINDOW_DEMO_PATH, "");
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_NE(WEXITSTATUS(run.status), 0);
  EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace grid
