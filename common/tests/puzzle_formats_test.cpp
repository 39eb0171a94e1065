#include "common/puzzle_formats.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/platform/numbers.hpp"
#include "common/puzzle_file.hpp"
#include "common/puzzle_text.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/sample_grids.hpp"
#include "tests/support/temp_folder.hpp"

namespace grid {
namespace {

using testing::GridFromString;
using testing::TestData;

constexpr const char* kPuzzle = grid::testing::kSamplePuzzle;
constexpr const char* kSolution = grid::testing::kSampleSolution;
constexpr const char* kFull =
    "123456789456789123789123456234567891567891234891234567345678912678912345912345678";

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

FileHandle Input(const std::string& bytes) {
  FileHandle file(std::tmpfile());
  std::fwrite(bytes.data(), 1, bytes.size(), file.get());
  std::rewind(file.get());
  return file;
}

// Every record as "<line>:<81 cells>" for a good one and "<line>: <problem>" for a bad one.
std::vector<std::string> Records(const std::string& bytes,
                                 DigitCheck check = DigitCheck::kEachDigitOnce) {
  FileHandle in = Input(bytes);
  PuzzleReader reader(in.get(), check);
  std::vector<std::string> records;
  while (auto record = reader.Next()) {
    records.push_back(record->good() ? std::to_string(record->line) + ":" + PuzzleLine(record->grid)
                                     : std::to_string(record->line) + ": " + record->problem);
  }
  return records;
}

std::string Dotted(const char* cells) {
  return PuzzleLine(GridFromString(cells));
}

// The sample puzzle as the suite's text grid, as gridmake and gridrate print it.
std::string SuiteTextGrid(const char* cells, const std::string& end) {
  const Grid grid = GridFromString(cells);
  std::string text = "-------------" + end;
  for (int r = 0; r < 9; ++r) {
    text += "|";
    for (int c = 0; c < 9; ++c) {
      text += grid(r, c) == 0 ? ' ' : static_cast<char>('0' + grid(r, c));
      if (c % 3 == 2) text += "|";
    }
    text += end;
    if (r % 3 == 2) text += "-------------" + end;
  }
  return text;
}

// The usual grid with bars: dots for empty cells, blanks between cells.
std::string BarredGrid(const char* cells, const std::string& end) {
  const std::string dotted = Dotted(cells);
  std::string text;
  for (int r = 0; r < 9; ++r) {
    if (r == 3 || r == 6) text += "------+-------+------" + end;
    for (int c = 0; c < 9; ++c) {
      if (c == 3 || c == 6) text += "| ";
      text += dotted[static_cast<size_t>(9 * r + c)];
      text += c == 8 ? end : " ";
    }
  }
  return text;
}

std::string ToLf(std::string text) {
  std::string out;
  for (char ch : text) {
    if (ch != '\r') out += ch;
  }
  return out;
}

TEST(PuzzleFormats, EachFormatReadsTheSameGrid) {
  const std::string line = Dotted(kPuzzle);
  std::string zeros = kPuzzle;
  for (char& ch : zeros) ch = ch == '.' ? '0' : ch;
  std::string others = line;
  const char kEmpty[] = "0.-_*x";
  for (size_t i = 0, k = 0; i < others.size(); ++i) {
    if (others[i] == '.') others[i] = kEmpty[k++ % 6];
  }
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"line with LF", line + "\n"},
      {"line with CR LF and no final line end", line + "\r\n" + zeros},
      {"every empty-cell character, indented", "  " + others + "\n"},
      {"batch record with its comment", line + "\t3\t0\t42\t-\n" + line + " rated\r\n"},
      {"comments and blank lines around", "# from elsewhere\n\n" + line + "\n\n# end\n"},
      {"text grid with bars, LF", BarredGrid(kPuzzle, "\n")},
      {"text grid with bars, CR LF", BarredGrid(kPuzzle, "\r\n")},
      {"the suite's text grid", SuiteTextGrid(kPuzzle, "\n")},
      {"nine lines of nine",
       [] {
         std::string text;
         for (int r = 0; r < 9; ++r)
           text += Dotted(kPuzzle).substr(static_cast<size_t>(9 * r), 9) + "\n";
         return text;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> records = Records(c.bytes);
    ASSERT_FALSE(records.empty());
    for (const std::string& record : records) EXPECT_EQ(record.substr(record.find(':') + 1), line);
  }
}

TEST(PuzzleFormats, TheSuitesOwnFileReadsBackWithEitherLineEnd) {
  testing::TempFolder folder;
  const std::string name = folder.File("p.txt");
  WritePuzzleFile(name, GridFromString(kPuzzle));
  const std::string written = testing::ReadBytes(name);
  const std::string rated = TestData("puzzle_rating3.txt");
  const std::string full = TestData("puzzle_full.txt");
  EXPECT_EQ(Records(written), (std::vector<std::string>{"1:" + Dotted(kPuzzle)}));
  EXPECT_EQ(Records(ToLf(written)), (std::vector<std::string>{"1:" + Dotted(kPuzzle)}));
  // gridmake's rating trailer, files one after another, and other records after them.
  EXPECT_EQ(Records(rated + ToLf(full) + Dotted(kSolution) + "\n"),
            (std::vector<std::string>{"1:" + Dotted(kPuzzle), "20:" + Dotted(kFull),
                                      "35:" + Dotted(kSolution)}));
  EXPECT_EQ(Records(TestData("puzzle_empty.txt")),
            (std::vector<std::string>{"1:" + std::string(81, '.')}));
}

TEST(PuzzleFormats, BadRecordsAreReportedAndTheNextOnesStillRead) {
  const std::string good = Dotted(kPuzzle);
  std::string twice = good;
  twice[2] = '5';  // row 1 already holds a 5
  std::string inColumn = good;
  inColumn[9 * 8] = '5';  // column 1 already holds a 5
  struct Case {
    const char* name;
    std::string bytes;
    std::string problem;
  };
  const Case cases[] = {
      {"short line", good.substr(0, 80) + "\n", "1: the puzzle line has 80 cells, not 81"},
      {"long line", good + "5\n", "1: the puzzle line has 82 cells, not 81"},
      {"long line cut off after 81 cells", std::string(kLongestLine - 81, ' ') + good + "5\n",
       "1: the line is longer than 4096 characters"},
      {"no cell", good.substr(0, 11) + "z" + good.substr(12) + "\n",
       "1: 'z' at column 12 is not a cell"},
      {"control byte", good.substr(0, 40) + "\x01" + good.substr(41) + "\n",
       "1: byte 0x01 at column 41 is not a cell"},
      {"separator without blank", good + ":" + kSolution + "\n",
       "1: ':' at column 82 is not a cell"},
      {"digit twice in a row", twice + "\n", "1: digit 5 twice in row 1"},
      {"digit twice in a column", inColumn + "\n", "1: digit 5 twice in column 1"},
      {"stray word", "hello\n", "1: 'h' at column 1 is not a cell"},
      {"short grid", BarredGrid(kPuzzle, "\n").substr(0, 70) + "\n\n",
       "1: the grid has 3 rows, not 9"},
      {"grid of one row", BarredGrid(kPuzzle, "\n").substr(0, 22) + "\n",
       "1: the grid has 1 row, not 9"},
      {"faulty grid row",
       [&] {
         std::string text = BarredGrid(kPuzzle, "\n");
         text.replace(text.find("| . 7 ."), 7, "| . 7 7 7");
         return text;
       }(),
       "1: a grid row has 10 cells, not 9"},
      {"grid with a repeat", SuiteTextGrid(twice.c_str(), "\n"), "1: digit 5 twice in row 1"},
      {"puzzle file cut short",
       [] {
         const std::string text = TestData("puzzle_full.txt");
         size_t end = 0;
         for (int i = 0; i < 6; ++i) end = text.find("\r\n", end) + 2;
         return text.substr(0, end);
       }(),
       "1: the puzzle file ends after 2 of its 9 grid lines"},
      {"puzzle file with a damaged row",
       [] {
         std::string text = TestData("puzzle_full.txt");
         text.insert(text.find("\\par", 310), " ");
         return text;
       }(),
       "6: grid line 2 of the puzzle file is not as the suite writes it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> records = Records(c.bytes + "\n" + good + "\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], c.problem);
    EXPECT_EQ(records[1].substr(records[1].find(':') + 1), good);
  }
}

TEST(PuzzleFormats, ShapeOnlyKeepsRepeatedDigitsForTheBoard) {
  std::string twice = Dotted(kPuzzle);
  twice[2] = '5';
  EXPECT_EQ(Records(twice + "\n", DigitCheck::kShapeOnly),
            (std::vector<std::string>{"1:" + twice}));
}

TEST(PuzzleFormats, BadRecordLineNamesFileAndLine) {
  PuzzleRecord record;
  record.line = 7;
  record.problem = "the grid has 3 rows, not 9";
  EXPECT_EQ(BadRecordLine("in.txt", record), "in.txt:7: the grid has 3 rows, not 9");
}

// One endless line is refused as soon as its first piece is in, and the rest of it is
// dropped without being kept.
TEST(PuzzleFormats, AnEndlessLineIsRefusedAtOnce) {
  std::string bytes(8 << 20, '7');
  bytes += "\n" + Dotted(kPuzzle) + "\n";
  FileHandle in = Input(bytes);
  PuzzleReader reader(in.get());
  const auto first = reader.Next();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->problem, "the puzzle line has more than 81 cells");
  EXPECT_LT(reader.bytesRead(), 1u << 20);
  const auto second = reader.Next();
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(second->good());
  EXPECT_EQ(second->line, 2);
  EXPECT_FALSE(reader.Next().has_value());
  EXPECT_FALSE(reader.failed());
  // A long comment after a puzzle line only loses its end.
  EXPECT_EQ(Records(Dotted(kPuzzle) + "\t" + std::string(10000, 'c') + "\n"),
            (std::vector<std::string>{"1:" + Dotted(kPuzzle)}));
}

