// Data files: reading keywords, the Format line and data lines, every
// failure message, completion by crystal system, volumes from cells, and
// the writer's output read back.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "float_compare.h"
#include "pelk_eos.h"

using namespace pelk_eos;
using kalvor7_test::near_rel;

namespace {

// KALVOR7_TEST_DATA must expand to a string literal, since the compiler joins it to the folder
// name and only the file name is added at run time.
std::string fixture(const std::string& name) { return KALVOR7_TEST_DATA "/datafile/" + name; }

// The list comes back whether or not the reading worked; the outcome is in the library's global
// err_eos and err_eos_mess. A test therefore has to look at those before it reads anything else.
EOS_DATA_LIST_TYPE read_fixture(const std::string& name) {
  EOS_DATA_LIST_TYPE dat;
  read_eos_datafile(fixture(name), dat);
  return dat;
}

// std::getline drops the line feed but keeps a carriage return before it. Text that ends in a line
// feed gives no empty last element, so the writer's output splits into exactly the lines it wrote.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Flags set, as a list of indices, for readable failures.
std::vector<int> flags_set(const EOS_DATA_LIST_TYPE& dat) {
  std::vector<int> on;
  // Flags count from 1, and the list comes out in ascending order, so the tests can compare it
  // with a plain ascending literal.
  for (int i = 1; i <= 22; ++i)
    if (dat.icol(i) == 1) on.push_back(i);
  return on;
}

// Cell volume and its first-order esd in double precision, the derivatives
// taken numerically; lengths and angles treated as independent.
struct volume_esd {
  double v, sigv;
};
volume_esd cell_volume(const std::array<double, 6>& c, const std::array<double, 6>& s) {
  // The general triclinic formula, with angles in degrees. For 5, 6, 7, 90, 90, 120 the root is
  // sqrt(1 - 0.25), so V = 210 * 0.8660 = 181.87. Angles that form no cell make the radicand
  // negative and the result NaN, so callers pass real cells.
  auto vol = [](const std::array<double, 6>& x) {
    const double d = 3.14159265358979323846 / 180.0;
    const double ca = std::cos(x[3] * d), cb = std::cos(x[4] * d), cg = std::cos(x[5] * d);
    return x[0] * x[1] * x[2] * std::sqrt(1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg);
  };
  double var = 0.0;
  for (std::size_t i = 0; i < 6; ++i) {
    std::array<double, 6> up = c, dn = c;
    // The step follows the size of the component but does not drop below 1e-6: a length of 5.1 is
    // moved by 5.1e-6, an angle of 90 by 9e-5 degrees. A component that is 0 thus still gets a
    // step and the division below stays defined.
    const double h = 1e-6 * std::max(1.0, std::fabs(c[i]));
    up[i] += h;
    dn[i] -= h;
    // For an angle this is a derivative per degree, so its esd in s must be in degrees too.
    const double dv = (vol(up) - vol(dn)) / (2.0 * h);
    var += dv * dv * s[i] * s[i];
  }
  return {vol(c), std::sqrt(var)};
}

// The error state is global to the library, so it is cleared before each test. The writer tests
// depend on this: they check err_eos after a write with no reading before it.
class DataFile : public ::testing::Test {
 protected:
  void SetUp() override { init_err_eos(); }
};

}  // namespace

// ---- Failures: each message, on the line where it happens ---------------------

TEST_F(DataFile, EveryFailureSaysWhatAndWhere) {
  struct row {
    const char* file;
    const char* message;
  };
  const row rows[] = {
      {"no_such_file.dat", "Impossible to read the file "},
      {"empty.dat", "Impossible to read the file "},
      {"no_format.dat", "No keywords found on format line in data file!"},
      {"one_word_format.dat", "No keywords found on format line in data file!"},
      {"zero_points.dat", "Number of data points estimated in the data file was zero!"},
      {"bracket_esd_column.dat", "Format says esds as numbers but esd in bracket found on  line 3 of data file!"},
      {"bang_line.dat", "No values found on line 3 of data file!"},
      {"too_many_values.dat", "Error reading data at line 3: Too many data items found"},
      {"two_lines_overflow.dat", "Error reading data at line 3 or previous line: Too many data items found"},
      {"unknown_column.dat", "Error reading data at line 2 or previous line: Too many data items found"},
      {"not_enough.dat", "Error reading data at line 2: Not enough data items found"},
      {"inconsistent.dat", "Cell values for first data in the data file are inconsistent"},
      {"too_many_format_words.dat", "Error reading the format line at line 1: more than 22 words"},
      {"format_zero_lines.dat",
       "Error reading the format line at line 1: the number of lines per data point (0) must be a whole number of "
       "at least 1"},
      {"format_fraction_lines.dat",
       "Error reading the format line at line 1: the number of lines per data point (1.5) must be a whole number "
       "of at least 1"},
      {"format_negative_lines.dat",
       "Error reading the format line at line 2: the number of lines per data point (-2) must be a whole number "
       "of at least 1"},
      {"format_quotes.dat", "Error reading the format line at line 1: Non balanced quotes!"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.file);
    // Cleared for each row, so that the checks below can be met only by this row's reading and not
    // by the error of the row before.
    init_err_eos();
    const EOS_DATA_LIST_TYPE dat = read_fixture(r.file);
    EXPECT_TRUE(err_eos);
    EXPECT_EQ(err_eos_mess, r.message);
  }
}

