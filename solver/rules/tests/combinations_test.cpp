/*
 * Checks ForEachCombination by collecting the index tuples it hands to its callback, first against
 * written-out lists, then against binomial counts and ordering for sizes up to nine. The last test
 * uses the overload with a prefix filter and records both the questions asked and the tuples
 * delivered.
 */
#include "solver/rules/combinations.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace grid {
namespace {

// Each index becomes one character, so this is readable only for indices 0 to 9.
std::string Listed(int count, int size) {
  std::string text;
  ForEachCombination(count, size, [&](const int* t) {
    if (!text.empty()) text += ' ';
    for (int i = 0; i < size; ++i) text += static_cast<char>('0' + t[i]);
  });
  return text;
}

TEST(ForEachCombination, ListsStrictlyIncreasingTuplesInLexicographicOrder) {
  struct Case {
    int count;
    int size;
    const char* tuples;
  };
  const Case cases[] = {
      {4, 2, "01 02 03 12 13 23"},
      {5, 3, "012 013 014 023 024 034 123 124 134 234"},
      {4, 4, "0123"},
      {3, 1, "0 1 2"},
      {2, 3, ""},  // fewer items than places
      {0, 2, ""},
      {5, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " choose " + std::to_string(c.size));
    EXPECT_EQ(Listed(c.count, c.size), c.tuples);
  }
}

TEST(ForEachCombination, EverySizeUpToNineComesOutCompleteAndOrdered) {
  for (int count = 0; count <= 9; ++count) {
    // Size 0 stays out because the formula below would give 1, while the table above expects no
    // tuples.
    for (int size = 1; size <= count; ++size) {
      SCOPED_TRACE(std::to_string(count) + " choose " + std::to_string(size));
      std::vector<std::vector<int>> seen;
      ForEachCombination(count, size, [&](const int* t) { seen.emplace_back(t, t + size); });
      long expected = 1;
      // Each division is exact, since the running value is itself a binomial coefficient: 5 choose
      // 3 goes 5, 10, 10.
      for (int i = 0; i < size; ++i) expected = expected * (count - i) / (i + 1);
      ASSERT_EQ(static_cast<long>(seen.size()), expected);
      for (size_t i = 0; i < seen.size(); ++i) {
        for (size_t k = 1; k < seen[i].size(); ++k) {
          ASSERT_LT(seen[i][k - 1], seen[i][k]);
        }
        if (i > 0) {
          // Vectors compare lexicographically, and the strict comparison also rules out
          // duplicates.
          ASSERT_LT(seen[i - 1], seen[i]);
        }
      }
    }
  }
}

TEST(ForEachCombination, ARejectedPrefixSkipsExactlyItsExtensions) {
  std::string text;
  std::string asked;
  ForEachCombination(
      4, 3,
      [&](const int* t, int length) {
        // Logs the prefix length and its newest item, so 2:1 is a pair ending in 1.
        asked += std::to_string(length) + ":" + std::to_string(t[length - 1]) + " ";
        return !(length == 2 && t[0] == 0 && t[1] == 1);  // drop every tuple starting 0,1
      },
      [&](const int* t) {
        if (!text.empty()) text += ' ';
        for (int i = 0; i < 3; ++i) text += static_cast<char>('0' + t[i]);
      });
  // Rejecting 0,1 removes 012 and 013. A first item of 2 is never asked about, as only 3 could
  // follow it, and full triples are not asked about either.
  EXPECT_EQ(text, "023 123");
  // Prefixes are asked about once each, in order, and only those that can still be completed.
  EXPECT_EQ(asked, "1:0 2:1 2:2 1:1 2:2 ");
}

}  // namespace
}  // namespace grid
