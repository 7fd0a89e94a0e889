// The developer's listing of an EoS record: its layout line by line, the
// texts trimmed, the number fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "files/eos_dump.h"
#include "eos_file.h"

namespace kalvor7 {
namespace {

using pelk_eos::EOS_TYPE;

std::vector<std::string> dump_lines(const EOS_TYPE& eos) {
  std::ostringstream out;
  check_tipo(eos, out);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Index of the first line equal to text, or -1.
int find_line(const std::vector<std::string>& lines, const std::string& text) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == text) return static_cast<int>(i);
  return -1;
}

EOS_TYPE sample_eos() {
  EOS_TYPE eos;
  eos.title = "Quartz BM3   ";
  eos.model = "Birch-Murnaghan";
  eos.tmodel = "Berman 1988";
  eos.tranmodel = "None";
  eos.smodel = "None";
  eos.cmodel = "None";
  eos.parname(1) = "V0";
  eos.parname(2) = "K0";
  eos.comment(1) = "Volume at reference P and T ";
  eos.pscale_name = "GPa";
  eos.vscale_name = "A^3";
  for (int k = 1; k <= 20; ++k) eos.doc(k) = "doc line " + std::to_string(k);
  eos.savedate = "16/12/2026 at 08:40";
  eos.imodel = 3;
  eos.iorder = 3;
  eos.itherm = 2;
  eos.iuse(1) = 1;
  eos.iuse(21) = 2;
  eos.iuse(29) = 3;
  eos.iuse(49) = 1;
  eos.iuse(50) = 1;  // never listed
  eos.pref = 0.0001f;
  eos.tref = 298.0f;
  eos.stoich = 1.0f;
  eos.density0 = 2.6485f;
  eos.params(1) = 1.5f;
  eos.params(2) = 10000.0f;
  eos.params(3) = 0.05f;
  eos.params(4) = 9999.4f;
  eos.params(5) = 0.1f;
  eos.params(6) = -37.25f;
  eos.esd(1) = 0.002f;
  eos.iwt(1) = 1;
  eos.iwt(3) = 1;
  eos.iref(2) = 1;
  eos.factor(2) = 1000.0f;
  return eos;
}

TEST(EosDump, ListsEveryItemInOrderWithTheStatedCounts) {
  const auto lines = dump_lines(sample_eos());
  // 1 + 5 model lines + 59 names + 59 comments + 10 doc lines + 29 use pairs
  // + 4 reference values + 3 x 59 reals + 4 weights + 59 refinement flags,
  // the labels, blanks and markers between them.
  ASSERT_EQ(lines.size(), 446u);
  EXPECT_EQ(lines.front(), ">>>> EOS TYPE <<<<");
  EXPECT_EQ(lines.back(), ">>>> ****** <<<<");

  // Each heading, and what follows it.
  const std::vector<std::pair<std::string, std::string>> after = {
      {" ParName", "  1  V0"},
      {" Comments", "  1  Volume at reference P and T"},
      {" Doc", "  1  doc line 1"},
      {" Usable Parameters", "  1:  1     21:  2"},
      {" Values in Parameters", "  1:    1.500    "},
      {" ESD in Parameters", "  1:   0.2000E-02"},
      {" Weighting for LSQ", "  1:  1"},
      {" Refinable Parameters", "  1:   0"},
      {" Factor for Parameters", "  1:    1.000    "},
  };
  int last = -1;
  for (const auto& [heading, next] : after) {
    const int at = find_line(lines, heading);
    ASSERT_GT(at, last) << heading << " missing or out of order";
    EXPECT_EQ(lines[at - 1], " ") << "no blank line before " << heading;
    EXPECT_EQ(lines[at + 1], next) << heading;
    last = at;
  }

  // Only the first 10 doc lines.
  const int doc = find_line(lines, " Doc");
  EXPECT_EQ(lines[doc + 10], " 10  doc line 10");
  EXPECT_EQ(lines[doc + 11], " ");
  EXPECT_EQ(find_line(lines, " 11  doc line 11"), -1);
}

TEST(EosDump, TextsFlagsAndReferenceValues) {
  const auto lines = dump_lines(sample_eos());
  for (const std::string expected :
       {"    Title:Quartz BM3", "    Model:Birch-Murnaghan", "   TModel:Berman 1988", "TranModel:None",
        " PScale Name:GPa", " VScale Name:A^3", " SaveDate:16/12/2026 at 08:40", " IModel:   3",
        " IOrder:   3", " Linear: NO", " ITherm:   2", "  ITran:   0", " ICross:   0",
        "    PRef:   0.000", "    TRef: 298.000", "  Stoich:  1.0000", " Density:  2.6485", " TRef FREE",
        "PThermal NO ", "  9:  0     29:  3", " 29:  3     49:  1", "  2:   1"})
    EXPECT_NE(find_line(lines, expected), -1) << '"' << expected << '"';
  // The pairs end at 29 and 49: flags 50-59 are not listed.
  const int use = find_line(lines, " Usable Parameters");
  EXPECT_EQ(lines[use + 29], " 29:  3     49:  1");
  EXPECT_EQ(lines[use + 30], " ");
}

TEST(EosDump, TheOtherSideOfEachFlagAndABlankTitle) {
  EOS_TYPE eos = sample_eos();
  eos.title.clear();
  eos.linear = true;
  eos.tref_fixed = true;
  eos.pthermaleos = true;
  const auto lines = dump_lines(eos);
  EXPECT_EQ(lines[1], "    Title:");
  for (const std::string expected : {" Linear: YES", " TRef FIXED", "PThermal EOS"})
    EXPECT_NE(find_line(lines, expected), -1) << expected;
}

// G12.4: fixed with 4 significant digits and 4 blanks from 0.1 to below
// 10000 and for zero, exponent form otherwise.
TEST(EosDump, ParameterValuesInTheGeneralField) {
  const auto lines = dump_lines(sample_eos());
  const int at = find_line(lines, " Values in Parameters");
  const std::vector<std::string> expected = {
      "  1:    1.500    ",   // 1.5
      "  2:   0.1000E+05",   // 10000
      "  3:   0.5000E-01",   // 0.05
      "  4:    9999.    ",   // 9999.4
      "  5:   0.1000    ",   // 0.1
      "  6:   -37.25    ",   // -37.25
      "  7:    0.000    ",   // zero
  };
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[at + 1 + i], expected[i]);
  const int factor = find_line(lines, " Factor for Parameters");
  EXPECT_EQ(lines[factor + 2], "  2:    1000.    ");
}

