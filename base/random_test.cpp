/*
 * Checks a seeded generator for repeatable sequences, even bounded draws, refused bounds and the
 * limits of its floating-point draws. The seeds are fixed, so each run sees the same draws and the
 * tolerances cannot fail by chance.
 */
#include "base/random.h"

#include <gtest/gtest.h>

#include <array>

namespace base {
namespace {

TEST(RandomSourceTest, OneSeedGivesOneSequence) {
  RandomSource a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const auto x = a.NextU64();
    EXPECT_EQ(x, b.NextU64());
    differs |= x != c.NextU64();
  }
  EXPECT_TRUE(differs);
}

TEST(RandomSourceTest, BoundedDrawsStayInRangeAndAreEven) {
  RandomSource random(7);
  std::array<int, 3> counts{};
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) ++counts.at(random.Next(3));
  // With 30000 draws the standard deviation of each share is about 0.0027, so 0.02 leaves a wide
  // margin.
  for (int count : counts) EXPECT_NEAR(count / double(kDraws), 1.0 / 3, 0.02);
  for (std::uint64_t bound : {1ull, 2ull, 479001600ull, 1ull << 32}) {
    for (int i = 0; i < 1000; ++i) EXPECT_LT(random.Next(bound), bound);
  }
  EXPECT_THROW(random.Next(0), std::invalid_argument);
  EXPECT_THROW(random.Next((1ull << 32) + 1), std::invalid_argument);
}

TEST(RandomSourceTest, DoublesStayInTheirIntervals) {
  RandomSource random(9);
  for (int i = 0; i < 10000; ++i) {
    const double open = random.NextDouble();
    EXPECT_GE(open, 0.0);
    EXPECT_LT(open, 1.0);
    const double closed = random.NextDoubleClosed();
    EXPECT_GE(closed, 0.0);
    EXPECT_LE(closed, 1.0);
  }
}

}  // namespace
}  // namespace base
