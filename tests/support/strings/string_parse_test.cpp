// Words, separators, numbers with and without esds, and keyword lines.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "float_compare.h"
#include "pelk_string_utilities.h"

using namespace pelk_string_utilities;
using kalvor7_test::near_rel;

namespace {

class StringParse : public ::testing::Test {
 protected:
  void SetUp() override { init_err_string(); }
};

}  // namespace

TEST_F(StringParse, CutstTakesFirstBlankDelimitedWord) {
  struct row {
    const char* in;
    const char* word;
    int nlong2;
    const char* rest;
    int nlong1;
  };
  const row rows[] = {
      {"  abc  def g", "abc", 3, "def g", 5},
      {"     ", "", 0, "", 0},
      {"", "", 0, "", 0},
      {"x", "x", 1, "", 0},
      {"word", "word", 4, "", 0},
      {"a\tb,c d", "a\tb,c", 5, "d", 1},  // only the blank separates
      {"one   ", "one", 3, "", 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.in);
    std::string line1 = r.in, line2 = "junk";
    int n1 = -1, n2 = -1;
    cutst(line1, n1, line2, n2);
    EXPECT_EQ(line2, r.word);
    EXPECT_EQ(n2, r.nlong2);
    EXPECT_EQ(line1, r.rest);
    EXPECT_EQ(n1, r.nlong1);
  }
  std::string line = " first second";
  EXPECT_EQ(cutst(line), "first");
  EXPECT_EQ(line, "second");
}

TEST_F(StringParse, GetwordSplitsWordsAndQuotedWords) {
  struct row {
    const char* in;
    std::vector<std::string> words;
    const char* error;  // nullptr: no error
  };
  const row rows[] = {
      {"a \"b c\" d", {"a", "b c", "d"}, nullptr},
      {"a \"  b  \" d", {"a", "  b", "d"}, nullptr},  // leading blanks inside stay
      {"a \"\" d", {"a"}, nullptr},                    // an empty pair ends the list
      {"a \"   \" d", {"a"}, nullptr},
      {"a \"b c", {"a"}, "Non balanced quotes!"},
      {"x\"y z", {"x\"y", "z"}, nullptr},  // a quote inside a word is ordinary
      {"   ", {}, nullptr},
      {"\"b\"c d", {"b", "c", "d"}, nullptr},  // the rest starts right after the quote
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.in);
    std::array<std::string, 6> dire;
    int iv = -1;
    getword(r.in, dire, iv);
    ASSERT_EQ(iv, static_cast<int>(r.words.size()));
    for (std::size_t i = 0; i < r.words.size(); ++i) EXPECT_EQ(dire[i], r.words[i]);
    EXPECT_EQ(err_string, r.error != nullptr);
    if (r.error) {
      EXPECT_EQ(err_string_mess, r.error);
    }
  }
}

TEST_F(StringParse, GetwordNeverWritesPastItsArray) {
  std::vector<std::string> dire(4, "keep");
  int iv = 0;
  getword("a b c d e f", std::span(dire).first(2), iv);
  EXPECT_EQ(iv, 3);
  EXPECT_TRUE(err_string);
  EXPECT_EQ(err_string_mess, "Dimension of DIRE exceeded");
  EXPECT_EQ(dire[0], "a");
  EXPECT_EQ(dire[1], "b");
  EXPECT_EQ(dire[2], "keep");

  // Words are cut to the element length; the error pair is cleared again.
  getword("TEMPERATURE V", dire, iv, 5);
  EXPECT_FALSE(err_string);
  EXPECT_EQ(iv, 2);
  EXPECT_EQ(dire[0], "TEMPE");
}