TEST_F(DataFile, WhatAFailureLeaves) {
  // In the data block: the points stored before the failing line, the array
  // as allocated, no column flags.
  EOS_DATA_LIST_TYPE dat = read_fixture("bang_line.dat");
  ASSERT_TRUE(err_eos);
  // After a failure n and the array's size differ: one point is stored, but room for two was
  // allocated. Code that walks the points of a failed reading has to stop at n.
  EXPECT_EQ(dat.n, 1);
  EXPECT_EQ(dat.eosd.size(), 2);
  EXPECT_EQ(dat.eosd(1).p, 1.0f);
  EXPECT_TRUE(flags_set(dat).empty());

  // Before the data block: no points, the header texts read so far.
  dat = read_fixture("no_format.dat");
  ASSERT_TRUE(err_eos);
  EXPECT_EQ(dat.n, 0);
  // The size is 0 here, against 2 above, because the failure comes before any points are
  // allocated.
  EXPECT_EQ(dat.eosd.size(), 0);
  EXPECT_EQ(dat.title, "no columns here");

  // An inconsistent first cell: the set is complete and flagged all the same.
  dat = read_fixture("inconsistent.dat");
  ASSERT_TRUE(err_eos);
  EXPECT_EQ(dat.n, 2);
  // Value columns are even and the esd of each is the odd number after it: 4 is T, 6 is P, and 10
  // to 20 are the three lengths and three angles. Flags 1 and 22 belong to no word of the Format
  // line, yet a successful reading sets them too.
  EXPECT_EQ(flags_set(dat), (std::vector<int>{1, 4, 6, 10, 12, 14, 16, 18, 20, 22}));
  EXPECT_TRUE(near_rel(dat.eosd(1).v, cell_volume({5, 6, 7, 90, 90, 120}, {}).v));

  // A reading that succeeds after a failing one keeps nothing of it.
  dat = read_fixture("two_lines.dat");
  EXPECT_FALSE(err_eos);
  EXPECT_EQ(err_eos_mess, "");
  EXPECT_EQ(dat.title, "");
  EXPECT_EQ(dat.n, 1);
}

