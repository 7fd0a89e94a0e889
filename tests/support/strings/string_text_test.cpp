// Texts as sets, packing, counting, locating, stripping, file names, case in
// place, replacement, and the unit table.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "pelk_string_utilities.h"

using namespace pelk_string_utilities;

namespace {

class StringText : public ::testing::Test {
 protected:
  // SubstringPositionsAreBoundedByTheArray ends with the error flag set, so the next test depends
  // on this reset for its own check that no error occurred.
  void SetUp() override { init_err_string(); }
};

}  // namespace

// The counts must agree, and then each counted element of the first list must occur in the second.
// Repetitions are not matched one to one: {a, a} is found in {a, b}, but {a, b} is not found in
// {a, a}, so swapping the lists can change the answer.
TEST_F(StringText, EqualSetsTestsInclusionOfTheFirstListInTheSecond) {
  using list = std::vector<std::string>;
  struct row {
    const char* name;
    list a;
    int na;
    list b;
    int nb;
    // Empty braces leave a width out. Given widths must be equal, or the answer is false even for
    // identical texts; at width 6 both abcdefXX and abcdefYY are compared as abcdef.
    std::optional<std::size_t> wa, wb;
    bool expect;
  };
  const row rows[] = {
      {"repetition in the first list", {"a", "a"}, 2, {"a", "b"}, 2, {}, {}, true},
      {"reversed: b is missing", {"a", "b"}, 2, {"a", "a"}, 2, {}, {}, false},
      {"order does not matter", {"x", "y", "z"}, 3, {"z", "x", "y"}, 3, {}, {}, true},
      {"counts differ", {"a"}, 1, {"a", "b"}, 2, {}, {}, false},
      {"no elements", {}, 0, {}, 0, 10, 10, true},
      {"widths 10 and 12", {"a"}, 1, {"a"}, 1, 10, 12, false},
      {"trailing blanks do not count", {"cell  "}, 1, {"cell"}, 1, {}, {}, true},
      {"cut at the width", {"abcdefXX"}, 1, {"abcdefYY"}, 1, 6, 6, true},
      {"only the first count elements", {"a", "q"}, 1, {"a", "r"}, 1, {}, {}, true},
      {"count past the lists stops at their end", {"a"}, 3, {"a"}, 3, {}, {}, true},
      {"negative counts", {"a"}, -1, {"b"}, -1, {}, {}, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(equal_sets_text(r.a, r.na, r.b, r.nb, r.wa, r.wb), r.expect);
  }
}

TEST_F(StringText, PackCountAndStrip) {
  EXPECT_EQ(pack_string("  a b  c "), "abc     ");  // the trimmed length, 8
  EXPECT_EQ(pack_string("   "), "");
  EXPECT_EQ(pack_string("a\tb"), "a\tb");  // a tab is not a blank

  // Occurrences are counted without overlap, so "aa" is found once in "aaa", where
  // get_substring_positions reports it twice.
  struct count_row {
    const char* text;
    const char* sub;
    int n;
  };
  const count_row counts[] = {
      {"abcabc", "bc", 2}, {"aaaa", "aa", 2}, {"aaa", "aa", 1}, {"abc", "x", 0},
      {"abc", "   ", 0},  // a blank substring: nothing to count
      {"ab ab  ", "ab ", 2}, {"", "a", 0},
  };
  for (const auto& r : counts) {
    SCOPED_TRACE(std::string(r.text) + "/" + r.sub);
    EXPECT_EQ(string_count(r.text, r.sub), r.n);
  }

  // Everything from the first match on is blanked, including the later ".bak", and the result
  // keeps the length of the trimmed text: "data" and 8 blanks make 12. Trailing blanks of the
  // substring are ignored.
  EXPECT_EQ(strip_string("data.dat.bak", ".dat"), "data        ");
  EXPECT_EQ(strip_string("name", ".dat"), "name");
  EXPECT_EQ(strip_string("run.dat  ", ".dat  "), "run    ");
  EXPECT_EQ(strip_string("abc", ""), "abc");
  EXPECT_FALSE(err_string);
}

TEST_F(StringText, SubstringPositionsAreBoundedByTheArray) {
  struct row {
    const char* text;
    const char* sub;
    std::vector<int> positions;
  };
  const row rows[] = {
      {"abab", "ab", {1, 3}},
      {"aaa", "aa", {1, 2}},  // overlapping occurrences all count
      {"xyz", " ", {1, 2, 3}},  // a blank substring stands everywhere
      {"xyz   ", "q", {}},
      {"ab", "abc", {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.text) + "/" + r.sub);
    std::array<int, 8> pos{};
    // Starting from -1 shows that the count is set to 0 when nothing matches.
    int n = -1;
    get_substring_positions(r.text, r.sub, pos, n);
    // The loop below indexes the expected positions and pos together, so a wrong count has to stop
    // the test first. Positions count from 1.
    ASSERT_EQ(n, static_cast<int>(r.positions.size()));
    for (std::size_t i = 0; i < r.positions.size(); ++i) EXPECT_EQ(pos[i], r.positions[i]);
  }
  EXPECT_FALSE(err_string);

  // Five matches into room for three: the first three kept, the excess said.
  std::array<int, 4> pos{0, 0, 0, -7};
  int n = 0;
  get_substring_positions("aaaaa", "a", std::span<int>(pos).first(3), n);
  // The count stops at the first match that finds no room, so it is 4 and not the 5 matches
  // present. After an overflow it is one more than the number of positions stored, and a caller
  // must look at err_string before using it as a loop limit.
  EXPECT_EQ(n, 4);
  EXPECT_EQ(pos, (std::array<int, 4>{1, 2, 3, -7}));
  EXPECT_TRUE(err_string);
  EXPECT_EQ(err_string_mess, "Dimension of POSITIONS exceeded");
}

// Without a separator, base and directory are both the whole name. The extension search pays no
// heed to slashes, so "run.old/model" has the extension ".old/model".
TEST_F(StringText, FileNamesTakenApart) {
  struct row {
    const char* name;
    const char* base;  // separator "/"
    const char* dir;
    const char* ext;
    const char* ext_no_dot;
  };
  const row rows[] = {
      {"/usr/data/file.dat", "file.dat", "/usr/data", ".dat", "dat"},
      {"file", "file", "file", "", ""},
      {"/file", "file", "", "", ""},
      {"file.dat", "file.dat", "file.dat", ".dat", "dat"},
      {"run.old/model", "model", "run.old", ".old/model", "old/model"},
      {"a/b/", "", "a/b", "", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Several rows expect empty results, and "junk" shows that these are written and not just left
    // alone.
    std::string base = "junk", dir = "junk", ext = "junk", ext2 = "junk", ext3 = "junk";
    get_basename(r.name, "/", base);
    get_dirname(r.name, dir);
    get_extension(r.name, ext);
    get_extension(r.name, ext2, false);
    // Passing true gives the same as leaving the argument out: the dot is kept.
    get_extension(r.name, ext3, true);
    EXPECT_EQ(base, r.base);
    EXPECT_EQ(dir, r.dir);
    EXPECT_EQ(ext, r.ext);
    EXPECT_EQ(ext2, r.ext_no_dot);
    EXPECT_EQ(ext3, r.ext);
  }
  std::string base;
  get_basename("pkg::mod::name", "::", base);  // the whole separator is skipped
  EXPECT_EQ(base, "name");
  get_basename("a/b", "  ", base);  // a blank separator is none
  EXPECT_EQ(base, "a/b");
}

TEST_F(StringText, CaseChangesInPlace) {
  std::string t = "Cell 5.4 aBc_Z ";
  lcase(t);
  EXPECT_EQ(t, "cell 5.4 abc_z ");
  ucase(t);
  EXPECT_EQ(t, "CELL 5.4 ABC_Z ");
  // The first two bytes are one accented letter in UTF-8; changing either alone would spoil the
  // character.
  std::string other = "\xc3\xa9\t{}";  // bytes outside A-Z and a-z stay
  ucase(other);
  EXPECT_EQ(other, "\xc3\xa9\t{}");
}

TEST_F(StringText, ReplaceIsOnePassFromTheLeft) {
  struct row {
    const char* text;
    const char* sub;
    const char* rep;
    const char* expect;
  };
  // In "aabb" the match "ab" becomes "a", giving "aab". A second scan would find "ab" again and
  // shorten it to "aa"; the search goes on behind the replacement instead.
  const row rows[] = {
      {"a-b-c", "-", "--", "a--b--c"},  // the replacement holds the substring
      {"a-b-c", "-", "+", "a+b+c"},
      {"aaaa", "aa", "a", "aa"},          // non-overlapping, no rescan of the result
      {"aabb", "ab", "a", "aab"},
      {"a - b - c", " - ", " + ", "a + b + c"},  // blanks at the joins stay
      {"x  y", "  ", " ", "x y"},
      {"abc", "", "z", "abc"},               // an empty substring changes nothing
      {"abc", "q", "z", "abc"},
      {"--", "-", "", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.text) + " / " + r.sub + " -> " + r.rep);
    // The old warning has to be cleared in every row, also where nothing is replaced.
    std::string t = r.text, warning = "old";
    sstring_replace(t, r.sub, r.rep, warning);
    EXPECT_EQ(t, r.expect);
    EXPECT_EQ(warning, "");
  }
  // Long texts are not cut into pieces.
  std::string t = "x" + std::string(3000, ' ') + "x", warning;
  sstring_replace(t, "x", "xx", warning);
  EXPECT_EQ(t, "xx" + std::string(3000, ' ') + "xx");
}

// The table keeps the address of a connected stream, not a copy, and it outlives the test. The
// streams here are locals, so each unit is disconnected before they go out of scope.
TEST_F(StringText, UnitsAndTheFirstFreeOne) {
  std::ostringstream out7, out8;
  std::istringstream in9("line\n");
  std::stringstream io10;
  ASSERT_TRUE(connect_unit(7, out7));
  ASSERT_TRUE(connect_unit(8, out8));
  int unit = 0;
  get_logunit(unit);
  EXPECT_EQ(unit, 9);
  ASSERT_TRUE(connect_unit(9, in9));
  ASSERT_TRUE(connect_unit(10, io10));
  get_logunit(unit);
  EXPECT_EQ(unit, 11);

  // unit_stream gives the output side of a unit and unit_input the input side; a side the stream
  // lacks is a null pointer. A stringstream has both, as unit 10 shows.
  EXPECT_EQ(unit_stream(7), &out7);
  EXPECT_EQ(unit_input(7), nullptr);
  EXPECT_EQ(unit_input(9), &in9);
  EXPECT_EQ(unit_stream(9), nullptr);
  EXPECT_EQ(unit_stream(10), static_cast<std::ostream*>(&io10));
  EXPECT_EQ(unit_input(10), static_cast<std::istream*>(&io10));
  EXPECT_EQ(unit_stream(6), &std::cout);
  EXPECT_FALSE(connect_unit(6, out7));  // standard output stays
  EXPECT_FALSE(connect_unit(0, out7));
  EXPECT_FALSE(connect_unit(-3, out7));
  EXPECT_EQ(unit_stream(6), &std::cout);

  disconnect_unit(8);
  get_logunit(unit);
  // The lowest free number is returned: 8 is open again between 7 and 9, although higher numbers
  // are free too.
  EXPECT_EQ(unit, 8);
  for (int n : {7, 9, 10}) disconnect_unit(n);
  EXPECT_FALSE(unit_connected(7));
  EXPECT_TRUE(unit_connected(6));

  // All of 7..499 taken: -1.
  std::ostringstream sink;
  // One stream may serve many units at once; here it fills all 493 of them.
  for (int n = 7; n <= 499; ++n) ASSERT_TRUE(connect_unit(n, sink));
  get_logunit(unit);
  EXPECT_EQ(unit, -1);
  for (int n = 7; n <= 499; ++n) disconnect_unit(n);
  get_logunit(unit);
  EXPECT_EQ(unit, 7);
  // Running out of units is told by the -1 alone and does not set the error flag.
  EXPECT_FALSE(err_string);
}