// Whole listings of two records read from the engine's fixtures, byte for
// byte. A mismatch leaves the listing written in the build folder.
TEST(EosDump, GoldenListingsOfRecordsReadFromFiles) {
  namespace fs = std::filesystem;
  const fs::path data = fs::path(KALVOR7_TEST_DATA);
  struct golden_case {
    const char* eos_file;
    std::function<void(EOS_TYPE&)> edit;
    const char* golden;
  };
  const golden_case cases[] = {
      {"pvt_berman_cross.eos", [](EOS_TYPE&) {}, "bm3_berman.golden"},
      // A linear Vinet record without its title; a parameter of -3E6.
      {"linear_direction.eos", [](EOS_TYPE& e) { e.title.clear(); }, "linear.golden"},
  };
  for (const golden_case& c : cases) {
    EOS_TYPE eos;
    pelk_eos::read_eos_file((data / "eos" / c.eos_file).string(), eos);
    ASSERT_FALSE(pelk_eos::err_eos) << c.eos_file << ": " << pelk_eos::err_eos_mess;
    c.edit(eos);
    std::ostringstream out;
    check_tipo(eos, out);
    std::ifstream in(data / "fitting" / c.golden, std::ios::binary);
    std::stringstream golden;
    golden << in.rdbuf();
    if (out.str() != golden.str()) {
      std::ofstream(fs::path(c.golden).replace_extension(".actual"), std::ios::binary) << out.str();
      ADD_FAILURE() << c.golden << " differs; the listing is in " << fs::current_path() / c.golden;
    }
  }
}

}  // namespace
}  // namespace kalvor7
