// Reports of an EoS: the information block and the confidence-ellipse
// listing, checked byte for byte against golden files and line by line where
// one rule is at stake.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "eos_report_internal.h"
#include "esd_fixtures.h"
#include "pelk_eos.h"
#include "pelk_string_utilities.h"
#include "reference_eos.h"
#include "report_fixtures.h"
#include "report_golden.h"
#include "thread_count_scope.h"

namespace kalvor7_test {
namespace {

using pelk_eos::EOS_TYPE;

std::string info_of(const EOS_TYPE& e) {
  std::ostringstream out;
  pelk_eos::write_info_eos(e, out);
  return out.str();
}

// ---- Information block: whole reports -------------------------------------------

EOS_TYPE angle_eos() {
  EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.title = "Monoclinic beta polynomial";
  e.system = "Monoclinic";
  e.pscale_name = "GPa";
  e.iangle = 1;
  pelk_eos::init_eos_angles(e);
  finish_setup(e);
  e.angpoly(2, 0, 1) = 103.5f;
  e.angpoly(2, 1, 1) = -0.125f;
  e.angpoly(2, 1, 2) = 0.0031f;
  e.angpoly(2, 2, 1) = 1.5e-3f;
  e.angpoly(2, 3, 1) = -2.5e-4f;
  return e;
}

// MGD with one extra Einstein oscillator and the polynomial shear modulus.
EOS_TYPE mgd_oscillator_eos() {
  EOS_TYPE e = mgd_eos();
  e.iosc(1) = 2;
  pelk_eos::init_eos_osc(e, 1);
  e.ishear = 1;
  pelk_eos::init_eos_shear(e);
  finish_setup(e);
  e.params(40) = 0.25f;
  e.params(41) = 1100.0f;
  e.params(30) = 131.0f;
  e.params(31) = 2.4f;
  return e;
}

// BM3 with a Landau PVT transition.
EOS_TYPE transition_eos() {
  EOS_TYPE e = bm3_eos();
  e.itran = 3;
  pelk_eos::init_eos_transition(e);
  finish_setup(e);
  pelk_eos::set_eos_factors(e);
  return e;
}

TEST(EosReportInfo, GoldenReports) {
  struct golden_case {
    const char* name;
    EOS_TYPE (*make)();
  };
  const golden_case cases[] = {
      {"info_bm3.txt", bm3_eos},
      {"info_linear.txt", linear_eos},
      {"info_pvt_berman.txt", pvt_berman_eos},
      {"info_mgd.txt", mgd_eos},
      {"info_mgd_oscillator_shear.txt", mgd_oscillator_eos},
      {"info_transition.txt", transition_eos},
      {"info_angles.txt", angle_eos},
  };
  for (const golden_case& c : cases) {
    SCOPED_TRACE(c.name);
    const EOS_TYPE e = c.make();
    const EOS_TYPE before = e;
    EXPECT_TRUE(matches_golden(info_of(e), c.name));
    EXPECT_TRUE(e == before);
    EXPECT_FALSE(pelk_eos::err_eos);
  }
}

// ---- Information block: single rules ---------------------------------------------

TEST(EosReportInfo, VolumeEosWithoutModelsPrintsIdentificationOnly) {
  EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.imodel = 0;
  finish_setup(e);
  e.title = "Bare";
  e.doc(2) = "second line";
  e.system = "Cubic";
  e.pscale_name = "GPa";  // no model: the unit is not shown
  const std::vector<std::string> expected = {
      " ", " ", "  EOS Information", "-------------------", " ", "    Title: Bare", "Eos Saved: ",
      "  Comment: second line", " ", "   System: Cubic", "    Class: Volume", " "};
  EXPECT_EQ(lines_of(info_of(e)), expected);
}

TEST(EosReportInfo, ThermalEosWithoutCompressionListsV0InThermalBlock) {
  EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.imodel = 0;
  e.itherm = 1;
  pelk_eos::init_eos_thermal(e);
  finish_setup(e);
  pelk_eos::set_eos_factors(e);
  e.pscale_name = "GPa";
  e.params(1) = 40.0f;
  e.params(10) = 3.0e-5f;
  const std::vector<std::string> lines = lines_of(info_of(e));
  for (const std::string& l : lines) {
    EXPECT_EQ(l.find("Pscale"), std::string::npos);
    EXPECT_EQ(l.find("Compressibility"), std::string::npos);
  }
  // V0 right-adjusted in five columns after three blanks, its value from
  // column 11, ":" in column 30 and the description right after it.
  const std::string v0 = "      V0:  40.0000";
  const std::string v0_line = v0 + std::string(29 - v0.size(), ' ') + ":" + e.comment(1);
  EXPECT_TRUE(has_line(lines, v0_line)) << info_of(e);
  const std::string a0 = "   alph0:  3.00000";
  EXPECT_TRUE(has_line(lines, a0 + std::string(29 - a0.size(), ' ') + ":" + e.comment(10))) << info_of(e);
}

TEST(EosReportInfo, TableEosShowsUnitsAndModelButNoParameters) {
  EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.imodel = -1;
  finish_setup(e);
  e.pscale_name = "kbar";
  e.vscale_name = "A^3";
  e.stoich = 2.0f;
  const std::vector<std::string> lines = lines_of(info_of(e));
  ASSERT_GE(lines.size(), 10u);
  // The stoichiometry field is F8.3 from column 27.
  const std::vector<std::string> expected = {
      "    Class: Volume", "   Pscale: kbar", "   Vscale: A^3", "   Stoichiometry:" + std::string(12, ' ') + "2.000",
      " ", "  Compressibility", "-------------------", " ", "    Model: PTV Table", " "};
  EXPECT_EQ(std::vector<std::string>(lines.end() - 10, lines.end()), expected) << info_of(e);
}

TEST(EosReportInfo, LongValueTextIsCutByTheColonInColumn30) {
  EOS_TYPE e = bm3_eos();
  e.params(2) = -1234567.0f;
  e.esd(2) = 0.0000012f;
  std::string value;
  pelk_string_utilities::setnum_std(e.params(2), e.esd(2), value, 30);
  ASSERT_GT(pelk_string_utilities::rtrim(value).size(), 19u);
  for (const std::string& l : lines_of(info_of(e))) {
    if (l.rfind("      K0: ", 0) != 0) continue;
    EXPECT_EQ(l.substr(10, 19), value.substr(0, 19));
    EXPECT_EQ(l.substr(29), ":" + e.comment(2));
    return;
  }
  ADD_FAILURE() << "no K0 line in\n" << info_of(e);
}

TEST(EosReportInfo, GroupScalesFlagOnlyFixedValues) {
  EOS_TYPE e = bm3_eos();
  e.iuse(52) = 3;  // an implied scale is not called so here
  std::ostringstream out;
  pelk_eos::write_info_eos_groupscales(e, out);
  const std::vector<std::string> lines = lines_of(out.str());
  ASSERT_EQ(lines.size(), 6u) << out.str();
  EXPECT_EQ(lines[4].find("[IMPLIED VALUE]"), std::string::npos);
  EXPECT_TRUE(lines[5].ends_with(":Scale factor for data group 3 [FIXED VALUE]")) << lines[5];
}

TEST(EosReportInfo, AnglePolynomialLines) {
  EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.iangle = 1;
  pelk_eos::init_eos_angles(e);
  e.angpoly(1, 1, 1) = -0.125f;  // alpha: constant 90 and a negative P term only
  struct angle_case {
    const char* name;
    std::optional<int> angle;
    std::vector<std::string> lines;
  };
  const angle_case cases[] = {
      {"alpha only", 1, {"     alpha= 90.000 -0.1250P"}},
      {"all three", std::nullopt, {"     alpha= 90.000 -0.1250P", "     beta = 90.000", "     gamma= 90.000"}},
      {"angle 0", 0, {}},
      {"angle 4", 4, {}},
  };
  for (const angle_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out;
    pelk_eos::write_info_angle_poly(e, c.angle, out);
    EXPECT_EQ(lines_of(out.str()), c.lines);
  }
  e.iangle = 0;
  std::ostringstream none;
  pelk_eos::write_info_angle_poly(e, std::nullopt, none);
  EXPECT_EQ(none.str(), "");
}

TEST(EosReportInfo, BlocksOfUnusedModelsWriteNothing) {
  const EOS_TYPE e = bm3_eos();
  std::ostringstream out;
  pelk_eos::write_info_eos_oscillator(e, out);
  pelk_eos::write_info_eos_cross(e, out);
  pelk_eos::write_info_eos_transition(e, out);
  pelk_eos::write_info_eos_shear(e, out);
  EXPECT_EQ(out.str(), "");
}

// ---- Confidence ellipse ------------------------------------------------------------

// Five points of an ellipse of K0 and K' round (37.12, 5.99).
pelk::matrix1<float> fixture_ellipse() {
  const float pts[5][3] = {{36.2f, 6.17f, 6.17f},
                           {36.6f, 6.415f, 5.998f},
                           {37.12f, 6.41f, 5.57f},
                           {37.64f, 5.982f, 5.565f},
                           {38.04f, 5.81f, 5.81f}};
  pelk::matrix1<float> xyy(3, 200);
  for (int j = 1; j <= 5; ++j) {
    for (int i = 1; i <= 3; ++i) xyy(i, j) = pts[j - 1][i - 1];
  }
  return xyy;
}

TEST(EosReportConlev, GoldenListing) {
  const EOS_TYPE e = bm3_eos();
  std::ostringstream out;
  pelk_eos::write_info_conlev(e, 2, 3, 2, out);
  pelk_eos::write_data_conlev(fixture_ellipse(), 5, out);
  EXPECT_TRUE(matches_golden(out.str(), "conlev_k0_kp.txt"));
  for (const std::string& l : lines_of(out.str())) {
    if (l.rfind("   ", 0) == 0 && l.find("axis") == std::string::npos && l.find("covariance") == std::string::npos) {
      EXPECT_EQ(l.size(), 39u) << l;
    }
  }
}

TEST(EosReportConlev, LevelIsShownInSixColumnsBeforeThePercent) {
  const EOS_TYPE e = bm3_eos();
  const std::pair<int, const char*> levels[] = {{1, "  68.30%"}, {5, "  99.73%"}, {6, "  99.99%"}};
  for (const auto& [isig, text] : levels) {
    std::ostringstream out;
    pelk_eos::write_info_conlev(e, 1, 2, isig, out);
    const std::vector<std::string> lines = lines_of(out.str());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], std::string("Coordinates for confidence ellipse at confidence level of") + text);
    EXPECT_TRUE(lines[1].empty() && lines[0].empty());
  }
}

