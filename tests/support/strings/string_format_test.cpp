// Fortran-style number fields: F, E, G, I, A and list-directed output. The
// expected texts follow the standard's rules for these edit descriptors;
// the round-trip tests check the digits against the value itself.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "pelk_string_utilities.h"

using namespace pelk_string_utilities;

namespace {

// Checks text writers for numbers in two ways: literal tables of expected fields, and random
// values written out and read back through read_field_real. Tables that share the value, width,
// digits shape use field_case and go through expect_fields, which takes the writer as a function
// pointer; tests that need other columns declare their own local row. The tests share only
// constants, so they can run in any order.
struct field_case {
  const char* name;
  // A float literal in a table, such as 0.35f, widens to double unchanged, so the expected text
  // shows the float's own error.
  double x;
  // w is the whole field width, sign and point included; 0 asks for the narrowest field that holds
  // the number. d is the digit count passed to the writer.
  int w, d;
  const char* text;
};

using field_writer = std::string (*)(double, int, int);
std::string write_f(double x, int w, int d) { return fortran_f(x, w, d); }
// fortran_e also accepts a fourth argument, used further down; this wrapper pins the
// three-argument call so that it matches field_writer.
std::string write_e(double x, int w, int d) { return fortran_e(x, w, d); }
std::string write_g(double x, int w, int d) { return fortran_g(x, w, d); }

// N is deduced from the table, so rows can be added without keeping a count.
template <std::size_t N>
void expect_fields(const field_case (&rows)[N], field_writer write) {
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(write(r.x, r.w, r.d), r.text);
  }
}

const double inf = std::numeric_limits<double>::infinity();
const double not_a_number = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(FortranFields, FixedExponentAndGeneralOfTypicalValues) {
  // {x, F10.5, E12.5, G12.5}
  struct row {
    double x;
    const char* f;
    const char* e;
    const char* g;
  };
  // 1.5e6 in F10.5 needs 7 digits, the point and 5 decimals, 13 characters in a field of 10, hence
  // the asterisks. G keeps d significant digits: 298.0 has three before the point, so two decimals
  // follow, then four blanks where an exponent would stand.
  const row rows[] = {
      {0.0, "   0.00000", " 0.00000E+00", "  0.0000    "},
      {1.5, "   1.50000", " 0.15000E+01", "  1.5000    "},
      {10.0, "  10.00000", " 0.10000E+02", "  10.000    "},
      {1.5e6, "**********", " 0.15000E+07", " 0.15000E+07"},
      {-1.5e6, "**********", "-0.15000E+07", "-0.15000E+07"},
      {298.0, " 298.00000", " 0.29800E+03", "  298.00    "},
      {-0.5, "  -0.50000", "-0.50000E+00", "-0.50000    "},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.x);
    EXPECT_EQ(fortran_f(r.x, 10, 5), r.f);
    EXPECT_EQ(fortran_e(r.x, 12, 5), r.e);
    EXPECT_EQ(fortran_g(r.x, 12, 5), r.g);
  }
}

