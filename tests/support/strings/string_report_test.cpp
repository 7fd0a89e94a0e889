// rformat (a float in a given width) and setnum_std (value with esd).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "pelk_string_utilities.h"

using namespace pelk_string_utilities;

TEST(Rformat, WidthsInUse) {
  struct row {
    float v;
    int w;
    const char* text;
  };
  const row rows[] = {
      {5.0f, 10, " 5.0000000"},
      {123.456f, 10, " 123.45600"},
      {-2.5f, 10, " -2.500000"},
      {-0.0005f, 10, "-0.0005000"},  // above -0.001: taken as positive
      {1.0f, 8, " 1.00000"},
      {100.0f, 8, " 100.000"},
      {-1.5f, 8, " -1.5000"},
      {0.0f, 8, " 0.00000"},
      {-0.0005f, 8, "-0.00050"},
      {1.0e7f, 8, "0.10E+08"},   // beyond 10^7 - 1: exponent form
      {-1.0e6f, 8, "-0.1E+07"},  // beyond 10^6 - 1 with a sign column
      {9999999.0f, 8, "9999999."},
      {1.0e7f, 10, "10000000.0"},
      {298.15f, 6, " 298.1"},  // the float lies below 298.15
      {0.5f, 6, " 0.500"},
      {3.4028235e38f, 10, "0.3403E+39"},
      {-3.4028235e38f, 10, "-0.340E+39"},
      {1.0e6f, 6, ".1E+07"},  // one mantissa digit even where no decimal is left
      {-1.0e6f, 7, "-.1E+07"},
      {std::numeric_limits<float>::quiet_NaN(), 8, "     NaN"},
      {std::numeric_limits<float>::infinity(), 8, "     INF"},
      {-std::numeric_limits<float>::infinity(), 6, "   INF"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(rformat(r.v, r.w), r.text);
  }
}

// Over the widths in use, the fixed form always fits and carries as many
// decimals as leave one spare column; the text reads back to the value.
TEST(Rformat, FixedFormKeepsItsPrecision) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(-6.0, 6.0);
  for (int n = 0; n < 4000; ++n) {
    const int w = 6 + n % 5;
    const float v = static_cast<float>((n % 3 ? 1 : -1) * std::pow(10.0, u(rng)));
    SCOPED_TRACE(std::to_string(v) + " in " + std::to_string(w));
    const std::string t = rformat(v, w);
    ASSERT_EQ(t.size(), static_cast<std::size_t>(w));
    if (t.find('*') != std::string::npos) {
      // Only a negative value in 6 columns can be too wide for one digit.
      EXPECT_TRUE(w == 6 && v < -9999.0f) << t;
      continue;
    }
    double back = 0;
    ASSERT_TRUE(read_field_real(t, 0, back)) << t;
    if (t.find('E') == std::string::npos) {
      const std::size_t dec = t.size() - t.find('.') - 1;
      EXPECT_LE(std::fabs(back - v), 0.5 * std::pow(10.0, -static_cast<double>(dec)) * (1 + 1e-6)) << t;
    } else {
      const std::size_t digits = t.find('E') - t.find('.') - 1;
      const double place = std::pow(10.0, std::floor(std::log10(std::fabs(back))) + 1 - static_cast<double>(digits));
      EXPECT_LE(std::fabs(back - v), 0.5 * place * (1 + 1e-6)) << t;
    }
  }
}

TEST(SetnumStd, ValueWithEsd) {
  struct row {
    float value, esd;
    const char* text;
  };
  const row rows[] = {
      {1.2345f, 0.0012f, " 1.2345(12)"},
      {1.2345f, 0.003f, " 1.235(3)"},
      {1.2345f, 0.5f, " 1.2(5)"},
      {1.2345f, 5.0f, " 1(5)"},
      {-0.5f, 0.01f, "-0.500(10)"},  // 0.01 scales to 10
      {1.5f, 0.0f, " 1.50000"},      // no esd: rformat in 8
      {-1.5f, 0.0f, "-1.5000"},
      {12.3f, 19.7f, " 12(20)"},  // rounds to 20 and keeps no decimal
      {100.0f, 1.0f, " 100.0(10)"},
      {123456.7f, 0.001f, " 123456.7031(10)"},  // the default text widens the field
      {2.5f, 1.0e-8f, " 2.500000000(10)"},
      {1.0e6f, 1.0e-7f, " 1000000.00000000(10)"},  // wider than the default text: no asterisks
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    std::string line = "junk";
    init_err_string();
    setnum_std(r.value, r.esd, line);
    EXPECT_EQ(line, r.text);
    EXPECT_FALSE(err_string);
  }
}

TEST(SetnumStd, EsdDigitsAreTheEsdInUnitsOfTheLastDecimal) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(-7.5, 1.25);
  for (int n = 0; n < 2000; ++n) {
    const float esd = static_cast<float>(std::pow(10.0, u(rng)));
    const float value = static_cast<float>((n % 2 ? 1 : -1) * std::pow(10.0, u(rng) + 4.75));
    std::string line;
    setnum_std(value, esd, line);
    SCOPED_TRACE(line);
    const std::size_t open = line.find('('), close = line.find(')');
    ASSERT_NE(open, std::string::npos);
    ASSERT_EQ(close, line.size() - 1);
    ASSERT_EQ(line.find('*'), std::string::npos);
    const std::string v = line.substr(0, open);
    const std::size_t point = v.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(v.size() - point - 1);
    const double digits = std::stod(line.substr(open + 1, close - open - 1));
    // The esd digits: 2..20 units of the last decimal, within rounding.
    EXPECT_GE(digits, 2.0);
    EXPECT_LE(digits, 20.0);
    EXPECT_NEAR(digits * std::pow(10.0, -decimals), esd, 0.5 * std::pow(10.0, -decimals) * 1.0001);
    EXPECT_NEAR(std::stod(v), value, 0.5 * std::pow(10.0, -decimals) * 1.0001 + 1e-6 * std::fabs(value));
  }
}

TEST(SetnumStd, FaultyEsds) {
  std::string line = "junk";
  init_err_string();
  setnum_std(1.5f, -0.1f, line);
  EXPECT_TRUE(err_string);
  EXPECT_EQ(err_string_mess, "A negative standard deviation was passed on SetNum_Std procedure!");
  EXPECT_EQ(line, "");

  struct row {
    float esd;
    const char* text;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const row rows[] = {
      {std::numeric_limits<float>::quiet_NaN(), " 1.50000(NaN)"},
      {inf, " 1.50000(INF)"},
      // An esd too long for the line: the value gives up its last character
      // and the esd is cut to the room that is left.
      {3.0e38f, " (300000000549775575777803994)"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    init_err_string();
    setnum_std(1.5f, r.esd, line);
    EXPECT_EQ(line, r.text);
    EXPECT_FALSE(err_string);
  }
  // A short line keeps within its room.
  setnum_std(-123.456f, 0.0012f, line, 8);
  EXPECT_LE(line.size(), 8u);
  EXPECT_EQ(line, "-123.456");
}
