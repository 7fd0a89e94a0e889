// EoS parameter file: the writer against golden files written by hand from
// the layout, write -> read round trips, and the reader on small files of
// our own for each rule (keys, older layouts, blocks, failures).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cut_eos_files.h"
#include "float_compare.h"
#include "pelk_eos.h"
#include "pelk_string_utilities.h"

namespace {

using namespace pelk_eos;
using kalvor7_test::near_rel;
namespace su = pelk_string_utilities;

const std::string data_dir = std::string(KALVOR7_TEST_DATA) + "/eos/";

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string written(const EOS_TYPE& eos) {
  std::ostringstream out;
  write_eos_file(eos, out);
  return out.str();
}

// Reads text as a whole file would be read, with the error pairs cleared.
EOS_LIST_TYPE read_text(const std::string& text) {
  init_err_eos();
  EOS_LIST_TYPE list;
  read_eos_blocks(lines_of(text), list);
  return list;
}

// Parses one block given as lines, with the error pairs cleared.
EOS_TYPE read_block(const std::vector<std::string>& lines) {
  init_err_eos();
  EOS_TYPE eos;
  read_eos_in(lines, eos);
  return eos;
}

// The lines followed by the matrix header and `rows` blank rows (zeros).
std::vector<std::string> with_blank_matrix(std::vector<std::string> lines, int rows) {
  lines.emplace_back("  Variance-Covariance matrix=");
  lines.insert(lines.end(), static_cast<std::size_t>(rows), " ");
  return lines;
}

// A file in the build folder, removed again by the destructor.
struct temp_file {
  std::filesystem::path path;
  explicit temp_file(const std::string& name, const std::string& text)
      : path(std::filesystem::path(KALVOR7_BUILD_DIR) / ("eos_file_test_" + name)) {
    std::ofstream(path, std::ios::binary) << text;
  }
  ~temp_file() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
};

void sym(EOS_TYPE& e, int i, int j, float v) {
  e.vcv(i, j) = v;
  e.vcv(j, i) = v;
}

// ---- The four records of the golden files ------------------------------------

EOS_TYPE bm3_volume() {
  EOS_TYPE e;
  init_eos_type(e);
  e.title = "Pyrope garnet, BM3 fit";
  e.savedate = "15-Dec-2026 10:15:00";
  e.doc(1) = "P-V data at room temperature";
  e.doc(3) = "Refined V0, K0 and Kp";  // doc(2) blank: the two comment lines follow each other
  e.system = "Cubic";
  e.imodel = 2;
  e.iorder = 3;
  e.pscale_name = "GPa";
  e.vscale_name = "A^3";
  e.density0 = 3.582f;
  set_eos_names(e);
  set_eos_use(e);
  e.params(1) = 1503.2f;
  e.params(2) = 171.3f;
  e.params(3) = 4.42f;
  set_eos_implied_values(e);
  sym(e, 1, 1, 0.0144f);
  sym(e, 2, 2, 1.69f);
  sym(e, 3, 3, 0.0121f);
  sym(e, 1, 2, 0.05f);
  sym(e, 2, 3, -0.13f);
  sym(e, 1, 3, -0.004f);
  return e;
}

EOS_TYPE linear_direction() {
  EOS_TYPE e;
  init_eos_type(e, "linear");
  e.title = "Quartz c axis";
  e.savedate = "15-Dec-2026 11:00:00";
  e.doc(1) = "Axial fit";
  e.system = "Trigonal";
  e.direction = "  c axis";
  e.imodel = 3;
  e.iorder = 3;
  e.pscale_name = "GPa";
  e.vscale_name = "A";
  set_eos_names(e);
  set_eos_use(e);
  e.params(1) = 5.4052f;
  e.params(2) = 150.3f;
  e.params(3) = 12.75f;
  set_eos_implied_values(e);
  e.params(6) = -2.7e6f;  // exponent form in 8 columns
  e.params(7) = -2.0e7f;  // beyond the field: "Inf"
  sym(e, 1, 1, 1.0e-6f);
  sym(e, 2, 2, 4.0f);
  sym(e, 3, 3, 0.25f);
  sym(e, 1, 2, -0.0012f);
  return e;
}

EOS_TYPE pvt_berman_cross() {
  EOS_TYPE e;
  init_eos_type(e);
  e.title = "Forsterite PVT";
  e.savedate = "15-Dec-2026 12:30:00";
  e.doc(1) = "Thermal expansion after Berman";
  e.system = "Orthorhombic";
  e.imodel = 2;
  e.iorder = 3;
  e.pscale_name = "GPa";
  e.vscale_name = "cm3/mol";
  e.stoich = 4.0f;
  set_eos_names(e);
  e.itherm = 1;
  init_eos_thermal(e);
  e.icross = 1;
  init_eos_cross(e);
  e.params(1) = 43.603f;
  e.params(2) = 127.4f;
  e.params(3) = 4.6f;
  e.params(8) = -0.0213f;
  e.params(10) = 2.82e-5f;  // written x1E5
  e.params(11) = 1.1e-8f;   // written x1E8
  set_eos_implied_values(e);
  sym(e, 1, 1, 4.0e-6f);
  sym(e, 2, 2, 0.81f);
  sym(e, 3, 3, 0.0064f);
  sym(e, 8, 8, 1.6e-7f);
  sym(e, 10, 10, 2.5e-13f);
  sym(e, 11, 11, 9.0e-19f);
  sym(e, 10, 11, -3.0e-16f);
  sym(e, 2, 8, -2.1e-4f);
  sym(e, 1, 10, 1.5e-10f);
  return e;
}

EOS_TYPE angle_poly() {
  EOS_TYPE e;
  init_eos_type(e);  // blank title and save date
  e.iangle = 1;
  e.system = "Monoclinic";
  e.angpoly(2, 0, 1) = 101.23f;
  e.angpoly(2, 1, 1) = 0.0123f;
  e.angpoly(2, 1, 2) = -0.00045f;
  e.angpoly(2, 2, 1) = 0.0012f;
  e.angpoly(2, 3, 1) = -0.00012f;
  sym(e, 11, 11, 0.0004f);
  sym(e, 12, 12, 1.0e-6f);
  sym(e, 11, 12, -1.5e-5f);
  return e;
}

struct golden_case {
  const char* name;
  EOS_TYPE (*build)();
};
const golden_case golden_cases[] = {
    {"bm3_volume", bm3_volume},
    {"linear_direction", linear_direction},
    {"pvt_berman_cross", pvt_berman_cross},
    {"angle_poly", angle_poly},
};

// ---- Writer ------------------------------------------------------------------

TEST(EosFileWrite, MatchesGoldenFilesByteForByte) {
  for (const auto& c : golden_cases) {
    SCOPED_TRACE(c.name);
    const std::string expected = slurp(data_dir + c.name + ".eos");
    ASSERT_FALSE(expected.empty());
    const std::string actual = written(c.build());
    if (actual == expected) continue;
    const auto a = lines_of(actual), e = lines_of(expected);
    for (std::size_t i = 0; i < std::max(a.size(), e.size()); ++i) {
      const std::string al = i < a.size() ? a[i] : "<none>", el = i < e.size() ? e[i] : "<none>";
      if (al != el) {
        ADD_FAILURE() << "line " << i + 1 << "\n  written:  [" << al << "]\n  expected: [" << el << "]";
        break;
      }
    }
    EXPECT_EQ(actual.size(), expected.size());
  }
}

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(EosFileWrite, LinesOfSingleComponents) {
  struct row {
    const char* name;
    std::function<void(EOS_TYPE&)> set;
    std::vector<std::string> expected;  // consecutive lines of the block
  };
  const std::vector<row> rows = {
      {"PTV table model", [](EOS_TYPE& e) { e.imodel = -1; set_eos_names(e); },
       {"Model = -1,  (PTV Table)"}},
      {"linear, blank direction",
       [](EOS_TYPE& e) { e.linear = true; },
       {"Type = Linear", "Direction = Unknown", "Stoich =   1.00000"}},
      {"linear, direction after blanks",
       [](EOS_TYPE& e) { e.linear = true; e.direction = "  a"; },
       {"Type = Linear", "Direction =a"}},
      {"used slot beyond the field",
       [](EOS_TYPE& e) { e.ishear = 1; init_eos_shear(e); e.params(30) = -2.0e7f; },
       {"Param =30    Inf          (G0   ,  Shear modulus at Pref, Tref, in pressure units)"}},
      {"unused slot beyond the field", [](EOS_TYPE& e) { e.params(30) = 1.5e7f; }, {"Param =30    Inf     "}},
      {"line break in a title", [](EOS_TYPE& e) { e.title = "two\nlines"; }, {"Title =two lines"}},
      {"reference values too wide for 10.5",
       [](EOS_TYPE& e) { e.tref = 12345.6f; e.pref = -2000.0f; },
       {"Pref = -2000.000", "Tref = 12345.600"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EOS_TYPE e;
    init_eos_type(e);
    r.set(e);
    const auto lines = lines_of(written(e));
    auto at = std::find(lines.begin(), lines.end(), r.expected.front());
    ASSERT_NE(at, lines.end()) << r.expected.front();
    for (std::size_t k = 1; k < r.expected.size(); ++k) {
      ASSERT_NE(++at, lines.end());
      EXPECT_EQ(*at, r.expected[k]);
    }
  }
}

TEST(EosFileWrite, BlankRecordHasNoDensityLineAndAZeroMatrix) {
  EOS_TYPE e;
  init_eos_type(e);
  const auto lines = lines_of(written(e));
  EXPECT_TRUE(has_line(lines, "Title ="));
  EXPECT_TRUE(has_line(lines, "Savedate ="));
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Density0"); }),
            0);
  std::string zero_row;
  for (int j = 0; j < 59; ++j) zero_row += " 0.00000E+00";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), zero_row), 59);
  EXPECT_EQ(lines.back(), " ");
}

