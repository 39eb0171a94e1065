// Batches from outside: records in both formats, the same output for every --jobs,
// --save, and a batch cut short by its reader or by Ctrl-C.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/puzzle_file.hpp"
#include "tests/e2e/command_line_support.hpp"

namespace grid::e2e {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A solved board: every row, column and box holds 1..9.
bool IsSolution(const std::string& cells) {
  if (cells.size() != 81) return false;
  for (int unit = 0; unit < 27; ++unit) {
    int seen = 0;
    for (int k = 0; k < 9; ++k) {
      const int r = unit < 9 ? unit : unit < 18 ? k : (unit - 18) / 3 * 3 + k / 3;
      const int c = unit < 9 ? k : unit < 18 ? unit - 9 : (unit - 18) % 3 * 3 + k % 3;
      const char ch = cells[static_cast<size_t>(r * 9 + c)];
      if (ch < '1' || ch > '9') return false;
      seen |= 1 << (ch - '1');
    }
    if (seen != 0x1FF) return false;
  }
  return true;
}

int Givens(const std::string& cells) {
  int givens = 0;
  for (char ch : cells) givens += ch != '.';
  return givens;
}

// The line record and the JSON record of each puzzle carry the same values; the JSON
// adds a solution that completes the givens, their number and the retries.
TEST(Batch, LineAndJsonRecordsAgreeAndParseBack) {
  struct Case {
    std::vector<std::string> command;
    size_t lineFields;
  };
  const Case cases[] = {
      {{kGridmake, "--count", "6", "--level", "medium", "--seed", "40"}, 4},
      {{kGridrate, "--count", "6", "--seed", "40"}, 5},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.command[0]);
    const PipeRun line = RunWithPipes(test.command, "");
    std::vector<std::string> json = test.command;
    json.insert(json.end(), {"--format", "json"});
    const PipeRun object = RunWithPipes(json, "");
    ASSERT_EQ(ExitStatus(line.status), 0) << line.err;
    ASSERT_EQ(ExitStatus(object.status), 0) << object.err;
    const std::vector<std::string> lines = Lines(line.out);
    const std::vector<std::string> objects = Lines(object.out);
    ASSERT_EQ(lines.size(), 6u);
    ASSERT_EQ(objects.size(), 6u);
    const bool gridmake = test.command[0] == kGridmake;
    for (size_t i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      const std::vector<std::string> fields = Fields(lines[i]);
      ASSERT_EQ(fields.size(), test.lineFields) << lines[i];
      const nlohmann::json record = nlohmann::json::parse(objects[i]);
      const std::string cells = fields[0];
      ASSERT_EQ(cells.size(), 81u);
      EXPECT_EQ(cells.find_first_not_of(".123456789"), std::string::npos);
      EXPECT_EQ(record.at("puzzle"), cells);
      EXPECT_EQ(record.at("rating"), std::stoi(fields[1]));
      EXPECT_EQ(record.at("symmetry"), std::stoi(fields[2]));
      EXPECT_EQ(record.at("seed"), 40 + i);
      EXPECT_EQ(fields[3], std::to_string(40 + i));
      if (gridmake) {
        EXPECT_EQ(record.at("rating"), 2);  // medium: two stars
      } else {
        if (fields[4] == "-") {
          EXPECT_TRUE(record.at("steps").is_null());
        } else {
          EXPECT_EQ(record.at("steps"), std::stoi(fields[4]));
        }
        EXPECT_EQ(fields[4] == "-", record.at("rating") != 1);
      }
      const std::string solution = record.at("solution");
      EXPECT_TRUE(IsSolution(solution)) << solution;
      for (size_t k = 0; k < 81; ++k)
        if (cells[k] != '.') {
          EXPECT_EQ(cells[k], solution[k]) << k;
        }
      EXPECT_EQ(record.at("givens"), Givens(cells));
      EXPECT_GE(record.at("retries").get<int>(), 0);
    }
  }
}

TEST(Batch, OutputIsTheSameForEveryNumberOfThreads) {
  const std::vector<std::string> commands[] = {
      {kGridmake, "--count", "40", "--seed", "900", "--format", "json"},
      {kGridmake, "--count", "16", "--level", "hard", "--seed", "77"},
      {kGridrate, "--count", "16", "--seed", "1700"},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0] + " " + command[2]);
    std::string first;
    for (const char* jobs : {"1", "8", "3"}) {
      std::vector<std::string> withJobs = command;
      withJobs.insert(withJobs.end(), {"--jobs", jobs});
      const PipeRun run = RunWithPipes(withJobs, "", 60000);
      ASSERT_EQ(ExitStatus(run.status), 0) << run.err;
      EXPECT_EQ(run.err, "");  // no progress bar off a terminal
      if (first.empty()) first = run.out;
      EXPECT_EQ(run.out, first) << "--jobs " << jobs;
    }
    EXPECT_EQ(Lines(first).size(), std::stoul(command[2]));
  }
}

