// Fixed-field readers: blanks ignored, a comma ending the field, implied
// decimals, exponent forms, and the failures that leave the target alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "float_compare.h"
#include "pelk_string_utilities.h"

using namespace pelk_string_utilities;
using kalvor7_test::near_rel;

TEST(FieldReaders, Integers) {
  struct row {
    const char* field;
    bool ok;
    int v;
  };
  const row rows[] = {
      {"  3,  (PTV Table)", true, 3},  // a comma ends the field
      {" -1", true, -1},
      {" 1 2 ", true, 12},  // blanks inside are ignored
      {"     ", true, 0},
      {"", true, 0},
      {" +12 ", true, 12},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      // failures
      {"2147483648", false, 0},
      {"99999999999999999999", false, 0},
      {"  -  ", false, 0},
      {" 1-2 ", false, 0},
      {" 1.5 ", false, 0},
      {"**********", false, 0},
      {"3a", false, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.field);
    int v = 77;
    EXPECT_EQ(read_field_int(r.field, v), r.ok);
    EXPECT_EQ(v, r.ok ? r.v : 77);
  }
}

TEST(FieldReaders, Reals) {
  struct row {
    const char* field;
    int d;
    bool ok;
    double v;
  };
  const row rows[] = {
      {" 298.00000", 0, true, 298.0},
      {"   3        ", 6, true, 3.0e-6},  // no point: six implied decimals
      {"   3E2      ", 6, true, 3.0e-4},  // the implied decimals apply with an exponent too
      {"  1.5+3     ", 6, true, 1500.0},  // a bare exponent sign
      {"  1.5d-3", 6, true, 1.5e-3},
      {" 0.10000E+01", 0, true, 1.0},
      {"-0.15000E+07", 0, true, -1.5e6},
      {" 0.10000-119", 0, true, 0.0},     // below the float range
      {" 1 . 5 E 1  ", 6, true, 15.0},  // blanks anywhere
      {"  12.5,  (x)", 0, true, 12.5},
      {"  -         ", 6, true, 0.0},  // a lone sign or point is zero
      {"  .         ", 6, true, 0.0},
      {"            ", 6, true, 0.0},
      {"1234567", 6, true, 1.234567},
      {"  -0.0005000", 0, true, -0.0005},
      // failures
      {"  1.5E      ", 6, false, 0},
      {"  1.5e3 x   ", 6, false, 0},
      {"  1.5E99    ", 6, false, 0},  // beyond the float range
      {"  Inf       ", 6, false, 0},
      {"**********", 0, false, 0},
      {"1.2.3", 0, false, 0},
      {"E5", 0, false, 0},
      {"1.5E+", 0, false, 0},
      {"++1", 0, false, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.field);
    float v = 77.0f;
    EXPECT_EQ(read_field_real(r.field, r.d, v), r.ok);
    if (r.ok)
      EXPECT_TRUE(near_rel(v, r.v, 1e-6, 1e-12));
    else
      EXPECT_EQ(v, 77.0f);
  }
  double big = 0;
  EXPECT_TRUE(read_field_real("  1.5E99    ", 6, big));
  EXPECT_EQ(big, 1.5e99);
}

// A float written with enough digits reads back as the same float: the
// reader rounds to nearest rather than summing powers of ten.
TEST(FieldReaders, FloatsRoundTripExactly) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<std::uint32_t> bits(0, 0x7f7fffffu);
  for (int n = 0; n < 5000; ++n) {
    std::uint32_t b = bits(rng);
    float x;
    std::memcpy(&x, &b, sizeof x);
    if (!std::isnormal(x)) continue;
    if (n % 2) x = -x;
    const std::string e = fortran_e(x, 16, 9);
    float back = 0.0f;
    ASSERT_TRUE(read_field_real(e, 0, back)) << e;
    EXPECT_EQ(back, x) << e;
  }
}

TEST(FieldReaders, FieldAtNeverReadsPastTheLine) {
  const std::string line = "Param = 5 1.00000    ";
  EXPECT_EQ(field_at(line, 8, 2), " 5");
  EXPECT_EQ(field_at(line, 10, 12), " 1.00000    ");
  EXPECT_EQ(field_at(line, 20, 12), "  ");
  EXPECT_EQ(field_at(line, 40, 12), "");
  EXPECT_EQ(field_at(line, 0, 12), "");
  EXPECT_EQ(field_at(line, 1, -3), "");
}