TEST_F(StringParse, SeparatorPositionsOutsideQuotes) {
  struct row {
    const char* in;
    char car;
    std::vector<int> pos;
  };
  const row rows[] = {
      {"a,\"b,c\",d", ',', {2, 8}},  // quotes at 3 and 7 hide the comma at 5
      {"1/2/3", '/', {2, 4}},
      {"a,\"b,c", ',', {2}},  // an unclosed quote hides the rest
      {"a\tb\tc  ", '\t', {2, 4}},
      {"   ", ',', {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.in);
    std::array<int, 8> pos{};
    int ncar = -1;
    get_separator_pos(r.in, r.car, pos, ncar);
    ASSERT_EQ(ncar, static_cast<int>(r.pos.size()));
    for (std::size_t i = 0; i < r.pos.size(); ++i) EXPECT_EQ(pos[i], r.pos[i]);
  }
  EXPECT_FALSE(err_string);

  std::array<int, 3> pos{-1, -1, -1};
  int ncar = 0;
  get_separator_pos(",,,,,", ',', std::span(pos).first(2), ncar);
  EXPECT_EQ(ncar, 3);
  EXPECT_TRUE(err_string);
  EXPECT_EQ(pos[2], -1);
}

TEST_F(StringParse, GetnumReadsEachWordAsOneNumber) {
  struct row {
    const char* in;
    std::vector<double> x;
    std::vector<int> k;
  };
  const row rows[] = {
      {"1.5 -2 3E2 4.5e-1", {1.5, -2.0, 300.0, 0.45}, {1, -2, 3, 4}},
      {"7.25.1", {7.251}, {7}},  // the second point is skipped
      {"1.5e3", {1500.0}, {1}},
      {"1E", {1.0}, {1}},  // no exponent digits: exponent 0
      {"1E-", {1.0}, {1}},
      {"-", {0.0}, {0}},
      {".", {0.0}, {0}},
      {"  0.001   -12.75  ", {0.001, -12.75}, {0, -12}},
      {"298.15 1E-50", {298.15, 0.0}, {298, 1}},  // below the float range: zero
      {"2147483647", {2147483647.0}, {2147483647}},
      {"", {}, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.in);
    std::array<float, 6> vet;
    std::array<int, 6> ivet;
    vet.fill(9.0f);
    ivet.fill(9);
    int iv = -1;
    getnum(r.in, vet, ivet, iv);
    EXPECT_FALSE(err_string) << err_string_mess;
    ASSERT_EQ(iv, static_cast<int>(r.x.size()));
    for (std::size_t i = 0; i < r.x.size(); ++i) {
      EXPECT_TRUE(near_rel(vet[i], r.x[i]));
      EXPECT_EQ(ivet[i], r.k[i]);
    }
    for (std::size_t i = r.x.size(); i < vet.size(); ++i) {
      EXPECT_EQ(vet[i], 0.0f);  // cleared on entry
      EXPECT_EQ(ivet[i], 0);
    }
  }
}

TEST_F(StringParse, GetnumStopsAtABadWord) {
  const std::string not_number = "The variable cannot be computed as a number in GETNUM ";
  const std::string limits = "Limits of digit variable exceeded in GETNUM";
  struct row {
    const char* in;
    int iv;
    const std::string& mess;
  };
  const row rows[] = {
      {"+3", 0, not_number},
      {"1,5", 0, not_number},
      {"x", 0, not_number},
      {"2.5 1\t2", 1, not_number},
      {"1-2", 0, limits},
      {"1E2.5", 0, limits},
      {"1EE2", 0, limits},
      {"4 --1", 1, limits},
      {"99999999999", 0, limits},   // integer part beyond a 32-bit integer
      {"2147483648.5", 0, limits},
      {"1E50", 0, limits},          // beyond the float range
      {"1E999999999999999999", 0, limits},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.in);
    std::array<float, 4> vet;
    std::array<int, 4> ivet;
    int iv = -1;
    getnum(r.in, vet, ivet, iv);
    EXPECT_TRUE(err_string);
    EXPECT_EQ(err_string_mess, r.mess);
    EXPECT_EQ(iv, r.iv);
  }
}

TEST_F(StringParse, GetnumNeverWritesPastItsArrays) {
  std::array<float, 4> vet{};
  std::array<int, 4> ivet{};
  vet[3] = 7.0f;
  ivet[3] = 7;
  int iv = 0;
  getnum("1 2 3 4", std::span(vet).first(3), std::span(ivet).first(3), iv);
  EXPECT_EQ(iv, 4);  // one above the room: a count check sees the excess
  EXPECT_TRUE(err_string);
  EXPECT_EQ(err_string_mess, "Dimension of VET exceeded");
  EXPECT_EQ(vet[2], 3.0f);
  EXPECT_EQ(vet[3], 7.0f);
  EXPECT_EQ(ivet[3], 7);

  // The room is that of the smaller array.
  getnum("1 2 3", vet, std::span(ivet).first(2), iv);
  EXPECT_EQ(iv, 3);
  EXPECT_TRUE(err_string);

  getnum("1 2 3", std::span(vet).first(3), std::span(ivet).first(3), iv);
  EXPECT_EQ(iv, 3);
  EXPECT_FALSE(err_string);
}