// ---- Round trips -------------------------------------------------------------

// Compares what came back with what was written, to the written precision:
// parameter values to 5 significant digits or 5 units of the sixth decimal of
// the file value, matrix elements to the 5 digits of their exponent form.
void expect_same(const EOS_TYPE& back, const EOS_TYPE& e) {
  EXPECT_EQ(back.imodel, e.imodel);
  EXPECT_EQ(back.iorder, e.iorder);
  EXPECT_EQ(back.itherm, e.itherm);
  EXPECT_EQ(back.icross, e.icross);
  EXPECT_EQ(back.itran, e.itran);
  EXPECT_EQ(back.ishear, e.ishear);
  EXPECT_EQ(back.iangle, e.iangle);
  EXPECT_EQ(back.iosc(1), e.iosc(1));
  EXPECT_EQ(back.iosc(2), e.iosc(2));
  EXPECT_EQ(back.linear, e.linear);
  EXPECT_EQ(back.title, e.title);
  EXPECT_EQ(back.savedate, e.savedate);
  EXPECT_EQ(back.system, e.system);
  EXPECT_EQ(back.pscale_name, e.pscale_name);
  EXPECT_EQ(back.vscale_name, e.vscale_name);
  if (e.linear) {
    EXPECT_EQ(back.direction, pelk_string_utilities::ltrim(e.direction));
  }
  std::vector<std::string> docs;
  for (const auto& d : e.doc)
    if (!d.empty()) docs.push_back(d);
  for (int k = 1; k <= 20; ++k)
    EXPECT_EQ(back.doc(k), k <= static_cast<int>(docs.size()) ? docs[static_cast<std::size_t>(k - 1)] : "");
  for (int i = 1; i <= 59; ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    EXPECT_EQ(back.factor(i), e.factor(i));
    EXPECT_EQ(back.iuse(i), e.iuse(i));
    if (e.iuse(i) != 0 && e.iangle == 0) {  // the names the file shows
      EXPECT_EQ(back.parname(i), e.parname(i));
      EXPECT_EQ(back.comment(i), e.comment(i));
    }
    const double shown = static_cast<double>(e.params(i)) * e.factor(i);
    if (e.iangle == 0 && std::fabs(shown) < 1.0e6) {
      EXPECT_TRUE(near_rel(back.params(i) * e.factor(i), shown, 5.0e-6, 5.0e-5));
    }
    for (int j = 1; j <= 59; ++j) EXPECT_TRUE(near_rel(back.vcv(i, j), e.vcv(i, j), 5.0e-5, 1.0e-30));
    EXPECT_TRUE(near_rel(back.esd(i), std::sqrt(static_cast<double>(e.vcv(i, i))), 5.0e-5, 1.0e-30));
    EXPECT_EQ(back.iref(i), e.vcv(i, i) != 0.0f ? 1 : 0);
  }
  for (int a = 1; a <= 3; ++a)
    for (int k = 0; k <= 3; ++k)
      for (int p = 1; p <= 3; ++p) {
        if (k == 0 && p > 1) continue;  // not in the file
        if (e.iangle != 0) {
          EXPECT_TRUE(near_rel(back.angpoly(a, k, p), e.angpoly(a, k, p), 5.0e-6, 5.0e-6));
        }
      }
}

