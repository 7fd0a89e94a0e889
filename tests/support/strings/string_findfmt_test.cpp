// The field finder: formats of given lines, every fault code with its
// message lines and caret, lines read from a unit (comments, echo, end of
// file, read failures), the room of the format, and the column count of a
// numeric format.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "pelk_string_utilities.h"

using namespace pelk_string_utilities;

namespace {

class FindFmt : public ::testing::Test {
 protected:
  void SetUp() override {
    init_err_string();
    init_findfmt();
    ierr_fmt = 0;
  }
  void TearDown() override {
    for (int u : units) disconnect_unit(u);
  }

  // findfmt on a given line with room for 80 characters of format.
  std::string format_of(std::string line, const char* types, std::size_t room = 80) {
    std::string fmt = "junk";
    findfmt(0, line, types, fmt, room);
    return fmt;
  }

  std::vector<std::string> message_lines() const {
    std::vector<std::string> out;
    for (int i = 1; i <= mess_findfmt.line_count; ++i) out.push_back(mess_findfmt.lines(i));
    return out;
  }

  void connect(int unit, std::istream& in) {
    ASSERT_TRUE(connect_unit(unit, in));
    units.push_back(unit);
  }

  std::vector<int> units;
};

std::string please_check(int line) {
  std::ostringstream s;
  s << " => Please check your input file at line: ";
  s.width(6);
  s << line << " !";
  return s.str();
}

}  // namespace

TEST_F(FindFmt, FormatsOfGoodLines) {
  struct row {
    const char* line;
    const char* types;
    const char* format;
  };
  const row rows[] = {
      {"  12  3.5  abc", "IF3", "(i4,f5.0,tr2,a3)"},
      {"  12  3.5  abc", "if3", "(i4,f5.0,tr2,a3)"},  // either case
      {"1 2", "IIF", "(i1,i2,f1.0)"},                 // fields past the line: one column
      {"12-3", "II", "(i2,i2)"},                      // a sign begins the next field
      {"1.5E-3", "F", "(f6.0)"},
      {"-1.5d+03 .5", "FF", "(f8.0,f3.0)"},
      {"abcdef", "3", "(a3)"},
      {"1 2 3", "I", "(i1)"},                         // the rest is ignored
      {"ab", "5I3", "(a2,i1,tr1,a3)"},
      {"x   word", "1A", "(a1,tr3,a4)"},
      {"x5", "1I", "(a1,i1)"},                        // no blank needed after a field in column 1
      {"  7 abcdefghijklmn", "IE", "(i3,tr1,a14)"},   // E: a word of at most 14
      {"5", "I9", "(i1,tr1,a9)"},
      {"1\t2", "II", "(i1,i2)"},                      // the tab before a field counts as a blank
      {"12 ", "I", "(i2)"},
      {"abc   ", "3", "(a3)"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.line) + " / " + r.types);
    init_findfmt();
    EXPECT_EQ(format_of(r.line, r.types), r.format);
    EXPECT_EQ(ierr_fmt, 0);
    EXPECT_EQ(mess_findfmt.line_count, 0);
    EXPECT_EQ(line_nb, 1);
  }
  // The tab turned into a blank is given back.
  std::string line = "1\t2", fmt;
  findfmt(0, line, "II", fmt, 80);
  EXPECT_EQ(line, "1 2");
}

