// The gridmake program through pipes and on a pseudo-terminal, in a temporary folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/support/program_run.hpp"
#include "tests/e2e/support/virtual_terminal.hpp"

namespace grid::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kGridmake = GRIDMAKE_PATH;

class GridmakeRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/gridmake_e2e_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  fs::path folder_;
  fs::path previous_;
};

// "creating puzzle" with any progress dots, or a row of dots that wrapped.
bool IsProgressLine(const std::string& line) {
  const std::string label = "creating puzzle";
  const size_t start = line.compare(0, label.size(), label) == 0 ? label.size() : 0;
  if (line.empty() || (start == 0 && line[0] != '.')) return false;
  return line.find_first_not_of('.', start) == std::string::npos;
}

// The transcript: the menu, the progress line (once more after each dead end of the fill,
// since the screen is cleared then), a 13-line text grid of 13 characters, an empty line,
// the stars, and the question. Returns the number of stars.
int CheckTranscript(const std::string& out) {
  std::vector<std::string> lines = Lines(out);
  const char* menu[] = {"press:", "1 for an easy puzzle", "2 for a medium puzzle",
                        "3 for a hard puzzle", "4 for a lucky dip"};
  size_t at = 0;
  for (const char* line : menu) {
    EXPECT_LT(at, lines.size()) << out;
    if (at >= lines.size()) return 0;
    EXPECT_EQ(lines[at++], line);
  }
  EXPECT_LT(at, lines.size()) << out;
  while (at < lines.size() && IsProgressLine(lines[at])) ++at;
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(at));
  EXPECT_GE(lines.size(), 16u) << out;
  if (lines.size() < 16) return 0;
  for (size_t i = 0; i < 13; ++i) {
    EXPECT_EQ(lines[i].size(), 13u) << lines[i];
    if (i % 4 == 0) {
      EXPECT_EQ(lines[i], "-------------");
    } else {
      EXPECT_EQ(lines[i].front(), '|');
    }
  }
  EXPECT_EQ(lines[13], "");
  EXPECT_EQ(lines[14].substr(0, 7), "rating:");
  EXPECT_EQ(lines[15], "do you want to save this?");
  return static_cast<int>(lines[14].size()) - 7;
}

TEST_F(GridmakeRun, AnEasyPuzzleThroughAPipe) {
  const PipeRun run = RunWithPipes(kGridmake, "1n");
  EXPECT_EQ(ExitStatus(run.status), 0) << run.err;
  EXPECT_EQ(CheckTranscript(run.out), 1);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(GridmakeRun, AHardPuzzleIsSavedWithItsRating) {
  const PipeRun run = RunWithPipes(kGridmake, "x3Yyhard\r");
  ASSERT_EQ(ExitStatus(run.status), 0) << run.err;
  const int stars = CheckTranscript(run.out);
  EXPECT_GE(stars, 3);
  EXPECT_LE(stars, 5);
  EXPECT_NE(run.out.find("enter filename (max 8 characters):"), std::string::npos);
  std::ifstream in(folder_ / "hard.txt", std::ios::binary);
  ASSERT_TRUE(in.good());
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(static_cast<int>(bytes.size()), 871 + 3 * stars);
  std::string trailer = "rating: \r\n";
  for (int i = 0; i < stars; ++i) trailer += "*\r\n";
  EXPECT_NE(bytes.find(trailer + "}\r\n"), std::string::npos);
}

TEST_F(GridmakeRun, InputEndingAtTheMenuEndsWithAnErrorStatus) {
  const PipeRun run = RunWithPipes(kGridmake, "x");
  EXPECT_NE(ExitStatus(run.status), 0);
  EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
  EXPECT_NE(run.out.find("4 for a lucky dip"), std::string::npos);
  EXPECT_EQ(run.out.find("creating puzzle"), std::string::npos);
}

// A name the file cannot be created under (a folder of that name exists): the handler
// ends the program without a message on the console and a non-zero status.
TEST_F(GridmakeRun, ASaveThatFailsEndsThroughTheHandler) {
  fs::create_directory(folder_ / "taken.txt");
  const PipeRun run = RunWithPipes(kGridmake, "1ytaken\r");
  EXPECT_NE(ExitStatus(run.status), 0);
  EXPECT_FALSE(run.err.empty());
  EXPECT_EQ(run.out.find("I can't find a file called"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(folder_ / "taken.txt"));
}

TEST_F(GridmakeRun, AMediumPuzzleOnATerminal) {
  PtyProgram program(kGridmake);
  ASSERT_TRUE(program.WaitForScreen("4 for a lucky dip"));
  program.Type("2");
  ASSERT_TRUE(program.WaitForScreen("do you want to save this?", 60000));
  program.Type("n");
  EXPECT_EQ(ExitStatus(program.WaitForExit()), 0);
  EXPECT_TRUE(SameModes(program.Modes(), FreshPtyModes()));
  VirtualTerminal shown(25, 80);
  shown.Feed(program.output());
  EXPECT_EQ(shown.RowTrimmed(1).substr(0, 15), "creating puzzle");
  EXPECT_EQ(shown.RowTrimmed(2), "-------------");
  EXPECT_EQ(shown.RowTrimmed(16), "rating:**");
  EXPECT_EQ(shown.RowTrimmed(17), "do you want to save this?");
}

}  // namespace
}  // namespace grid::e2e