TEST(EosFileRoundTrip, GoldenRecordsComeBackThroughAFile) {
  for (const auto& c : golden_cases) {
    SCOPED_TRACE(c.name);
    const EOS_TYPE e = c.build();
    temp_file f(std::string(c.name) + ".eos", written(e));
    EOS_TYPE back;
    read_eos_file(f.path.string(), back);
    ASSERT_FALSE(err_eos) << err_eos_mess;
    EXPECT_FALSE(warn_eos) << warn_eos_mess;
    expect_same(back, e);
  }
}

// Lines ended by CR LF, and blank lines of every kind between the key lines
// (empty, a blank, blanks and tabs), read as the file without them: the
// reader passes such lines in one sweep. Two blocks, the second after
// blank lines, are both found.
TEST(EosFileRoundTrip, BlankLinesOfEveryKindAndCrLfEndsChangeNothing) {
  const char* const endings[] = {"\n", "\r\n"};
  const char* const blanks[] = {"", " ", " \t  "};
  for (const auto& c : golden_cases) {
    const EOS_TYPE e = c.build();
    const std::vector<std::string> lines = lines_of(written(e));
    for (const char* end : endings) {
      for (const char* blank : blanks) {
        SCOPED_TRACE(std::string(c.name) + (end[0] == '\r' ? ", CR LF" : ", LF") + ", blank line '" + blank + "'");
        std::string text = std::string(blank) + end;
        // The matrix's rows are read where they stand: no blank line among them.
        bool matrix = false;
        for (const std::string& line : lines) {
          text += line + end;
          matrix = matrix || line.find("Variance-Covariance") != std::string::npos;
          if (!matrix) text += std::string(blank) + end + blank + end;
        }
        text += std::string(blank) + end;
        {
          temp_file f(std::string(c.name) + "_blanks.eos", text);
          init_err_eos();
          EOS_TYPE back;
          read_eos_file(f.path.string(), back);
          ASSERT_FALSE(err_eos) << err_eos_mess;
          EXPECT_FALSE(warn_eos) << warn_eos_mess;
          expect_same(back, e);
        }
        temp_file two(std::string(c.name) + "_two.eos", text + text);
        init_err_eos();
        EOS_LIST_TYPE list;
        read_multiple_eos_file(two.path.string(), list);
        EXPECT_FALSE(err_eos) << err_eos_mess;
        ASSERT_EQ(list.n, 2);
        expect_same(list.eos(2), e);
      }
    }
  }
}