TEST(EosReportConlev, OutOfRangeArgumentsWriteNothing) {
  const EOS_TYPE e = bm3_eos();
  struct bad_case {
    int ix, iy, isig;
  };
  for (const bad_case& c : {bad_case{2, 3, 0}, bad_case{2, 3, 7}, bad_case{0, 3, 1}, bad_case{2, 60, 1}}) {
    std::ostringstream out;
    pelk_eos::write_info_conlev(e, c.ix, c.iy, c.isig, out);
    EXPECT_EQ(out.str(), "") << c.ix << " " << c.iy << " " << c.isig;
  }
}

TEST(EosReportConlev, PointCountIsBoundedByTheArray) {
  const pelk::matrix1<float> xyy = fixture_ellipse();
  struct count_case {
    int n;
    std::size_t lines;
  };
  for (const count_case& c : {count_case{0, 0}, count_case{-3, 0}, count_case{2, 2}, count_case{500, 200}}) {
    std::ostringstream out;
    pelk_eos::write_data_conlev(xyy, c.n, out);
    EXPECT_EQ(lines_of(out.str()).size(), c.lines) << c.n;
  }
  std::ostringstream none;
  pelk_eos::write_data_conlev(pelk::matrix1<float>(2, 10), 5, none);
  EXPECT_EQ(none.str(), "");
}

