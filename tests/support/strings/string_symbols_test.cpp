// Fractions and symmetry-operator symbols: the writers' forms, the readers
// and their errors, and round trips over the rotations of m-3m and 6/mmm and
// over every fraction j/k with j, k <= 24.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "float_compare.h"
#include "pelk_string_utilities.h"

using namespace pelk_string_utilities;
using kalvor7_test::near_rel;

namespace {

// The position of a letter in the set picks its column: x fills column 1 of a row, y column 2 and
// z column 3.
constexpr symbol_letters xyz{'x', 'y', 'z'};

class StringSymbols : public ::testing::Test {
 protected:
  // The error flag and its message outlive the call that set them, so a fault provoked in one test
  // would still be standing in the next if it were not cleared here.
  void SetUp() override { init_err_string(); }
};

// matrix3 counts from 1 and the array from 0, hence the shift by one. A first row {0, -1, 0} puts
// -1 in m(1, 2). Rows left out of the braces are zero, so rows_of({}) is the zero matrix.
matrix3 rows_of(std::array<std::array<float, 3>, 3> r) {
  matrix3 m;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) m(i, j) = r[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
  return m;
}

vector3 vec(float a, float b, float c) {
  vector3 v;
  v(1) = a;
  v(2) = b;
  v(3) = c;
  return v;
}

// Row times column, summed in float. For the small integer entries of the rotations these sums are
// exact, which is what lets group_of compare products with ==.
matrix3 product(const matrix3& a, const matrix3& b) {
  matrix3 c;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      float s = 0.0f;
      for (int k = 1; k <= 3; ++k) s += a(i, k) * b(k, j);
      c(i, j) = s;
    }
  return c;
}

// The closure of a set of integer generators under products.
std::vector<matrix3> group_of(std::vector<matrix3> gens) {
  // The identity need not be among the generators: it turns up as a product, for example the
  // inversion times itself.
  std::vector<matrix3> g = gens;
  // g grows inside the loop, so it is walked by index; push_back may move the elements and would
  // leave an iterator dangling. The loop ends once every element times every generator is already
  // present, so the generators must span a finite group.
  for (std::size_t i = 0; i < g.size(); ++i)
    for (const matrix3& h : gens) {
      const matrix3 p = product(g[i], h);
      if (std::find(g.begin(), g.end(), p) == g.end()) g.push_back(p);
    }
  return g;
}

}  // namespace

// Each value goes through both writers. 0.3 is 3/10, whose denominator needs two digits, so the
// one-digit form falls back to decimals, "+0.300", while the two-digit form gives "+3/10".
// Positive values carry their plus sign; zero has no sign.
TEST_F(StringSymbols, OneAndTwoDigitFractions) {
  struct row {
    float value;
    const char* one;
    const char* two;
  };
  const row rows[] = {
      {0.5f, "+1/2", "+1/2"},
      {-0.75f, "-3/4", "-3/4"},
      {1.5f, "+3/2", "+3/2"},
      {2.0f, "+2", "+2"},
      {0.0f, "0", "0"},
      {-2.0f, "-2", "-2"},
      {0.3f, "+0.300", "+3/10"},
      {-0.3f, "-0.3000", "-3/10"},
      {0.66667f, "+2/3", "+2/3"},
      {11.0f / 24.0f, "+0.458", "+11/24"},
      {13.0f / 24.0f, "+0.542", "+13/24"},
      {-1.0f / 12.0f, "-0.0833", "-1/12"},
      {3.5f, "+7/2", "+7/2"},
      {0.1234567f, "+0.123", "+0.1235"},
      {-0.1234567f, "-0.1235", "-0.1235"},
      {2.000005f, "+2", "+2"},         // within the tolerance of an integer
      {100.0f, "+**", "+100"},         // too wide for its columns
      {-100.0f, "***", "-100"},
      {1234.5f, "+*******", "+1234.5000"},
      {1.0e9f, "+**", "+***"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.value);
    // The old contents must vanish: a writer that appended to its argument would leave "junk" in
    // front.
    std::string one = "junk", two = "junk";
    get_fraction_1dig(r.value, one);
    get_fraction_2dig(r.value, two);
    EXPECT_EQ(one, r.one);
    EXPECT_EQ(two, r.two);
    // The widest results in the table fill these limits exactly: "+*******" has 8 characters and
    // "+1234.5000" has 10.
    EXPECT_LE(one.size(), 8u);
    EXPECT_LE(two.size(), 10u);
  }
}