// Slot 8 of an angle block holds a coefficient of the first angle, no dK/dT:
// it must not switch a cross term on, or the file saved again would hold an
// angle polynomial and a model, which neither program loads.
TEST(EosFileRoundTrip, AnAngleCoefficientInSlot8BringsNoCrossTerm) {
  EOS_TYPE e = angle_poly();
  e.angpoly(1, 0, 1) = 90.5f;
  e.angpoly(1, 3, 1) = 0.001f;  // slot 8
  e.angpoly(3, 3, 3) = -2.5e-7f;
  init_err_eos();
  EOS_LIST_TYPE once = read_text(written(e));
  ASSERT_FALSE(err_eos) << err_eos_mess;
  ASSERT_EQ(once.n, 1);
  EXPECT_EQ(once.eos(1).icross, 0);
  expect_same(once.eos(1), e);
  const EOS_LIST_TYPE twice = read_text(written(once.eos(1)));
  ASSERT_FALSE(err_eos) << err_eos_mess;
  expect_same(twice.eos(1), e);
  EXPECT_EQ(written(twice.eos(1)), written(once.eos(1)));

  // The file that showed it, written by the writer: it reads, and what is
  // saved from it loads again to the same angles.
  const std::string shown = std::string(KALVOR7_TEST_DATA) + "/fuzz/eosfile/angle_coefficient_8.eos";
  EOS_TYPE first;
  read_eos_file(shown, first);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(first.icross, 0);
  EXPECT_EQ(first.iangle, 1);
  EXPECT_FLOAT_EQ(first.angpoly(1, 3, 1), 0.001f);
  temp_file saved("angle_coefficient_8.eos", written(first));
  EOS_TYPE again;
  read_eos_file(saved.path.string(), again);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  expect_same(again, first);
}

TEST(EosFileRoundTrip, ValuesBeyondTheFieldsComeBack) {
  const auto back = read_text(written(linear_direction()));
  ASSERT_EQ(back.n, 1);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(back.eos(1).params(6), -3.0e6f);       // "-0.3E+07": one digit is all 8 columns hold
  EXPECT_EQ(back.eos(1).params(7), pelk::huge);    // "Inf" carries no sign
  EXPECT_EQ(back.eos(1).params(30), pelk::huge);

  EOS_TYPE e;
  init_eos_type(e);
  e.pref = -2000.0f;
  e.tref = 12345.6f;
  e.stoich = 2.5e9f;
  const auto wide = read_text(written(e));
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(wide.eos(1).pref, -2000.0f);
  EXPECT_TRUE(near_rel(wide.eos(1).tref, 12345.6, 1.0e-7));
  EXPECT_TRUE(near_rel(wide.eos(1).stoich, 2.5e9, 1.0e-4));

  // Right at the limits of the 10-column forms; each value must come back
  // to the digits written.
  for (const float v : {1.0e9f, 999999936.0f, -1.0e8f, -99999992.0f, 9999.99999f, -999.999999f, pelk::huge}) {
    SCOPED_TRACE(v);
    e.pref = e.tref = e.stoich = e.density0 = v;
    const auto edge = read_text(written(e));
    ASSERT_FALSE(err_eos) << err_eos_mess << "\n" << written(e).substr(0, 1200);
    EXPECT_TRUE(near_rel(edge.eos(1).pref, v, 1.0e-3));
    EXPECT_TRUE(near_rel(edge.eos(1).tref, v, 1.0e-3));
    EXPECT_TRUE(near_rel(edge.eos(1).stoich, v, 1.0e-3));
    if (v > 5.0e-5f) {
      EXPECT_TRUE(near_rel(edge.eos(1).density0, v, 1.0e-3));
    }
  }
}

TEST(EosFileRoundTrip, TextsThatQuoteKeysStayTexts) {
  EOS_TYPE e = bm3_volume();
  e.title = "Kalvor parameter file of run 3, see TITLE";
  e.doc(1) = "Model = 5 was tried; VARIANCE too large";
  e.doc(2) = "Inf weights";
  const auto back = read_text(written(e));
  ASSERT_EQ(back.n, 1);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(back.eos(1).title, e.title);
  EXPECT_EQ(back.eos(1).doc(1), e.doc(1));
  EXPECT_EQ(back.eos(1).doc(2), e.doc(2));
  EXPECT_EQ(back.eos(1).imodel, 2);
  EXPECT_EQ(back.eos(1).params(1), 1503.2f);
}

TEST(EosFileRoundTrip, CrossTermOfZeroIsNotTheOlderLayout) {
  EOS_TYPE e = pvt_berman_cross();
  e.params(8) = 0.0f;
  const auto back = read_text(written(e));
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_FALSE(warn_eos) << warn_eos_mess;
  EXPECT_EQ(back.eos(1).icross, 1);
  EXPECT_EQ(back.eos(1).params(8), 0.0f);
  EXPECT_EQ(back.eos(1).params(5), e.params(5));
}

TEST(EosFileRoundTrip, TransitionFactorsOfTheRecordDoNotSkewTheFile) {
  // The transition reset shows slot 23 x1E5, a factor the reader does not
  // divide by: the file holds the factors of the reader.
  EOS_TYPE e;
  init_eos_type(e);
  e.imodel = 2;
  set_eos_names(e);
  e.itran = 3;
  init_eos_transition(e);
  e.params(23) = 2.5e-4f;
  e.params(24) = 0.012f;
  const auto back = read_text(written(e));
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_TRUE(near_rel(back.eos(1).params(23), 2.5e-4, 1e-5, 1e-9));
  EXPECT_TRUE(near_rel(back.eos(1).params(24), 0.012, 1e-5, 1e-9));
}

// ---- Reader: one rule per case ------------------------------------------------

struct read_case {
  const char* name;
  std::vector<std::string> lines;
  std::function<void(const EOS_TYPE&)> check;
};