TEST_F(FindFmt, FaultsWithTheirMessagesAndCarets) {
  struct row {
    const char* line;
    const char* types;
    int code;
    const char* format;  // what was built before the fault
    std::vector<std::string> lines;
  };
  const row rows[] = {
      {"1.5", "I", 3, "()",
       {"FindFMT: integer field found real ! ", " '1.5'", " --^", please_check(1)}},
      {"1..2", "F", 4, "()",
       {"FindFMT: begged dot, sign or 'e' character ! ", " '1..2'", " ---^", please_check(1)}},
      {"1e+-2", "F", 4, "()",
       {"FindFMT: begged dot, sign or 'e' character ! ", " '1e+-2'", " ----^", please_check(1)}},
      {"1ee2", "F", 4, "()",
       {"FindFMT: begged dot, sign or 'e' character ! ", " '1ee2'", " ---^", please_check(1)}},
      {"7 1e3", "II", 5, "(i1,",
       {"FindFMT: invalid character in an integer field ! ", " '7 1e3'", " ----^", please_check(1)}},
      {"e3", "I", 5, "()",
       {"FindFMT: invalid character in an integer field ! ", " 'e3'", "   ^----", please_check(1)}},
      {"12", "IQ", 6, "(i2,",  // the caret past the used-up line
       {"FindFMT: invalid field in format descriptor ! ", " '12'", " ---^", please_check(1)}},
      {"x", "I", 7, "()",
       {"FindFMT: invalid character in a numeric field ! ", " 'x'", "   ^----", please_check(1)}},
      {"12 3x", "II", 7, "(i2,",
       {"FindFMT: invalid character in a numeric field ! ", " '12 3x'", " -----^", please_check(1)}},
      {"ab12", "2I", 10, "(a2,",
       {"FindFMT: separator missing ! ", " 'ab12'", " ---^", please_check(1)}},
      {"abcdef", "33", 10, "(a3,",
       {"FindFMT: separator missing ! ", " 'abcdef'", " ----^", please_check(1)}},
      {"e5", "F", 11, "()",
       {"FindFMT: incomplete E or D format ! ", " 'e5'", "   ^----", please_check(1)}},
      {"-e5", "F", 11, "()",
       {"FindFMT: incomplete E or D format ! ", " '-e5'", " --^", please_check(1)}},
      {"- 5", "I", 12, "()",
       {"FindFMT: incomplete number ! ", " '- 5'", " --^", please_check(1)}},
      {"1e- 5", "F", 12, "()",
       {"FindFMT: incomplete number ! ", " '1e- 5'", " ----^", please_check(1)}},
      {"5", "", 1, "()", {"FindFMT: empty format descriptor (0 field) ! ", " '5'", please_check(1)}},
      {"5", "   ", 1, "()", {"FindFMT: empty format descriptor (0 field) ! ", " '5'", please_check(1)}},
      {"abc def", "3\t", 6, "(a3,",
       {"FindFMT: invalid field in format descriptor ! ", " 'abc def'", " ---^", please_check(1)}},
      {"5", "I0", 6, "(i1,",
       {"FindFMT: invalid field in format descriptor ! ", " '5'", " --^", please_check(1)}},
      {"5", "Q", 6, "()",  // before any field: caret 0, no caret line
       {"FindFMT: invalid field in format descriptor ! ", " '5'", please_check(1)}},
      {"5", "0", 6, "()",  // nor is "0" a field
       {"FindFMT: invalid field in format descriptor ! ", " '5'", please_check(1)}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.line) + " / " + r.types);
    init_findfmt();
    EXPECT_EQ(format_of(r.line, r.types), r.format);
    EXPECT_EQ(ierr_fmt, r.code);
    EXPECT_EQ(message_lines(), r.lines);
  }
}

TEST_F(FindFmt, EmptyNumericFieldsAndTheRoomOfTheFormat) {
  // A blank line, or one that starts with a tab, where a number is wanted:
  // code 8 and no message lines.
  for (const char* line : {"", "   ", "\t5"}) {
    SCOPED_TRACE(line);
    init_findfmt();
    EXPECT_EQ(format_of(line, "I"), "()");
    EXPECT_EQ(ierr_fmt, 8);
    EXPECT_EQ(mess_findfmt.line_count, 0);
  }
  // A word that starts with a tab.
  init_findfmt();
  format_of("12 \tx", "I3");
  EXPECT_EQ(ierr_fmt, 8);

  // Room 4: "(i2," fits, the second item does not.
  init_findfmt();
  EXPECT_EQ(format_of("12 34", "II", 4), "(i2,");
  EXPECT_EQ(ierr_fmt, 9);
  EXPECT_EQ(message_lines(), (std::vector<std::string>{"FindFMT: format string length exceeded ! ",
                                                      " '12 34'", " ------^", please_check(1)}));
  // Exactly the room needed.
  init_findfmt();
  EXPECT_EQ(format_of("12 34", "II", 8), "(i2,i3)");
  EXPECT_EQ(ierr_fmt, 0);
  for (std::size_t room : {0u, 1u, 2u}) {
    init_findfmt();
    format_of("1", "I", room);
    EXPECT_EQ(ierr_fmt, 9) << room;
  }
}

TEST_F(FindFmt, LongLinesQuoteAndPointWithinTheMessageWidth) {
  const std::string long_line = std::string(140, '1').append("x");
  findfmt_err("", 0);  // code 0: nothing
  EXPECT_EQ(mess_findfmt.line_count, 0);
  EXPECT_EQ(format_of(long_line, "I"), "()");
  EXPECT_EQ(ierr_fmt, 7);
  ASSERT_EQ(mess_findfmt.line_count, 4);
  EXPECT_EQ(mess_findfmt.lines(2), std::string(" ") + long_line.substr(0, 131));
  EXPECT_EQ(mess_findfmt.lines(3), std::string(" ") + std::string(131, '-'));  // the caret falls past the width
  for (int i = 1; i <= 4; ++i) EXPECT_LE(mess_findfmt.lines(i).size(), message_line_width);

  // Codes the field finder does not set itself.
  ierr_fmt = 2;
  findfmt_err("abc", 2);
  EXPECT_EQ(message_lines(), (std::vector<std::string>{"FindFMT: data string, read error ! ", " 'abc'", " --^"}));
  ierr_fmt = 42;
  findfmt_err("abc", 0);
  EXPECT_EQ(message_lines(), (std::vector<std::string>{" FMT decode error number:42", " 'abc'"}));
  ierr_fmt = -105;
  findfmt_err("abc", 0);
  EXPECT_EQ(mess_findfmt.lines(1), "FindFMT: data line could not be read !    5");
}