// Words of data lines as a list-directed read takes a real.
TEST(ListDirectedReals, EveryFormOfAReal) {
  struct row {
    const char* word;
    real_form form;
    double v;  // the decimal the word stands for, when a number
  };
  const row rows[] = {
      {"1E+05", real_form::number, 1.0e5},
      {"1e+05", real_form::number, 1.0e5},
      {"+3", real_form::number, 3.0},
      {"-3", real_form::number, -3.0},
      {".5", real_form::number, 0.5},
      {"5.", real_form::number, 5.0},
      {"+.5", real_form::number, 0.5},
      {"-.5e-1", real_form::number, -0.05},
      {"1.5D3", real_form::number, 1500.0},
      {"1.5d-3", real_form::number, 1.5e-3},
      {"2.5+2", real_form::number, 250.0},  // a bare exponent sign
      {"2.5-2", real_form::number, 0.025},
      {"0012.50", real_form::number, 12.5},
      {"99999999999", real_form::number, 1.0e11},  // beyond a 32-bit integer: still a real
      {"3.4028234E38", real_form::number, 3.4028234e38},
      {"1E-50", real_form::number, 0.0},  // below the float range
      // reals of the form that are no finite number
      {"NaN", real_form::not_finite, 0},
      {"nan", real_form::not_finite, 0},
      {"-NaN", real_form::not_finite, 0},
      {"NaN(0x7fc00000)", real_form::not_finite, 0},
      {"Inf", real_form::not_finite, 0},
      {"+inf", real_form::not_finite, 0},
      {"-Infinity", real_form::not_finite, 0},
      {"1e39", real_form::not_finite, 0},  // beyond the float range
      {"-1E39", real_form::not_finite, 0},
      {"3.5e38", real_form::not_finite, 0},
      {"1E999999999999", real_form::not_finite, 0},
      // no real
      {"", real_form::not_a_number, 0},
      {"-", real_form::not_a_number, 0},
      {"+", real_form::not_a_number, 0},
      {".", real_form::not_a_number, 0},
      {"+.e5", real_form::not_a_number, 0},
      {"x", real_form::not_a_number, 0},
      {"1,5", real_form::not_a_number, 0},
      {"1 5", real_form::not_a_number, 0},
      {"1.5e", real_form::not_a_number, 0},
      {"1.5e+", real_form::not_a_number, 0},
      {"1.2.3", real_form::not_a_number, 0},
      {"E5", real_form::not_a_number, 0},
      {"1E2.5", real_form::not_a_number, 0},
      {"--1", real_form::not_a_number, 0},
      {"1.5Q3", real_form::not_a_number, 0},
      {"Infinite", real_form::not_a_number, 0},
      {"NaN(", real_form::not_a_number, 0},
      {"0x10", real_form::not_a_number, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.word);
    float v = 77.0f;
    EXPECT_EQ(read_list_real(r.word, v), r.form);
    if (r.form == real_form::number)
      EXPECT_TRUE(near_rel(v, r.v, 1e-7, 0.0));
    else
      EXPECT_EQ(v, 77.0f);
  }
}

// What the list-directed writer writes reads back as the same float, in the
// exponent forms of other writers too.
TEST(ListDirectedReals, WrittenFloatsReadBackExactly) {
  std::mt19937 rng(13);
  std::uniform_int_distribution<std::uint32_t> bits(0, 0x7f7fffffu);
  for (int n = 0; n < 3000; ++n) {
    std::uint32_t b = bits(rng);
    float x;
    std::memcpy(&x, &b, sizeof x);
    if (!std::isnormal(x)) continue;
    if (n % 2) x = -x;
    std::string text = list_directed(x);
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    std::string with_d = text;
    if (const std::size_t e = with_d.find('E'); e != std::string::npos) with_d[e] = 'd';
    for (const std::string& w : {text, with_d, "+" + text}) {
      if (w == "+" + text && text.front() == '-') continue;
      float back = 0.0f;
      ASSERT_EQ(read_list_real(w, back), real_form::number) << w;
      EXPECT_EQ(back, x) << w;
    }
  }
}