// Each puzzle of a batch is made from its own seed alone: puzzle i of a batch from S is
// the first puzzle of a batch from S + i.
TEST(Batch, EachPuzzleDependsOnItsSeedAlone) {
  const PipeRun batch =
      RunWithPipes({kGridmake, "--count", "5", "--seed", "18446744073709551614"}, "");
  ASSERT_EQ(ExitStatus(batch.status), 0) << batch.err;
  const std::vector<std::string> lines = Lines(batch.out);
  ASSERT_EQ(lines.size(), 5u);
  // Seeds count on modulo 2^64.
  EXPECT_EQ(Fields(lines[1])[3], "18446744073709551615");
  EXPECT_EQ(Fields(lines[2])[3], "0");
  const PipeRun alone = RunWithPipes({kGridmake, "--count", "1", "--seed", "0"}, "");
  EXPECT_EQ(Lines(alone.out).at(0), lines[2]);
  // Without --seed the records still say which seed made them.
  const PipeRun clock = RunWithPipes({kGridrate, "--count", "2"}, "");
  const std::vector<std::string> drawn = Lines(clock.out);
  ASSERT_EQ(drawn.size(), 2u);
  const PipeRun again =
      RunWithPipes({kGridrate, "--count", "1", "--seed", Fields(drawn[1])[3]}, "");
  EXPECT_EQ(Lines(again.out).at(0), drawn[1]);
}

TEST(Batch, SaveWritesEachPuzzleAndNeverOverwrites) {
  const TempFolder folder;
  const PipeRun run =
      RunWithPipes({kGridmake, "--count", "3", "--seed", "5", "--save", folder.path()}, "");
  ASSERT_EQ(ExitStatus(run.status), 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"00000000.txt", "00000001.txt", "00000002.txt"}));
  for (size_t i = 0; i < 3; ++i) {
    const std::string path = folder.path() + "/" + names[i];
    Grid grid;
    ReadPuzzleFile(path, grid);
    std::string cells;
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c)
        cells += grid(r, c) == 0 ? '.' : static_cast<char>('0' + grid(r, c));
    EXPECT_EQ(cells, Fields(lines[i])[0]);
    // gridmake's file carries its stars.
    EXPECT_EQ(ReadAll(path).size(), 871u + 3u * std::stoul(Fields(lines[i])[1]));
  }

  // A second batch into the same folder stops before it writes anything.
  const std::string before = ReadAll(folder.path() + "/00000001.txt");
  fs::remove(folder.path() + "/00000000.txt");
  const PipeRun again =
      RunWithPipes({kGridrate, "--count", "3", "--seed", "9", "--save", folder.path()}, "");
  EXPECT_EQ(ExitStatus(again.status), 1);
  EXPECT_EQ(again.out, "");
  EXPECT_NE(again.err.find("00000001.txt already exists"), std::string::npos) << again.err;
  EXPECT_FALSE(fs::exists(folder.path() + "/00000000.txt"));
  EXPECT_EQ(ReadAll(folder.path() + "/00000001.txt"), before);
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 2u);
}

// A name of --save taken while the batch runs stops it there, and every puzzle saved
// before still has its record on standard output.
TEST(Batch, ASaveThatFailsKeepsTheRecordsOfThePuzzlesSaved) {
  const TempFolder folder;
  const PipeRun run =
      RunWithPipes({"/bin/bash", "-c",
                    "\"$0\" --count 2000 --level easy --seed 1 --jobs 2 --save \"$1\" & batch=$!\n"
                    "until [ -e \"$1/00000000.txt\" ]; do sleep 0.01; done\n"
                    ": > \"$1/00001999.txt\"; wait $batch",
                    kGridmake, folder.path()},
                   "", 120000);
  EXPECT_EQ(ExitStatus(run.status), 1);
  EXPECT_NE(run.err.find("00001999.txt appeared in"), std::string::npos) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1999u);
  // Puzzle i is made from seed 1 + i: the last record is that of the last file saved.
  EXPECT_EQ(Fields(lines.back())[3], "1999");
  EXPECT_TRUE(fs::exists(folder.path() + "/00001998.txt"));
  EXPECT_EQ(ReadAll(folder.path() + "/00001999.txt"), "");
}

// A reader that stops early ends a long batch at once, quietly.
TEST(Batch, AReaderThatStopsEndsTheBatchAtOnce) {
  const PipeRun run = RunWithPipes(
      {"/bin/bash", "-c", "\"$0\" --count 10000000 --level easy | head -3; exit ${PIPESTATUS[0]}",
       kGridmake},
      "", 30000);
  ASSERT_NE(run.status, -1) << "the batch went on after its reader had gone";
  const int status = ExitStatus(run.status);
  EXPECT_TRUE(status == 0 || status == 128 + SIGPIPE) << status;
  EXPECT_EQ(Lines(run.out).size(), 3u);
  EXPECT_EQ(run.err, "");
}

// Ctrl-C at the terminal stops a batch with status 130, leaving only whole records; the
// progress bar was shown on the terminal meanwhile and is erased at the end.
TEST(Batch, CtrlCStopsAfterWholeRecordsWithStatus130) {
  const TempFolder folder;
  const std::string records = folder.path() + "/records.txt";
  PtyProgram program(
      {"/bin/bash", "-c", "exec \"$0\" --count 1000000 --jobs 2 > \"$1\"", kGridmake, records});
  ASSERT_TRUE(program.WaitForOutput("/1000000", 20000)) << program.output();
  program.Type("\x03");
  const int status = program.WaitForExit(20000);
  ASSERT_NE(status, -1);
  EXPECT_EQ(ExitStatus(status), 130);
  const std::string shown = program.output();
  EXPECT_NE(shown.find("/s"), std::string::npos);
  EXPECT_EQ(shown.substr(shown.rfind('\r')), "\r\033[K");
  const std::string text = ReadAll(records);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  for (const std::string& line : Lines(text)) {
    const std::vector<std::string> fields = Fields(line);
    ASSERT_EQ(fields.size(), 4u) << line;
    EXPECT_EQ(fields[0].size(), 81u);
  }
}

}  // namespace
}  // namespace grid::e2e