// ---- P-T table: header and grid ---------------------------------------------------

std::vector<std::string> header_of(const EOS_TYPE& e, const char* scale) {
  std::ostringstream out;
  pelk_eos::write_vumocal_header(e, out, scale);
  return lines_of(out.str());
}

constexpr const char* volume_title =
    "     Volume  esdV       V/V0T  esd(V/V0T)  K      esdK  Kprime esdKp   Kpp  esdKpp  f         esdf       NP"
    "      esdNP   dK/dT    esddK   alpha  esda";
constexpr const char* length_title =
    "     Length  esdL       L/L0T  esd(L/L0T)  M      esdM  Mprime esdMp   Mpp  esdMpp  f         esdf       NP"
    "      esdNP   dM/dT    esddK   alpha  esda";

EOS_TYPE murnaghan_eos() {
  EOS_TYPE e = bm3_eos();
  e.imodel = 1;
  finish_setup(e);
  return e;
}

EOS_TYPE linear_berman_eos() {
  EOS_TYPE e = linear_eos();
  e.itherm = 1;
  pelk_eos::init_eos_thermal(e);
  finish_setup(e);
  e.params(18) = 1.2f;
  return e;
}

EOS_TYPE einstein_eos() {
  EOS_TYPE e = mgd_eos();
  e.itherm = 8;
  finish_setup(e);
  return e;
}

EOS_TYPE mgd_transition_eos() {
  EOS_TYPE e = mgd_eos();
  e.itran = 1;
  pelk_eos::init_eos_transition(e);
  finish_setup(e);
  return e;
}

