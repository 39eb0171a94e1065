/*
 * Checks that ForEachCombination lists its tuples completely and in order and obeys a prefix cut,
 * and that ForEachTupleWithinUnion gives the same visits. The first tests turn the visited tuples
 * into text or vectors and compare them with known lists, counts and order. The last test runs
 * WithinUnion twice on the same sets, once per walk, and compares the two texts, with the general
 * walk as the reference.
 */
#include "rules/combinations.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace grid {
namespace {

std::string Listed(int count, int size) {
  std::string text;
  ForEachCombination(count, size, [&](const int* t) {
    // The space goes before later tuples, so a walk that visits nothing gives an empty string.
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
    for (int size = 1; size <= count; ++size) {
      SCOPED_TRACE(std::to_string(count) + " choose " + std::to_string(size));
      std::vector<std::vector<int>> seen;
      ForEachCombination(count, size, [&](const int* t) { seen.emplace_back(t, t + size); });
      long expected = 1;
      // Builds the binomial coefficient: 5 choose 3 goes 5, 10, 10. The division is exact, since
      // after step i the value is count choose i + 1.
      for (int i = 0; i < size; ++i) expected = expected * (count - i) / (i + 1);
      ASSERT_EQ(static_cast<long>(seen.size()), expected);
      // Strict order between neighbours rules out duplicates, so with the right number of tuples
      // none is missing, as long as the items lie in 0..count-1.
      for (size_t i = 0; i < seen.size(); ++i) {
        for (size_t k = 1; k < seen[i].size(); ++k) {
          ASSERT_LT(seen[i][k - 1], seen[i][k]);
        }
        if (i > 0) {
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
        asked += std::to_string(length) + ":" + std::to_string(t[length - 1]) + " ";
        // Cutting 0,1 loses 012 and 013 and leaves 023 and 123.
        return !(length == 2 && t[0] == 0 && t[1] == 1);  // drop every tuple starting 0,1
      },
      [&](const int* t) {
        if (!text.empty()) text += ' ';
        for (int i = 0; i < 3; ++i) text += static_cast<char>('0' + t[i]);
      });
  EXPECT_EQ(text, "023 123");
  // Prefixes are asked about once each, in order, and only those that can still be completed.
  EXPECT_EQ(asked, "1:0 2:1 2:2 1:1 2:2 ");
}

// The union walk must list the same tuples, in the same order, as the general walk with a
// prefix cut, also when each visit clears bits of items not in its tuple (live reads).
std::string WithinUnion(std::vector<unsigned> bits, int size, int limit, bool general) {
  // `bits` is a copy that visit changes, so both walks start from the same sets.
  std::string text;
  auto visit = [&](const int* t, unsigned tupleUnion) {
    // A visit to items 0 and 1 with union 7 is written "(01:7)"; with the union in the text, a
    // stale read shows even when the tuples agree.
    text += '(';
    unsigned inTuple = 0;
    for (int i = 0; i < size; ++i) {
      text += static_cast<char>('0' + t[i]);
      inTuple |= 1u << t[i];
    }
    text += ':' + std::to_string(tupleUnion) + ')';
    // Like a rule's clear: the tuple's union leaves every other item.
    for (size_t i = 0; i < bits.size(); ++i) {
      if ((inTuple & (1u << i)) == 0) bits[i] &= ~tupleUnion;
    }
  };
  const int count = static_cast<int>(bits.size());
  if (!general) {
    ForEachTupleWithinUnion(
        count, size, limit, [&](int i) { return bits[static_cast<size_t>(i)]; }, visit);
    return text;
  }
  unsigned prefix[kMaxTupleSize] = {};
  ForEachCombination(
      count, size,
      [&](const int* t, int length) {
        const unsigned before = length > 1 ? prefix[length - 2] : 0u;
        // Each slot holds the union of the items up to that place. It stays right while the prefix
        // stands, because a visit spares the bits of its own tuple's items.
        prefix[length - 1] = before | bits[static_cast<size_t>(t[length - 1])];
        return MaskCount(static_cast<Mask>(prefix[length - 1])) <= limit;
      },
      [&](const int* t) {
        const unsigned before = size > 1 ? prefix[size - 2] : 0u;
        const unsigned all = before | bits[static_cast<size_t>(t[size - 1])];
        // The prefix test is asked about shorter lengths than `size`, so the last item's union
        // meets the limit here.
        if (MaskCount(static_cast<Mask>(all)) <= limit) visit(t, all);
      });
  return text;
}

TEST(ForEachTupleWithinUnion, MatchesTheGeneralWalkWithPrefixCuts) {
  unsigned state = 12345;
  auto next = [&] {
    state = state * 1103515245u + 12345u;
    return (state >> 8) & 0x1FFu;
  };
  int visited = 0;
  for (int round = 0; round < 300; ++round) {
    const int count = 2 + round % 8;
    std::vector<unsigned> bits;
    for (int i = 0; i < count; ++i) {
      unsigned b = next();
      // A bit survives only if all three draws have it.
      if (round % 2 == 0) b &= next() & next();  // sparse sets, so tuples pass the limit
      bits.push_back(b);
    }
    for (int size = 1; size <= 5 && size <= count; ++size) {
      for (int limit = size; limit <= size + 3; ++limit) {
        SCOPED_TRACE("round " + std::to_string(round) + " size " + std::to_string(size) +
                     " limit " + std::to_string(limit));
        const std::string expected = WithinUnion(bits, size, limit, true);
        EXPECT_EQ(WithinUnion(bits, size, limit, false), expected);
        // Counts the cases with at least one visit, out of 5088 in all.
        visited += expected.empty() ? 0 : 1;
      }
    }
  }
  EXPECT_GT(visited, 500);  // the cases reach tuples, not only cut prefixes
}

}  // namespace
}  // namespace grid
