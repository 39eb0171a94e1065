#include "common/puzzle_file.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/platform/numbers.hpp"
#include "common/run_time_error.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/sample_grids.hpp"
#include "tests/support/temp_folder.hpp"

namespace grid {
namespace {

using testing::FileSizeLimit;
using testing::GridFromString;
using testing::InTempFolder;
using testing::ReadBytes;
using testing::TestData;
using testing::WriteBytes;

constexpr const char* kExampleRows =
    "53..7...."
    "........."
    "..81....."
    "........."
    "........."
    "........."
    "........."
    "........."
    ".........";
constexpr const char* kFull =
    "123456789456789123789123456234567891567891234891234567345678912678912345912345678";
constexpr const char* kMixed = grid::testing::kSamplePuzzle;

struct Golden {
  const char* file;
  const char* grid;
  std::optional<int> rating;
  size_t size;
};

const Golden kGoldens[] = {
    {"puzzle_empty.txt",
     ".................................................................................",
     {},
     861},
    {"puzzle_example_rows.txt", kExampleRows, {}, 861},
    {"puzzle_full.txt", kFull, {}, 861},
    {"puzzle_rating3.txt", kMixed, 3, 880},
};

int ErrorOf(const std::function<void()>& action, std::string* detail = nullptr) {
  try {
    action();
  } catch (const RunTimeError& error) {
    if (detail != nullptr) *detail = error.what();
    return error.code();
  }
  return 0;
}

// The golden file split into its lines, without their CR LF.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  return lines;
}

std::string Join(const std::vector<std::string>& lines, const char* lineEnd = "\r\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + lineEnd;
  return bytes;
}

Grid ReadBack(const std::string& name) {
  Grid grid;
  for (auto& row : grid.cell)
    for (auto& cell : row) cell = 7;  // every cell must be overwritten
  ReadPuzzleFile(name, grid);
  return grid;
}

using PuzzleFileTest = InTempFolder;

TEST_F(PuzzleFileTest, WritesTheGoldenBytes) {
  for (const Golden& golden : kGoldens) {
    SCOPED_TRACE(golden.file);
    const std::string expected = TestData(golden.file);
    ASSERT_EQ(expected.size(), golden.size);
    WritePuzzleFile("out.txt", GridFromString(golden.grid), golden.rating);
    EXPECT_EQ(ReadBytes("out.txt"), expected);
  }
}

TEST_F(PuzzleFileTest, ExampleGridLinesHaveTheirExactBytes) {
  const std::vector<std::string> lines = Lines(TestData("puzzle_example_rows.txt"));
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[4], "|5 3  |  7  |     |   \\par");
  EXPECT_EQ(lines[6],
            "|\\ul  \\ulnone  \\ul  \\ulnone  \\ul 8\\ulnone |\\ul 1\\ulnone  \\ul  \\ulnone  "
            "\\ul  \\ulnone |\\ul  \\ulnone  \\ul  \\ulnone  \\ul  \\ulnone |   \\par");
  EXPECT_EQ(lines[6].size(), 134u);
  EXPECT_EQ(lines[13], "");
  EXPECT_EQ(lines[14], "}");
}

TEST_F(PuzzleFileTest, ReadsTheGoldenFilesBack) {
  for (const Golden& golden : kGoldens) {
    SCOPED_TRACE(golden.file);
    WriteBytes("in.txt", TestData(golden.file));
    EXPECT_EQ(ReadBack("in.txt"), GridFromString(golden.grid));
  }
}

TEST_F(PuzzleFileTest, RandomGridsRoundTripWithAndWithoutTheRatingTrailer) {
  Random random(20240611);
  for (int i = 0; i < 200; ++i) {
    Grid grid;
    for (auto& row : grid.cell)
      for (auto& cell : row) cell = static_cast<int16_t>(random.RandomBelow(10));
    const std::optional<int> rating =
        i % 2 == 0 ? std::nullopt : std::optional<int>(1 + random.RandomBelow(5));
    WritePuzzleFile("trip.txt", grid, rating);
    const std::string bytes = ReadBytes("trip.txt");
    ASSERT_EQ(bytes.size(), rating ? 871u + 3u * static_cast<size_t>(*rating) : 861u);
    ASSERT_EQ(ReadBack("trip.txt"), grid) << "grid " << i;
  }
}