// A blank line (empty, a blank, blanks and tabs) after every line, and every
// line ended by CR LF: the same points, and a failure on the line that
// holds it, numbered as the lines stand (line k of the fixture is line
// 2k - 1). The readers pass blank lines in one sweep.
TEST_F(DataFile, BlankLinesOfEveryKindAndCrLfEndsChangeNothing) {
  // Opened as binary so that the bytes reach split_lines as they stand in the fixture.
  const auto text_of = [](const std::string& name) {
    std::ifstream in(fixture(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::filesystem::path path = std::filesystem::path(KALVOR7_BUILD_DIR) / "datafile_blank_lines.dat";
  const char* const endings[] = {"\n", "\r\n"};
  const char* const blanks[] = {"", " ", " \t  "};
  for (const char* end : endings) {
    for (const char* blank : blanks) {
      SCOPED_TRACE(std::string(end[0] == '\r' ? "CR LF" : "LF") + ", blank line '" + blank + "'");
      // Writes a copy of the fixture with a blank line after each line, reads it and returns the
      // list. The error state it leaves describes that copy, so the failure cases below call it
      // for the message alone and drop the list.
      const auto spaced = [&](const std::string& name) {
        std::string text;
        for (const std::string& line : split_lines(text_of(name))) text += line + end + blank + end;
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before it is read below. Binary mode keeps the chosen line ends as
        // they are.
        std::ofstream(path, std::ios::binary) << text;
        init_err_eos();
        EOS_DATA_LIST_TYPE dat;
        read_eos_datafile(path.string(), dat);
        return dat;
      };
      // The plain fixture is read before the spaced copy, so that the err_eos checked next is the
      // one the copy left behind.
      const EOS_DATA_LIST_TYPE plain = read_fixture("good.dat");
      const EOS_DATA_LIST_TYPE dat = spaced("good.dat");
      ASSERT_FALSE(err_eos) << err_eos_mess;
      EXPECT_EQ(dat.title, plain.title);
      EXPECT_EQ(dat.system, plain.system);
      EXPECT_EQ(dat.icol, plain.icol);
      ASSERT_EQ(dat.n, plain.n);
      for (int i = 1; i <= dat.n; ++i) {
        EXPECT_EQ(dat.eosd(i).t, plain.eosd(i).t);
        EXPECT_EQ(dat.eosd(i).p, plain.eosd(i).p);
        EXPECT_EQ(dat.eosd(i).v, plain.eosd(i).v);
        EXPECT_EQ(dat.eosd(i).sigv, plain.eosd(i).sigv);
      }
      spaced("too_many_values.dat");
      EXPECT_EQ(err_eos_mess, "Error reading data at line 5: Too many data items found");
      spaced("format_negative_lines.dat");
      EXPECT_EQ(err_eos_mess,
                "Error reading the format line at line 3: the number of lines per data point (-2) must be a whole "
                "number of at least 1");
    }
  }
  std::filesystem::remove(path);
}

// ---- Keywords and columns ---------------------------------------------------------

TEST_F(DataFile, GoodFile) {
  const EOS_DATA_LIST_TYPE dat = read_fixture("good.dat");
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(dat.title, "Quartz at high pressure");
  EXPECT_EQ(dat.system, "Trigonal");
  EXPECT_EQ(dat.pscale_name, "GPA");
  EXPECT_EQ(dat.vscale_name, "A^3");
  EXPECT_EQ(dat.lscale_name, "");
  ASSERT_EQ(dat.n, 3);
  // T, P and V are 4, 6 and 8, and their esds 5, 7 and 9. No cell column from 10 to 21 is set,
  // although the points below do get angles from the crystal system.
  EXPECT_EQ(flags_set(dat), (std::vector<int>{1, 4, 5, 6, 7, 8, 9, 22}));
  struct expect {
    float t, sigt, p, sigp, v, sigv;
  };
  const expect e[] = {{300, 1, 0.0001f, 0, 112.981f, 0.012f},
                      {300, 1, 1.523f, 0.004f, 110.846f, 0.009f},
                      {500, 2, 3.10f, 0.005f, 108.900f, 0.010f}};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const EOS_DATA_TYPE& pt = dat.eosd(i);
    const expect& x = e[i - 1];
    // These are the values a point gets by default: in use, member of group 1 with the second
    // group slot empty, and xtype 0 for volume data.
    EXPECT_EQ(pt.iuse, 1);
    EXPECT_EQ(pt.igrp(1), 1);
    EXPECT_EQ(pt.igrp(2), 0);
    EXPECT_EQ(pt.xtype, 0);
    EXPECT_TRUE(near_rel(pt.t, x.t));
    EXPECT_TRUE(near_rel(pt.sigt, x.sigt));
    EXPECT_TRUE(near_rel(pt.p, x.p));
    EXPECT_TRUE(near_rel(pt.sigp, x.sigp));
    EXPECT_TRUE(near_rel(pt.v, x.v));
    EXPECT_TRUE(near_rel(pt.sigv, x.sigv));
    // Trigonal: angles of the system even where the file gives no cell.
    EXPECT_EQ(pt.cell(4), 90.0f);
    EXPECT_EQ(pt.cell(6), 120.0f);
  }
}

TEST_F(DataFile, KeywordAtLineStartWinsOverOneInsideATitle) {
  EOS_DATA_LIST_TYPE dat = read_fixture("title_format.dat");
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(dat.title, "High pressure format data");
  ASSERT_EQ(dat.n, 2);
  EXPECT_EQ(dat.eosd(2).v, 39.5f);

  // No System line: the word "system" in the title does not make one.
  dat = read_fixture("title_system.dat");
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(dat.system, "");
  // A cubic system would have given a length from the volume, so a length of 0 shows that no
  // system was taken from the title.
  EXPECT_EQ(dat.eosd(1).cell(1), 0.0f);

  // Nor does a comment on a data line.
  read_eos_datalines(std::vector<std::string>{"Format P V", "0 64 ! system cubic, pscale kbar"}, dat);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(dat.system, "");
  EXPECT_EQ(dat.pscale_name, "");
  // Had the comment been read as a System line, V 64 would have given a cubic cell with a = 4.
  EXPECT_EQ(dat.eosd(1).cell(1), 0.0f);
}

TEST_F(DataFile, EqualsSignAfterAKeywordIsSkipped) {
  EOS_DATA_LIST_TYPE dat = read_fixture("format_equals.dat");
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(dat.pscale_name, "GPA");
  EXPECT_EQ(flags_set(dat), (std::vector<int>{1, 4, 6, 8, 22}));

  // One keyword has the equals sign with no blank after it, the other has a blank before the
  // value; both must give the bare value.
  const std::vector<std::string> lines = {"TScale=C", "PScale= kbar", "Format T P V", "25 1 40"};
  read_eos_datalines(lines, dat);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  // The scale name is stored in capitals whatever the file's case, so code that tests it compares
  // with "KBAR" or "GPA".
  EXPECT_EQ(dat.pscale_name, "KBAR");
  // 25 + 273.15 = 298.15, which also proves that "TScale=C" was understood. Temperatures are held
  // in kelvin after reading.
  EXPECT_TRUE(near_rel(dat.eosd(1).t, 298.15));
}

TEST_F(DataFile, LongColumnNamesAndSeveralLinesPerPoint) {
  EOS_DATA_LIST_TYPE dat = read_fixture("long_names.dat");
  ASSERT_FALSE(err_eos) << err_eos_mess;
  // Flags 10 and 11 are the a length and its esd, so the long names end up in the same columns as
  // the short ones.
  EXPECT_EQ(flags_set(dat), (std::vector<int>{1, 4, 6, 8, 10, 11, 22}));
  EXPECT_EQ(dat.eosd(1).cell(1), 3.5f);
  EXPECT_EQ(dat.eosd(1).sigcell(1), 0.001f);

  dat = read_fixture("two_lines.dat");
  ASSERT_FALSE(err_eos) << err_eos_mess;
  ASSERT_EQ(dat.n, 1);
  EXPECT_EQ(dat.eosd(1).t, 300.0f);
  EXPECT_EQ(dat.eosd(1).p, 1.5f);
  EXPECT_EQ(dat.eosd(1).v, 45.2f);
  EXPECT_EQ(dat.eosd(1).sigv, 0.1f);

  // Seven lines at two a point: the seventh is ignored.
  dat = read_fixture("seven_lines.dat");
  ASSERT_FALSE(err_eos) << err_eos_mess;
  // 7 lines / 2 lines a point gives 3 whole points; the third comes from the fifth and sixth data
  // lines.
  ASSERT_EQ(dat.n, 3);
  EXPECT_EQ(dat.eosd(3).p, 2.0f);
  EXPECT_EQ(dat.eosd(3).v, 38.0f);
}

TEST_F(DataFile, BracketedEsdGoesToItsColumnAndSetsIt) {
  const EOS_DATA_LIST_TYPE dat = read_fixture("bracket_value.dat");
  ASSERT_FALSE(err_eos) << err_eos_mess;
  // Flag 7 is the esd of P. Once set, the esd column counts as present for the whole data set, and
  // the writer will then write it.
  EXPECT_EQ(flags_set(dat), (std::vector<int>{1, 4, 6, 7, 8, 22}));
  EXPECT_EQ(dat.eosd(1).p, 2.0f);
  EXPECT_EQ(dat.eosd(1).sigp, 1.0f);
  EXPECT_EQ(dat.eosd(2).p, 3.25f);
  // An esd in brackets counts in units of the last digit of its value, so one of 12 on 3.25 means
  // 0.12, while one of 1 on a whole number means 1.0.
  EXPECT_TRUE(near_rel(dat.eosd(2).sigp, 0.12));
}

// The named column flags the programs test: each is the flag the reader sets
// for its column's name in the Format line, and its esd's flag follows it.
TEST_F(DataFile, NamedColumnFlagsAreTheReadersFlags) {
  struct row {
    const char* name;
    int column;
  };
  constexpr row ROWS[] = {{"T", DATA_COL_T}, {"P", DATA_COL_P}, {"V", DATA_COL_V},
                          {"A", DATA_COL_A}, {"B", DATA_COL_B}, {"C", DATA_COL_C}};
  for (const row& r : ROWS) {
    SCOPED_TRACE(r.name);
    // data_names starts at the first column that can be named in a Format line: T is flag 4 and
    // name 1, hence the offset of 3. The esd's name follows its value's, just as its flag does.
    EXPECT_EQ(data_names(r.column - 3), r.name);
    EXPECT_EQ(data_names(r.column - 2), std::string("SIG") + r.name);
    EOS_DATA_LIST_TYPE dat;
    // P is the companion column unless P itself is under test, when V takes its place, so that no
    // name stands twice in the Format line.
    const std::string other = r.column == DATA_COL_P ? "V" : "P";
    read_eos_datalines(std::vector<std::string>{"Format " + other + " " + r.name, "1 2"}, dat);
    ASSERT_FALSE(err_eos) << err_eos_mess;
    EXPECT_EQ(dat.icol(r.column), 1);
    EXPECT_EQ(dat.icol(r.column + 1), 0);
  }
}

// Every form a list-directed read takes for a real, and the zeros that keep
// their meaning: T 0 K at the scale's zero, a volume 0 to come from the cell.
TEST_F(DataFile, NumbersInEveryFormOfAReal) {
  EOS_DATA_LIST_TYPE dat;
  // The forms covered are an exponent with E, with D in either case, and with a sign but no letter
  // (2.5+2 is 250), a leading plus, and a point with no digit before or after it. The bracket in
  // 112.5(3) gives V an esd of 0.3.
  read_eos_datalines(std::vector<std::string>{"Format T P V A B C", "300 1E+05 112.5(3) 0 0 0",
                                              "3.0D2 .5 2.5+2 0 0 0", "+0 1.5d-3 0 +.5 5. 4.5"},
                     dat);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  ASSERT_EQ(dat.n, 3);
  // t, p, v, sigv, a
  const double expect[3][5] = {{300.0, 1.0e5, 112.5, 0.3, 0.0},
                               {300.0, 0.5, 250.0, 0.0, 0.0},
                               {0.0, 1.5e-3, 0.5 * 5.0 * 4.5, 0.0, 0.5}};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const EOS_DATA_TYPE& pt = dat.eosd(i);
    const double* e = expect[i - 1];
    EXPECT_TRUE(near_rel(pt.t, e[0]));
    EXPECT_TRUE(near_rel(pt.p, e[1]));
    EXPECT_TRUE(near_rel(pt.v, e[2]));
    EXPECT_TRUE(near_rel(pt.sigv, e[3]));
    EXPECT_TRUE(near_rel(pt.cell(1), e[4]));
  }
}

// A value that is no finite number is refused, wherever it stands and however
// it is written; a word that is no real still ends the reading quietly.
TEST_F(DataFile, NoFiniteNumberIsRefusedWhereOtherWordsEndTheLine) {
  struct row {
    std::vector<std::string> lines;
    const char* message;
  };
  const std::vector<row> rows = {
      {{"Format T P V", "300 1 NaN"}, "Error reading data at line 2: NaN is not a finite number"},
      {{"Format T P V", "300 inf 3"}, "Error reading data at line 2: inf is not a finite number"},
      {{"Format T P V", "300,1,-1E39"}, "Error reading data at line 2: -1E39 is not a finite number"},
      {{"Format T P V", "300 1 3(nan)"}, "Error reading data at line 2: 3(nan) is not a finite number"},
      {{"Format 2 T P V", "300 1", "1e99"}, "Error reading data at line 3: 1e99 is not a finite number"},
      // Reading stops at "abc" before it sees the NaN.
      {{"Format T P V", "300 abc NaN"}, "Error reading data at line 2: Not enough data items found"},
      {{"Format T P V", "300 1 2", "-0.1 1 2"}, "Error reading data at line 3: T -0.1 is below 0 K"},
      {{"Format T P SIGT V", "300 1 -1 2"}, "Error reading data at line 2: SIGT -1 is negative"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.lines.back());
    EOS_DATA_LIST_TYPE dat;
    read_eos_datalines(r.lines, dat);
    EXPECT_TRUE(err_eos);
    EXPECT_EQ(err_eos_mess, r.message);
  }
  // At the scale's zero and on negative pressures nothing is refused.
  EOS_DATA_LIST_TYPE dat;
  // The bounds are inclusive: -273.15 C is exactly 0 K, and a volume of -0 equals 0 and so is not
  // negative. P has no lower bound, since a crystal can be under tension.
  read_eos_datalines(std::vector<std::string>{"TScale C", "Format T P V", "-273.15 -1.5 -0"}, dat);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  // With an expected value of 0 a relative tolerance alone allows nothing, so a floor of 1e-4 K
  // absorbs the float rounding of the conversion.
  EXPECT_TRUE(near_rel(dat.eosd(1).t, 0.0, 1e-5, 1e-4));
  EXPECT_EQ(dat.eosd(1).p, -1.5f);
}

TEST_F(DataFile, TemperatureScales) {
  struct row {
    const char* file;
    float t1, sigt1, t2, sigt2;
  };
  // The shift of the scale applies to T alone, its esd is only scaled. 212(9) F becomes (212 - 32)
  // / 1.8 + 273.15 = 373.15 K with 9 / 1.8 = 5 K, and an esd of 0.5 in Celsius stays 0.5.
  const row rows[] = {
      {"celsius.dat", 298.15f, 0.5f, 0.0f, 0.0f},
      // 32 F is 273.15 K and 212(9) F is 373.15 K with 5 K; a Fahrenheit degree is 1/1.8 K.
      {"fahrenheit.dat", 273.15f, 1.0f, 373.15f, 5.0f},
      {"celsius_no_t.dat", 273.15f, 0.0f, 273.15f, 0.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.file);
    const EOS_DATA_LIST_TYPE dat = read_fixture(r.file);
    ASSERT_FALSE(err_eos) << err_eos_mess;
    ASSERT_EQ(dat.n, 2);
    EXPECT_TRUE(near_rel(dat.eosd(1).t, r.t1));
    EXPECT_TRUE(near_rel(dat.eosd(1).sigt, r.sigt1));
    EXPECT_TRUE(near_rel(dat.eosd(2).t, r.t2, 1e-5, 1e-4));
    EXPECT_TRUE(near_rel(dat.eosd(2).sigt, r.sigt2));
  }
}

TEST_F(DataFile, ModuliDataSet) {
  const EOS_DATA_LIST_TYPE dat = read_fixture("moduli.dat");
  ASSERT_FALSE(err_eos) << err_eos_mess;
  ASSERT_EQ(dat.n, 2);
  // xtype says what the V column holds: 0 for volumes, 1 for isothermal moduli, 2 for adiabatic
  // moduli. The numbers themselves still sit in v and sigv, so code that uses v has to look at
  // xtype first.
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(dat.eosd(i).xtype, 2);
  EXPECT_EQ(dat.eosd(2).v, 43.0f);
  EXPECT_EQ(dat.eosd(2).sigv, 0.3f);

  EOS_DATA_LIST_TYPE iso;
  // Moduli with no further word count as isothermal, which is xtype 1.
  read_eos_datalines(std::vector<std::string>{"DataType moduli", "Format P V", "1 40"}, iso);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(iso.eosd(1).xtype, 1);
}

// ---- Crystal systems and volumes ------------------------------------------------

TEST_F(DataFile, CompletionByCrystalSystem) {
  struct row {
    const char* file;
    std::array<float, 6> cell, sigcell;  // of the first point after completion
  };
  // These are the full cells after completion, including the lengths and angles that follow from
  // symmetry. An empty second list means that all six esds are expected to be 0, and the volume's
  // esd with them.
  const row rows[] = {
      {"tetragonal.dat", {4.9134f, 4.9134f, 5.4052f, 90, 90, 90}, {0.0002f, 0.0002f, 0.0003f, 0, 0, 0}},
      {"mono_c_unique.dat", {5.1f, 6.2f, 7.3f, 90, 90, 103.5f}, {0.001f, 0.001f, 0.001f, 0, 0, 0.03f}},
      // The unique axis is read in either case.
      {"mono_C_Unique.dat", {5.1f, 6.2f, 7.3f, 90, 90, 103.5f}, {}},
      {"mono_default.dat", {5.1f, 6.2f, 7.3f, 90, 92, 90}, {}},
      {"triclinic.dat", {5.1f, 6.2f, 7.3f, 91, 92, 103.5f}, {}},
      {"rhombohedral.dat", {5, 5, 5, 80, 80, 80}, {0.01f, 0.01f, 0.01f, 0.02f, 0.02f, 0.02f}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.file);
    const EOS_DATA_LIST_TYPE dat = read_fixture(r.file);
    ASSERT_FALSE(err_eos) << err_eos_mess;
    for (int k = 1; k <= 6; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(dat.eosd(1).cell(k), r.cell[static_cast<std::size_t>(k - 1)]);
      EXPECT_EQ(dat.eosd(1).sigcell(k), r.sigcell[static_cast<std::size_t>(k - 1)]);
    }
    std::array<double, 6> c{}, s{};
    for (std::size_t k = 0; k < 6; ++k) c[k] = r.cell[k], s[k] = r.sigcell[k];
    // For the tetragonal row V = 4.9134 * 4.9134 * 5.4052 = 130.49. The relative esds 4.07e-5
    // (twice) and 5.55e-5 add in squares to 8.00e-5, so the esd of V is 0.0104. The copied b
    // length contributes as if it were measured on its own.
    const volume_esd expected = cell_volume(c, s);
    EXPECT_TRUE(near_rel(dat.eosd(1).v, expected.v));
    EXPECT_TRUE(near_rel(dat.eosd(1).sigv, expected.sigv, 1e-4, 1e-7));
    // Volumes from cells do not make a V column.
    EXPECT_EQ(dat.icol(8), 0);
  }
}

TEST_F(DataFile, TetragonalVolumesWithEsdsForEveryPoint) {
  const EOS_DATA_LIST_TYPE dat = read_fixture("tetragonal.dat");
  ASSERT_FALSE(err_eos) << err_eos_mess;
  ASSERT_EQ(dat.n, 2);
  // The second point is checked because completion has to run over every point and not just the
  // first.
  const EOS_DATA_TYPE& pt = dat.eosd(2);
  EXPECT_EQ(pt.cell(2), pt.cell(1));
  EXPECT_EQ(pt.sigcell(2), pt.sigcell(1));
  const volume_esd e = cell_volume({4.8701, 4.8701, 5.3650, 90, 90, 90}, {0.0003, 0.0003, 0.0004, 0, 0, 0});
  EXPECT_TRUE(near_rel(pt.v, e.v));
  EXPECT_TRUE(near_rel(pt.sigv, e.sigv, 1e-4, 1e-7));
  // Length b was filled in from a, yet its flags 12 and 13 stay unset: the flags describe the
  // columns of the file, not what completion added.
  EXPECT_EQ(flags_set(dat), (std::vector<int>{1, 4, 6, 10, 11, 14, 15, 22}));
}

TEST_F(DataFile, CubicLengthsFromVolumes) {
  EOS_DATA_LIST_TYPE dat = read_fixture("cubic_v.dat");
  ASSERT_FALSE(err_eos) << err_eos_mess;
  ASSERT_EQ(dat.n, 2);
  struct expect {
    double v, sigv;
  };
  const expect e[] = {{64.0, 0.3}, {62.5, 0.25}};
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    const EOS_DATA_TYPE& pt = dat.eosd(i);
    const double a = std::cbrt(e[i - 1].v);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_TRUE(near_rel(pt.cell(k), a));
      // From V = a^3 follows dV = 3 a^2 da. For V 64 with esd 0.3 the length is 4 and its esd 0.3
      // / 48 = 0.00625.
      EXPECT_TRUE(near_rel(pt.sigcell(k), e[i - 1].sigv / (3.0 * a * a)));
      EXPECT_EQ(pt.cell(k + 3), 90.0f);
    }
    EXPECT_EQ(pt.v, static_cast<float>(e[i - 1].v));  // the file's volume stays
  }

  // A point with neither length nor volume stays without a cell.
  dat = read_fixture("cubic_zero.dat");
  ASSERT_FALSE(err_eos) << err_eos_mess;
  ASSERT_EQ(dat.n, 2);
  EXPECT_TRUE(near_rel(dat.eosd(1).cell(3), 4.0));
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(dat.eosd(2).cell(k), 0.0f);
    // The esd formula divides by a squared, so a point without a volume has to be passed over
    // rather than worked out with a = 0.
    EXPECT_EQ(dat.eosd(2).sigcell(k), 0.0f);
  }
  EXPECT_EQ(dat.eosd(2).v, 0.0f);
}