// Inside the brackets a positive component loses the plus that the single-fraction writers give
// it: 0.5 is "+1/2" alone but "1/2" here. The last row shows the two forms parting: 11/24 becomes
// 0.458 with one digit and stays a fraction with two.
TEST_F(StringSymbols, TranslationVectors) {
  struct row {
    vector3 v;
    const char* one;
    const char* two;
  };
  const row rows[] = {
      {vec(0.5f, 0.0f, -0.25f), "(1/2,0,-1/4)", "(1/2,0,-1/4)"},
      {vec(1.0f, 0.3333333f, 0.125f), "(1,1/3,1/8)", "(1,1/3,1/8)"},
      {vec(0.0f, 0.0f, 0.0f), "(0,0,0)", "(0,0,0)"},
      {vec(11.0f / 24.0f, -5.0f / 12.0f, 2.0f), "(0.458,-0.4167,2)", "(11/24,-5/12,2)"},
  };
  for (const auto& r : rows) {
    std::string one, two;
    frac_trans_1dig(r.v, one);
    frac_trans_2dig(r.v, two);
    EXPECT_EQ(one, r.one);
    EXPECT_EQ(two, r.two);
  }
}

// Blank text reads as 1 and a lone sign as plus or minus 1, the value a bare letter has in a
// symbol such as -x. A failed read gives 0 and names the part at fault: "1/x" reports x, but "1/0"
// reports the whole text, since both of its numbers are readable and only the quotient is not
// finite.
TEST_F(StringSymbols, ReadFract) {
  struct row {
    const char* text;
    float value;
    const char* error;  // nullptr: none
  };
  const row rows[] = {
      {"-1/2", -0.5f, nullptr},
      {"", 1.0f, nullptr},
      {"   ", 1.0f, nullptr},
      {"-", -1.0f, nullptr},
      {"+", 1.0f, nullptr},
      {"+3/4", 0.75f, nullptr},
      {"3", 3.0f, nullptr},
      {"0.25", 0.25f, nullptr},
      {"2.5e1", 25.0f, nullptr},
      {"1d2", 100.0f, nullptr},
      {" 1/2", 0.5f, nullptr},
      {"1e-50", 0.0f, nullptr},  // below the float range: zero
      {"1/x", 0.0f, " The provided symbol is illegal: x"},
      {"x/2", 0.0f, " The provided symbol is illegal: x"},
      {"x", 0.0f, " The provided symbol is illegal: x"},
      {"1/0", 0.0f, " The provided symbol is illegal: 1/0"},
      {"0/0", 0.0f, " The provided symbol is illegal: 0/0"},
      {"1e30/1e-30", 0.0f, " The provided symbol is illegal: 1e30/1e-30"},
      {"1e39", 0.0f, " The provided symbol is illegal: 1e39"},
      {"1/", 0.0f, " The provided symbol is illegal: "},
      {"--1", 0.0f, " The provided symbol is illegal: --1"},
      {"inf", 0.0f, " The provided symbol is illegal: inf"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    init_err_string();
    // No row expects 99, so a read that failed without setting the value to 0 would show.
    float v = 99.0f;
    read_fract(r.text, v);
    EXPECT_TRUE(near_rel(v, r.value));
    EXPECT_EQ(err_string, r.error != nullptr);
    if (r.error) {
      EXPECT_EQ(err_string_mess, r.error);
    }
  }
}

// One component of an operator gives three coefficients, and its constant terms are dropped:
// "z+1/3" yields (0, 0, 1). A factor may stand before the letter, a divisor after it, or both, so
// "2x/3-y/3" yields (2/3, -1/3, 0). When a letter comes twice, the coefficient read first stays
// and the error is set.
TEST_F(StringSymbols, RowsOfAnOperator) {
  struct row {
    const char* text;
    std::array<float, 3> coefficients;
    const char* error;
  };
  const row rows[] = {
      {"-x+y", {-1, 1, 0}, nullptr},
      {"x+x", {1, 0, 0}, " The provided symbol is illegal: x+x"},
      {"-x-y+z-1", {-1, -1, 1}, nullptr},  // every term is read, four signs or not
      {"x-y+z-1/2+1", {1, -1, 1}, nullptr},
      {"z+1/3", {0, 0, 1}, nullptr},
      {"+x", {1, 0, 0}, nullptr},
      {"x/2", {0.5f, 0, 0}, nullptr},
      {"-x/2", {-0.5f, 0, 0}, nullptr},
      {"2x", {2, 0, 0}, nullptr},
      {"2x/3-y/3", {2.0f / 3.0f, -1.0f / 3.0f, 0}, nullptr},
      {"1/2x", {0.5f, 0, 0}, nullptr},
      {" - y + 2 z ", {0, -1, 2}, nullptr},
      {"x-q", {1, 0, 0}, nullptr},  // a term without a letter is a constant
      {"qx", {0, 0, 0}, " The provided symbol is illegal: q"},
      {"", {0, 0, 0}, nullptr},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    init_err_string();
    // The nines have to be overwritten even for letters the text does not mention; the empty text
    // must give three zeros.
    vector3 c = vec(9, 9, 9);
    get_num_string(r.text, c, xyz);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(near_rel(c(i), r.coefficients[static_cast<std::size_t>(i - 1)])) << i;
    EXPECT_EQ(err_string, r.error != nullptr);
    if (r.error) {
      EXPECT_EQ(err_string_mess, r.error);
    }
  }
  vector3 c;
  get_num_string("-a+b", c, symbol_letters{'a', 'b', 'c'});
  EXPECT_EQ(c, vec(-1, 1, 0));
  get_num_string("X", c, xyz);  // letters are case-sensitive
  EXPECT_EQ(c, vec(0, 0, 0));
}

// Reader and writer are checked against the same expected matrix. A matrix has no place for a
// translation, so "z+1/3" comes back as "z"; the written field holds the text wherever it differs
// from the input.
TEST_F(StringSymbols, WholeOperatorsReadAndWritten) {
  struct row {
    const char* text;
    matrix3 m;
    const char* written;  // nullptr: the text itself
  };
  const row rows[] = {
      {"-y,x-y,z+1/3", rows_of({{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}}), "-y,x-y,z"},
      {"x,y,z", rows_of({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}), nullptr},
      {",,", rows_of({}), nullptr},
      {"x-z,y,x+z", rows_of({{{1, 0, -1}, {0, 1, 0}, {1, 0, 1}}}), nullptr},
      {"-x+y,y,-z", rows_of({{{-1, 1, 0}, {0, 1, 0}, {0, 0, -1}}}), nullptr},
      {"x/2,2x/3-y/3,-2z", rows_of({{{0.5f, 0, 0}, {2.0f / 3, -1.0f / 3, 0}, {0, 0, -2}}}), nullptr},
      {"11x/12,-x/3,2x+y", rows_of({{{11.0f / 12, 0, 0}, {-1.0f / 3, 0, 0}, {2, 1, 0}}}), nullptr},
      {"x + 1/2, y, z", rows_of({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}), "x,y,z"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    init_err_string();
    matrix3 m;
    get_mat_from_symb(r.text, m, xyz);
    EXPECT_FALSE(err_string) << err_string_mess;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) EXPECT_TRUE(near_rel(m(i, j), r.m(i, j))) << i << "," << j;
    std::string text;
    // The writer is given the expected matrix, not the one just read, so a mistake in the reader
    // cannot hide or cause one here.
    get_symb_from_mat(r.m, text, xyz);
    EXPECT_EQ(text, r.written ? r.written : r.text);
  }
  std::string text;
  // 0.1234567 matches no short fraction, so the coefficient is written with four decimals, rounded
  // to 0.1235.
  get_symb_from_mat(rows_of({{{0.1234567f, 0, 0}, {0, -2, 0}, {0, 0, 1}}}), text, xyz);
  EXPECT_EQ(text, "0.1235x,-2y,z");
  // A tiny negative coefficient is written as 0 and vanishes; its neighbours
  // keep their sign between them.
  get_symb_from_mat(rows_of({{{1, -1e-6f, 1}, {-1e-6f, 1, 0}, {0, -1e-6f, -1}}}), text, xyz);
  EXPECT_EQ(text, "x+z,y,-z");

  // Faults: fewer than two commas, a letter twice. The error pair is
  // cleared on entry.
  struct bad {
    const char* text;
    const char* error;
  };
  // With too few commas the message quotes the whole symbol; with a repeated letter it quotes only
  // the component at fault.
  const bad bads[] = {
      {"x,y", " The provided symbol is illegal: x,y"},
      {"x y z", " The provided symbol is illegal: x y z"},
      {"x+x,y,z", " The provided symbol is illegal: x+x"},
  };
  for (const auto& b : bads) {
    SCOPED_TRACE(b.text);
    matrix3 m;
    get_mat_from_symb(b.text, m, xyz);
    EXPECT_TRUE(err_string);
    EXPECT_EQ(err_string_mess, b.error);
    get_mat_from_symb("x,y,z", m, xyz);
    EXPECT_FALSE(err_string);
  }
}

// The text holds a matrix part and an origin part on either side of a separator, by default in the
// letters a, b, c with a semicolon. The same m and o are used in successive calls, so each call
// must replace what the one before left in them.
TEST_F(StringSymbols, Transformations) {
  matrix3 m;
  vector3 o;
  get_transf("a+b,-a+b,c;1/2,0,0", m, o);
  EXPECT_FALSE(err_string) << err_string_mess;
  EXPECT_EQ(m, rows_of({{{1, 1, 0}, {-1, 1, 0}, {0, 0, 1}}}));
  EXPECT_EQ(o, vec(0.5f, 0, 0));

  get_transf("0,0,0;a,b,c", m, o);  // the origin part first
  EXPECT_FALSE(err_string);
  EXPECT_EQ(m, rows_of({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}));
  EXPECT_EQ(o, vec(0, 0, 0));

  // get_num_string takes "X" for no letter at all when given xyz, so accepting capitals is a
  // property of get_transf, not of the row reader.
  get_transf("(A,-B,C;0,0,1/4)", m, o);  // brackets and capitals
  EXPECT_FALSE(err_string);
  EXPECT_EQ(m, rows_of({{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}));
  EXPECT_EQ(o, vec(0, 0, 0.25f));

  // The first three characters replace the axis letters and the fourth replaces the semicolon as
  // separator.
  get_transf("y,x,-z|1/2,1/2,0", m, o, std::array<char, 4>{'x', 'y', 'z', '|'});
  EXPECT_FALSE(err_string);
  EXPECT_EQ(m, rows_of({{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}}));
  EXPECT_EQ(o, vec(0.5f, 0.5f, 0));

  struct bad {
    const char* text;
    const char* error;
    bool origin_untouched;
  };
  // A missing separator, a wrong number of origin components or a bad matrix part is found before
  // the origin is written, so the caller's vector survives. In the last row the fault lies in the
  // second origin component, and nothing is promised about the vector by then.
  const bad bads[] = {
      {"a,b,c", " No appropriate separator (;) is present in the input string:a,b,c", true},
      {"a,b,c;0,0", " Bad origin setting...: 0,0", true},
      {"a,b,c;", " Bad origin setting...: ", true},
      {"a,b;0,0,0", " Bad matrix setting...:  The provided symbol is illegal: a,b", true},
      {"a+a,b,c;0,0,0", " Bad matrix setting...:  The provided symbol is illegal: a+a", true},
      {"a,b,c;0,x,0", " Bad origing setting...:  The provided symbol is illegal: x :: 0,x,0", false},
  };
  for (const auto& b : bads) {
    SCOPED_TRACE(b.text);
    vector3 origin = vec(7, 7, 7);
    get_transf(b.text, m, origin);
    EXPECT_TRUE(err_string);
    EXPECT_EQ(err_string_mess, b.error);
    if (b.origin_untouched) {
      EXPECT_EQ(origin, vec(7, 7, 7));
    }
  }
  // Messages are cut at 150 characters.
  get_transf(std::string(200, 'q'), m, o);
  // The fixed wording up to the colon takes 61 characters, so with 200 more from the input the
  // message would run past the limit.
  EXPECT_EQ(err_string_mess.size(), 150u);
}

TEST_F(StringSymbols, RotationsOfTheCubicAndHexagonalHolohedriesReadBack) {
  // m-3m: every signed permutation matrix.
  std::vector<matrix3> cubic;
  // Entry i of a permutation is the column, counted from 0, that holds the nonzero element of row
  // i. Six permutations with eight sign patterns each give 48 matrices.
  const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (const auto& p : perms)
    for (int signs = 0; signs < 8; ++signs) {
      matrix3 m;
      // Bit i of signs makes row i + 1 negative: signs = 5 has bits 0 and 2 set, so rows 1 and 3
      // get -1. Only three entries are set, which relies on a new matrix3 being all zeros.
      for (int i = 0; i < 3; ++i) m(i + 1, p[i] + 1) = (signs >> i & 1) ? -1.0f : 1.0f;
      cubic.push_back(m);
    }
  // 6/mmm on hexagonal axes: the six-fold x-y,x,z, the two-fold y,x,-z and
  // the inversion.
  std::vector<matrix3> hexagonal =
      group_of({rows_of({{{1, -1, 0}, {1, 0, 0}, {0, 0, 1}}}), rows_of({{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}}),
                rows_of({{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}})});
  // 6/mmm has 24 rotations; a wrong generator would change the count and make the checks below
  // meaningless, so the test stops here.
  ASSERT_EQ(hexagonal.size(), 24u);

  for (const std::vector<matrix3>* set : {&cubic, &hexagonal}) {
    std::set<std::string> symbols;
    for (const matrix3& m : *set) {
      std::string text;
      get_symb_from_mat(m, text, xyz);
      SCOPED_TRACE(text);
      symbols.insert(text);
      // The forms the tables print: no unit coefficients, no "+-", no leading "+".
      EXPECT_EQ(text.find("1x"), std::string::npos);
      EXPECT_EQ(text.find("1y"), std::string::npos);
      EXPECT_EQ(text.find("+-"), std::string::npos);
      EXPECT_NE(text.front(), '+');
      matrix3 back;
      get_mat_from_symb(text, back, xyz);
      EXPECT_FALSE(err_string) << err_string_mess;
      // Equality is exact, without a tolerance, because all entries are -1, 0 or 1.
      EXPECT_EQ(back, m);
    }
    // As many different texts as matrices means that no two rotations share a symbol.
    EXPECT_EQ(symbols.size(), set->size());
  }
  // A reader and a writer that both swapped rows and columns would pass the round trip above.
  // These fixed texts catch that: "x-y,x,z" read the wrong way round gives a matrix outside the
  // group.
  const std::vector<std::string> expected = {"x,y,z", "-y,x-y,z", "x-y,x,z", "-x+y,-x,z", "y,-x+y,z",
                                             "y,x,-z", "x-y,-y,-z", "-x,-x+y,-z", "-x,-y,-z"};
  for (const std::string& s : expected) {
    SCOPED_TRACE(s);
    matrix3 m;
    get_mat_from_symb(s, m, xyz);
    EXPECT_NE(std::find(hexagonal.begin(), hexagonal.end(), m), hexagonal.end());
    std::string text;
    get_symb_from_mat(m, text, xyz);
    EXPECT_EQ(text, s);
  }
}

TEST_F(StringSymbols, EveryFractionUpTo24ReadsBack) {
  for (int sign : {1, -1})
    for (int j = 1; j <= 24; ++j)
      for (int k = 1; k <= 24; ++k) {
        // The reference stays in double, so the rounding of the value to float counts as part of
        // the error allowed below.
        const double exact = sign * static_cast<double>(j) / k;
        const float value = static_cast<float>(exact);
        std::string text;
        get_fraction_2dig(value, text);
        SCOPED_TRACE(text);
        // Written as an integer or as the reduced fraction.
        if (j % k != 0) {
          // Falling back to decimals is not accepted: 11/24 as 0.4583 would be off by about 7e-5
          // relative, far more than the 1e-6 allowed when it is read back.
          EXPECT_NE(text.find('/'), std::string::npos);
        }
        float back = 0.0f;
        read_fract(text, back);
        EXPECT_FALSE(err_string);
        EXPECT_TRUE(near_rel(back, exact, 1e-6));
        // Beyond 9 the one-digit writer may have to use decimals, as with 11/24 and 0.458, and
        // these do not read back closely enough.
        if (j <= 9 && k <= 9) {
          get_fraction_1dig(value, text);
          read_fract(text, back);
          EXPECT_TRUE(near_rel(back, exact, 1e-6)) << text;
        }
      }
}