TEST(EosReportTable, HeaderNotesAndTitleFollowTheModels) {
  const std::string thermal_note = "  Note that values of alpha are multiplied by a factor of   1.0x10^5";
  const std::string relative = "  Normalised Pressure (NP) and finite strain (f) are defined relative to V at P=0 and same T";
  struct header_case {
    const char* name;
    EOS_TYPE (*make)();
    const char* scale;
    std::vector<std::string> notes;  // the lines between the leading and closing empty lines
    std::string title;
  };
  const header_case cases[] = {
      {"BM3", bm3_eos, "K", {"", "", "", "  Normalised Pressure is NP and finite strain is f"},
       std::string(" Press   TempK") + volume_title},
      {"Murnaghan, Celsius", murnaghan_eos, "celsius",
       {"", "", "", "  Do not forget: Normalised Pressure and strain not defined for Murnaghan Eos"},
       std::string(" Press   TempC") + volume_title},
      {"linear, blank scale", linear_eos, "", {"", "", "", "  Normalised Pressure is NP and finite strain is f"},
       std::string(" Press   TempK") + length_title},
      {"linear Berman, gamma0", linear_berman_eos, "x", {thermal_note, "", "", "", relative},
       std::string(" Press   TempK") + length_title + "    Ms    Gamma"},
      {"Berman, A^3, density", pvt_berman_eos, "k",
       {thermal_note, "  Heat capacities are in units that depend on the volume and pressure units", "", "", "",
        relative},
       std::string(" Press   TempK") + volume_title + "  density  esdden    Ks    Gamma"},
      {"MGD, molar", mgd_eos, "C",
       {thermal_note, "  Heat capacities in J/mol/K provided K0 in kbar or GPa", "", "", "", relative},
       std::string(" Press   TempC") + volume_title + "  density  esdden  Ptherm    Ks    Gamma DebyeT    Cp      Cv"},
      {"Einstein", einstein_eos, "K",
       {thermal_note, "  Heat capacities in J/mol/K provided K0 in kbar or GPa", "", "", "", relative},
       std::string(" Press   TempK") + volume_title + "  density  esdden  Ptherm    Ks    Gamma    EinT    Cp      Cv"},
      {"MGD with transition", mgd_transition_eos, "K",
       {thermal_note, "  Heat capacities in J/mol/K provided K0 in kbar or GPa", "", "", "", relative},
       std::string(" Press   TempK") + volume_title + "   spstrain  density  esdden    Ks    Gamma DebyeT    Cp      Cv"},
  };
  for (const header_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = header_of(c.make(), c.scale);
    std::vector<std::string> expected = {"", "", ""};
    expected.insert(expected.end(), c.notes.begin(), c.notes.end());
    expected.push_back("");
    expected.push_back(c.title);
    EXPECT_EQ(lines, expected);
  }
}

TEST(EosReportTable, GridAxisValues) {
  using pelk_eos::report_internal::grid_axis;
  struct axis_case {
    const char* name;
    float min, max, step;
    std::vector<float> values;
  };
  const axis_case cases[] = {
      {"last value within 0.99 step above the maximum", 0.0f, 10.0f, 3.0f, {0.0f, 3.0f, 6.0f, 9.0f, 12.0f}},
      {"whole number of steps", 0.0f, 10.0f, 2.0f, {0.0f, 2.0f, 4.0f, 6.0f, 8.0f, 10.0f}},
      {"zero step, collapsed range", 5.0f, 5.0f, 0.0f, {5.0f}},
      {"zero step, open range", 0.0f, 10.0f, 0.0f, {0.0f}},
      {"minimum above maximum", 8.0f, 2.0f, 1.0f, {8.0f}},
      {"negative step by magnitude", 300.0f, 500.0f, -100.0f, {300.0f, 400.0f, 500.0f}},
      {"step below the smallest normal float", 1.0f, 2.0f, 1.0e-39f, {1.0f}},
  };
  for (const axis_case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto a = grid_axis(c.min, c.max, c.step);
    EXPECT_EQ(a.values, c.values);
    EXPECT_FALSE(a.cut);
  }
}

TEST(EosReportTable, GridAxisEndsForStepsTooSmallToCount) {
  using pelk_eos::report_internal::grid_axis;
  using pelk_eos::report_internal::max_axis_values;
  // 1e-5 no longer moves 1000 in a 4-byte float: the axis stops at once.
  const auto stalled = grid_axis(1000.0f, 2000.0f, 1.0e-5f);
  EXPECT_TRUE(stalled.cut);
  EXPECT_EQ(stalled.values, std::vector<float>{1000.0f});
  // A step that moves the value but would give 10^7 values stops at the bound.
  const auto many = grid_axis(0.0f, 10.0f, 1.0e-6f);
  EXPECT_TRUE(many.cut);
  EXPECT_EQ(static_cast<int>(many.values.size()), max_axis_values);
}

// ---- P-T table: rows and grid -------------------------------------------------------

std::string row_of(float p, float t, const char* scale, const EOS_TYPE& e) {
  std::string text;
  pelk_eos::vumocal_text(p, t, scale, e, text);
  return text;
}

std::string field(float v, int w) { return pelk_string_utilities::rformat(v, w).substr(0, static_cast<std::size_t>(w)); }