TEST(FortranFields, FixedForm) {
  // Ties are judged on the exact binary value: 0.125 is a true tie and goes to the even 0.12,
  // while 0.35f is stored just below 0.35 and gives 0.3. The zero before the point is given up
  // when the width is short, but 0.0 with d = 0 keeps it, as no digit would be left.
  const field_case rows[] = {
      {"overflow F8.2", 123456.0, 8, 2, "********"},
      {"negative overflow", -12345.0, 8, 2, "********"},
      {"just fits", -1234.5, 8, 2, "-1234.50"},
      {"tie to even, down", 0.125, 5, 2, " 0.12"},
      {"tie to even, up", 0.375, 5, 2, " 0.38"},
      {"tie in the units", 2.5, 6, 0, "    2."},
      {"tie in the units, up", 3.5, 6, 0, "    4."},
      {"not a tie in binary", 0.35f, 5, 1, "  0.3"},
      {"rounds up across the point", 9.9996, 7, 3, " 10.000"},
      {"negative rounding to zero keeps its sign", -0.001, 6, 2, " -0.00"},
      {"negative zero", -0.0, 6, 2, " -0.00"},
      {"zero fits exactly", 0.5, 4, 2, "0.50"},
      {"optional zero dropped", -0.5, 4, 2, "-.50"},
      {"no room even without the zero", -0.5, 3, 2, "***"},
      {"d = 0 ends with the point", 0.3, 3, 0, " 0."},
      {"d = 0 of zero", 0.0, 2, 0, "0."},
      {"d = 0 too narrow", 0.3, 1, 0, "*"},
      {"decimals fill the field", 0.05, 3, 1, "0.1"},
      {"d = w cannot fit", 0.5, 3, 3, "***"},
      {"F10.7", -0.0005, 10, 7, "-0.0005000"},
      {"six decimals of a float", 45.2f, 12, 6, "   45.200001"},
      {"large float", 3.4028235e38, 8, 3, "********"},
      {"minimal width", -1.5, 0, 3, "-1.500"},
      {"minimal width drops the zero", 0.5, 0, 3, ".500"},
      {"minimal width of zero, d = 0", 0.0, 0, 0, "0."},
  };
  expect_fields(rows, write_f);
}

TEST(FortranFields, ExponentForm) {
  // The mantissa lies from 0.1 up to 1, so 9.999996 rounds to 1.00000 and is rewritten as 0.10000
  // with the exponent raised to 2. A negative value needs at least d + 6 characters: sign, point,
  // digits and a four-character exponent, which is why -1.5e6 fits 11 but not 10 with d = 5.
  const field_case rows[] = {
      {"one", 1.0, 12, 5, " 0.10000E+01"},
      {"carry into the exponent", 9.999996, 12, 5, " 0.10000E+02"},
      {"no room for the zero", -1.5e6, 11, 5, "-.15000E+07"},
      {"no room at all", -1.5e6, 10, 5, "**********"},
      {"small", 1.0e-38, 12, 5, " 0.10000E-37"},
      {"three-digit exponent drops the E", 1.0e-120, 12, 5, " 0.10000-119"},
      {"three-digit positive exponent", 1.0e120, 12, 5, " 0.10000+121"},
      {"E8.2", 1.0e7, 8, 2, "0.10E+08"},
      {"E8.1 negative", -1.0e7, 8, 1, "-0.1E+08"},
      {"tie to even in the mantissa", 0.25, 10, 1, "   0.2E+00"},
      {"E6.1 drops the zero", 1.5e-5f, 6, 1, ".1E-04"},  // the float is below 1.5E-5
      {"no digits asked", 1.0, 8, 0, "********"},
      {"negative zero", -0.0, 12, 5, "-0.00000E+00"},
  };
  expect_fields(rows, write_e);
  // The fourth argument sets the number of exponent digits and keeps the E. With one digit the
  // exponent 121 cannot be written, so the field is filled with asterisks.
  EXPECT_EQ(fortran_e(1.5e-5, 12, 5, 3), "0.15000E-004");
  EXPECT_EQ(fortran_e(1.0e120, 12, 5, 3), "0.10000E+121");
  EXPECT_EQ(fortran_e(1.0e120, 12, 4, 1), "************");
}