TEST_F(DataFile, VolumesFromCellsPointByPoint) {
  EOS_DATA_LIST_TYPE dat = read_fixture("volumes_mixed.dat");
  ASSERT_FALSE(err_eos) << err_eos_mess;
  ASSERT_EQ(dat.n, 3);
  EXPECT_EQ(dat.eosd(1).v, 210.5f);  // the file's volumes are kept
  EXPECT_EQ(dat.eosd(3).v, 200.0f);
  // This point's volume comes from its own lengths, 4.9 * 5.9 * 6.9 = 199.48, while its neighbours
  // keep theirs: the choice is made for each point, not once for the file.
  EXPECT_TRUE(near_rel(dat.eosd(2).v, 4.9 * 5.9 * 6.9));

  // No angle columns and no system: the angles count as right angles.
  dat = read_fixture("orthorhombic_no_angles.dat");
  ASSERT_FALSE(err_eos) << err_eos_mess;
  // Taken literally, three angles of 0 would give 1 - 3 + 2 = 0 under the root of the volume
  // formula, and so V = 0. The expected value is 5 * 6 * 7.
  EXPECT_TRUE(near_rel(dat.eosd(1).v, 210.0));
  EXPECT_TRUE(near_rel(dat.eosd(2).v, 4.9 * 5.9 * 6.9));

  // Angles that form no cell give V = 0 and a warning naming the point.
  read_eos_datalines(std::vector<std::string>{"Format A B C ALPHA BETA GAMMA", "5 6 7 90 90 90", "5 6 7 10 10 170"},
                     dat);
  EXPECT_FALSE(err_eos);
  EXPECT_TRUE(warn_eos);
  EXPECT_NE(warn_eos_mess.find("data point 2"), std::string::npos) << warn_eos_mess;
  EXPECT_EQ(dat.eosd(2).v, 0.0f);
}

