// The text programs' screens on a pseudo-terminal: none of them writes the 25th row, so a
// terminal of 80 by 24 shows every screen whole.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/support/program_run.hpp"
#include "tests/e2e/support/virtual_terminal.hpp"

namespace grid::e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Wait until a row shows `text`, then type `keys`.
struct Step {
  const char* text;
  const char* keys;
};

struct Script {
  const char* name;
  std::string program;
  std::vector<Step> steps;
  int exitStatus;
};

bool Shows(const VirtualTerminal& terminal, int rows, const std::string& text) {
  for (int row = 1; row <= rows; ++row)
    if (terminal.RowTrimmed(row).find(text) != std::string::npos) return true;
  return false;
}

// Runs the script on a terminal of `rows` x 80, reading what the program draws as it
// comes. Every state the terminal passes through keeps row 25 blank (on a 25-row
// terminal) and nothing scrolls off the top before the program ends.
void RunOnTerminal(const Script& script, int rows) {
  SCOPED_TRACE(std::string(script.name) + " on 80x" + std::to_string(rows));
  PtyProgram program(script.program, rows, 80);
  VirtualTerminal terminal(rows, 80);
  size_t fed = 0;
  const auto readMore = [&] {
    const std::string& output = program.output();
    terminal.Feed(std::string_view(output).substr(fed));
    fed = output.size();
    if (rows == 25) {
      ASSERT_EQ(terminal.RowTrimmed(25), "") << output;
    }
    ASSERT_EQ(terminal.scrolledOff(), 0) << output;
  };
  for (const Step& step : script.steps) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    for (;;) {
      readMore();
      if (testing::Test::HasFatalFailure()) return;
      if (Shows(terminal, rows, step.text)) break;
      ASSERT_LT(Clock::now(), deadline) << "no '" << step.text << "' in " << program.output();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    program.Type(step.keys);
  }
  const int status = program.WaitForExit(60000);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), script.exitStatus);
  EXPECT_TRUE(SameModes(program.Modes(), FreshPtyModes()));
}

class TerminalRows : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/terminal_rows_e2e_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(folder_);
    fs::create_directory(folder_ / "taken.txt");  // a name no puzzle can be saved under
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  fs::path folder_;
  fs::path previous_;
};

TEST_F(TerminalRows, NoScreenOfTheTextProgramsWritesTheBottomRow) {
  const Step save{"do you want to save this?", "y"};
  const Step keep{"do you want to save this?", "n"};
  const std::vector<Script> scripts = {
      {"gridmake easy, saved",
       GRIDMAKE_PATH,
       {{"4 for a lucky dip", "1"}, save, {"max 8 characters", "easy\r"}},
       0},
      {"gridmake medium, not saved", GRIDMAKE_PATH, {{"4 for a lucky dip", "2"}, keep}, 0},
      {"gridmake hard, a save that fails",
       GRIDMAKE_PATH,
       {{"4 for a lucky dip", "3"}, save, {"max 8 characters", "taken\r"}},
       1},
      {"gridmake lucky dip, not saved", GRIDMAKE_PATH, {{"4 for a lucky dip", "4"}, keep}, 0},
      {"gridrate, saved", GRIDRATE_PATH, {save, {"max 8 characters", "rated\r"}}, 0},
      {"gridrate, not saved", GRIDRATE_PATH, {keep}, 0},
  };
  for (const int rows : {25, 24}) {
    for (const Script& script : scripts) {
      RunOnTerminal(script, rows);
      fs::remove(folder_ / "easy.txt");
      fs::remove(folder_ / "rated.txt");
    }
  }
}

}  // namespace
}  // namespace grid::e2e
