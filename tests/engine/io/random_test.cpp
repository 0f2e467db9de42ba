/*
 * Checks the random generator's ranges, its repeatability from a seed, and its behaviour on empty
 * input. Local generators get fixed seeds, so the statistical checks give the same outcome on each
 * run. The process-wide eng::rng() is tested by reseeding it and repeating the same calls.
 */
#include "engine/io/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

namespace {

TEST(Random, IntegerRangeIncludesBothEndsInEitherOrder) {
  struct Case {
    std::int64_t a, b;
  };
  const Case cases[] = {{1, 6}, {6, 1}, {-3, 3}, {5, 5}, {0, 1}, {-10, -8}};
  for (const Case& c : cases) {
    eng::Rng rng(7);
    const std::int64_t lo = std::min(c.a, c.b);
    const std::int64_t hi = std::max(c.a, c.b);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
      std::int64_t v = rng.randi_range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seen.insert(v);
    }
    // Each value must turn up at least once: -3..3 needs 3 - (-3) + 1 = 7 distinct values, which
    // 2000 draws cover amply.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(hi - lo + 1)) << c.a << ".." << c.b;
  }
}

TEST(Random, ExtremeIntegerBoundsDoNotOverflow) {
  eng::Rng rng(1);
  constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
  bool negative = false, positive = false;
  for (int i = 0; i < 100; ++i) {
    // Reversed bounds over the full range: the number of possible values is 2^64, one more than a
    // 64-bit count can hold.
    std::int64_t v = rng.randi_range(MAX, MIN);
    negative |= v < 0;
    positive |= v > 0;
    std::int64_t top = rng.randi_range(MAX - 1, MAX);
    EXPECT_TRUE(top == MAX || top == MAX - 1);
  }
  // Seeing both signs shows that the draws are not stuck in one half of the range.
  EXPECT_TRUE(negative && positive);
}

TEST(Random, RealRangesStayBetweenTheirBounds) {
  eng::Rng rng(3);
  for (int i = 0; i < 2000; ++i) {
    double f = rng.randf();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
    // The bounds are given high to low on purpose. Unlike randf, which stays below 1.0, this range
    // may return its upper bound.
    double r = rng.randf_range(2.5, -1.5);
    ASSERT_GE(r, -1.5);
    ASSERT_LE(r, 2.5);
  }
  EXPECT_EQ(rng.randf_range(4.0, 4.0), 4.0);
}

TEST(Random, SameSeedSameSequence) {
  eng::Rng a(12345), b(12345), c(54321);
  std::vector<std::int64_t> va, vb, vc;
  for (int i = 0; i < 20; ++i) {
    va.push_back(a.randi_range(0, 1000));
    vb.push_back(b.randi_range(0, 1000));
    vc.push_back(c.randi_range(0, 1000));
  }
  EXPECT_EQ(va, vb);
  EXPECT_NE(va, vc);

  // Reseeding the process-wide generator restarts its sequence.
  eng::rng().seed(99);
  const double first = eng::rng().randf();
  // Each draw advances the generator, so the replay below must call randf and randi in this same
  // order.
  const std::uint32_t second = eng::rng().randi();
  eng::rng().seed(99);
  EXPECT_EQ(eng::rng().randf(), first);
  EXPECT_EQ(eng::rng().randi(), second);
  // The seed is still reported after draws have moved the state on.
  EXPECT_EQ(eng::rng().get_seed(), 99u);
}

TEST(Random, ChoiceFromAnEmptyListIsDefined) {
  eng::Rng rng(5);
  // An empty list has no valid index, so choice and pick_index return an empty optional and
  // choice_or returns the given fallback.
  const std::vector<int> empty;
  EXPECT_FALSE(rng.choice(empty).has_value());
  EXPECT_EQ(rng.choice_or(empty, -1), -1);
  EXPECT_FALSE(rng.pick_index(0).has_value());

  const std::vector<std::string> one = {"only"};
  EXPECT_EQ(rng.choice(one), "only");
  const std::vector<int> many = {10, 20, 30};
  std::set<int> seen;
  // Dereferencing is fine here because the list is not empty.
  for (int i = 0; i < 200; ++i) seen.insert(*rng.choice(many));
  EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
}

TEST(Random, ShuffleIsASeededPermutation) {
  std::vector<int> base(20);
  for (int i = 0; i < 20; ++i) base[i] = i;
  eng::Rng a(8), b(8);
  std::vector<int> x = base, y = base;
  a.shuffle(x);
  b.shuffle(y);
  EXPECT_EQ(x, y);
  EXPECT_NE(x, base);
  // Sorting brings back 0 to 19 exactly, which proves that the shuffle neither lost nor duplicated
  // an element.
  std::sort(x.begin(), x.end());
  EXPECT_EQ(x, base);

  std::vector<int> empty;
  a.shuffle(empty);  // no-op, no UB
  EXPECT_TRUE(empty.empty());
}

}  // namespace