TEST_F(StringParse, GetnumStdReadsValuesAndBracketedEsds) {
  struct row {
    const char* in;
    std::vector<double> value;
    std::vector<double> esd;
  };
  const row rows[] = {
      {"1.234(5)", {1.234}, {0.005}},
      {"12.5(13)", {12.5}, {1.3}},
      {"-0.0123(45)", {-0.0123}, {0.0045}},
      {"123(4)", {123.0}, {4.0}},
      {"1.2E3(4)", {1200.0}, {0.004}},  // every character after the point counts
      {"1.0 2.50(3) # note", {1.0, 2.5}, {0.0, 0.03}},
      {"1.5(2)x", {1.5}, {0.2}},  // text after the bracket is ignored
      {"300 1.5 ! 45.2", {300.0, 1.5}, {0.0, 0.0}},
      {"3 ! a # b", {3.0}, {0.0}},
      {"!1.5(3)", {}, {}},
      {"   # only a comment", {}, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.in);
    std::array<float, 4> value, esd;
    value.fill(9.0f);
    esd.fill(9.0f);
    int ic = -1;
    getnum_std(r.in, value, esd, ic);
    EXPECT_FALSE(err_string) << err_string_mess;
    ASSERT_EQ(ic, static_cast<int>(r.value.size()));
    for (std::size_t i = 0; i < r.value.size(); ++i) {
      EXPECT_TRUE(near_rel(value[i], r.value[i]));
      EXPECT_TRUE(near_rel(esd[i], r.esd[i], 1e-5, 1e-9));
    }
    EXPECT_EQ(value[3], 0.0f);
    EXPECT_EQ(esd[3], 0.0f);
  }
}

TEST_F(StringParse, GetnumStdErrors) {
  struct row {
    const char* in;
    int ic;
    const char* mess;
    double last_value;  // value(ic) when ic > 0
  };
  const row rows[] = {
      {"", 0, "Blank line", 0},
      {"    ", 0, "Blank line", 0},
      {"1.2)", 0, "Wrong format using Standard values", 0},
      {"1.5 1.2(3", 1, "Wrong format using Standard values", 1.5},
      {"1)2(", 0, "Wrong format using Standard values", 0},
      {"abc", 0, "Bad format", 0},
      {"(5)", 0, "Bad format", 0},
      {"2.0 1.5(x)", 2, "Bad format", 1.5},  // the value is counted before its esd fails
      {"1.5()", 1, "Bad format", 1.5},
      {"+1.5(2)", 0, "Bad format", 0},
      {"3 # a ! b", 1, "Bad format", 3.0},  // a "!" anywhere wins over an earlier "#"
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.in);
    std::array<float, 4> value, esd;
    int ic = -1;
    getnum_std(r.in, value, esd, ic);
    EXPECT_TRUE(err_string);
    EXPECT_EQ(err_string_mess, r.mess);
    ASSERT_EQ(ic, r.ic);
    if (ic > 0) {
      EXPECT_TRUE(near_rel(value[static_cast<std::size_t>(ic - 1)], r.last_value));
    }
  }
}

TEST_F(StringParse, GetnumStdNeverWritesPastItsArrays) {
  std::array<float, 3> value{}, esd{};
  value[2] = esd[2] = 7.0f;
  int ic = 0;
  getnum_std("1(1) 2(2) 3(3)", std::span(value).first(2), std::span(esd).first(2), ic);
  EXPECT_EQ(ic, 3);
  EXPECT_TRUE(err_string);
  EXPECT_EQ(err_string_mess, "Dimension of VALUE exceeded");
  EXPECT_EQ(value[1], 2.0f);
  EXPECT_EQ(value[2], 7.0f);
  EXPECT_EQ(esd[2], 7.0f);
}