// ---- Writer ------------------------------------------------------------------------

TEST_F(DataFile, WriterOutputIsExact) {
  EOS_DATA_LIST_TYPE dat;
  dat.title = "Garnet, two points";
  dat.system = "Cubic";
  dat.pscale_name = "GPA";
  dat.vscale_name = "A^3";
  allocate_eos_data_list(2, dat);
  // Columns are written by flag. Flags 1 and 22 give no word in the FORMAT line, and SIGP is
  // written for both points although only the second sets it, hence the 0.000000 in the first data
  // line.
  for (int k : {1, 4, 6, 7, 8, 22}) dat.icol(k) = 1;
  dat.eosd(1).t = 298.0f;
  dat.eosd(1).p = 0.0001f;
  dat.eosd(1).v = 1530.25f;
  dat.eosd(2).t = 1000.5f;
  dat.eosd(2).p = 12.5f;
  dat.eosd(2).sigp = 0.05f;
  // With six decimals this would be -123456.500000, 14 characters, so the writer is expected to
  // turn to the exponent form -0.123456500E06.
  dat.eosd(2).v = -123456.5f;  // too wide for 12 columns
  std::ostringstream out;
  // lscale_name was left empty, so no LSCALE line is expected. The TSCALE line is written all the
  // same, with K, because the points hold kelvin.
  write_eos_datafile(dat, out);
  EXPECT_FALSE(err_eos);
  EXPECT_EQ(out.str(),
            "TITLE Garnet, two points\n"
            "#\n"
            "#  Data file written by PELK eos module\n"
            "#\n"
            "SYSTEM Cubic\n"
            "#\n"
            "TSCALE  K\n"
            "#\n"
            "PSCALE GPA\n"
            "#\n"
            "VSCALE A^3\n"
            "#\n"
            "FORMAT 1 T P sigP V\n"
            "   298.000000     0.000100     0.000000  1530.250000\n"
            "  1000.500000    12.500000     0.050000 -0.123456500E06\n");
}