TEST(EosFileRead, KeyLines) {
  const std::vector<read_case> cases = {
      {"Inf whatever its sign, divided by the factor",
       {"Thermal =  1,  (Berman 1988)", "Param =10   -Inf", "Param =30    Inf"},
       [](const EOS_TYPE& e) {
         EXPECT_EQ(e.params(10), pelk::huge / 1.0e5f);
         EXPECT_EQ(e.params(30), pelk::huge);
       }},
      {"leading blanks kept, system trimmed",
       {"Title = Garnet", "System = CUBIC  ", "Pscale = GPa", "Type = Linear", "Direction = Unknown"},
       [](const EOS_TYPE& e) {
         EXPECT_EQ(e.title, " Garnet");
         EXPECT_EQ(e.system, "CUBIC");
         EXPECT_EQ(e.pscale_name, " GPa");
         EXPECT_TRUE(e.linear);
         EXPECT_EQ(e.direction, " Unknown");
       }},
      {"small density is none", {"Density0 =   0.00002"}, [](const EOS_TYPE& e) { EXPECT_EQ(e.density0, 0.0f); }},
      {"implied decimals of the value field",
       {"Param =12           3"},
       [](const EOS_TYPE& e) { EXPECT_TRUE(near_rel(e.params(12), 3.0e-6, 1e-6, 1e-12)); }},
      // A named parameter line is the present layout, whose matrix follows:
      // its 55 rows stand blank here.
      {"keys only before the equals sign",
       with_blank_matrix({"Title =Real title", "Comment = see TITLE page", "Type = Linear",
                          "Direction = SHEAR plane normal", "Param =55 1.00000         (Sca 5,  Infrared data, group 5)"},
                         55),
       [](const EOS_TYPE& e) {
         EXPECT_EQ(e.title, "Real title");
         EXPECT_EQ(e.doc(1), " see TITLE page");
         EXPECT_EQ(e.direction, " SHEAR plane normal");
         EXPECT_EQ(e.ishear, 0);
         EXPECT_EQ(e.params(55), 1.0f);
         EXPECT_EQ(e.comment(55), "Infrared data, group 5");
       }},
      {"a VARIANCE line before any parameter reads no matrix",
       {"  Variance-Covariance matrix=", " 0.10000E+01", "Param = 1 5.00000"},
       [](const EOS_TYPE& e) {
         EXPECT_EQ(e.params(1), 5.0f);
         EXPECT_EQ(e.vcv(1, 1), 0.0f);
         EXPECT_EQ(e.iref(1), 0);
       }},
      {"matrix rows: N fields, blanks are 0, the rest ignored",
       {"Param = 1 2.00000", "Param = 2 3.00000", "  Variance-Covariance matrix=",
        " 0.40000E-01            0.12345E+02", " 0.10000E-01 0.90000E+00 garbage"},
       [](const EOS_TYPE& e) {
         EXPECT_FLOAT_EQ(e.vcv(1, 1), 0.04f);
         EXPECT_EQ(e.vcv(1, 2), 0.0f);
         EXPECT_FLOAT_EQ(e.vcv(2, 1), 0.01f);
         EXPECT_FLOAT_EQ(e.esd(2), std::sqrt(0.9f));
         EXPECT_EQ(e.iref(1), 1);
         EXPECT_EQ(e.iref(3), 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EOS_TYPE e = read_block(c.lines);
    EXPECT_FALSE(err_eos) << err_eos_mess;
    c.check(e);
  }
}

TEST(EosFileRead, CommentsBeyondTheTwentiethAreDropped) {
  std::vector<std::string> lines;
  for (int k = 1; k <= 22; ++k) lines.push_back(k == 2 ? "Comment =" : "Comment =note " + std::to_string(k));
  const EOS_TYPE e = read_block(lines);
  EXPECT_FALSE(err_eos);
  EXPECT_EQ(e.doc(1), "note 1");
  EXPECT_EQ(e.doc(2), "");  // a blank comment still takes its entry
  EXPECT_EQ(e.doc(20), "note 20");
}

TEST(EosFileRead, FailuresNameTheKey) {
  struct row {
    std::vector<std::string> lines;
    const char* text;
  };
  const std::vector<row> rows = {
      {{"Model =  x"}, "Error reading the EoS Model number"},
      {{"Order = 3.5"}, "Error reading the EoS Order number"},
      {{"Thermal = one"}, "Error reading the EoS Thermal model"},
      {{"Cross = ?"}, "Error reading the EoS Cross-terms model"},
      {{"Trans = 2a"}, "Error reading the EoS Transition model"},
      {{"Shear = 1x"}, "Error reading the EoS Shear model"},
      {{"Osc2 = a"}, "Error reading the Oscillator2 model"},
      {{"Osc3 = b"}, "Error reading the Oscillator3 model"},
      {{"Pref =     1.0 GPa"}, "Error reading the EoS Pressure reference"},
      {{"Tref =**********"}, "Error reading the EoS Temperature reference"},
      {{"Stoich = two"}, "Error reading the Stochiometry"},
      {{"Density0 = 3..5"}, "Error reading the reference density"},
      {{"Angles = y"}, "Error reading the Angle Model number"},
      {{"Param = 1 1.0.0"}, "Error reading the EoS Parameters"},
      {{"Param =xx 1.0"}, "Error reading the EoS Parameters"},
      {{"Angles =  1", "Model =  2"}, "EoS file contains both angle and eos models: not allowed"},
      {{"Angles =  1", "Model = -1", "Cross =  1"}, "EoS file contains both angle and eos models: not allowed"},
      {{"Param = 1 1.00000", "Param = 2 1.00000", "  Variance-Covariance matrix=", " 0.10000E+01"},
       "Error reading the EoS Variance information"},
      {{"Param = 1 1.00000", "  Variance-Covariance matrix=", " 0.1000xE+01"},
       "Error reading the EoS Variance information"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.lines.front());
    read_block(r.lines);
    EXPECT_TRUE(err_eos);
    EXPECT_EQ(err_eos_mess, r.text);
  }
}

TEST(EosFileRead, AFailedLineEndsTheBlockAtTheNextLine) {
  const EOS_TYPE e = read_block({"Model =  x", " ", "! skipped", "Title =Too late", "Order =  2"});
  EXPECT_TRUE(err_eos);
  EXPECT_EQ(err_eos_mess, "Error reading the EoS Model number");
  EXPECT_EQ(e.title, "");
  EXPECT_EQ(e.iorder, 3);
}

TEST(EosFileRead, OlderCrossTermLayoutIsMovedWithAWarning) {
  EOS_TYPE e;
  read_eos_file(data_dir + "old_cross_terms.eos", e);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_TRUE(warn_eos);
  EXPECT_EQ(warn_eos_mess, " EoS file in old format for cross terms: check parameter values carefully");
  EXPECT_EQ(e.icross, 1);
  EXPECT_FLOAT_EQ(e.params(8), -0.021f);
  EXPECT_EQ(e.params(5), 0.0f);
  EXPECT_FLOAT_EQ(e.vcv(8, 8), 1.0e-6f);
  EXPECT_FLOAT_EQ(e.vcv(1, 8), 2.0e-7f);
  EXPECT_FLOAT_EQ(e.vcv(8, 2), -1.5e-4f);
  EXPECT_TRUE(near_rel(e.vcv(8, 10), 3.0e-11, 1e-5, 1e-20));  // divided by the factor of slot 10
  EXPECT_EQ(e.vcv(5, 5), 0.0f);
  EXPECT_EQ(e.vcv(1, 5), 0.0f);
  EXPECT_FLOAT_EQ(e.esd(8), 0.001f);
  EXPECT_EQ(e.iref(8), 1);
  EXPECT_EQ(e.iref(5), 0);
  EXPECT_TRUE(near_rel(e.params(10), 2.82e-5, 1e-6, 1e-12));
}

TEST(EosFileRead, OlderAplLayoutIsMovedWithAWarning) {
  EOS_TYPE e;
  read_eos_file(data_dir + "old_apl.eos", e);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(warn_eos_mess, "   EoS file in old format for APL EoS: check parameter values carefully");
  EXPECT_EQ(e.params(5), 32.0f);
  EXPECT_FLOAT_EQ(e.vcv(5, 5), 0.25f);
  EXPECT_FLOAT_EQ(e.vcv(1, 5), 0.002f);
  EXPECT_EQ(e.vcv(4, 4), 0.0f);
  EXPECT_EQ(e.iref(4), 0);
  // Kpp is implied again from K0, Kp and the moved Z.
  EXPECT_NE(e.params(4), 32.0f);
}

// A file of the present layout that stops before its matrix and its 59 rows,
// or inside a line, was cut off (a copy or a save broken off): it is
// refused with the line where it stops, whatever its first lines would give
// (cut in K0's field, "18" alone would be K0 = 1.8E-5 and the older
// cross-term layout would move slot 5 into dK/dT). The files of
// tests/data/eos/cut are cut from whole.eos; the other rows cut it here.
TEST(EosFileRead, AFileCutShortIsRefusedWithTheLineItStopsAt) {
  const std::string& cut_dir = kalvor7_test::cut_eos_dir;
  const std::string whole = slurp(cut_dir + "whole.eos");
  // The text up to the end of line n (1-based) with its line end, or
  // without it, or the first `chars` characters of line n.
  const auto line_start = [&](int n) {
    std::size_t at = 0;
    for (int k = 1; k < n; ++k) at = whole.find('\n', at) + 1;
    return at;
  };
  const auto through_line = [&](int n, bool with_end) { return whole.substr(0, line_start(n + 1) - (with_end ? 0 : 1)); };
  const auto inside_line = [&](int n, std::size_t chars) { return whole.substr(0, line_start(n) + chars); };
  const int header = [&] {
    const std::vector<std::string> l = lines_of(whole);
    return static_cast<int>(std::find(l.begin(), l.end(), "  Variance-Covariance matrix=") - l.begin()) + 1;
  }();
  ASSERT_EQ(lines_of(whole)[static_cast<std::size_t>(header - 3)].substr(0, 9), "Param =59");
  const std::string cut = "The EoS file is cut short: ";
  struct row {
    std::string name;
    std::string text;     // the file's content; empty: the fixture file of that name
    std::string refusal;  // empty: it reads
  };
  std::vector<row> rows;
  for (const auto& c : kalvor7_test::cut_eos_files) rows.push_back({c.name, "", c.refusal});
  const row cut_here[] = {
      {"after the last parameter", through_line(header - 1, true),
       cut + "its EoS ends at line " + std::to_string(header - 2) + ", before the variance-covariance matrix"},
      {"after the matrix header", through_line(header, true),
       cut + "its EoS ends at line " + std::to_string(header) + ", after 0 of the 59 rows of the variance-covariance matrix"},
      {"after 30 rows", through_line(header + 30, true),
       cut + "its EoS ends at line " + std::to_string(header + 30) +
           ", after 30 of the 59 rows of the variance-covariance matrix"},
      {"inside row 40", inside_line(header + 40, 100), cut + "it ends inside line " + std::to_string(header + 40)},
      {"inside the last row", inside_line(header + 59, 707), cut + "it ends inside line " + std::to_string(header + 59)},
      // Every value is there; only the writer's blank lines and last line end are not.
      {"after the last row's last field", through_line(header + 59, false), ""},
      {"whole.eos", "", ""},
  };
  rows.insert(rows.end(), std::begin(cut_here), std::end(cut_here));
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string path = cut_dir + r.name;
    std::optional<temp_file> made;
    if (!r.text.empty()) {
      made.emplace("cut.eos", r.text);
      path = made->path.string();
    }
    EOS_TYPE e;
    read_eos_file(path, e);
    if (r.refusal.empty()) {
      ASSERT_FALSE(err_eos) << err_eos_mess;
      EXPECT_FALSE(warn_eos) << warn_eos_mess;
      EXPECT_FLOAT_EQ(e.params(2), 182.3f);
      EXPECT_EQ(e.icross, 1);
      EXPECT_GT(e.vcv(1, 1), 0.0f);
      continue;
    }
    EXPECT_TRUE(err_eos);
    EXPECT_EQ(su::rtrim(err_eos_mess), r.refusal);
    EXPECT_EQ(eos_file_failure_text(path), r.refusal + " (EoS file " + path + ")");
    EOS_LIST_TYPE list;
    read_multiple_eos_file(path, list);
    EXPECT_TRUE(err_eos);
  }
}

// The older layouts are read as far as they go: without their matrix, or
// with a matrix of their own highest slot only, as before.
TEST(EosFileRead, AFileOfAnOlderLayoutIsReadAsItComes) {
  for (const char* name : {"old_cross_terms.eos", "old_apl.eos"}) {
    SCOPED_TRACE(name);
    std::string text = slurp(data_dir + name);
    EOS_TYPE with_matrix;
    read_eos_file(data_dir + name, with_matrix);
    ASSERT_FALSE(err_eos) << err_eos_mess;
    EXPECT_TRUE(warn_eos);
    temp_file cut("old_no_matrix.eos", text.substr(0, text.find("  Variance")));
    EOS_TYPE e;
    read_eos_file(cut.path.string(), e);
    ASSERT_FALSE(err_eos) << err_eos_mess;
    EXPECT_TRUE(warn_eos);
    EXPECT_EQ(e.params, with_matrix.params);
    EXPECT_EQ(e.vcv(1, 1), 0.0f);
  }
}

// A used parameter whose field holds "Inf", or a value beyond the float
// range, is taken as the largest float and named; an unused one is no part
// of the EoS (bm3_volume.eos holds an Inf in slot 30 and reads silently).
TEST(EosFileRead, ValuesTakenAsTheLargestFloatAreNamed) {
  std::string text = slurp(data_dir + "bm3_volume.eos");
  EOS_TYPE plain;
  read_eos_file(data_dir + "bm3_volume.eos", plain);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_FALSE(warn_eos) << warn_eos_mess;
  EXPECT_EQ(plain.params(30), pelk::huge);

  const auto replace = [&text](const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  replace("Param = 2 171.300 ", "Param = 2    inf  ");
  replace("Param = 3 4.42000 ", "Param = 3 -1.0E+39");
  temp_file file("inf.eos", text);
  EOS_TYPE e;
  read_eos_file(file.path.string(), e);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(e.params(2), pelk::huge);
  EXPECT_EQ(e.params(3), -pelk::huge);
  EXPECT_TRUE(warn_eos);
  EXPECT_EQ(warn_eos_mess, "   Inf or beyond the float range in the file, taken as the largest float: K0, Kp");
}

TEST(EosFileRead, ExtraOscillatorsStayWithAWarning) {
  read_block({"Thermal =  7", "Osc2 =  1"});
  EXPECT_FALSE(err_eos);
  EXPECT_EQ(warn_eos_mess, "   Extra oscillators in eos file. These are not supported in this version");
}

// Model indices out of their range: the record holds the model they became
// and read_eos_file says which it reset, to what and by what name. Each row
// changes lines of the written file of a BM3 + Berman + dK/dT record.
TEST(EosFileRead, ModelIndicesOutOfRangeAreResetAndSaid) {
  struct row {
    const char* name;
    std::vector<std::pair<std::string, std::string>> lines;  // written line -> line of the file
    const char* said;                                        // "": no reset
    int imodel, iorder, itherm, icross;
  };
  const row rows[] = {
      {"as written", {}, "", 2, 3, 1, 1},
      {"model 12", {{"Model =  2", "Model = 12"}}, "Model = 12 was reset to 0 (None)", 0, 3, 1, 1},
      {"model -3", {{"Model =  2", "Model = -3"}}, "Model = -3 was reset to 0 (None)", 0, 3, 1, 1},
      {"thermal 11", {{"Thermal =  1", "Thermal = 11"}}, "Thermal = 11 was reset to 0 (None)", 2, 3, 0, 1},
      {"order 9", {{"Order =  3", "Order =  9"}}, "Order = 9 was reset to 3", 2, 3, 1, 1},
      {"order 1", {{"Order =  3", "Order =  1"}}, "Order = 1 was reset to 3", 2, 3, 1, 1},
      {"order 4 is in range", {{"Order =  3", "Order =  4"}}, "", 2, 4, 1, 1},
      // Out of range it is 0; the dK/dT of slot 8 then makes it 1.
      {"cross 7", {{"Cross =  1", "Cross =  7"}}, "Cross = 7 was reset to 1 (Linear dK/dT)", 2, 3, 1, 1},
      // A file that names no cross term beside a dK/dT: the rule of the
      // format, no reset.
      {"cross 0 with a dK/dT", {{"Cross =  1", "Cross =  0"}}, "", 2, 3, 1, 1},
      {"no compression model and order 0", {{"Model =  2", "Model =  0"}, {"Order =  3", "Order =  0"}}, "", 0, 0, 1, 1},
      // Without a compression model an order is still one the engine takes.
      {"several",
       {{"Model =  2", "Model =  9"}, {"Order =  3", "Order = 17"}, {"Shear =  0", "Shear =  4"}},
       "Model = 9 was reset to 0 (None)\r\nOrder = 17 was reset to 3\r\nShear = 4 was reset to 0 (None)",
       0, 3, 1, 1},
  };
  EOS_TYPE e = pvt_berman_cross();
  set_eos_use(e);
  const std::string base = written(e);
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string text = base;
    for (const auto& [from, to] : r.lines) {
      const std::size_t at = text.find("\n" + from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at + 1, from.size(), to);
    }
    temp_file file("resets.eos", text);
    EOS_TYPE got;
    std::vector<eos_index_reset> resets{{"stale", 1, 2}};
    read_eos_file(file.path.string(), got, resets);
    ASSERT_FALSE(err_eos) << err_eos_mess;
    EXPECT_EQ(eos_index_resets_text(resets, got), r.said);
    EXPECT_EQ(got.imodel, r.imodel);
    EXPECT_EQ(got.iorder, r.iorder);
    EXPECT_EQ(got.itherm, r.itherm);
    EXPECT_EQ(got.icross, r.icross);
    // The record is the one read_eos_file gives without the resets.
    EOS_TYPE plain;
    read_eos_file(file.path.string(), plain);
    EXPECT_EQ(plain, got);
  }
  // A file that does not read resets nothing.
  temp_file bad("resets_bad.eos", " Kalvor parameter file\nModel = 12\nOrder = x\n");
  EOS_TYPE got;
  std::vector<eos_index_reset> resets;
  read_eos_file(bad.path.string(), got, resets);
  EXPECT_TRUE(err_eos);
  EXPECT_TRUE(resets.empty());
}

// ---- Reader: files and blocks -------------------------------------------------

TEST(EosFileRead, FramedHeaderBeforeTheBlockIsNoPartOfIt) {
  const std::string block = slurp(data_dir + "bm3_volume.eos");
  std::string header = " !" + std::string(81, '*') + "!\n";
  header += " !****  Title = header line, Model =  7  ****!\n";
  header += " !" + std::string(81, '*') + "!\n \n";
  temp_file with(std::string("framed.eos"), header + block);
  EOS_TYPE framed, bare;
  read_eos_file(data_dir + "bm3_volume.eos", bare);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  read_eos_file(with.path.string(), framed);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(framed, bare);
}

TEST(EosFileRead, FileWithoutBlockTitleIsOneBlock) {
  EOS_TYPE e;
  read_eos_file(data_dir + "no_block_title.eos", e);
  ASSERT_FALSE(err_eos) << err_eos_mess;
  EXPECT_EQ(e.title, "Without block title");
  EXPECT_EQ(e.imodel, 1);
  EXPECT_EQ(e.params(2), 123.0f);
}

TEST(EosFileRead, FirstOfTwoBlocksWhileTheFailureOfTheSecondStays) {
  EOS_TYPE e;
  read_eos_file(data_dir + "two_blocks.eos", e);
  EXPECT_TRUE(err_eos);
  EXPECT_EQ(err_eos_mess, "Error reading the EoS Model number");
  EXPECT_EQ(e.title, "First block");
  EXPECT_EQ(e.params(1), 55.0f);

  const auto list = read_text(slurp(data_dir + "two_blocks.eos"));
  ASSERT_EQ(list.n, 2);
  EXPECT_EQ(list.eos(2).title, "Second block");
}

TEST(EosFileRead, BlocksBeyondTheNinthAreDroppedWithAWarning) {
  const auto list = read_text(slurp(data_dir + "ten_blocks.eos"));
  ASSERT_EQ(list.n, 9);
  EXPECT_FALSE(err_eos);
  EXPECT_TRUE(warn_eos);
  EXPECT_EQ(warn_eos_mess, " EoS file holds more than 9 EoS: only the first 9 were read");
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(list.eos(k).title, "Block " + std::to_string(k));
    EXPECT_EQ(list.eos(k).params(1), 10.0f * k);
  }
}

TEST(EosFileRead, MissingOrEmptyFileHoldsNoEos) {
  temp_file empty("empty.eos", "");
  for (const std::string& name : {data_dir + "no_such_file.eos", empty.path.string()}) {
    SCOPED_TRACE(name);
    EOS_TYPE e;
    e.title = "stale";
    read_eos_file(name, e);
    EXPECT_TRUE(err_eos);
    EXPECT_EQ(err_eos_mess, "No EoS found in EoS file ");
    EXPECT_EQ(e.title, "");

    EOS_LIST_TYPE list;
    allocate_eos_list(3, list);
    read_multiple_eos_file(name, list);
    EXPECT_TRUE(err_eos);
    EXPECT_EQ(err_eos_mess, "Impossible to read the EoS file ");
    EXPECT_EQ(list.n, 0);
  }
}

TEST(EosFileRead, MultipleFileReaderKeepsEveryBlock) {
  EOS_LIST_TYPE list;
  read_multiple_eos_file(data_dir + "two_blocks.eos", list);
  ASSERT_EQ(list.n, 2);
  EXPECT_TRUE(err_eos);
  EXPECT_EQ(list.eos(1).title, "First block");
  EXPECT_EQ(list.eos(2).title, "Second block");
}

}  // namespace
