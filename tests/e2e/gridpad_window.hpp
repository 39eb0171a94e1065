#pragma once

// What the gridpad window tests share: the program started in a folder of its own, the
// screen the same keys give in memory, and a virtual X display to look at the window on.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/model.hpp"
#include "common/platform/graphics.hpp"
#include "common/platform/graphics_text.hpp"
#include "common/platform/keyboard.hpp"
#include "common/platform/text_screen.hpp"
#include "programs/gridpad/player_state.hpp"
#include "tests/e2e/support/x_display.hpp"
#include "tests/support/scripted_keyboard.hpp"

namespace grid::e2e {

Grid PuzzleGrid(const char* cells);
std::string ReadBytes(const std::filesystem::path& path);

// A program started in `folder`, its standard output and error going to stdout.log and
// stderr.log there, standard input from /dev/null.
class Process {
 public:
  Process(const std::vector<std::string>& argv, const std::filesystem::path& folder);
  ~Process();  // kills it if it still runs
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }
  // The wait status, or -1 while it still runs after the time-out.
  int WaitForExit(int timeoutMs);

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// What gridpad shows after `typed`, run in memory in the current folder.
struct ExpectedScreen {
  GraphicsScreen graphics;
  TextScreen text{kGraphicsTextRows, kGraphicsTextColumns};
  GraphicsText layer{graphics};
  ScriptedKeyboard keys;
  PlayerState state;

  explicit ExpectedScreen(std::string_view typed);
};

// Where the 320x200 screen should stand in the window: `scale` times larger, its top-left
// pixel at (left, top), black all round.
struct Placement {
  int scale;
  int left;
  int top;
};

// A virtual X display and a folder per test; gridpad started on them.
class GridpadWindow : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts gridpad in the folder and waits for its window; empty id when none came.
  std::string StartGridpad();
  // The window's id as a number for the X client.
  uint64_t Window() const { return std::stoull(id_); }

  // The first difference between the window and the framebuffer placed as `placement`
  // says, or an empty text when they match. Without a placement: the window's size at a
  // whole factor, nothing around it.
  std::string Difference(const GraphicsScreen& screen, const Placement* placement = nullptr);
  // The window shows a new picture only once the program has handled the keys.
  void ExpectShows(const GraphicsScreen& screen, const Placement* placement = nullptr);

  // Types into the window with xdotool: `keys` for `xdotool key`, `text` for `type`.
  void Key(const std::string& keys) const;
  void Type(const std::string& text) const;
  // A left click on screen pixel (x, y) of the picture placed as `placement`.
  void Click(const Placement& placement, int x, int y) const;

  std::filesystem::path folder_;
  VirtualDisplay display_;
  std::unique_ptr<XClient> x_;
  std::unique_ptr<Process> gridpad_;
  std::string id_;
};

}  // namespace grid::e2e
