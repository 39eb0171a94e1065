#include "common/command_line/options.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/command_line/folder_save.hpp"
#include "common/command_line/progress_bar.hpp"
#include "common/puzzle_file.hpp"
#include "tests/support/temp_folder.hpp"

namespace grid {
namespace {

TEST(WholeNumber, TakesDigitsOnlyWithinItsRange) {
  const CLI::Validator count = WholeNumber(1, 100, "a count");
  struct Case {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {{"1", true},    {"100", true},   {"0", false},
                        {"101", false}, {"-3", false},   {"+3", false},
                        {"1e3", false}, {"0x10", false}, {"", false},
                        {" 5", false},  {"5 ", false},   {"99999999999999999999999", false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    std::string text = test.text;
    EXPECT_EQ(count(text).empty(), test.accepted) << count(text);
  }
  std::string big = "18446744073709551615";
  EXPECT_TRUE(WholeNumber(0, UINT64_MAX, "a seed")(big).empty());
  EXPECT_EQ(WholeNumberValue(big), UINT64_MAX);
}

TEST(OneOf, TakesANameOrItsNumber) {
  static constexpr std::string_view names[] = {"easy", "medium", "hard", "any"};
  static constexpr NamedValues levels{names, 4, 1, 4};
  EXPECT_EQ(OneOfIndex(levels, "easy"), 0);
  EXPECT_EQ(OneOfIndex(levels, "any"), 3);
  EXPECT_EQ(OneOfIndex(levels, "1"), 0);
  EXPECT_EQ(OneOfIndex(levels, "4"), 3);
  for (const char* bad : {"hrad", "Hard", "0", "5", "", "-1"})
    EXPECT_EQ(OneOfIndex(levels, bad), -1);
  std::string text = "hrad";
  EXPECT_EQ(OneOf(levels, "a level")(text),
            "'hrad' is not a level: give easy, medium, hard or any (or 1..4)");
}

TEST(ProgressBarLine, ShowsDoneRateAndTimeLeftWithinTheWidth) {
  const std::string line = ProgressBar::Line(250, 1000, 5.0, 60);
  EXPECT_LT(line.size(), 60u);
  EXPECT_NE(line.find(" 250/1000  50/s  0:15 left"), std::string::npos) << line;
  EXPECT_EQ(line.find('['), 0u);
  // A narrow terminal still gets the figures, cut to fit.
  EXPECT_LT(ProgressBar::Line(250, 1000, 5.0, 20).size(), 20u);
  EXPECT_NE(ProgressBar::Line(0, 10, 0.0, 80).find("- left"), std::string::npos);
  // The largest batch at a puzzle a second has no time left that can be shown.
  EXPECT_NE(ProgressBar::Line(1, UINT64_MAX, 1.0, 100).find(" 1/s  - left"), std::string::npos)
      << ProgressBar::Line(1, UINT64_MAX, 1.0, 100);
  EXPECT_EQ(ProgressDuration(3725.4), "1:02:05");
}

}  // namespace
}  // namespace grid

namespace grid {
namespace {

// A name already taken keeps its file, byte for byte, and no hidden file stays behind.
TEST(SaveNewPuzzleFile, NeverReplacesAFileAndLeavesNothingElse) {
  const grid::testing::TempFolder folder;
  const std::string folderPath = folder.path().string();
  {
    std::ofstream out(folder.File("00000001.txt"), std::ios::binary);
    out << "mine";
  }
  Grid grid;
  grid(4, 4) = 5;
  EXPECT_FALSE(SaveNewPuzzleFile(folderPath, "00000001.txt", grid, 2));
  EXPECT_TRUE(SaveNewPuzzleFile(folderPath, "00000002.txt", grid, 2));
  std::ifstream in(folder.File("00000001.txt"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"00000001.txt", "00000002.txt"}));
  Grid read;
  ReadPuzzleFile(folder.File("00000002.txt"), read);
  EXPECT_EQ(read, grid);
  EXPECT_EQ(FirstTakenName(folderPath, 3), "00000001.txt");
  EXPECT_EQ(FirstTakenName(folderPath, 1), std::nullopt);
}

// Only the batch's own names count as taken, whatever stands under them (a file, a folder,
// a link to nothing); the largest batch is checked as quickly as a small one.
TEST(FirstTakenName, FindsTheLowestOfTheBatchsNamesInTheFolder) {
  const grid::testing::TempFolder folder;
  const std::string path = folder.path().string();
  EXPECT_EQ(FirstTakenName(path, kMostFolderPuzzles), std::nullopt);
  for (const char* other : {"00000001.txt.bak", "0000002.txt", "x0000003.txt", "00000004.TXT"})
    std::ofstream(folder.File(other)) << "other";
  EXPECT_EQ(FirstTakenName(path, kMostFolderPuzzles), std::nullopt);
  std::filesystem::create_symlink(folder.File("nowhere"), folder.File("00000009.txt"));
  EXPECT_EQ(FirstTakenName(path, kMostFolderPuzzles), "00000009.txt");
  std::filesystem::create_directory(folder.File("00000007.txt"));
  EXPECT_EQ(FirstTakenName(path, 20), "00000007.txt");
  EXPECT_EQ(FirstTakenName(path, 8), "00000007.txt");
  EXPECT_EQ(FirstTakenName(path, 7), std::nullopt);
}

// Whatever else stands in the folder is left alone: a link under a name the save might
// have used on its way does not lead it to a file elsewhere.
TEST(SaveNewPuzzleFile, WritesNothingThroughALinkInTheFolder) {
  const grid::testing::TempFolder folder;
  const grid::testing::TempFolder elsewhere;
  {
    std::ofstream out(elsewhere.File("precious.txt"), std::ios::binary);
    out << "mine";
  }
  for (const char* name : {".00000000.txt.new", ".00000000.txt"})
    std::filesystem::create_symlink(elsewhere.File("precious.txt"), folder.File(name));
  Grid grid;
  grid(0, 0) = 7;
  EXPECT_TRUE(SaveNewPuzzleFile(folder.path().string(), "00000000.txt", grid, 1));
  std::ifstream in(elsewhere.File("precious.txt"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine");
  EXPECT_TRUE(std::filesystem::is_regular_file(
      std::filesystem::symlink_status(folder.File("00000000.txt"))));
  Grid read;
  ReadPuzzleFile(folder.File("00000000.txt"), read);
  EXPECT_EQ(read, grid);
  EXPECT_EQ(folder.Names(),
            (std::vector<std::string>{".00000000.txt", ".00000000.txt.new", "00000000.txt"}));
}

}  // namespace
}  // namespace grid