TEST_F(PuzzleFileTest, ConsoleGetsOneEmptyLinePerGridLineOnlyWhenAsked) {
  TextScreen screen(25, 80);
  screen.PrintText("abc");
  WritePuzzleFile("quiet.txt", GridFromString(kFull));
  EXPECT_EQ(screen.cursorRow(), 1);
  WritePuzzleFile("shown.txt", GridFromString(kFull), 2, &screen);
  EXPECT_EQ(screen.cursorRow(), 10);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.RowTrimmed(1), "abc");
  for (int row = 2; row <= 10; ++row) EXPECT_EQ(screen.RowTrimmed(row), "");
}

TEST_F(PuzzleFileTest, SavingOverALongerFileLeavesNoTraceOfIt) {
  WriteBytes("old.txt", std::string(5000, '9') + "\r\n");
  WritePuzzleFile("old.txt", GridFromString(kExampleRows));
  EXPECT_EQ(ReadBytes("old.txt"), TestData("puzzle_example_rows.txt"));
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"old.txt"});
}

TEST_F(PuzzleFileTest, FailedSaveKeepsTheOldFileAndReportsWhy) {
  const std::string old = TestData("puzzle_full.txt");
  WriteBytes("keep.txt", old);
  std::string detail;
  int number = 0;
  {
    FileSizeLimit limit(300);
    number = ErrorOf([] { WritePuzzleFile("keep.txt", GridFromString(kMixed), 4); }, &detail);
  }
  EXPECT_EQ(number, 61);
  EXPECT_NE(detail.find("keep.txt"), std::string::npos) << detail;
  EXPECT_EQ(ReadBytes("keep.txt"), old);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"keep.txt"});

  WriteBytes("plain", "x");
  EXPECT_EQ(ErrorOf([] { WritePuzzleFile("plain/a.txt", Grid{}); }, &detail), 64);
  EXPECT_NE(detail.find("plain/a.txt"), std::string::npos) << detail;
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"keep.txt", "plain"}));
}

// Changes line `index` (0 = the first header line) of the example file.
struct LineEdit {
  size_t index;
  std::string line;
};

TEST_F(PuzzleFileTest, ReaderTakesTheCharactersAtTheirDistanceFromTheLineEnd) {
  const std::vector<std::string> full = Lines(TestData("puzzle_full.txt"));
  const std::vector<std::string> example = Lines(TestData("puzzle_example_rows.txt"));
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<LineEdit> edits;
    const char* grid;
  } const cases[] = {
      {"leading blanks change nothing", full, {{5, "    " + full[5]}, {6, " " + full[6]}}, kFull},
      {"text before the row's shape is not looked at",
       example,
       {{4, "xx|9 9|" + example[4]}},
       kExampleRows},
      {"a tab inside a line is dropped",
       example,
       {{4, "|5 3\t  |  7  |     |   \\par"}},
       kExampleRows},
      {"a zero is an empty cell", example, {{4, "|5 3 0|  7  |     |   \\par"}}, kExampleRows},
      {"the header lines are not looked at", full, {{0, "junk"}, {1, ""}, {3, "x"}}, kFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = c.lines;
    for (const LineEdit& edit : c.edits) lines[edit.index] = edit.line;
    WriteBytes("edited.txt", Join(lines));
    EXPECT_EQ(ReadBack("edited.txt"), GridFromString(c.grid));
  }
}

// Damaged files would load as a wrong grid without a word; each is refused instead, and
// the grid is left as it was.
TEST_F(PuzzleFileTest, ReaderRefusesGridLinesOutOfShape) {
  const std::vector<std::string> example = Lines(TestData("puzzle_example_rows.txt"));
  std::vector<std::string> note(14, "Remember to buy milk and bread on the way home today.");
  std::string commaInFontTable = example[0];
  commaInFontTable.insert(commaInFontTable.find(';'), ",");
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<LineEdit> edits;
  } const cases[] = {
      {"two extra blanks before the line end", example, {{4, "|5 3  |  7  |     |     \\par"}}},
      {"an empty line in place of a grid line", example, {{8, ""}}},
      {"a letter in a cell", example, {{4, "|5 x  |  7  |     |   \\par"}}},
      {"a control byte in a cell", example, {{4, "|5 3  |  7  |    \x01|   \\par"}}},
      {"a row line reduced to one digit", example, {{4, "7"}}},
      {"a comma in the font table shifts the rows", example, {{0, commaInFontTable}}},
      {"a comma inside a row line", example, {{5, "|     |     |, " + example[5].substr(15)}}},
      {"an underlined row missing a blank",
       example,
       {{6, example[6].substr(0, 50) + example[6].substr(51)}}},
      {"a plain-text note of fourteen lines", note, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = c.lines;
    for (const LineEdit& edit : c.edits) lines[edit.index] = edit.line;
    WriteBytes("damaged.txt", Join(lines));
    Grid grid = GridFromString(kFull);
    std::string detail;
    EXPECT_EQ(ErrorOf([&] { ReadPuzzleFile("damaged.txt", grid); }, &detail), 62);
    EXPECT_NE(detail.find("not a puzzle file 'damaged.txt'"), std::string::npos) << detail;
    EXPECT_EQ(grid, GridFromString(kFull));
  }
}

