// Puzzles from anywhere, through the built programs: gridrate --rate over files and
// standard input, read back from gridmake's and gridrate's own batches, gridpad FILE
// with good and bad files, and --snapshot against the window under a virtual display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/platform/png.hpp"
#include "common/puzzle_file.hpp"
#include "common/puzzle_text.hpp"
#include "programs/gridpad/snapshot.hpp"
#include "programs/gridrate/rate_mode.hpp"
#include "tests/e2e/support/program_run.hpp"
#include "tests/e2e/support/virtual_terminal.hpp"
#include "tests/e2e/support/x_display.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/sample_grids.hpp"
#include "tests/support/temp_folder.hpp"

namespace grid {
namespace {

namespace fs = std::filesystem;
using e2e::Lines;
using testing::GridFromString;
using testing::ReadBytes;
using testing::WriteBytes;

constexpr const char* kPuzzle = grid::testing::kSamplePuzzle;
constexpr const char* kSolution = grid::testing::kSampleSolution;

// The program with its arguments, standard input from the file `input`.
e2e::PipeRun Program(const std::vector<std::string>& argv, const std::string& input = "") {
  return e2e::RunWithPipes(argv, input.empty() ? std::string() : ReadBytes(input), 120000);
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

// What --rate writes for these puzzles, made here by the library.
std::string Expected(const std::vector<std::string>& puzzles, bool solve) {
  std::string out;
  for (const std::string& cells : puzzles) {
    const Grid grid = GridFromString(cells);
    out += RatingRecordLine(grid, RateAnyPuzzle(grid), solve) + "\n";
  }
  return out;
}

// The first 81 characters of the corpus lines, as a file of puzzle lines.
std::vector<std::string> Corpus(const std::string& name) {
  std::ifstream in(std::string(GRID_TEST_DATA_DIR) + "/" + name);
  std::vector<std::string> puzzles;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') puzzles.push_back(line.substr(0, 81));
  }
  return puzzles;
}

class AnyPuzzle : public testing::InTempFolder {};

TEST_F(AnyPuzzle, RateReadsEveryFormatFromFilesAndStandardInput) {
  WriteBytes("lines.txt", "# two puzzles and a bad line\n" + std::string(kPuzzle) +
                              "\t1\t0\t7\t5\n" + kSolution + "\r\n53..7\n");
  Grid gridded = GridFromString(kSolution);
  gridded(4, 4) = 0;
  std::string grid;
  for (int r = 0; r < 9; ++r) {
    grid += (r % 3 == 0 ? "+-------+-------+-------+\n" : "");
    for (int c = 0; c < 9; ++c) {
      grid += (c % 3 == 0 ? "| " : "");
      grid += gridded(r, c) == 0 ? '.' : static_cast<char>('0' + gridded(r, c));
      grid += ' ';
    }
    grid += "|\n";
  }
  WriteBytes("grid.txt", grid + "+-------+-------+-------+\n");
  WritePuzzleFile("own.txt", GridFromString(kPuzzle), 1);

  const e2e::PipeRun files = Program({GRIDRATE_PATH, "--rate", "lines.txt", "grid.txt", "own.txt"});
  EXPECT_EQ(e2e::ExitStatus(files), 65);
  EXPECT_EQ(files.out, Expected({kPuzzle, kSolution, PuzzleLine(gridded), kPuzzle}, false));
  EXPECT_EQ(files.err, "lines.txt:4: a grid row has 5 cells, not 9\n");

  const e2e::PipeRun input = Program({GRIDRATE_PATH, "--rate", "--solve"}, "lines.txt");
  EXPECT_EQ(e2e::ExitStatus(input), 65);
  EXPECT_EQ(input.out, Expected({kPuzzle, kSolution}, true));
  EXPECT_EQ(input.err, "<stdin>:4: a grid row has 5 cells, not 9\n");

  const e2e::PipeRun missing =
      Program({GRIDRATE_PATH, "--rate", "missing.txt", "-", "grid.txt"}, "own.txt");
  EXPECT_EQ(e2e::ExitStatus(missing), 66);
  EXPECT_EQ(missing.out, Expected({kPuzzle, PuzzleLine(gridded)}, false));
  EXPECT_EQ(missing.err, "gridrate: missing.txt: No such file or directory\n");
}

TEST_F(AnyPuzzle, RateOutputIsInInputOrderForEveryJobs) {
  std::vector<std::string> puzzles = Corpus("unique_puzzles.txt");
  for (const std::string& rated : Corpus("rated_puzzles.txt")) puzzles.push_back(rated);
  puzzles.push_back(std::string(81, '.'));
  puzzles.push_back("12345678.........9" + std::string(63, '.'));
  std::string text;
  for (const std::string& cells : puzzles) text += cells + "\n";
  WriteBytes("many.txt", text);
  const std::string expected = Expected(puzzles, true);
  for (const char* jobs : {"1", "3", "8"}) {
    SCOPED_TRACE(jobs);
    const e2e::PipeRun run =
        Program({GRIDRATE_PATH, "--rate", "--solve", "--jobs", jobs, "many.txt"});
    EXPECT_EQ(e2e::ExitStatus(run), 0) << run.err;
    EXPECT_EQ(run.out, expected);
  }
}

TEST_F(AnyPuzzle, RateJsonRecordsParseBack) {
  WriteBytes("two.txt", std::string(kPuzzle) + "\n" + std::string(81, '.') + "\n");
  const e2e::PipeRun run =
      Program({GRIDRATE_PATH, "--rate", "--solve", "--format", "json", "two.txt"});
  ASSERT_EQ(e2e::ExitStatus(run), 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  const PuzzleRating rating = RateAnyPuzzle(GridFromString(kPuzzle));
  const auto unique = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(unique["puzzle"], kPuzzle);
  EXPECT_EQ(unique["solutions"], 1);
  EXPECT_EQ(unique["rating"], 1);
  EXPECT_EQ(unique["rating_text"], "easy");
  EXPECT_EQ(unique["steps"], rating.steps);
  EXPECT_EQ(unique["stars"], rating.stars);
  EXPECT_EQ(unique["solution"], kSolution);
  const auto several = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(several["solutions"], 2);
  EXPECT_TRUE(several["rating"].is_null());
  EXPECT_EQ(several["rating_text"], "unrated");
  EXPECT_TRUE(several["steps"].is_null());
  EXPECT_TRUE(several["stars"].is_null());
  EXPECT_TRUE(several["solution"].is_null());
}

// Records come out as their puzzles come in: the first is written while the input is
// still open, and while the next line has come only in part (as a producer that writes
// through a buffer sends it).
TEST_F(AnyPuzzle, RateStreamsRecordsAsTheyComeIn) {
  int in[2];
  int out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(in[1]);
    close(out[0]);
    execl(GRIDRATE_PATH, GRIDRATE_PATH, "--rate", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  const std::string next = kSolution;
  const std::string line = std::string(kPuzzle) + "\n" + next.substr(0, 40);
  ASSERT_EQ(write(in[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
  // Only the first record, read with the input still open; a generous limit, since a
  // reader that waits for the end of its input would wait for ever.
  std::string first;
  pollfd ready{out[0], POLLIN, 0};
  while (first.find('\n') == std::string::npos && poll(&ready, 1, 60000) > 0) {
    char buffer[512];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    first.append(buffer, static_cast<size_t>(n));
  }
  const std::string end = next.substr(40) + "\n";
  EXPECT_EQ(write(in[1], end.data(), end.size()), static_cast<ssize_t>(end.size()));
  close(in[1]);
  std::string rest;
  char buffer[512];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    rest.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(first, Expected({kPuzzle}, false));
  EXPECT_EQ(rest, Expected({kSolution}, false));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A stop while the threads are rating a block ends with the stop's status and nothing
// else: the records still in the rating must not outlive what they write into (the
// sanitized build reports it on standard error if they do).
TEST_F(AnyPuzzle, RateStopsCleanlyWithRecordsInTheRating) {
  // The corpus's hard puzzles, whose explained ratings take long enough to be stopped in.
  std::string hard;
  for (const std::string& cells : Corpus("rated_puzzles.txt"))
    if (RateAnyPuzzle(GridFromString(cells)).rating >= 3) hard += cells + "\n";
  std::string text;
  while (text.size() < 82 * 4096) text += hard;
  WriteBytes("in.txt", text);
  // Stopped within the first block, which takes seconds to rate.
  const e2e::PipeRun run =
      e2e::RunWithPipes({"/bin/bash", "-c",
                         "\"$0\" --rate --explain --jobs 4 in.txt > /dev/null & rating=$!\n"
                         "sleep 0.5; kill -TERM $rating; wait $rating",
                         GRIDRATE_PATH},
                        "", 120000);
  EXPECT_EQ(e2e::ExitStatus(run), 128 + SIGTERM);
  EXPECT_EQ(run.err, "");
}

// With the records and the progress line on one terminal, and with the progress line on
// the terminal above a message, each still starts a line of its own.
TEST_F(AnyPuzzle, RateProgressLineMakesRoomForRecordsAndMessages) {
  WriteBytes("two.txt", std::string(kPuzzle) + "\n" + kSolution + "\n");
  const std::vector<std::string> records =
      Lines(Program({GRIDRATE_PATH, "--rate", "--format", "json", "two.txt"}).out);
  ASSERT_EQ(records.size(), 2u);
  constexpr int kColumns = 250;  // a record on one row
  e2e::PtyProgram shared(
      std::vector<std::string>{GRIDRATE_PATH, "--rate", "--format", "json", "two.txt"}, 25,
      kColumns);
  ASSERT_EQ(e2e::ExitStatus(shared.WaitForExit(60000)), 0) << shared.output();
  ASSERT_NE(shared.output().find(" puzzles "), std::string::npos) << "no progress line";
  e2e::VirtualTerminal screen(25, kColumns);
  screen.Feed(shared.output());
  EXPECT_EQ(screen.RowTrimmed(1), records[0]) << shared.output();
  EXPECT_EQ(screen.RowTrimmed(2), records[1]);
  EXPECT_EQ(screen.RowTrimmed(3), "");

  struct Case {
    const char* command;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"--rate two.txt > /dev/full", 1,
       "gridrate: cannot write the records: No space left on device"},
      {"--rate two.txt missing.txt > out.txt", 66,
       "gridrate: missing.txt: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    e2e::PtyProgram run(
        std::vector<std::string>{"/bin/bash", "-c", std::string("exec \"$0\" ") + c.command,
                                 GRIDRATE_PATH},
        25, kColumns);
    ASSERT_EQ(e2e::ExitStatus(run.WaitForExit(60000)), c.status) << run.output();
    e2e::VirtualTerminal message(25, kColumns);
    message.Feed(run.output());
    EXPECT_EQ(message.RowTrimmed(1), c.message) << run.output();
  }
}

// A stop while the input keeps the reader waiting ends the run too: Ctrl-C at a terminal
// the puzzles are typed at, SIGTERM in a line that never ends or at a named pipe that no
// writer has opened yet.
TEST_F(AnyPuzzle, RateStopsWhileWaitingForInput) {
  e2e::PtyProgram typed(std::vector<std::string>{GRIDRATE_PATH, "--rate"});
  typed.Type(std::string(kPuzzle) + "\n");
  ASSERT_TRUE(typed.WaitForOutput("\teasy\t", 60000)) << typed.output();
  typed.Type("\x03");
  EXPECT_EQ(e2e::ExitStatus(typed.WaitForExit(10000)), 128 + SIGINT) << typed.output();

  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  for (const char* input : {"/dev/zero", "fifo"}) {
    SCOPED_TRACE(input);
    // timeout hands the SIGTERM on, and ends the reader if it does not stop.
    const e2e::PipeRun stopped =
        e2e::RunWithPipes({"/bin/bash", "-c",
                           "timeout -s KILL 20 \"$0\" --rate \"$1\" & rating=$!\n"
                           "sleep 0.5; kill -TERM $rating; wait $rating",
                           GRIDRATE_PATH, input},
                          "", 60000);
    EXPECT_EQ(e2e::ExitStatus(stopped), 128 + SIGTERM);
    EXPECT_EQ(stopped.out, "");
  }
  // The named pipe is still read once a writer comes.
  WriteBytes("one.txt", std::string(kPuzzle) + "\n");
  const e2e::PipeRun written = e2e::RunWithPipes(
      {"/bin/bash", "-c",
       "\"$0\" --rate fifo & rating=$!\nsleep 0.5; cat one.txt > fifo; wait $rating",
       GRIDRATE_PATH},
      "", 60000);
  EXPECT_EQ(e2e::ExitStatus(written), 0) << written.err;
  EXPECT_EQ(written.out, Expected({kPuzzle}, false));
}

// A batch record of either program, read back, gets the rating the record shows.
TEST_F(AnyPuzzle, BatchRecordsReadBackWithTheirRatings) {
  for (const char* level : {"easy", "medium", "hard", "any"}) {
    SCOPED_TRACE(level);
    const e2e::PipeRun made =
        Program({GRIDMAKE_PATH, "--count", "3", "--level", level, "--seed", "11", "--jobs", "3"});
    ASSERT_EQ(e2e::ExitStatus(made), 0) << made.err;
    WriteBytes("made.txt", made.out);
    const e2e::PipeRun rated = Program({GRIDRATE_PATH, "--rate", "made.txt"});
    ASSERT_EQ(e2e::ExitStatus(rated), 0) << rated.err;
    const std::vector<std::string> records = Lines(made.out);
    const std::vector<std::string> ratings = Lines(rated.out);
    ASSERT_EQ(records.size(), 3u);
    ASSERT_EQ(ratings.size(), 3u);
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(Fields(ratings[i])[0], Fields(records[i])[0]);
      EXPECT_EQ(Fields(ratings[i])[1], "1");
      EXPECT_EQ(Fields(ratings[i])[5], Fields(records[i])[1]) << records[i];
    }
  }
  const e2e::PipeRun made = Program({GRIDRATE_PATH, "--count", "4", "--seed", "5", "--jobs", "4"});
  ASSERT_EQ(e2e::ExitStatus(made), 0) << made.err;
  WriteBytes("made.txt", made.out);
  const e2e::PipeRun rated = Program({GRIDRATE_PATH, "--rate"}, "made.txt");
  ASSERT_EQ(e2e::ExitStatus(rated), 0) << rated.err;
  const std::vector<std::string> records = Lines(made.out);
  const std::vector<std::string> ratings = Lines(rated.out);
  ASSERT_EQ(ratings.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(Fields(ratings[i])[2], Fields(records[i])[1]) << records[i];  // rating
    EXPECT_EQ(Fields(ratings[i])[4], Fields(records[i])[4]) << records[i];  // steps
  }
}

// A named file is read before any window: without a display a good one gets as far as
// the window, a bad one is refused first.
TEST_F(AnyPuzzle, GridpadOpensANamedFileBeforeTheWindow) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  WriteBytes("good.txt", std::string(kPuzzle) + "\n" + kSolution + "\n");
  WriteBytes("bad.txt", "# nothing here\nhello\n");
  struct Case {
    const char* argument;
    int status;
    const char* err;
  };
  const Case cases[] = {
      {"good.txt", 3, "gridpad: no display"},
      {"good.txt:2", 3, "gridpad: no display"},
      {"good.txt:3", 65, "gridpad: good.txt: the file holds 2 puzzles, not 3\n"},
      {"bad.txt", 65, "gridpad: bad.txt:2: 'h' at column 1 is not a cell\n"},
      {"missing.txt", 66, "gridpad: missing.txt: No such file or directory\n"},
      {".", 66, "gridpad: .: is a directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    const e2e::PipeRun run = Program({GRIDPAD_PATH, c.argument});
    EXPECT_EQ(e2e::ExitStatus(run), c.status);
    EXPECT_EQ(run.err.substr(0, std::string(c.err).size()), c.err);
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(AnyPuzzle, SnapshotNeedsNoDisplay) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  WriteBytes("two.txt", std::string(kSolution) + "\n" + kPuzzle + "\n");
  const e2e::PipeRun run = Program(
      {GRIDPAD_PATH, "--snapshot", "out.png", "--scale", "3", "--keys", "kk4majb", "two.txt:2"});
  ASSERT_EQ(e2e::ExitStatus(run), 0) << run.err;
  EXPECT_EQ(run.err, "");
  GraphicsScreen screen;
  DrawSnapshot(GridFromString(kPuzzle), "kk4majb", screen);
  const RgbImage image = ReadPng("out.png");
  ASSERT_EQ(image.width, 960);
  ASSERT_EQ(image.height, 600);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      ASSERT_EQ(image.At(x, y), kPalette[static_cast<size_t>(screen.Pixel(x / 3, y / 3))])
          << x << "," << y;
    }
  }
  const e2e::PipeRun unwritable =
      Program({GRIDPAD_PATH, "--snapshot", "no/such/folder.png", "two.txt"});
  EXPECT_EQ(e2e::ExitStatus(unwritable), 1);
  EXPECT_NE(unwritable.err.find("gridpad: cannot write no/such/folder.png"), std::string::npos)
      << unwritable.err;
}

// The window opened on the same puzzle, with the same keys typed, shows the snapshot.
TEST_F(AnyPuzzle, SnapshotEqualsTheWindow) {
  if (!e2e::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is needed to type into the window";
  WriteBytes("two.txt", std::string(kSolution) + "\n" + kPuzzle + "\n");
  EXPECT_EQ(e2e::SnapshotAgainstWindow(GRIDPAD_PATH, "two.txt:2", "kk4majb"), "");
}

}  // namespace
}  // namespace grid