TEST_F(StringParse, ReadKeyStrFindsTheFirstKeywordLine) {
  const std::vector<std::string> file = {
      "! Title commented out",
      "",
      "# Title hidden by the comment character",
      "   Title   Quartz run 3  ",
      "PScale=GPa",
      "PSCALE kbar",
      "Title second",
      "VScale",
  };
  struct row {
    const char* key;
    int first, last;
    std::optional<char> comchar;
    const char* value;
    int line;  // nline_ini after the call
  };
  const row rows[] = {
      {"Title", 1, 8, '#', "Quartz run 3", 4},
      {"Title", 1, 8, std::nullopt, "hidden by the comment character", 3},
      {"Title", 5, 8, '#', "second", 7},
      {"PScale", 1, 8, '#', "", 5},  // the whole first word goes
      {"PScale", 6, 8, '#', "kbar", 6},
      {"itle", 1, 8, '#', "Quartz run 3", 4},  // the key may stand inside a word
      {"VScale", 1, 8, '#', "", 8},
      {"Format", 2, 8, '#', "", 2},  // absent: nline_ini unchanged
      {"Title", 5, 6, '#', "", 5},
      {"VScale", 1, 99, '#', "", 8},  // the range is clipped to the array
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.key);
    int nline = r.first;
    std::string value = "junk";
    read_key_str(file, nline, r.last, r.key, value, r.comchar);
    EXPECT_EQ(value, r.value);
    EXPECT_EQ(nline, r.line);
  }
}

// One value(esd) word of a data line: getnum_std's rules, with every form of
// a real for the value and the esd.
TEST_F(StringParse, ValueEsdWordsOfDataLines) {
  constexpr real_form num = real_form::number, inf = real_form::not_finite, nan_ = real_form::not_a_number;
  struct row {
    const char* word;
    real_form value_form, esd_form;
    double value, esd;
  };
  const row rows[] = {
      {"1.234(5)", num, num, 1.234, 0.005},
      {"+1.234(5)", num, num, 1.234, 0.005},  // the sign takes no decimal place
      {"1E+05", num, num, 1.0e5, 0.0},
      {"1E+05(3)", num, num, 1.0e5, 3.0},  // no point: the esd as written
      {"123(4)", num, num, 123.0, 4.0},
      {"1.5(2)x", num, num, 1.5, 0.2},
      {"7.25.1", num, num, 7.251, 0.0},  // what getnum reads keeps its value
      {"1E", num, num, 1.0, 0.0},
      {"2.5(+3)", num, num, 2.5, 0.3},
      {"1.523(-4)", num, num, 1.523, -0.004},  // a negative esd is for the caller to refuse
      {"NaN", inf, nan_, 0, 0},
      {"-inf(2)", inf, nan_, 0, 0},
      {"1e39", inf, nan_, 0, 0},
      {"1.5e-3(2)", num, num, 1.5e-3, 2e-4},  // either case of the exponent mark
      {"-2.5E2", num, num, -250.0, 0.0},
      {"1e-50", num, num, 0.0, 0.0},  // below the smallest float: 0
      {"1.23456789012345678901234567890123456789012345678901", num, num, 1.2345678901234567, 0.0},  // a long word
      {"000000000000000000000000000000000000000000000000000001234.5", num, num, 1234.5, 0.0},
      {"1.5q", nan_, nan_, 0, 0},  // a letter other than the exponent mark, either case
      {"1.5Q", nan_, nan_, 0, 0},
      {"1.5(NaN)", num, inf, 1.5, 0},
      {"1.5(1e39)", num, inf, 1.5, 0},
      {"1.5(x)", num, nan_, 1.5, 0},
      {"1.5()", num, nan_, 1.5, 0},
      {"1.2)", nan_, nan_, 0, 0},
      {"1.2(3", nan_, nan_, 0, 0},
      {"x(1)", nan_, nan_, 0, 0},
      {"abc", nan_, nan_, 0, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.word);
    float value = 77.0f, esd = 77.0f;
    const value_esd_form f = read_value_esd(r.word, value, esd);
    EXPECT_EQ(f.value, r.value_form);
    if (r.value_form != num) continue;
    EXPECT_EQ(f.esd, r.esd_form);
    EXPECT_TRUE(near_rel(value, r.value, 1e-6, 0.0));
    if (r.esd_form == num) {
      EXPECT_TRUE(near_rel(esd, r.esd, 1e-6, 1e-12));
    }
  }
  EXPECT_FALSE(err_string);  // the error pair is not touched
}
