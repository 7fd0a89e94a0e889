// Keyword readers: the shared search (comments, keys inside words, the key's
// trailing blanks, ranges), replies as text, numbers and value(esd) words,
// and arrays too small for a line.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "float_compare.h"
#include "pelk_string_utilities.h"

using namespace pelk_string_utilities;
using kalvor7_test::near_rel;

namespace {

class StringKeys : public ::testing::Test {
 protected:
  void SetUp() override { init_err_string(); }
  const std::vector<std::string> file = {
      "title  test",                 // 1
      "! cell 1 2 3",                // 2: a comment
      "Cell 5.43 5.43 12.1",         // 3
      "unitcell 5.4",                // 4: the key inside a word
      "cell 5.4321(3) 90",           // 5
      "cell 5.43(",                  // 6
      "cell",                        // 7
      "cell 5.43(2) ! from paper",   // 8
      "# cell 9 9",                  // 9: a comment with '#'
      "cell 1 2 x 4",                // 10
      "cellar 7",                    // 11
      "cell 1 2 3 4 5 6 7 8 9",      // 12
  };
};

}  // namespace

TEST_F(StringKeys, TheSearchPassesOverCommentsAndFindsKeysInsideWords) {
  struct row {
    const char* name;
    const char* keyword;
    int first, last;
    std::optional<char> comment;
    int found;            // 0: nothing
    const char* reply;
  };
  const row rows[] = {
      {"comment passed over", "cell", 1, 3, {}, 3, "5.43 5.43 12.1"},
      {"key inside a word", "cell", 4, 12, {}, 4, "5.4"},
      {"upper-case keyword", "CELL", 5, 12, {}, 5, "5.4321(3) 90"},
      {"leading blanks of the keyword", "  cell", 5, 12, {}, 5, "5.4321(3) 90"},
      {"the key's trailing blanks must be matched", "cell  ", 1, 12, {}, 0, ""},
      {"'#' is ordinary without the comment", "cell 9", 9, 9, {}, 9, "9 9"},
      {"'#' as the comment", "cell 9", 9, 12, '#', 0, ""},
      {"last_line past the array", "cellar", 1, 40, {}, 11, "7"},
      {"first_line after last_line", "cell", 5, 4, {}, 0, ""},
      {"first_line below 1", "title", -5, 2, {}, 1, "test"},
      {"no such key", "volume", 1, 12, {}, 0, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    int first = r.first;
    std::string text = "junk";
    read_key_strval(file, first, r.last, r.keyword, text, r.comment);
    EXPECT_EQ(text, r.reply);
    EXPECT_EQ(first, r.found == 0 ? r.first : r.found);
    // read_key_str is the same search.
    int first2 = r.first;
    std::string text2;
    read_key_str(file, first2, r.last, r.keyword, text2, r.comment);
    EXPECT_EQ(text2, text);
    EXPECT_EQ(first2, first);
  }
  EXPECT_FALSE(err_string);
}

TEST_F(StringKeys, StrvalReadsTheNumbersOfTheReplyWhenAsked) {
  std::array<float, 4> v{9, 9, 9, 9};
  std::array<int, 4> iv{9, 9, 9, 9};
  int n = -1, first = 1;
  std::string text;
  read_key_strval(file, first, 12, "cell", text, v, iv, n);
  EXPECT_EQ(text, "5.43 5.43 12.1");
  EXPECT_EQ(first, 3);
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(near_rel(v[2], 12.1f));
  EXPECT_EQ(iv[2], 12);
  EXPECT_EQ(v[3], 0.0f);

  // A non-number: the text and the line are still taken, the error is getnum's.
  first = 10;
  read_key_strval(file, first, 12, "cell", text, v, iv, n);
  EXPECT_EQ(text, "1 2 x 4");
  EXPECT_EQ(first, 10);
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(err_string);
  EXPECT_EQ(err_string_mess, "The variable cannot be computed as a number in GETNUM ");

  // Nothing found: everything zeroed, the error pair left as it was.
  init_err_string();
  first = 1;
  read_key_strval(file, first, 12, "volume", text, v, iv, n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(v, (std::array<float, 4>{}));
  EXPECT_EQ(iv, (std::array<int, 4>{}));
  EXPECT_FALSE(err_string);
}

TEST_F(StringKeys, ValueReadsNumbersAndSetsFirstLineOnlyOnSuccess) {
  std::array<float, 4> v{};
  std::array<int, 4> iv{};
  int n = 0, first = 4;
  std::string key_text;
  read_key_value(file, first, 12, "cell", v, iv, n, std::nullopt, &key_text);
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(near_rel(v[0], 5.4f));
  EXPECT_EQ(first, 4);
  EXPECT_EQ(key_text, "5.4");

  first = 10;
  read_key_value(file, first, 12, "cell", v, iv, n, std::nullopt, &key_text);
  EXPECT_TRUE(err_string);
  EXPECT_EQ(first, 10);
  EXPECT_EQ(n, 2);            // the numbers before the faulty word stay
  EXPECT_EQ(v[1], 2.0f);
  EXPECT_EQ(key_text, "1 2 x 4");

  // More numbers than room: the room is filled, the excess said.
  init_err_string();
  first = 11;
  read_key_value(file, first, 12, "cell 1 2 3", v, iv, n);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(v, (std::array<float, 4>{1, 2, 3, 4}));
  EXPECT_TRUE(err_string);
  EXPECT_EQ(err_string_mess, "Dimension of VET exceeded");
  EXPECT_EQ(first, 11);

  // last_line past the array: only the array is searched.
  init_err_string();
  first = 1;
  read_key_value(file, first, 1000, "cellar", v, iv, n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(iv[0], 7);
  EXPECT_EQ(first, 11);
}

TEST_F(StringKeys, ValuestdReadsValuesWithTheirEsds) {
  struct row {
    const char* name;
    int first;
    int found;                 // the line the search stops at
    std::vector<float> values, esds;
    const char* error;         // nullptr: none
  };
  const row rows[] = {
      {"value(esd) and a plain value", 5, 5, {5.4321f, 90.0f}, {0.0003f, 0.0f}, nullptr},
      {"unbalanced bracket", 6, 6, {}, {}, "Wrong format using Standard values"},
      {"keyword alone", 7, 7, {}, {}, "Blank line"},
      {"comment after the values", 8, 8, {5.43f}, {0.02f}, nullptr},
      {"a word that is no number", 10, 10, {1.0f, 2.0f}, {0.0f, 0.0f}, "Bad format"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    err_string = true;  // cleared once a line is found
    std::array<float, 10> v{}, e{};
    int n = -1, first = r.first;
    read_key_valuestd(file, first, 12, "cell", v, e, n);
    EXPECT_EQ(err_string, r.error != nullptr);
    if (r.error) {
      EXPECT_EQ(err_string_mess, r.error);
    }
    ASSERT_EQ(n, static_cast<int>(r.values.size()));
    for (std::size_t i = 0; i < r.values.size(); ++i) {
      EXPECT_TRUE(near_rel(v[i], r.values[i])) << i;
      EXPECT_TRUE(near_rel(e[i], r.esds[i])) << i;
    }
    EXPECT_EQ(first, r.found);
  }
  // A fault leaves first_line where the search started.
  int first = 1;
  std::array<float, 4> v{}, e{};
  int n = 0;
  read_key_valuestd(file, first, 12, "cell 5.43(", v, e, n);
  EXPECT_EQ(err_string_mess, "Wrong format using Standard values");
  EXPECT_EQ(first, 1);

  // Nothing found: zeros, the error pair as it was, first_line unchanged.
  err_string = true;
  err_string_mess = "before";
  first = 1;
  read_key_valuestd(file, first, 12, "volume", v, e, n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(err_string_mess, "before");
  EXPECT_EQ(first, 1);

  // More values than room.
  init_err_string();
  first = 12;
  read_key_valuestd(file, first, 12, "cell", v, e, n);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(err_string_mess, "Dimension of VALUE exceeded");
  EXPECT_EQ(v, (std::array<float, 4>{1, 2, 3, 4}));
}
