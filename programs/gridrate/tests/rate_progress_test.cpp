/*
 * Checks the progress line as exact text for given counts, bytes, time and width.
 */
#include "programs/gridrate/rate_progress.hpp"

#include <gtest/gtest.h>

namespace grid {
namespace {

TEST(RateProgress, LineCountsPuzzlesAndShowsBytesWhenTheirTotalIsKnown) {
  struct Case {
    const char* name;
    uint64_t records, bytes, total;
    double seconds;
    int width;
    const char* line;
  };
  // With 25 of 100 bytes read in 1 s, the other 75 need 3 s. The bar takes what the text leaves of
  // width - 1 columns: 12 cells here, 3 of them filled. At width 30 none fits and the text is cut
  // at 29.
  const Case cases[] = {
      {"size unknown", 1200, 98400, 0, 2.0, 80, " 1200 puzzles  600/s"},
      {"a quarter read", 100, 25, 100, 1.0, 50,
       "[###.........] 100 puzzles  100/s  25%  0:03 left"},
      {"all read", 4, 100, 100, 1.0, 60,
       "[#########################] 4 puzzles  4/s  100%  0:00 left"},
      {"too narrow for a bar", 7, 50, 100, 1.0, 30, " 7 puzzles  7/s  50%  0:01 le"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = RateProgress::Line(c.records, c.bytes, c.total, c.seconds, c.width);
    EXPECT_LT(line.size(), static_cast<size_t>(c.width)) << "the terminal would wrap";
    EXPECT_EQ(line, c.line);
  }
}

}  // namespace
}  // namespace grid