// Start (0-based) of the value field of column pair k (0 = V ... 8 = alpha)
// and of its esd field: P and T take 14 characters, each pair 2 + w + 1 + w.
struct pair_fields {
  std::size_t value, esd;
  int w;
};
std::vector<pair_fields> pair_layout() {
  const int widths[] = {9, 8, 6, 5, 5, 9, 7, 7, 5};
  std::vector<pair_fields> fields;
  std::size_t pos = 14;
  for (int w : widths) {
    fields.push_back({pos + 2, pos + 3 + static_cast<std::size_t>(w), w});
    pos += 3 + 2 * static_cast<std::size_t>(w);
  }
  return fields;
}

TEST(EosReportTable, RowWidthsFollowTheOptionalColumns) {
  struct width_case {
    const char* name;
    EOS_TYPE (*make)();
    std::size_t width;
  };
  const width_case cases[] = {
      {"BM3, no optional column", bm3_eos, 163},
      {"linear", linear_eos, 163},
      {"Berman: density, Ks and Gamma", pvt_berman_eos, 163 + 17 + 16},
      {"MGD: density, Ptherm, Ks, Gamma, DebyeT, Cp, Cv", mgd_eos, 163 + 17 + 8 + 16 + 8 + 16},
      {"MGD with transition: the widest row", mgd_transition_eos, 231},
  };
  for (const width_case& c : cases) {
    SCOPED_TRACE(c.name);
    pelk_eos::init_err_eos();
    EXPECT_EQ(row_of(5.0f, 600.0f, "K", c.make()).size(), c.width);
  }
}

TEST(EosReportTable, RowValuesStandInTheirColumns) {
  const EOS_TYPE e = pvt_berman_eos();
  const float p = 4.0f, t = 500.0f;
  const std::string row = row_of(p, t, "K", e);
  ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  const float v = pelk_eos::get_volume(p, t, e);
  const float v0t = pelk_eos::get_volume(0.0f, t, e);
  const std::vector<pair_fields> f = pair_layout();
  EXPECT_EQ(row.substr(0, 14), field(p, 6) + "  " + field(t, 6));
  EXPECT_EQ(row.substr(f[0].value, 9), field(v, 9));
  EXPECT_EQ(row.substr(f[1].value, 8), field(v / v0t, 8));
  EXPECT_EQ(row.substr(f[2].value, 6), field(pelk_eos::k_cal(v, t, e, p), 6));
  // The density follows alpha's esd: density0 * V0 / V.
  const std::size_t density_at = f[8].esd + 5 + 2;
  EXPECT_EQ(row.substr(density_at, 7), field(static_cast<float>(3.222 * 290.4 / v), 7));
}

TEST(EosReportTable, CelsiusShowsTMinus27315) {
  const std::string row = row_of(0.0f, 300.0f, "c", bm3_eos());
  EXPECT_EQ(row.substr(8, 6), field(26.85f, 6));
  EXPECT_EQ(row.substr(8, 6), " 26.85");
}

TEST(EosReportTable, EsdsFromTheTraceOfTheCovariances) {
  struct esd_case {
    const char* name;
    float var_v0, var_k0, cov;
    float esd_v;  // expected at P = 0, where dV/dV0 = 1 and dV/dK0 = 0
  };
  const esd_case cases[] = {
      {"no covariances: no esds", 0.0f, 0.0f, 0.0f, 0.0f},
      // The elements add up to 0 while the variances do not.
      {"covariances cancelling the variances", 0.01f, 0.01f, -0.01f, 0.1f},
  };
  for (const esd_case& c : cases) {
    SCOPED_TRACE(c.name);
    EOS_TYPE e = bm3_eos();
    e.vcv.fill(0.0f);
    e.vcv(1, 1) = c.var_v0;
    e.vcv(2, 2) = c.var_k0;
    covariance(e, 1, 2, c.cov);
    const std::string row = row_of(0.0f, 298.0f, "K", e);
    const std::vector<pair_fields> f = pair_layout();
    EXPECT_EQ(row.substr(f[0].esd, 9), field(c.esd_v, 9));
    if (c.esd_v == 0.0f) {
      for (const pair_fields& pf : f) EXPECT_EQ(row.substr(pf.esd, static_cast<std::size_t>(pf.w)), field(0.0f, pf.w));
    }
  }
}

std::string table_of(float pmin, float pmax, float pstep, float tmin, float tmax, float tstep, const EOS_TYPE& e,
                     int& npoints, bool& failed, const char* scale = "K") {
  std::ostringstream out;
  pelk_eos::write_vumocal(pmin, pmax, pstep, tmin, tmax, tstep, scale, e, out, npoints, failed);
  return out.str();
}