TEST_F(DataFile, WriteThenReadGivesTheSameDataSet) {
  struct row {
    const char* name;
    const char* system;
    int xtype;
    std::vector<int> columns;  // kinds 4..21
  };
  const row rows[] = {
      {"every column, triclinic", "Triclinic", 0, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
      {"values only", "", 0, {4, 6, 8}},
      {"isothermal moduli", "", 1, {4, 6, 8, 9}},
      {"adiabatic moduli", "", 2, {6, 7, 8}},
      {"cells without volumes", "Monoclinic b-unique", 0, {4, 6, 10, 11, 12, 13, 14, 15, 18, 19}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EOS_DATA_LIST_TYPE dat;
    // The title holds two keywords on purpose: the reader must not take a pressure scale or a
    // system from it.
    dat.title = "PScale and system named in a title";
    dat.system = r.system;
    dat.pscale_name = "KBAR";
    dat.lscale_name = "A";
    allocate_eos_data_list(4, dat);
    dat.icol(1) = dat.icol(22) = 1;
    for (int k : r.columns) dat.icol(k) = 1;
    for (int i = 1; i <= 4; ++i) {
      EOS_DATA_TYPE& pt = dat.eosd(i);
      pt.iuse = 1;
      pt.igrp(1) = 1;
      pt.xtype = r.xtype;
      const float f = static_cast<float>(i);
      // Only the flagged columns are written; the others hold their defaults,
      // which is what reading gives for a missing column.
      auto put = [&](int kind, float& x, float value) { x = dat.icol(kind) ? value : 0.0f; };
      put(4, pt.t, 290.0f + 10.0f * f);
      put(5, pt.sigt, 0.5f * f);
      put(6, pt.p, -0.25f + 1.5f * f);
      put(7, pt.sigp, 0.001f * f);
      put(8, pt.v, 100.0f - f);
      put(9, pt.sigv, 0.012f);
      const float cell[6] = {5.1f - 0.01f * f, 6.2f - 0.01f * f, 7.3f - 0.01f * f, 91.0f, 92.5f, 103.25f};
      for (int k = 1; k <= 6; ++k) {
        // Flag 8 + 2k is cell value k and 9 + 2k its esd: k = 1 gives 10 and 11, k = 6 gives 20
        // and 21.
        put(8 + 2 * k, pt.cell(k), cell[k - 1]);
        put(9 + 2 * k, pt.sigcell(k), 0.0005f * static_cast<float>(k));
      }
    }
    EOS_DATA_LIST_TYPE expected = dat;
    // The reader completes what it reads, so the expected set gets the same two steps, in this
    // order: the volumes need the lengths and angles that the crystal system fills in. The
    // b-unique row, for one, has no alpha or gamma column. The list that is written stays
    // uncompleted.
    def_crystal_system(expected);
    complete_volumes_from_cells(expected);

    std::ostringstream out;
    write_eos_datafile(dat, out);
    ASSERT_FALSE(err_eos);
    EOS_DATA_LIST_TYPE back;
    read_eos_datalines(split_lines(out.str()), back);
    ASSERT_FALSE(err_eos) << err_eos_mess << "\n" << out.str();
    EXPECT_EQ(back.title, dat.title);
    EXPECT_EQ(back.system, dat.system);
    EXPECT_EQ(back.pscale_name, "KBAR");
    EXPECT_EQ(back.vscale_name, "");
    EXPECT_EQ(back.lscale_name, "A");
    EXPECT_EQ(flags_set(back), flags_set(expected));
    ASSERT_EQ(back.n, 4);
    for (int i = 1; i <= 4; ++i) {
      SCOPED_TRACE(i);
      const EOS_DATA_TYPE& a = back.eosd(i);
      const EOS_DATA_TYPE& b = expected.eosd(i);
      EXPECT_EQ(a.iuse, 1);
      EXPECT_EQ(a.igrp(1), 1);
      EXPECT_EQ(a.xtype, r.xtype);
      const float got[] = {a.t, a.sigt, a.p, a.sigp, a.v, a.sigv};
      const float want[] = {b.t, b.sigt, b.p, b.sigp, b.v, b.sigv};
      // The writer gives six decimals, so small values are held to an absolute floor of 1e-6
      // rather than to a relative error.
      for (int k = 0; k < 6; ++k) EXPECT_TRUE(near_rel(got[k], want[k], 1e-6, 1e-6)) << "component " << k;
      for (int k = 1; k <= 6; ++k) {
        EXPECT_TRUE(near_rel(a.cell(k), b.cell(k), 1e-6, 1e-6)) << "cell " << k;
        EXPECT_TRUE(near_rel(a.sigcell(k), b.sigcell(k), 1e-6, 1e-6)) << "sigcell " << k;
      }
    }
  }
}

TEST_F(DataFile, WrittenFieldsStaySeparateAtAnySize) {
  EOS_DATA_LIST_TYPE dat;
  allocate_eos_data_list(1, dat);
  for (int k : {1, 6, 7, 8, 22}) dat.icol(k) = 1;
  // The values straddle the limit of a 12-character field: -99999.99 and 123456.78 need 13
  // characters with six decimals, -0.0025 fits, and the large ones need an exponent. Each is
  // paired with each, because two fields that touch would be read as one word.
  const float values[] = {-99999.99f, 123456.78f, 3.0e12f, -2.5e-3f, 1.0e30f, -7.0e20f};
  for (float p : values) {
    for (float x : values) {
      // Pressures take either sign; a volume or an esd is never negative.
      const float v = std::fabs(x);
      SCOPED_TRACE(std::to_string(p) + " " + std::to_string(v));
      dat.eosd(1).p = p;
      dat.eosd(1).sigp = v;
      dat.eosd(1).v = v;
      std::ostringstream out;
      write_eos_datafile(dat, out);
      EOS_DATA_LIST_TYPE back;
      read_eos_datalines(split_lines(out.str()), back);
      ASSERT_FALSE(err_eos) << err_eos_mess << "\n" << out.str();
      ASSERT_EQ(back.n, 1);
      const double floor = 1e-6;
      // The exponent form carries nine significant digits, enough to give any float back, so the
      // relative tolerance can be as tight as 1e-7. The floor serves the values written with six
      // decimals.
      EXPECT_TRUE(near_rel(back.eosd(1).p, p, 1e-7, floor));
      EXPECT_TRUE(near_rel(back.eosd(1).sigp, v, 1e-7, floor));
      EXPECT_TRUE(near_rel(back.eosd(1).v, v, 1e-7, floor));
    }
  }
}

TEST_F(DataFile, FileRoundTripThroughTheFileSystem) {
  // The good fixture, read, written to a file and read again.
  const EOS_DATA_LIST_TYPE first = read_fixture("good.dat");
  ASSERT_FALSE(err_eos);
  const std::filesystem::path path = std::filesystem::path(KALVOR7_BUILD_DIR) / "datafile_roundtrip.dat";
  {
    // The inner block closes the stream, so the whole text is on disc before the file is read
    // again.
    std::ofstream out(path);
    write_eos_datafile(first, out);
  }
  ASSERT_FALSE(err_eos);
  EOS_DATA_LIST_TYPE second;
  read_eos_datafile(path.string(), second);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(second.n, first.n);
  EXPECT_EQ(second.icol, first.icol);
  for (int i = 1; i <= first.n; ++i) {
    EXPECT_TRUE(near_rel(second.eosd(i).p, first.eosd(i).p));
    EXPECT_TRUE(near_rel(second.eosd(i).v, first.eosd(i).v));
    EXPECT_TRUE(near_rel(second.eosd(i).sigv, first.eosd(i).sigv));
  }
  std::filesystem::remove(path);

  // A stream that cannot be written is reported.
  std::ofstream closed;
  // The stream was never opened, so writing to it fails. The writer has to report that through
  // err_eos, which the successful reading above left clear.
  write_eos_datafile(first, closed);
  EXPECT_TRUE(err_eos);
}
