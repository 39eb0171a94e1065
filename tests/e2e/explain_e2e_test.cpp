// gridrate --rate --explain as a user runs it: the comment lines under each record are the
// rating's path, which replays from the givens as a proof and reads back as puzzles.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/platform/graphics.hpp"
#include "common/platform/png.hpp"
#include "programs/gridrate/rate_mode.hpp"
#include "tests/e2e/support/program_run.hpp"
#include "tests/e2e/support/x_display.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/sample_grids.hpp"
#include "tests/support/solution_count.hpp"
#include "tests/support/temp_folder.hpp"

namespace grid {
namespace {

using e2e::Lines;
using testing::GridFromString;
using testing::ReadBytes;
using testing::WriteBytes;

e2e::PipeRun Program(const std::vector<std::string>& argv, const std::string& input = "") {
  return e2e::RunWithPipes(argv, input.empty() ? std::string() : ReadBytes(input), 120000);
}

// Rated puzzles of every rating and one that level 4 does not finish, with the sample
// and an empty grid (several solutions: no path).
std::vector<std::string> Puzzles() {
  std::vector<std::string> puzzles{grid::testing::kSamplePuzzle};
  std::ifstream in(std::string(GRID_TEST_DATA_DIR) + "/rated_puzzles.txt");
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') puzzles.push_back(line.substr(0, 81));
  }
  puzzles.push_back(std::string(81, '.'));
  return puzzles;
}

// Replays the changes named on the comment lines of one record ("r3c5=7", "r1c2<>4")
// against the solution; returns whether the replay ends with every cell placed.
bool ReplaysAsProof(const std::string& cells, const std::vector<std::string>& comments) {
  const Grid givens = GridFromString(cells);
  const Grid solution = testing::SolveGrid(givens);
  Grid known = givens;
  for (const std::string& line : comments) {
    // The changes follow the colon; the cells before it are what the finding rests on.
    const size_t colon = line.find(':');
    if (colon == std::string::npos || line.rfind("# profile", 0) == 0) continue;
    std::istringstream words(line.substr(colon + 1));
    for (std::string w; words >> w;) {
      if (w.size() < 6 || w[0] != 'r' || w[2] != 'c') continue;
      const int r = w[1] - '1';
      const int c = w[3] - '1';
      const bool placed = w[4] == '=';
      const int d = w.back() - '0';
      if (placed) {
        EXPECT_EQ(d, solution.cell[r][c]) << w;
        known.cell[r][c] = static_cast<int16_t>(d);
      } else {
        EXPECT_EQ(w.substr(4, 2), "<>") << w;
        EXPECT_NE(d, solution.cell[r][c]) << w;
      }
    }
  }
  return known == solution;
}

class Explain : public testing::InTempFolder {};

TEST_F(Explain, EachRecordIsFollowedByAPathThatProvesItsRating) {
  const std::vector<std::string> puzzles = Puzzles();
  std::string file;
  for (const std::string& p : puzzles) file += p + "\n";
  WriteBytes("p.txt", file);
  const e2e::PipeRun plain = Program({GRIDRATE_PATH, "--rate", "p.txt"});
  const e2e::PipeRun run = Program({GRIDRATE_PATH, "--rate", "--explain", "p.txt"});
  ASSERT_EQ(e2e::ExitStatus(run), 0) << run.err;

  // The records are those of --rate alone; the comments sit under their record.
  std::vector<std::string> records;
  std::vector<std::vector<std::string>> comments;
  for (const std::string& line : Lines(run.out)) {
    if (line.rfind("#", 0) == 0) {
      ASSERT_FALSE(comments.empty()) << line;
      comments.back().push_back(line);
    } else {
      records.push_back(line);
      comments.emplace_back();
    }
  }
  EXPECT_EQ(records, Lines(plain.out));
  ASSERT_EQ(records.size(), puzzles.size());
  for (size_t i = 0; i + 1 < puzzles.size(); ++i) {
    SCOPED_TRACE(puzzles[i]);
    const PuzzleRating rating = RateAnyPuzzle(GridFromString(puzzles[i]));
    ASSERT_GE(comments[i].size(), 2u);
    EXPECT_EQ(comments[i].front(), "# pass 1, level 1");
    const std::string& profile = comments[i].back();
    EXPECT_EQ(profile.rfind("# profile: ", 0), 0u) << profile;
    std::string finished = "; not finished";
    if (rating.rating != 0) {
      finished = "; finished at level ";
      finished += std::to_string(rating.rating);
    }
    EXPECT_NE(profile.find(finished), std::string::npos) << profile;
    EXPECT_EQ(ReplaysAsProof(puzzles[i], comments[i]), rating.rating != 0);
  }
  EXPECT_TRUE(comments.back().empty()) << "a puzzle with several solutions has no path";

  // The output reads back as the same puzzles.
  WriteBytes("explained.txt", run.out);
  EXPECT_EQ(Program({GRIDRATE_PATH, "--rate", "explained.txt"}).out, plain.out);
}

TEST_F(Explain, GeneratorPathAsJson) {
  std::string file = grid::testing::kSamplePuzzle;
  file += '\n';
  file.append(81, '.');
  file += '\n';
  WriteBytes("p.txt", file);
  const e2e::PipeRun run =
      Program({GRIDRATE_PATH, "--rate", "--explain=generator", "--format", "json", "p.txt"});
  ASSERT_EQ(e2e::ExitStatus(run), 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  const auto record = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(record["stars"], 1);
  ASSERT_TRUE(record["path"].is_array());
  EXPECT_EQ(record["path"][0]["pass"], 1);
  EXPECT_EQ(record["path"][0]["level"], 1);
  const auto& finding = record["path"][0]["findings"][0];
  EXPECT_TRUE(finding["rule"] == "hidden single" || finding["rule"] == "naked single");
  EXPECT_EQ(finding["placed"].size(), 1u);
  EXPECT_TRUE(finding["cleared"].empty());
  // A single rests on its unit (hidden) or its cell (naked), with its digit.
  EXPECT_EQ(finding["digits"].size(), 1u);
  EXPECT_EQ(finding["units"].size() + finding["cells"].size(), 1u);
  EXPECT_TRUE(finding["cover"].empty());
  EXPECT_TRUE(finding["fins"].empty());
  EXPECT_EQ(record["profile"]["finished_level"], 1);
  int placed = 0;
  for (const auto& rule : record["profile"]["rules"]) placed += rule["placements"].get<int>();
  EXPECT_EQ(placed, 81 - 30);
  const auto several = nlohmann::json::parse(lines[1]);
  EXPECT_TRUE(several["path"].is_null());
  EXPECT_TRUE(several["profile"].is_null());
}

// A pattern's finding as json: its digit, the unit it rests on and the one it clears in.
TEST_F(Explain, PatternFindingsAsJson) {
  WriteBytes("p.txt",
             "..5....17.1.4.9..83.65....41...4.......3........8..276.4..7.............6....23..\n");
  const e2e::PipeRun run =
      Program({GRIDRATE_PATH, "--rate", "--explain", "--format", "json", "p.txt"});
  ASSERT_EQ(e2e::ExitStatus(run), 0) << run.err;
  const auto record = nlohmann::json::parse(Lines(run.out).at(0));
  const auto& pass6 = record["path"][5];
  ASSERT_EQ(pass6["pass"], 6);
  const auto& pointing = pass6["findings"][2];
  EXPECT_EQ(pointing["rule"], "pointing");
  EXPECT_EQ(pointing["digits"], nlohmann::json::array({5}));
  EXPECT_EQ(pointing["units"], nlohmann::json::array({"box 6"}));
  EXPECT_EQ(pointing["cover"], nlohmann::json::array({"column 8"}));
  EXPECT_EQ(pointing["cleared"], nlohmann::json::array({"r7c8<>5", "r8c8<>5"}));
  const auto& pair = record["path"][6]["findings"][3];
  EXPECT_EQ(pair["rule"], "hidden pair");
  EXPECT_EQ(pair["digits"], nlohmann::json::array({6, 9}));
  EXPECT_EQ(pair["cells"], nlohmann::json::array({"r7c4", "r8c4"}));
}

TEST_F(Explain, NeedsRateAndKnowsOnlyTheTwoRatings) {
  EXPECT_EQ(e2e::ExitStatus(Program({GRIDRATE_PATH, "--explain"})), 64);
  EXPECT_EQ(e2e::ExitStatus(Program({GRIDRATE_PATH, "--rate", "--explain=stars"})), 64);
}

// `?` typed into the real window shows what --snapshot draws for the same keys, the
// explanation row included.
TEST_F(Explain, QuestionMarkInTheWindowEqualsItsSnapshot) {
  if (!e2e::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is needed to type into the window";
  WriteBytes("p.txt", std::string(grid::testing::kSamplePuzzle) + "\n");
  EXPECT_EQ(e2e::SnapshotAgainstWindow(GRIDPAD_PATH, "p.txt", "kk4m?"), "");
}

}  // namespace
}  // namespace grid
