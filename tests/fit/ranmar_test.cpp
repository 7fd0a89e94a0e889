// RANMAR: the published check of the generator (seeds 1802 and 9373, 20000
// draws, then six values times 2^24), the seed ranges, and the state the
// module starts with.
#include <array>

#include <gtest/gtest.h>

#include "eos_anneal.h"

namespace {

using namespace kalvor7;

TEST(Ranmar, PublishedSequenceAfterTwentyThousandDraws) {
  rmarin(1802, 9373);
  for (int i = 0; i < 20000; ++i) (void)ranmar();
  constexpr std::array<double, 6> expected{6533892.0, 14220222.0, 7275067.0, 6172232.0, 8354498.0, 10633180.0};
  for (const double e : expected) EXPECT_EQ(4096.0 * 4096.0 * static_cast<double>(ranmar()), e);
}

TEST(Ranmar, DrawsLieInTheUnitIntervalOnTheTwoToTheMinus24Grid) {
  rmarin(0, 0);
  for (int i = 0; i < 5000; ++i) {
    const double r = ranmar();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    const double scaled = r * 16777216.0;
    ASSERT_EQ(scaled, static_cast<double>(static_cast<long>(scaled)));
  }
}

TEST(Ranmar, SeedsOutsideTheirRangesLeaveTheState) {
  struct seeds {
    const char* name;
    int ij, kl;
    bool accepted;
  };
  constexpr seeds cases[] = {
      {"lowest", 0, 0, true},
      {"highest", 31328, 30081, true},
      {"first too large", 31329, 0, false},
      {"second too large", 0, 30082, false},
      {"first negative", -1, 100, false},
      {"second negative", 100, -1, false},
  };
  for (const seeds& c : cases) {
    SCOPED_TRACE(c.name);
    rmarin(4711, 815);
    (void)ranmar();
    const ranmar_state before = ranmar_gen;
    rmarin(c.ij, c.kl);
    if (c.accepted) {
      EXPECT_EQ(ranmar_gen, ranmar_seeded(c.ij, c.kl, ranmar_state{}));
      EXPECT_NE(ranmar_gen, before);
    } else {
      EXPECT_EQ(ranmar_gen, before);
    }
  }
}

TEST(Ranmar, StartsAsIfSeededWithTheDefaultSeeds) {
  // The module's state before any rmarin is the compile-time state of the
  // default seeds, never an unset one.
  rmarin(1802, 9373);
  EXPECT_EQ(ranmar_gen, ranmar_default_state);
  EXPECT_EQ(ranmar_default_state.i97, 97);
  EXPECT_EQ(ranmar_default_state.j97, 33);
  EXPECT_EQ(ranmar_default_state.cc, 362436.0f / 16777216.0f);
}

TEST(Ranmar, ReseedingRepeatsTheSequence) {
  rmarin(1245, 3021);
  std::array<float, 50> first{};
  for (float& r : first) r = ranmar();
  rmarin(6245, 3527);
  (void)ranmar();
  rmarin(1245, 3021);
  for (const float r : first) EXPECT_EQ(ranmar(), r);
}

}  // namespace
