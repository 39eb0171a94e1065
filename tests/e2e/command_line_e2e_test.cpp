// The programs' command lines from outside: option errors, --help and --version, and a
// seed that makes the interactive program show what a one-puzzle batch writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/e2e/command_line_support.hpp"

namespace grid::e2e {
namespace {

TEST(CommandLine, EveryBadOptionIsOneLineAHintAndStatus64) {
  struct Case {
    const std::string* program;
    std::vector<std::string> args;
    const char* named;  // what the message must name
  };
  const Case cases[] = {
      {&kGridmake, {"--count", "0"}, "--count"},
      {&kGridmake, {"--count", "-3"}, "--count"},
      {&kGridmake, {"--count", "2", "--level", "hrad"}, "--level"},
      {&kGridmake, {"--seed", "x12"}, "--seed"},
      {&kGridmake, {"--seed", "18446744073709551616"}, "--seed"},
      {&kGridmake, {"--count"}, "--count"},
      {&kGridmake, {"--jobs", "2"}, "--jobs"},
      {&kGridmake, {"--count", "1", "--jobs", "0"}, "--jobs"},
      {&kGridmake, {"--count", "1", "--format", "xml"}, "--format"},
      {&kGridmake, {"--count", "1", "--save", "/no/such/folder"}, "--save"},
      {&kGridmake, {"--colour"}, "--colour"},
      {&kGridrate, {"--count", "1e3"}, "--count"},
      {&kGridrate, {"--level", "easy"}, "--level"},
      {&kGridrate, {"extra"}, "extra"},
      {&kGridpad, {"--count", "1"}, "--count"},
      {&kGridpad, {"--seed", "1"}, "--seed"},
  };
  for (const Case& test : cases) {
    std::vector<std::string> command{*test.program};
    command.insert(command.end(), test.args.begin(), test.args.end());
    const std::string name = *test.program == kGridmake   ? "gridmake"
                             : *test.program == kGridrate ? "gridrate"
                                                          : "gridpad";
    std::string shown = name;
    for (const std::string& arg : test.args) shown += " " + arg;
    SCOPED_TRACE(shown);
    const PipeRun run = RunWithPipes(command, "");
    EXPECT_EQ(ExitStatus(run.status), 64);
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 2u) << run.err;
    EXPECT_EQ(lines[0].rfind(name + ": ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(test.named), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "Try '" + name + " --help' for more information.");
  }
}

TEST(CommandLine, HelpAndVersionPrintOnStandardOutputAndEnd) {
  for (const std::string& program : {kGridmake, kGridrate, kGridpad}) {
    const std::string name = program.substr(program.rfind('/') + 1);
    SCOPED_TRACE(name);
    const PipeRun help = RunWithPipes({program, "--help"}, "");
    EXPECT_EQ(ExitStatus(help.status), 0);
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find("Usage: " + name), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("Examples:"), std::string::npos);
    if (name != "gridpad") {
      for (const char* option : {"--count", "--seed", "--format", "--save", "--jobs"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const PipeRun version = RunWithPipes({program, "--version"}, "");
    EXPECT_EQ(ExitStatus(version.status), 0);
    EXPECT_EQ(version.out, name + " (gridsuite) " GRID_VERSION "\n");
  }
}

// The wait status of `program option` with standard output a pipe whose reader has gone.
int StatusIntoABrokenPipe(const std::string& program, const char* option) {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  close(ends[0]);
  const pid_t pid = fork();
  if (pid == 0) {
    // As a shell starts it, whatever the test's own SIGPIPE.
    std::signal(SIGPIPE, SIG_DFL);
    dup2(ends[1], STDOUT_FILENO);
    execl(program.c_str(), program.c_str(), option, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ends[1]);
  int status = -1;
  waitpid(pid, &status, 0);
  return status;
}

// Help or a version that cannot reach standard output is a failure, said on standard error;
// a reader that has gone ends the program quietly, as it ends a batch.
TEST(CommandLine, HelpAndVersionThatCannotBeWrittenFail) {
  for (const std::string& program : {kGridmake, kGridrate, kGridpad}) {
    const std::string name = program.substr(program.rfind('/') + 1);
    for (const char* option : {"--help", "--version"}) {
      SCOPED_TRACE(name + " " + option);
      const PipeRun run =
          RunWithPipes({"/bin/bash", "-c", "exec \"$0\" \"$1\" > /dev/full", program, option}, "");
      EXPECT_EQ(ExitStatus(run.status), 1);
      EXPECT_EQ(run.err,
                name + ": cannot write the " + (option + 2) + ": No space left on device\n");
      const int status = StatusIntoABrokenPipe(program, option);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
    }
  }
}

// The interactive program with --seed S, after each menu key, shows the puzzle and the
// stars of the one-puzzle batch for S at that level.
TEST(CommandLine, GridmakeWithASeedShowsTheBatchPuzzleOfThatSeed) {
  const char* levels[] = {"easy", "medium", "hard", "any"};
  for (int key = 1; key <= 4; ++key) {
    for (const char* seed : {"3", "18446744073709551615"}) {
      SCOPED_TRACE(std::string(levels[key - 1]) + " seed " + seed);
      const PipeRun shown = RunWithPipes({kGridmake, "--seed", seed}, std::to_string(key) + "n");
      ASSERT_EQ(ExitStatus(shown.status), 0) << shown.err;
      const PipeRun batch =
          RunWithPipes({kGridmake, "--count", "1", "--level", levels[key - 1], "--seed", seed}, "");
      ASSERT_EQ(ExitStatus(batch.status), 0) << batch.err;
      const std::vector<std::string> record = Fields(Lines(batch.out).at(0));
      ASSERT_EQ(record.size(), 4u);
      const ShownPuzzle puzzle = ReadShownPuzzle(shown.out);
      EXPECT_EQ(puzzle.cells, record[0]);
      EXPECT_EQ(puzzle.ratingLine, "rating:" + std::string(std::stoul(record[1]), '*'));
      EXPECT_EQ(record[3], seed);
    }
  }
  // --level without --count answers the menu.
  const PipeRun chosen = RunWithPipes({kGridmake, "--seed", "3", "--level", "hard"}, "n");
  const PipeRun keyed = RunWithPipes({kGridmake, "--seed", "3"}, "3n");
  EXPECT_EQ(chosen.out.find("press:"), std::string::npos);
  EXPECT_EQ(ReadShownPuzzle(chosen.out).cells, ReadShownPuzzle(keyed.out).cells);
}

// The same for gridrate, its rating words and step count included; seed 1708 builds a
// puzzle that level 4 cannot rate first, so the start-over is covered too.
TEST(CommandLine, GridrateWithASeedShowsTheBatchPuzzleOfThatSeed) {
  const char* words[] = {"easy", "moderate", "difficult", "very difficult"};
  for (const char* seed : {"7", "10", "1708"}) {
    SCOPED_TRACE(seed);
    const PipeRun shown = RunWithPipes({kGridrate, "--seed", seed}, "n");
    ASSERT_EQ(ExitStatus(shown.status), 0) << shown.err;
    const PipeRun batch = RunWithPipes({kGridrate, "--count", "1", "--seed", seed}, "");
    ASSERT_EQ(ExitStatus(batch.status), 0) << batch.err;
    const std::vector<std::string> record = Fields(Lines(batch.out).at(0));
    ASSERT_EQ(record.size(), 5u);
    const ShownPuzzle puzzle = ReadShownPuzzle(shown.out);
    EXPECT_EQ(puzzle.cells, record[0]);
    const int rating = std::stoi(record[1]);
    ASSERT_GE(rating, 1);
    ASSERT_LE(rating, 4);
    EXPECT_EQ(puzzle.ratingLine, std::string("rating: ") + words[rating - 1]);
    if (rating == 1) {
      EXPECT_EQ(puzzle.nextLine.substr(0, puzzle.nextLine.find_last_not_of(' ') + 1),
                "steps= " + record[4]);
    } else {
      EXPECT_EQ(record[4], "-");
    }
  }
}

}  // namespace
}  // namespace grid::e2e