TEST_F(PuzzleFileTest, AFileCutShortIsRefusedWhereverItIsCut) {
  const std::string bytes = TestData("puzzle_example_rows.txt");
  ASSERT_EQ(bytes.size(), 861u);
  // Up to byte 854 the last grid line is cut or lacks its CR; from 855 on the grid is
  // whole, and the rest is never needed.
  for (size_t size = 1; size < bytes.size(); ++size) {
    SCOPED_TRACE(size);
    WriteBytes("cut.txt", bytes.substr(0, size));
    if (size < 855) {
      EXPECT_EQ(ErrorOf([] { ReadBack("cut.txt"); }), 62);
    } else {
      EXPECT_EQ(ReadBack("cut.txt"), GridFromString(kExampleRows));
    }
  }
}

TEST_F(PuzzleFileTest, EveryByteOfTheGridLinesIsChecked) {
  const std::string bytes = TestData("puzzle_rating3.txt");
  const size_t first = bytes.find("\r\n|") + 2;  // the first grid line
  const size_t last = bytes.find("\r\n\r\n");    // the end of the last one
  for (size_t at = first; at < last; ++at) {
    if (bytes[at] == '\r' || bytes[at] == '\n') continue;
    SCOPED_TRACE(at);
    std::string changed = bytes;
    changed[at] = 'x';
    WriteBytes("changed.txt", changed);
    EXPECT_EQ(ErrorOf([] { ReadBack("changed.txt"); }), 62);
    WriteBytes("changed.txt", bytes.substr(0, at) + bytes.substr(at + 1));
    EXPECT_EQ(ErrorOf([] { ReadBack("changed.txt"); }), 62);
  }
}

TEST_F(PuzzleFileTest, ReaderStaysOnTheLineEndWhateverComesBeforeIt) {
  std::vector<std::string> lines = Lines(TestData("puzzle_example_rows.txt"));
  lines[6] = std::string(5'000'000, '8') + lines[6];
  lines[2] = std::string(3'000'000, '\x80');
  WriteBytes("big.txt", Join(lines));
  EXPECT_EQ(ReadBack("big.txt"), GridFromString(kExampleRows));
}

TEST_F(PuzzleFileTest, ReaderErrors) {
  const std::vector<std::string> lines = Lines(TestData("puzzle_full.txt"));
  WriteBytes("lf.txt", Join(lines, "\n"));
  WriteBytes("short.txt", Join(std::vector<std::string>(lines.begin(), lines.begin() + 12)));
  WriteBytes("empty.txt", "");
  WriteBytes("binary.txt", std::string(4'000'000, '\xfe'));
  std::string detail;
  EXPECT_EQ(ErrorOf([] { ReadBack("nofile.txt"); }, &detail), 53);
  EXPECT_NE(detail.find("nofile.txt"), std::string::npos) << detail;
  EXPECT_EQ(ErrorOf([] { ReadBack("lf.txt"); }), 62);
  EXPECT_EQ(ErrorOf([] { ReadBack("short.txt"); }, &detail), 62);
  EXPECT_EQ(detail, "not a puzzle file 'short.txt': it ends before line 13");
  EXPECT_EQ(ErrorOf([] { ReadBack("empty.txt"); }), 62);
  EXPECT_EQ(ErrorOf([] { ReadBack("binary.txt"); }), 62);
  WriteBytes("plain", "x");
  EXPECT_EQ(ErrorOf([] { ReadBack("plain/a.txt"); }), 64);
  // Thirteen lines are enough: the rest of the file is never read.
  WriteBytes("thirteen.txt", Join(std::vector<std::string>(lines.begin(), lines.begin() + 13)));
  EXPECT_EQ(ReadBack("thirteen.txt"), GridFromString(kFull));
}

}  // namespace
}  // namespace grid