TEST(FortranFields, GeneralFormSwitchesOnTheRoundedValue) {
  // The form is chosen after rounding to d significant digits: with d = 3, 999.5 becomes 1000 and
  // takes an exponent. The fixed form must fit in w - 4 characters, so 1.0 with w = 5 has one
  // character for "1." and fails.
  const field_case rows[] = {
      {"rounds to 1E5: exponent form", 99999.5, 12, 5, " 0.10000E+06"},
      {"just below the top", 99999.4, 12, 5, "  99999.    "},
      {"below 0.1 after rounding", 0.099999, 12, 5, " 0.99999E-01"},
      {"rounds up to 0.1: fixed form", 0.0999999, 12, 5, " 0.10000    "},
      {"negative zero", -0.0, 12, 5, " -0.0000    "},
      {"G15.5", 12345.6, 15, 5, "     12346.    "},
      {"G15.5 of zero", 0.0, 15, 5, "     0.0000    "},
      {"G10.3 rounds to 1000", 999.5, 10, 3, " 0.100E+04"},
      {"G10.3 rounds to 0.1", 0.09995f, 10, 3, " 0.100    "},
      {"G10.3 of zero", 0.0, 10, 3, "  0.00    "},
      {"G12.4 from 0.1", 0.1234, 12, 4, "  0.1234    "},
      {"G12.4 below 10000", 9999.0, 12, 4, "   9999.    "},
      {"G12.4 at 10000", 10000.0, 12, 4, "  0.1000E+05"},
      {"fixed part does not fit", 1.0, 5, 1, "*****"},
      {"exponent part does not fit", -1.5e-5f, 6, 1, "******"},
      {"exponent part fits", -1.5e-5f, 9, 1, " -0.1E-04"},
      {"three-digit exponent", 1.0e120, 12, 5, " 0.10000+121"},
  };
  expect_fields(rows, write_g);
}

TEST(FortranFields, NotFiniteValues) {
  struct row {
    double x;
    int w;
    const char* text;
  };
  // The full word needs 8 characters, or 9 with a minus; the short one needs 3 or 4. Below that
  // the field is asterisks.
  const row rows[] = {
      {not_a_number, 8, "     NaN"}, {not_a_number, 3, "NaN"},        {not_a_number, 2, "**"},
      {inf, 8, "Infinity"}, {inf, 9, " Infinity"},  {inf, 3, "Inf"},
      {inf, 2, "**"},       {-inf, 9, "-Infinity"}, {-inf, 4, "-Inf"},
      {-inf, 3, "***"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.w);
    // d has no part in these texts, and all three writers must give the same one.
    EXPECT_EQ(fortran_f(r.x, r.w, 1), r.text);
    EXPECT_EQ(fortran_e(r.x, r.w, 1), r.text);
    EXPECT_EQ(fortran_g(r.x, r.w, 1), r.text);
  }
  // Right-justified to the edge: the four trailing blanks of the fixed G form are not added here.
  EXPECT_EQ(fortran_g(-inf, 12, 5), "   -Infinity");
}