// The (P, T) of the rows of a table body and the empty lines between them,
// as "P/T" texts and "" for an empty line, after the header.
std::vector<std::string> body_points(const std::string& table) {
  std::vector<std::string> lines = lines_of(table);
  std::vector<std::string> points;
  std::size_t i = 0;
  while (i < lines.size() && lines[i].rfind(" Press", 0) != 0) ++i;
  for (++i; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    points.push_back(l.empty() ? std::string() : pelk_string_utilities::trim(l.substr(0, 6)) + "/" +
                                                     pelk_string_utilities::trim(l.substr(8, 6)));
  }
  return points;
}

TEST(EosReportTable, GridOrderAndBlocks) {
  const EOS_TYPE e = bm3_eos();
  struct grid_case {
    const char* name;
    float pmin, pmax, pstep, tmin, tmax, tstep;
    std::vector<std::string> points;
  };
  const grid_case cases[] = {
      {"0..10 step 3 at one temperature", 0.0f, 10.0f, 3.0f, 300.0f, 300.0f, 0.0f,
       {"0.000/300.0", "3.000/300.0", "6.000/300.0", "9.000/300.0", "12.00/300.0", "", ""}},
      {"pressure inner, two temperatures", 0.0f, 2.0f, 2.0f, 300.0f, 400.0f, 100.0f,
       {"0.000/300.0", "2.000/300.0", "", "", "0.000/400.0", "2.000/400.0", "", ""}},
      {"zero pressure step: temperature inner", 1.0f, 1.0f, 0.0f, 300.0f, 500.0f, 100.0f,
       {"1.000/300.0", "1.000/400.0", "1.000/500.0", "", ""}},
      {"zero pressure step, open range: one pressure", 1.0f, 9.0f, 0.0f, 300.0f, 300.0f, 50.0f,
       {"1.000/300.0", "", ""}},
      {"both steps zero", 2.0f, 2.0f, 0.0f, 350.0f, 350.0f, 0.0f, {"2.000/350.0", "", ""}},
      {"pressure minimum above maximum", 5.0f, 1.0f, 1.0f, 300.0f, 400.0f, 100.0f,
       {"5.000/300.0", "", "", "5.000/400.0", "", ""}},
  };
  for (const grid_case& c : cases) {
    SCOPED_TRACE(c.name);
    int npoints = -1;
    bool failed = true;
    const std::string table = table_of(c.pmin, c.pmax, c.pstep, c.tmin, c.tmax, c.tstep, e, npoints, failed);
    EXPECT_EQ(body_points(table), c.points) << table;
    int rows = 0;
    for (const std::string& pt : c.points) rows += pt.empty() ? 0 : 1;
    EXPECT_EQ(npoints, rows);
    EXPECT_FALSE(failed);
  }
}

TEST(EosReportTable, FailedPointGivesItsReasonInKelvin) {
  const EOS_TYPE e = bm3_eos();
  // Far below the pressure where the modulus of this EoS vanishes.
  const float p_bad = -40.0f;
  pelk_eos::init_err_eos();
  pelk_eos::physical_check(e, p_bad, 300.0f);
  ASSERT_TRUE(pelk_eos::err_eos);
  const std::string reason = pelk_eos::err_eos_mess;
  int npoints = 0;
  bool failed = false;
  const std::string table = table_of(p_bad, 0.0f, 40.0f, 300.0f, 300.0f, 0.0f, e, npoints, failed, "C");
  const std::vector<std::string> lines = lines_of(table);
  const std::string failure = pelk_string_utilities::rtrim(field(p_bad, 6)) + "  " + field(300.0f, 6) + " :   " +
                              pelk_string_utilities::rtrim(reason);
  EXPECT_TRUE(has_line(lines, failure)) << table;
  EXPECT_TRUE(failed);
  EXPECT_EQ(npoints, 2);
  EXPECT_EQ(body_points(table)[1], "0.000/26.85");
}

TEST(EosReportTable, TooSmallAStepEndsTheTableWithAWarning) {
  int npoints = 0;
  bool failed = false;
  const std::string table = table_of(1000.0f, 2000.0f, 1.0e-5f, 300.0f, 300.0f, 0.0f, bm3_eos(), npoints, failed);
  EXPECT_EQ(npoints, 1);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(has_line(lines_of(table),
                       "   *****WARNING:   Pressure step too small for its range: the table is cut short"));
}

EOS_TYPE berman_cross_file() {
  EOS_TYPE e;
  pelk_eos::read_eos_file(std::string(KALVOR7_TEST_DATA) + "/eos/pvt_berman_cross.eos", e);
  EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  pelk_eos::init_err_eos();
  return e;
}

// f and NP of a volume ratio x at pressure p, in double, for the
// Birch-Murnaghan (2) and Vinet (3) models.
double strain_of_ratio(int imodel, double x) {
  return imodel == 2 ? (std::pow(x, -2.0 / 3.0) - 1.0) / 2.0 : 1.0 - std::cbrt(x);
}
double normp_of_strain(int imodel, double p, double f) {
  return imodel == 2 ? p / (3.0 * f * std::pow(1.0 + 2.0 * f, 2.5)) : p * (1.0 - f) * (1.0 - f) / (3.0 * f);
}