// Bytes made of the formats' own pieces, cut and mixed at random: the reader ends, takes
// every byte, and gives only grids of 0..9 at rising lines; the digit check only turns
// good records with a repeated digit into bad ones.
TEST(PuzzleFormats, MixedPiecesGiveOnlyWellFormedRecords) {
  const std::string pieces[] = {Dotted(kPuzzle),
                                kSolution,
                                "\n",
                                "\r\n",
                                "\r",
                                " ",
                                "\t",
                                "#",
                                "|",
                                "+",
                                "-",
                                "---+---+---",
                                "5 3 . | . 7 . | . . .",
                                "|53 | 7 |   |",
                                TestData("puzzle_full.txt"),
                                TestData("puzzle_rating3.txt").substr(0, 500),
                                "{\\rtf1",
                                "}",
                                "rating: ",
                                "*",
                                "\x1a",
                                std::string(5000, '7'),
                                "z",
                                std::string(1, '\0')};
  Random random(19);
  for (int round = 0; round < 400; ++round) {
    std::string bytes;
    const int count = 1 + random.RandomBelow(40);
    for (int i = 0; i < count; ++i) {
      const std::string& piece = pieces[static_cast<size_t>(random.RandomBelow(std::size(pieces)))];
      const auto from = static_cast<size_t>(random.RandomBelow(static_cast<int>(piece.size())));
      bytes += random.RandomBelow(3) == 0 ? piece.substr(from) : piece;
    }
    SCOPED_TRACE(round);
    FileHandle shapeInput = Input(bytes);
    FileHandle checkedInput = Input(bytes);
    PuzzleReader shapes(shapeInput.get(), DigitCheck::kShapeOnly);
    PuzzleReader checked(checkedInput.get(), DigitCheck::kEachDigitOnce);
    long long line = 0;
    for (;;) {
      const auto shape = shapes.Next();
      const auto check = checked.Next();
      ASSERT_EQ(shape.has_value(), check.has_value());
      if (!shape) break;
      ASSERT_GE(shape->line, std::max(1LL, line));
      line = shape->line;
      ASSERT_EQ(shape->line, check->line);
      for (const auto& row : shape->grid.cell) {
        for (int16_t d : row) ASSERT_TRUE(d >= 0 && d <= 9);
      }
      if (!shape->good()) {
        EXPECT_EQ(check->problem, shape->problem);
      } else if (check->good()) {
        EXPECT_EQ(check->grid, shape->grid);
        EXPECT_EQ(RepeatedDigit(check->grid), "");
      } else {
        EXPECT_EQ(check->problem, RepeatedDigit(shape->grid));
      }
    }
    EXPECT_EQ(shapes.bytesRead(), bytes.size());
    EXPECT_FALSE(shapes.failed());
  }
}

}  // namespace
}  // namespace grid