TEST(FortranFields, IntegersAndTexts) {
  struct row {
    long long v;
    int w;
    const char* text;
  };
  // The smallest long long has no positive counterpart, so a writer that simply negates its
  // argument would overflow on the last row.
  const row rows[] = {
      {3, 3, "  3"},       {-1, 3, " -1"},        {59, 2, "59"},
      {123456, 5, "*****"}, {-1234, 5, "-1234"},  {-12345, 5, "*****"},
      {0, 1, "0"},          {-15, 0, "-15"},       {std::numeric_limits<long long>::min(), 0, "-9223372036854775808"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(fortran_i(r.v, r.w), r.text);
  }
  // Text is padded on the left when short and cut to its first w characters when long; unlike
  // numbers, it never turns into asterisks.
  EXPECT_EQ(fortran_a("GPa", 5), "  GPa");
  EXPECT_EQ(fortran_a("K0prime", 5), "K0pri");
  EXPECT_EQ(fortran_a("V0", 2), "V0");
}

TEST(FortranFields, ListDirected) {
  struct row {
    // Each float text is 17 characters with nine significant digits, enough to tell any two floats
    // apart; fixed form leaves the last four blank.
    float x;
    const char* text;
  };
  const row rows[] = {
      {1.5f, "   1.50000000    "},      {-1.5f, "  -1.50000000    "},     {0.0f, "   0.00000000    "},
      {1.5e10f, "   1.50000005E+10"},   {-1.5e10f, "  -1.50000005E+10"},   {0.01f, "   9.99999978E-03"},
      {123456.7f, "   123456.703    "}, {1.2345f, "   1.23450005    "},    {99999999.0f, "   100000000.    "},
      {0.1f, "  0.100000001    "},     {2.0e-38f, "   2.00000001E-38"},  {3.4e38f, "   3.39999995E+38"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(list_directed(r.x), r.text);
  }
  // Doubles get 17 significant digits and a three-digit exponent, so the fixed form ends in five
  // blanks rather than four.
  EXPECT_EQ(list_directed(1.5), "   1.5000000000000000     ");
  EXPECT_EQ(list_directed(1.0e20), "   1.0000000000000000E+020");
  EXPECT_EQ(list_directed(-1.0e-5), "  -1.0000000000000001E-005");
  EXPECT_EQ(list_directed(42), "          42");
  // Written as a subtraction because 2147483648 does not fit an int, and the negated literal would
  // have a wider type.
  EXPECT_EQ(list_directed(-2147483647 - 1), " -2147483648");
}

// The digits written are the value rounded at the field's last place: the
// text read back lies within half a unit of that place from the value.
TEST(FortranFields, WrittenDigitsReadBackWithinHalfAUnit) {
  // The fixed seed repeats the same values on each run with a given standard library, so a failure
  // can be reproduced.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> mant(-1.0, 1.0);
  // Magnitudes stay below 1e30 and well above the smallest normal float, so two exponent digits
  // are enough.
  std::uniform_int_distribution<int> expo(-30, 30);
  for (int n = 0; n < 3000; ++n) {
    const float x = static_cast<float>(mant(rng) * std::pow(10.0, expo(rng)));
    const int d = n % 7 + 1;
    SCOPED_TRACE(x);
    // An exact tie sits at half a unit; the double read back adds its own ulp.
    const double slack = 1e-15 * std::fabs(static_cast<double>(x));

    // Sign, zero, point, d digits and a four-character exponent take d + 7, so d + 8 always has
    // room.
    const std::string e = fortran_e(x, d + 8, d);
    ASSERT_EQ(e.size(), static_cast<std::size_t>(d + 8));
    double back = 0.0;
    ASSERT_TRUE(read_field_real(e, 0, back)) << e;
    // Unit of the last digit written, taken from the text's own value: for 0.123E+04 with d = 3,
    // floor(log10(1230)) + 1 - 3 = 1, a place of 10.
    const double place_e = std::pow(10.0, std::floor(std::log10(std::fabs(back))) + 1 - d);
    EXPECT_LE(std::fabs(back - x), 0.5 * place_e + slack) << e;
    const std::size_t point = e.find('.');
    EXPECT_EQ(e.substr(point + 1, static_cast<std::size_t>(d)).find_first_not_of("0123456789"), std::string::npos);

    // Under 1e6 the longest text is a sign, seven digits after a carry, the point and seven
    // decimals, 16 characters, so width 20 never overflows.
    if (std::fabs(x) < 1e6) {
      const std::string f = fortran_f(x, 20, d);
      ASSERT_EQ(f.size(), 20u);
      ASSERT_TRUE(read_field_real(f, 0, back)) << f;
      EXPECT_LE(std::fabs(back - x), 0.5 * std::pow(10.0, -d) + slack) << f;
      EXPECT_EQ(f.size() - f.find('.') - 1, static_cast<std::size_t>(d)) << f;
    }

    const std::string g = fortran_g(x, d + 8, d);
    ASSERT_EQ(g.size(), static_cast<std::size_t>(d + 8));
    ASSERT_TRUE(read_field_real(g, 0, back)) << g;
    // place_e serves here too, since G keeps d significant digits in both forms: 12.3 with d = 3
    // has a last place of 0.1 either way.
    EXPECT_LE(std::fabs(back - x), 0.5 * place_e + slack) << g;
    const bool fixed = g.ends_with("    ");
    const double ax = std::fabs(static_cast<double>(x));
    // The top stops one short of 10^d because values above may round up to it: with d = 3, 999.4
    // stays fixed but 999.5 does not.
    if (ax >= 0.1 && ax < std::pow(10.0, d) - 1) {
      EXPECT_TRUE(fixed) << g;
    }
    if (ax < 0.0999 || ax >= std::pow(10.0, d)) {
      EXPECT_FALSE(fixed) << g;
    }
  }
}