// V/V0(T), f and NP are functions of the ratio of V to V0(T), which move
// together with V0 and the expansion: their esds carry the variance of
// V0(T) and its covariances with V. Within 2% of a propagation in double
// of each quantity (f under tension too, where NP is not defined); before,
// V0(T) was taken as exact, and the esd of V/V0(T) of the EoS file at 5 GPa
// and 1000 K was 0.00037 against 0.000251.
TEST(EosReportTable, EsdsOfTheRatioTheStrainAndTheNormalisedPressureAreThoseOfTheQuantities) {
  namespace ref = kalvor7_test::reference;
  struct ratio_case {
    const char* name;
    EOS_TYPE e;
    float p, t;
  };
  const ratio_case cases[] = {
      {"EoS file, 5 GPa, 1000 K", berman_cross_file(), 5.0f, 1000.0f},
      {"EoS file, 5 GPa, 700 K", berman_cross_file(), 5.0f, 700.0f},
      {"EoS file under tension", berman_cross_file(), -11.8f, 700.0f},
      {"Berman fixture, 10 GPa, 300 K", pvt_berman_eos(), 10.0f, 300.0f},
      {"Vinet MGD, 10 GPa, 1300 K", mgd_eos(), 10.0f, 1300.0f},
  };
  for (const ratio_case& c : cases) {
    SCOPED_TRACE(c.name);
    const double p = c.p, t = c.t;
    const auto ratio = [&](const EOS_TYPE& r) { return ref::volume(r, p, t) / ref::volume(r, 0.0, t); };
    const auto strain = [&](const EOS_TYPE& r) { return strain_of_ratio(c.e.imodel, ratio(r)); };
    const std::vector<std::string> w = words_of(row_of(c.p, c.t, "K", c.e));
    ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
    EXPECT_TRUE(shown_near(w[c_vv0 + 1], ref::propagated_esd(c.e, ratio), 2e-2));
    EXPECT_TRUE(shown_near(w[c_f + 1], ref::propagated_esd(c.e, strain), 2e-2));
    if (c.p > 0.0f) {
      EXPECT_TRUE(shown_near(
          w[c_np + 1],
          ref::propagated_esd(c.e, [&](const EOS_TYPE& r) { return normp_of_strain(c.e.imodel, p, strain(r)); }),
          2e-2));
    }
  }
}

// A state near the edge of its EoS, where the first steps of some
// parameters cross it, finds its esds with smaller steps: those of the EoS
// file at -11.8 GPa and 700 K (K near K0/2) and at 5 GPa and 6150 K are
// those of the propagation in double, and the row has no warning. Before,
// the parameters whose first steps failed were left out: esd V 0.0161
// against 0.0869, esd K 0.170 against 1.434, at 6150 K 0.413 against 5.81.
TEST(EosReportTable, RowNearTheEdgeOfItsEoSFindsItsEsds) {
  namespace ref = kalvor7_test::reference;
  EOS_TYPE e = berman_cross_file();
  // More figures in the esd fields of K' and alpha. At 6150 K alpha, itself
  // a difference in T near the limit of V0(T), is not checked: its own
  // step, not the esd's, decides its figures there.
  e.factor(3) = 100.0f;
  e.alphafactor = 1.0e7f;
  for (const auto& [pf, tf] : {std::pair{-11.8f, 700.0f}, std::pair{5.0f, 6150.0f}}) {
    SCOPED_TRACE(std::to_string(pf) + " GPa, " + std::to_string(tf) + " K");
    const double p = pf, t = tf;
    const std::vector<std::string> w = words_of(row_of(pf, tf, "K", e));
    EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
    const auto volume = [&](const EOS_TYPE& r) { return ref::volume(r, p, t); };
    EXPECT_TRUE(shown_near(w[c_v + 1], ref::propagated_esd(e, volume), 1e-2));
    EXPECT_TRUE(shown_near(
        w[c_vv0 + 1], ref::propagated_esd(e, [&](const EOS_TYPE& r) { return volume(r) / ref::volume(r, 0.0, t); }),
        1e-2));
    EXPECT_TRUE(shown_near(
        w[c_k + 1], ref::propagated_esd(e, [&](const EOS_TYPE& r) { return ref::bulk_modulus(r, p, t); }), 1e-2));
    EXPECT_TRUE(shown_near(
        w[c_kp + 1], 100.0 * ref::propagated_esd(e, [&](const EOS_TYPE& r) { return ref::kprime(r, p, t); }), 1e-2));
    if (tf < 1000.0f) {
      EXPECT_TRUE(shown_near(
          w[c_alpha + 1],
          1.0e7 * ref::propagated_esd(e, [&](const EOS_TYPE& r) { return ref::expansion(r, p, t, 0.5); }), 1e-2));
    }
  }
}