TEST_F(FindFmt, LinesFromAUnit) {
  std::istringstream in("! note\n\n5\n  7 8 # a comment\n# more\n   \n12 x\n");
  std::ostringstream echo;
  connect(20, in);
  ASSERT_TRUE(connect_unit(21, echo));
  units.push_back(21);

  std::string line, fmt;
  findfmt(20, line, "I", fmt, 80, 21);
  EXPECT_EQ(fmt, "(i1)");
  EXPECT_EQ(line, "5");
  EXPECT_EQ(line_nb, 3);  // two skipped lines and the data line
  EXPECT_EQ(ierr_fmt, 0);

  // Comments cut from the second character on when the types end with I or F.
  findfmt(20, line, "II", fmt, 80, 21, true);
  EXPECT_EQ(fmt, "(i1,i2)");
  EXPECT_EQ(line, "7 8 ");
  EXPECT_EQ(line_nb, 4);

  // Without cut_comments the '#' is data; line_nb counts the skipped lines.
  findfmt(20, line, "I3", fmt, 80, 21);
  EXPECT_EQ(fmt, "(i2,tr1,a1)");
  EXPECT_EQ(line_nb, 7);
  EXPECT_EQ(echo.str(), "! note\n\n5\n7 8\n# more\n\n12 x\n");

  // End of file: one line appended, code -1, nothing else.
  findfmt(20, line, "I", fmt, 80);
  EXPECT_EQ(ierr_fmt, -1);
  EXPECT_EQ(fmt, "()");
  EXPECT_EQ(message_lines(), (std::vector<std::string>{" => Non FATAL End of file !,  logical unit:   20"}));

  // init_findfmt with a start line; inc_linenum adds lines read elsewhere.
  std::istringstream in2("1.5\n");
  connect(22, in2);
  init_findfmt(10);
  inc_linenum(5);
  findfmt(22, line, "I", fmt, 80);
  EXPECT_EQ(ierr_fmt, 3);
  EXPECT_EQ(message_lines().back(), please_check(16));
}

TEST_F(FindFmt, ReadFailuresAndAFullMessageRecord) {
  std::string line = "caller's", fmt;
  findfmt(33, line, "I", fmt, 80);  // not connected
  EXPECT_EQ(ierr_fmt, -102);
  EXPECT_EQ(message_lines(), (std::vector<std::string>{"FindFMT: data line could not be read !    2",
                                                      " 'caller's'", please_check(1)}));

  std::istringstream broken("1\n");
  broken.setstate(std::ios::badbit);
  connect(34, broken);
  findfmt(34, line, "I", fmt, 80);
  EXPECT_EQ(ierr_fmt, -101);

  // End-of-file notes without init_findfmt fill the record; the sixth is
  // dropped and said.
  std::istringstream empty("");
  connect(35, empty);
  init_findfmt();
  for (int i = 0; i < 5; ++i) findfmt(35, line, "I", fmt, 80);
  EXPECT_EQ(mess_findfmt.line_count, 5);
  EXPECT_FALSE(err_string);
  findfmt(35, line, "I", fmt, 80);
  EXPECT_EQ(mess_findfmt.line_count, 5);
  EXPECT_TRUE(err_string);
  EXPECT_EQ(err_string_mess, "Dimension of MESS_FINDFMT exceeded");
}

TEST_F(FindFmt, ColumnsOfANumericFormat) {
  struct row {
    const char* format;
    int columns;  // 0: illegal
  };
  const row rows[] = {
      {"(I5,2F10.4,3X)", 28}, {"(F8.3)", 8}, {"  ( 2 e 12.5 , x3 )", 27}, {"(3X)", 3},
      {"(i5)", 5},            {"(2G12.5E3)", 24},
      {"(A10)", 0},           {"()", 0},   {"(I0)", 0}, {"(2I)", 0}, {"(F10.4,A5)", 0}, {"", 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.format);
    init_err_string();
    int columns = -1;
    numcol_from_numfmt(r.format, columns);
    EXPECT_EQ(columns, r.columns);
    EXPECT_EQ(err_string, r.columns == 0);
    if (r.columns == 0) {
      EXPECT_EQ(err_string_mess, "Illegal format string passed to subroutine:  NumCol_from_NumFmt");
    }
  }
}
