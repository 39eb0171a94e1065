/*
 * Checks the number and text helpers and the random generator. The numeric conversions keep to the
 * signed 16-bit range, -32768 to 32767, and throw RunTimeError beyond it. The text helpers
 * tolerate short texts but not negative counts.
 */
#include "common/platform/numbers.hpp"

#include <gtest/gtest.h>

#include <array>

#include "common/run_time_error.hpp"

namespace grid {
namespace {

TEST(Numbers, NumberTextHasASignPositionAndNoTrailingBlank) {
  EXPECT_EQ(NumberToText(-12), "-12");
  EXPECT_EQ(NumberToText(7), " 7");
  EXPECT_EQ(NumberToText(0), " 0");
  EXPECT_EQ(NumberToText(-32768), "-32768");
}

TEST(Numbers, RoundingAndFlooring) {
  struct Case {
    double x;
    int floor;
    int rounded;
  };
  // Rounding sends halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Floor always goes
  // down, so -0.5 gives -1 where rounding gives 0.
  const Case cases[] = {
      {2.5, 2, 2},     {3.5, 3, 4},  {-0.5, -1, 0},   {-1.5, -2, -2}, {-2.5, -3, -2},
      {0.49999, 0, 0}, {2.51, 2, 3}, {-2.51, -3, -3}, {7.0, 7, 7},    {32767.4, 32767, 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(Floor(c.x), c.floor);
    EXPECT_EQ(RoundToInteger(c.x), c.rounded);
  }
}

TEST(Numbers, ConversionsOutOfRangeAreOverflow) {
  // The first value is the tightest case: 32767.5 lies halfway and goes to the even 32768, one too
  // many.
  for (double x : {32767.5, 40000.0, -32769.0, 1e30}) {
    SCOPED_TRACE(x);
    try {
      RoundToInteger(x);
      ADD_FAILURE() << "no error";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), ErrorNumber::kOverflow);
    }
  }
  // The range applies to the rounded result, so a value slightly below -32768 is still accepted.
  EXPECT_EQ(RoundToInteger(-32768.4), -32768);
  EXPECT_THROW(Floor(32768.0), RunTimeError);
  // NaN compares false with both limits, so it has to be caught separately from values that are
  // too large or too small.
  EXPECT_THROW(Floor(std::numeric_limits<double>::quiet_NaN()), RunTimeError);
}

TEST(Numbers, RealIntegerDivideRoundsOperandsThenTruncates) {
  struct Case {
    double a, b;
    int quotient;
  };
  // For 6.5 and 1.5 the operands become 6 and 2, so the result is 3, not the 4 of the real
  // quotient. -7 by 2 gives -3, as the cut is towards zero.
  const Case cases[] = {
      {7, 2, 3}, {2.5, 1, 2}, {3.5, 1, 4}, {9.6, 2.4, 5}, {-7, 2, -3}, {1, 3, 0}, {6.5, 1.5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
    EXPECT_EQ(RealIntegerDivide(c.a, c.b), c.quotient);
  }
  EXPECT_THROW(RealIntegerDivide(5, 0.4), RunTimeError);  // 0.4 rounds to 0
  // The quotient would be 32768, which does not fit although both operands do.
  EXPECT_THROW(RealIntegerDivide(-32768, -1), RunTimeError);
}

TEST(Numbers, TextParts) {
  EXPECT_EQ(DigitValue("7"), 7);
  EXPECT_EQ(DigitValue("0"), 0);
  for (const char* other : {"", " ", "a", "#", "12", "-1"}) {
    SCOPED_TRACE(other);
    // Anything but a single digit gives 0, so the result alone does not tell "0" from text that is
    // no digit.
    EXPECT_EQ(DigitValue(other), 0);
  }
  EXPECT_EQ(LastChars("puzzle1.txt", 4), ".txt");
  EXPECT_EQ(LastChars("abc", 4), "abc");
  EXPECT_EQ(LastChars("abc", 0), "");
  EXPECT_EQ(FirstChars("abcdef", 2), "ab");
  EXPECT_EQ(FirstChars("ab", 5), "ab");
  EXPECT_EQ(Length(""), 0);
  EXPECT_EQ(Length("enter filename (max 8 characters):"), 34);
  for (int n : {-1, -100}) {
    SCOPED_TRACE(n);
    try {
      LastChars("abc", n);
      ADD_FAILURE() << "no error";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), ErrorNumber::kIllegalArgument);
    }
    EXPECT_THROW(FirstChars("abc", n), RunTimeError);
  }
}

TEST(Numbers, RandomBelowStaysBelowAndReachesEveryValue) {
  Random random(12345);
  std::array<int, 9> hits{};
  for (int i = 0; i < 20000; ++i) {
    const int value = random.RandomBelow(9);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 9);
    ++hits[static_cast<size_t>(value)];
  }
  for (int value = 0; value < 9; ++value)
    EXPECT_GT(hits[static_cast<size_t>(value)], 1800) << value;
  for (int i = 0; i < 20000; ++i) {
    const float unit = random.RandomUnit();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LT(unit, 1.0f);
  }
}

TEST(Numbers, FixedSeedsRepeatAndClockSeedsDiffer) {
  Random first(99);
  Random second(99);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(first.RandomBelow(1000), second.RandomBelow(1000));

  // Two seeds taken within the same second must still give different sequences.
  const uint64_t seedA = ClockSeed();
  const uint64_t seedB = ClockSeed();
  EXPECT_NE(seedA, seedB);
  Random a(seedA);
  Random b(seedB);
  int same = 0;
  // Single draws may agree by chance, so the check asks only that at least one of the 20 differs.
  for (int i = 0; i < 20; ++i) same += a.RandomBelow(1 << 20) == b.RandomBelow(1 << 20);
  EXPECT_LT(same, 20);
}

}  // namespace
}  // namespace grid
