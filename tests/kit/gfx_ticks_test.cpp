// Nice tick steps and their labels.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "gfx/nice_ticks.h"

namespace {

using kit::gfx::nice_ticks;
using kit::gfx::tick_label;
using kit::gfx::ticks;

// Runs nice_ticks over fixed and random ranges and checks the step, the tick values and the text
// tick_label makes of them. The result of nice_ticks goes back into tick_label with each value,
// because the decimals and the exponent form belong to the whole set of ticks. Typical ranges are
// compared with exact labels, while the random ones are held to rules worked out again from the
// step itself.
std::vector<std::string> labels(const ticks& t) {
  std::vector<std::string> out;
  for (double v : t.values) out.push_back(tick_label(v, t));
  return out;
}

struct tick_case {
  const char* name;
  double lo, hi;
  // -1 leaves the decimals to the step: a step of 0.1 gives "0.1", whereas 4 asked for gives
  // "0.1000".
  int decimals;
  double step;
  std::vector<std::string> labels;
};

TEST(NiceTicks, StepsValuesAndLabelsOfTypicalRanges) {
  const tick_case cases[] = {
      {"pressure 0-25", 0.0, 25.0, -1, 5.0, {"0", "5", "10", "15", "20", "25"}},
      {"residual bars with 4 decimals", -0.004, 0.5, 4, 0.1,
       {"0.0000", "0.1000", "0.2000", "0.3000", "0.4000", "0.5000"}},
      {"residual bars, decimals from the step", -0.004, 0.5, -1, 0.1, {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5"}},
      {"a unit around 100", 99.5, 100.5, -1, 0.2, {"99.6", "99.8", "100.0", "100.2", "100.4"}},
      {"below 1e-4: exponent form", 1e-7, 3e-7, -1, 5e-8,
       {"1.0E-07", "1.5E-07", "2.0E-07", "2.5E-07", "3.0E-07"}},
      {"inverted limits", 25.0, 0.0, -1, 5.0, {"0", "5", "10", "15", "20", "25"}},
      {"around zero", -1.0, 1.0, -1, 0.5, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
      {"from 1e6: exponent form", 0.0, 5e6, -1, 1e6,
       {"0.0E+00", "1.0E+06", "2.0E+06", "3.0E+06", "4.0E+06", "5.0E+06"}},
  };
  for (const tick_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ticks are the multiples of the step inside the limits, so they need not start at one: 99.5 /
    // 0.2 = 497.5, and the first tick is 498 x 0.2 = 99.6.
    const ticks t = nice_ticks(c.lo, c.hi, c.decimals);
    EXPECT_DOUBLE_EQ(t.step, c.step);
    EXPECT_EQ(labels(t), c.labels);
  }
}

TEST(NiceTicks, ANarrowRangeFarFromZeroStillGetsDistinctTicks) {
  const ticks t = nice_ticks(1.0, 1.0 + 1e-7);
  ASSERT_GE(t.values.size(), 4u);
  ASSERT_LE(t.values.size(), 10u);
  const std::vector<std::string> l = labels(t);
  for (std::size_t i = 1; i < l.size(); ++i) EXPECT_NE(l[i], l[i - 1]);
  EXPECT_EQ(l.front().substr(0, 2), "1.");
  // At least four ticks in a range of 1e-7 means a tiny step, yet values near 1 keep the plain
  // form.
  EXPECT_FALSE(t.exponent);
}

TEST(NiceTicks, NoLabelReadsMinusZero) {
  // A value that rounds to zero at the decimals asked for keeps no sign.
  const ticks t = nice_ticks(-0.4, 0.4, 2);
  for (const std::string& s : labels(t)) EXPECT_NE(s, "-0.00");
  // Values that need not be ticks are labelled directly, since -0.001 at two decimals is just the
  // case where plain formatting would leave a sign.
  EXPECT_EQ(tick_label(-0.0, t), "0.00");
  EXPECT_EQ(tick_label(-0.001, t), "0.00");
  const ticks coarse = nice_ticks(-3.0, 3.0, 0);
  EXPECT_EQ(tick_label(-0.2, coarse), "0");
}

TEST(NiceTicks, DegenerateRangesHaveNoTicksAndHugeOnesStayFinite) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The last pair overflows on purpose: about 3.4e38 x 1e300 is beyond the range of a double and
  // becomes minus infinity.
  for (auto [lo, hi] : {std::pair{0.0, 0.0}, std::pair{5.0, 5.0}, std::pair{nan, 1.0}, std::pair{0.0, nan},
                        std::pair{-inf, 1.0}, std::pair{0.0, inf}, std::pair{-double(FLT_MAX) * 1e300, 0.0}}) {
    SCOPED_TRACE(std::to_string(lo) + " " + std::to_string(hi));
    EXPECT_TRUE(nice_ticks(lo, hi).values.empty());
  }
  for (auto [lo, hi] : {std::pair{3.4e38, -3.4e38}, std::pair{1e10, -1e10}, std::pair{-1.1e10, 1.1e10}}) {
    SCOPED_TRACE(std::to_string(lo));
    const ticks t = nice_ticks(lo, hi);
    ASSERT_GE(t.values.size(), 4u);
    ASSERT_LE(t.values.size(), 10u);
    EXPECT_TRUE(t.exponent);
    for (double v : t.values) EXPECT_TRUE(std::isfinite(v));
  }
}

// Over many ranges: the step is 1, 2 or 5 x 10^k, the smallest such that
// at most 10 ticks fit; 4 to 10 ticks, each an integer multiple of the step
// within the range.
TEST(NiceTicks, RandomRangesKeepTheStepRules) {
  // The fixed seed repeats the same ranges in each run, so a failure can be reproduced.
  std::mt19937_64 random(20261215);
  // Drawing the exponent evenly spreads the ranges over the decades; the mantissas give both signs
  // and limits in either order.
  std::uniform_real_distribution<double> exponent(-9.0, 12.0), mantissa(-1.0, 1.0);
  for (int i = 0; i < 5000; ++i) {
    const double scale = std::pow(10.0, exponent(random));
    const double a = mantissa(random) * scale, b = mantissa(random) * scale;
    // Equal limits have no ticks and would fail the lower bound of four.
    if (a == b) continue;
    const ticks t = nice_ticks(a, b);
    SCOPED_TRACE(std::to_string(a) + " .. " + std::to_string(b));
    ASSERT_GE(t.values.size(), 4u);
    ASSERT_LE(t.values.size(), 10u);
    // The small addition keeps a step such as 0.001 in its own decade when its logarithm comes out
    // a hair below the whole number.
    const double k = std::floor(std::log10(t.step) + 1e-9);
    const double m = t.step / std::pow(10.0, k);
    EXPECT_TRUE(std::fabs(m - 1.0) < 1e-9 || std::fabs(m - 2.0) < 1e-9 || std::fabs(m - 5.0) < 1e-9) << m;
    for (double v : t.values) {
      EXPECT_GE(v, std::min(a, b) - 1e-9 * t.step);
      EXPECT_LE(v, std::max(a, b) + 1e-9 * t.step);
      // Exact equality on purpose: a tick made by adding up steps would drift away from the
      // product.
      EXPECT_EQ(v, std::round(v / t.step) * t.step);
    }
    // The next smaller step would put more than 10 ticks in the range.
    const double smaller = (std::fabs(m - 1.0) < 1e-9 ? 0.5 : std::fabs(m - 2.0) < 1e-9 ? 0.5 : 0.4) * t.step;
    // Counts the multiples of the smaller step in the range. For 0 to 25 with step 5 the smaller
    // step is 2, giving 12 - 0 + 1 = 13, too many.
    EXPECT_GT(std::floor(std::max(a, b) / smaller + 1e-9) - std::ceil(std::min(a, b) / smaller - 1e-9) + 1.0, 10.0);
  }
}

}  // namespace