// Hot and under tension, with a refined alpha0: K falls to K0/2 at 2000 K
// and -1.7 GPa.
EOS_TYPE hot_berman_under_tension() {
  EOS_TYPE e = bm3_eos();
  e.itherm = 1;
  pelk_eos::init_eos_thermal(e);
  finish_setup(e);
  e.params(10) = 3.0e-5f;
  refine(e, 10, 3.0e-6f);
  return e;
}

// At the edge where K falls to K0/2 the state passes its check, but the EoS
// with K0 stepped does not, however small the step: the esds cannot be
// found. The row keeps its values and writes "NaN" in every esd column (a
// number there would be an esd with K0's variance left out: the EoS file's
// showed 0.0140 for V), and its warning says which esds could not be found,
// with which parameter stepped, and why.
TEST(EosReportTable, RowWhoseEsdsCannotBeFoundShowsNoNumberForThemAndSaysWhy) {
  struct edge_case {
    const char* name;
    EOS_TYPE e;
    float t, passes, fails;
  };
  const edge_case cases[] = {
      {"BM3 Berman at 2000 K", hot_berman_under_tension(), 2000.0f, -1.5f, -5.0f},
      {"EoS file at 700 K", berman_cross_file(), 700.0f, -11.8f, -20.0f},
  };
  for (const edge_case& c : cases) {
    SCOPED_TRACE(c.name);
    const EOS_TYPE& e = c.e;
    const float t = c.t, p = edge_under_tension(e, t, c.passes, c.fails);
    pelk_eos::init_err_eos();
    pelk_eos::physical_check(e, p, t);
    ASSERT_FALSE(pelk_eos::err_eos);
    const std::string row = row_of(p, t, "K", e);
    ASSERT_TRUE(pelk_eos::err_eos);
    EXPECT_EQ(pelk_eos::err_eos_mess,
              "Esds of V, V/V0T, K, Kprime, Kpp, f, NP, dK/dT" + std::string(e.density0 > 0.0f ? ", density" : "") +
                  " and alpha could not be found: with K0 stepped, Compressional EoS not valid at this PV: K < K0/2");
    const std::vector<std::string> w = words_of(row);
    const float v = pelk_eos::get_volume(p, t, e);
    EXPECT_EQ(w[c_v], pelk_string_utilities::trim(field(v * e.factor(1), 9)));
    for (const column c0 : value_columns) {
      EXPECT_NE(w[c0], "NaN") << "value of column " << c0;
      EXPECT_EQ(w[c0 + 1], "NaN") << "esd of column " << c0;
    }

    // The table writes the row and its warning.
    const std::string warning = "   *****WARNING:   " + pelk_string_utilities::rtrim(pelk_eos::err_eos_mess);
    int npoints = 0;
    bool failed = false;
    const std::vector<std::string> lines = lines_of(table_of(p, p, 0.0f, t, t, 0.0f, e, npoints, failed));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4], row);
    EXPECT_EQ(lines[lines.size() - 3], warning);
    EXPECT_TRUE(failed);
    EXPECT_EQ(npoints, 1);
  }
}

TEST(EosReportTable, GoldenTables) {
  struct table_case {
    const char* name;
    EOS_TYPE (*make)();
    float pmin, pmax, pstep, tmin, tmax, tstep;
    const char* scale;
  };
  const table_case cases[] = {
      {"cal_bm3.txt", bm3_eos, 0.0f, 10.0f, 5.0f, 298.0f, 298.0f, 0.0f, "K"},
      {"cal_linear.txt", linear_eos, 0.0f, 6.0f, 3.0f, 298.0f, 298.0f, 0.0f, "K"},
      {"cal_pvt_berman.txt", pvt_berman_eos, 0.0f, 10.0f, 5.0f, 300.0f, 700.0f, 400.0f, "C"},
      {"cal_mgd.txt", mgd_eos, 0.0f, 10.0f, 10.0f, 300.0f, 1300.0f, 1000.0f, "K"},
  };
  // Byte for byte whatever the number of threads that compute the rows.
  for (const int threads : {1, 2, 8}) {
    const thread_count_scope scope(threads);
    for (const table_case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(threads) + " threads");
      int npoints = 0;
      bool failed = true;
      const std::string table = table_of(c.pmin, c.pmax, c.pstep, c.tmin, c.tmax, c.tstep, c.make(), npoints, failed,
                                         c.scale);
      EXPECT_TRUE(matches_golden(table, c.name));
      EXPECT_FALSE(failed);
    }
  }
}

}  // namespace
}  // namespace kalvor7_test
