// The Volume tab's plot series: the points of each ticked group, the chosen
// X against the chosen Y with their esds, checked against the formulas in
// double and against the engine at the conditions each quantity is
// evaluated at.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "volume_tab_fixture.h"

namespace volume_test {
namespace {

using kalvor7::npoints;
using kalvor7::sx;
using kalvor7::sy;
using kalvor7::xx;
using kalvor7::yy;

class VolumeSeries : public VolumeTab {
 protected:
  void SetUp() override {
    VolumeTab::SetUp();
    kalvor7::i_plot = 1;
    kalvor7::neos_vol = 1;
    kalvor7::dat_grp(1, 1) = 1;
  }
  static void axes(const char* x, const char* y) {
    kalvor7::c_axis_x = x;
    kalvor7::c_axis_y = y;
  }
  static void draw(const char* x, const char* y) {
    axes(x, y);
    kalvor7::volume_data_plot();
  }
  static void slot(int n, const EOS_TYPE& e, bool active = true) {
    kalvor7::edat.eos(n) = e;
    kalvor7::iactive_eosv(n) = active ? 1 : 0;
  }
  static const pelk_eos::EOS_DATA_TYPE& datum(int i) { return kalvor7::dat.eosd(i); }
};

TEST_F(VolumeSeries, VolumeRatioCarriesBothEsds) {
  load({{1.0f, 298.0f, 200.0f, 0.1f}, {2.0f, 298.0f, 150.0f, 0.1f}});
  kalvor7::dat.eosd(1).sigv = 2.0f;
  kalvor7::dat.eosd(2).sigv = 3.0f;
  kalvor7::v0g(1, 1) = 100.0f;
  kalvor7::sv0g(1, 1) = 0.0f;
  draw("Pressure", "Volume/Vo");
  ASSERT_EQ(npoints(1, 1), 2);
  EXPECT_NEAR(yy(1, 1), 2.0f, 1e-6f);
  EXPECT_NEAR(sy(1, 1), 0.02f, 1e-7f);
  // With an esd on V0 too: r sqrt((sV/V)^2 + (sV0/V0)^2) in double.
  kalvor7::sv0g(1, 1) = 4.0f;
  draw("Volume/Vo", "Volume");
  const double r = 1.5, s = r * std::sqrt(std::pow(3.0 / 150.0, 2) + std::pow(4.0 / 100.0, 2));
  EXPECT_NEAR(xx(2, 1), r, 1e-6);
  EXPECT_NEAR(sx(2, 1), s, 1e-6);
  EXPECT_EQ(yy(2, 1), 150.0f);
  EXPECT_EQ(sy(2, 1), 3.0f);
}

TEST_F(VolumeSeries, StrainAndNormalisedPressureOfBm3DataMatchTheFormulas) {
  load(bm3_points());
  kalvor7::v0g(1, 1) = 100.0f;
  slot(1, make_eos(2, 3, 0, 0, 100.0f));
  // Against the volume the first datum (P = -0.05 at V = V0 exactly) is
  // drawn at f = 0; against F, which it does not give there, it is left out.
  draw("Strain", "Volume");
  ASSERT_EQ(npoints(1, 1), 11);
  EXPECT_EQ(xx(1, 1), 0.0f);
  draw("Strain", "Norm. Press");
  ASSERT_EQ(npoints(1, 1), 10);
  for (int k = 1; k <= 10; ++k) {
    const auto& d = datum(k + 1);
    const double f = (std::pow(100.0 / d.v, 2.0 / 3.0) - 1.0) / 2.0;
    const double ff = d.p / (3.0 * f * std::pow(1.0 + 2.0 * f, 2.5));
    SCOPED_TRACE(k);
    // f in single precision carries the rounding of V0/V (a few 1e-8);
    // F inherits it relative to f.
    EXPECT_NEAR(xx(k, 1), f, 1e-5 * f + 1e-7);
    EXPECT_NEAR(yy(k, 1), ff, ff * (1e-5 + 1e-7 / f));
    EXPECT_GT(sy(k, 1), 0.0f);  // sigma P carries into F
  }
  EXPECT_TRUE(kalvor7::ffplotp0);
  EXPECT_FALSE(kalvor7::histog);
}

// Each calculated Y of a P-T-V datum is the engine's value at the stated
// conditions; the moduli and esd-free quantities have esd 0.
TEST_F(VolumeSeries, CalculatedQuantitiesAreTheEnginesAtTheirConditions) {
  load_ptv();
  for (int i = 1; i <= kalvor7::dat.n; ++i) kalvor7::dat.eosd(i).sigv = 0.05f;
  EOS_TYPE e = make_eos(2, 3, 7, 0, 100.0f);  // Birch-Murnaghan with Mie-Gruneisen-Debye
  e.tref = 300.0f;
  e.pref = 0.5f;
  slot(1, e);
  struct q_case {
    const char* y;
    float (*value)(const pelk_eos::EOS_DATA_TYPE&, const EOS_TYPE&);
    bool esd_v, esd_p;
  };
  const q_case cases[] = {
      {"K", [](const pelk_eos::EOS_DATA_TYPE& d, const EOS_TYPE& e) { return pelk_eos::k_cal(d.v, e.tref, e); },
       false, false},
      {"Kp", [](const pelk_eos::EOS_DATA_TYPE& d, const EOS_TYPE& e) { return pelk_eos::kp_cal(d.v, e.tref, e); },
       false, false},
      {"Kpp", [](const pelk_eos::EOS_DATA_TYPE& d, const EOS_TYPE& e) { return pelk_eos::kpp_cal(d.v, e.tref, e); },
       false, false},
      {"Alpha", [](const pelk_eos::EOS_DATA_TYPE& d, const EOS_TYPE& e) { return pelk_eos::alpha_cal(d.p, d.t, e); },
       false, false},
      {"Cp", [](const pelk_eos::EOS_DATA_TYPE& d, const EOS_TYPE& e) { return pelk_eos::get_cp(d.p, d.t, e); },
       false, false},
      {"Cv", [](const pelk_eos::EOS_DATA_TYPE& d, const EOS_TYPE& e) { return pelk_eos::get_cv(d.p, d.t, e); },
       false, false},
      // The residuals of the fit: each datum at its own P and T.
      {"P(obs-calc)",
       [](const pelk_eos::EOS_DATA_TYPE& d, const EOS_TYPE& e) { return d.p - pelk_eos::get_pressure(d.v, d.t, e); },
       false, true},
      {"V(obs-calc)",
       [](const pelk_eos::EOS_DATA_TYPE& d, const EOS_TYPE& e) { return d.v - pelk_eos::get_volume(d.p, d.t, e); },
       true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    draw("Pressure", c.y);
    ASSERT_EQ(npoints(1, 1), kalvor7::dat.n);
    bool some_nonzero = false;
    for (int i = 1; i <= kalvor7::dat.n; ++i) {
      EXPECT_EQ(yy(i, 1), c.value(datum(i), e)) << "datum " << i;
      EXPECT_EQ(sy(i, 1), c.esd_v ? datum(i).sigv : c.esd_p ? datum(i).sigp : 0.0f);
      EXPECT_EQ(xx(i, 1), datum(i).p);
      some_nonzero = some_nonzero || yy(i, 1) != 0.0f;
    }
    if (std::string(c.y).find("obs") == std::string::npos) {
      EXPECT_TRUE(some_nonzero);
    }
  }
}

// The residuals by data mode: P-V data at Tref, T-V data at Pref and each
// datum's T, an undetermined mode 0 with the volume's esd.
TEST_F(VolumeSeries, ResidualsByDataMode) {
  load(berman_points());
  for (int i = 1; i <= kalvor7::dat.n; ++i) kalvor7::dat.eosd(i).sigv = 0.05f;
  EOS_TYPE e = make_eos(2, 3, 1, 0, 100.0f);
  e.tref = 350.0f;
  e.pref = 0.25f;
  slot(1, e);
  struct mode_case {
    int datamode;
    const char* y;
    float (*value)(const pelk_eos::EOS_DATA_TYPE&, const EOS_TYPE&);
  };
  const mode_case cases[] = {
      {kalvor7::DATAMODE_PV, "P(obs-calc)",
       [](const pelk_eos::EOS_DATA_TYPE& d, const EOS_TYPE& e) { return d.p - pelk_eos::get_pressure(d.v, e.tref, e); }},
      {kalvor7::DATAMODE_PV, "V(obs-calc)",
       [](const pelk_eos::EOS_DATA_TYPE& d, const EOS_TYPE& e) { return d.v - pelk_eos::get_volume(d.p, e.tref, e); }},
      {kalvor7::DATAMODE_TV, "V(obs-calc)",
       [](const pelk_eos::EOS_DATA_TYPE& d, const EOS_TYPE& e) { return d.v - pelk_eos::get_volume(e.pref, d.t, e); }},
      {kalvor7::DATAMODE_UNKNOWN, "V(obs-calc)", [](const pelk_eos::EOS_DATA_TYPE&, const EOS_TYPE&) { return 0.0f; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.y) + " datamode " + std::to_string(c.datamode));
    kalvor7::datamode = c.datamode;
    draw(c.datamode == kalvor7::DATAMODE_TV ? "Temperature" : "Pressure", c.y);
    ASSERT_EQ(npoints(1, 1), kalvor7::dat.n);
    for (int i = 1; i <= kalvor7::dat.n; ++i) {
      EXPECT_EQ(yy(i, 1), c.value(datum(i), e)) << "datum " << i;
      EXPECT_EQ(sy(i, 1), c.y[0] == 'V' ? 0.05f : datum(i).sigp);
    }
  }
}

TEST_F(VolumeSeries, NumDataIsThePositionInTheWholeDataSet) {
  std::vector<point> pts = bm3_points();
  for (std::size_t k = 3; k < 6; ++k) pts[k].group = 2;
  load(pts);
  for (int i = 1; i <= 3; ++i) kalvor7::dat.eosd(i).iuse = 0;
  slot(1, make_eos(2, 3, 0, 0, 100.0f));
  draw("Num. Data", "Volume");
  ASSERT_EQ(npoints(1, 1), 5);
  EXPECT_EQ(xx(1, 1), 7.0f);
  EXPECT_EQ(sx(1, 1), 0.0f);
  EXPECT_EQ(yy(1, 1), datum(7).v);
  EXPECT_FALSE(kalvor7::histog);
}

TEST_F(VolumeSeries, HistogramAndZeroPressureFlagsFollowTheAxisPair) {
  load(bm3_points());
  slot(1, make_eos(2, 3, 0, 0, 100.0f));
  kalvor7::v0g(1, 1) = 100.0f;
  struct flag_case {
    const char *x, *y;
    bool histog, ffplotp0;
  };
  const flag_case cases[] = {
      {"Num. Data", "P(obs-calc)", true, false}, {"Num. Data", "V(obs-calc)", true, false},
      {"Num. Data", "Volume", false, false},     {"Pressure", "P(obs-calc)", false, false},
      {"Volume", "Norm. Press", false, true},    {"Strain", "Norm. Press", false, true},
      {"Strain", "Volume", false, false},
  };
  kalvor7::datamode = kalvor7::DATAMODE_PTV;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " / " + c.y);
    kalvor7::histog = !c.histog;
    kalvor7::ffplotp0 = !c.ffplotp0;
    draw(c.x, c.y);
    EXPECT_EQ(kalvor7::histog, c.histog);
    EXPECT_EQ(kalvor7::ffplotp0, c.ffplotp0);
  }
}

TEST_F(VolumeSeries, OnlyNormalisedPressureLeavesOutZeroPressure) {
  load({{0.001f, 298.0f, 99.9f, 0.1f},
        {-0.001f, 298.0f, 99.9f, 0.1f},
        {0.0011f, 298.0f, 99.9f, 0.1f},
        {1.0f, 298.0f, 99.4f, 0.1f}});
  kalvor7::v0g(1, 1) = 100.0f;
  slot(1, make_eos(2, 3, 0, 0, 100.0f));
  draw("Volume", "Norm. Press");
  ASSERT_EQ(npoints(1, 1), 2);
  EXPECT_EQ(xx(1, 1), 99.9f);  // the datum at P = 0.0011
  EXPECT_EQ(xx(2, 1), 99.4f);
  EXPECT_EQ(yy(3, 1), 0.0f);  // rows past the count stay 0
  draw("Strain", "Volume");
  EXPECT_EQ(npoints(1, 1), 4);
}

TEST_F(VolumeSeries, TickedGroupsFillTheirOwnColumnsOnly) {
  std::vector<point> pts = bm3_points();
  for (std::size_t k = 0; k < pts.size(); ++k) pts[k].group = 1 + static_cast<int>(k % 3);
  load(pts);
  kalvor7::dat_grp(1, 3) = 1;
  npoints(1, 2) = 9;  // a count left from a draw with group 2 ticked: kept
  draw("Pressure", "Volume");
  EXPECT_EQ(npoints(1, 1), 4);  // data 1, 4, 7, 10
  EXPECT_EQ(npoints(1, 3), 3);  // data 3, 6, 9
  EXPECT_EQ(npoints(1, 2), 9);
  EXPECT_EQ(xx(2, 1), datum(4).p);
  EXPECT_EQ(xx(3, 3), datum(9).p);
  for (int k = 1; k <= kalvor7::dat.n; ++k)
    for (int g : {2, 4, 5}) {
      EXPECT_EQ(xx(k, g), 0.0f);
      EXPECT_EQ(yy(k, g), 0.0f);
    }
}

TEST_F(VolumeSeries, NonFiniteValuesAreLeftOut) {
  load({{1.0f, 298.0f, 99.0f, 0.1f}, {2.0f, 298.0f, 98.0f, 0.1f, 2}, {3.0f, 298.0f, 0.0f, 0.1f}});
  kalvor7::dat_grp(1, 2) = 1;
  kalvor7::v0g(1, 1) = 100.0f;
  kalvor7::v0g(1, 2) = 0.0f;  // group 2 has no reference volume
  draw("Pressure", "Volume/Vo");
  EXPECT_EQ(npoints(1, 2), 0);
  ASSERT_EQ(npoints(1, 1), 1);  // V = 0 gives no esd of the ratio
  EXPECT_EQ(xx(1, 1), 1.0f);
  EXPECT_NEAR(yy(1, 1), 0.99f, 1e-6f);
}

TEST_F(VolumeSeries, RefusedAxisPairsAreToldAndDrawNothing) {
  load(bm3_points());
  struct refusal {
    int datamode;
    const char *x, *y;
    int imodel;  // of an active slot 1; 0 none active
    const char* text;
  };
  const refusal cases[] = {
      {kalvor7::DATAMODE_TV, "Pressure", "Volume", 2, "Incompatible axis plot for actual Data!"},
      {kalvor7::DATAMODE_PV, "Temperature", "Volume", 2, "Incompatible axis plot for actual Data!"},
      {kalvor7::DATAMODE_TV, "Temperature", "Pressure", 2, "Incompatible axis plot for actual Data!"},
      {kalvor7::DATAMODE_PV, "Pressure", "Alpha", 2, "Incompatible axis plot for actual Data!"},
      {kalvor7::DATAMODE_PV, "Strain", "Volume", 0, "You need to define an EoS Model before!"},
      {kalvor7::DATAMODE_PV, "Pressure", "Norm. Press", 0, "You need to define an EoS Model before!"},
      {kalvor7::DATAMODE_PV, "Strain", "Volume", 1,
       "Incompatible axis plot for actual Data with EoS Model selected!"},
      {kalvor7::DATAMODE_PV, "Volume", "Norm. Press", 7,
       "Incompatible axis plot for actual Data with EoS Model selected!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " / " + c.y);
    kalvor7::datamode = c.datamode;
    slot(1, make_eos(c.imodel == 0 ? 2 : c.imodel, 3, 0, 0, 100.0f), c.imodel != 0);
    npoints(1, 1) = 5;
    npoints(1, 4) = 2;
    const std::size_t before = user.boxes().size();
    draw(c.x, c.y);
    ASSERT_EQ(user.boxes().size(), before + 1);
    EXPECT_EQ(user.boxes().back().request.text, c.text);
    EXPECT_EQ(npoints(1, 1), 0);
    EXPECT_EQ(npoints(1, 4), 0);
  }
}

// The current page's slot decides strain: every ticked group is told once.
TEST_F(VolumeSeries, CurrentSlotWithoutStrainModelIsToldPerGroup) {
  std::vector<point> pts = bm3_points();
  for (std::size_t k = 0; k < pts.size(); k += 2) pts[k].group = 2;
  load(pts);
  kalvor7::dat_grp(1, 2) = 1;
  slot(1, make_eos(1, 3, 0, 0, 100.0f), false);  // Murnaghan on the page shown
  slot(2, make_eos(3, 3, 0, 0, 100.0f));
  draw("Strain", "Volume");
  EXPECT_EQ(box_texts(), (std::vector<std::string>{"Selected EoS model incompatible for f-F plots",
                                                   "Selected EoS model incompatible for f-F plots"}));
  EXPECT_EQ(npoints(1, 1), 0);
  EXPECT_EQ(npoints(1, 2), 0);
}

// A refusal is told when the user makes the choice, not again at each
// redraw of it (a resize or a zoom draws the series again); a new choice,
// or the old one again after a choice that was drawn, is told anew.
TEST_F(VolumeSeries, ARefusalIsToldOnceForItsChoice) {
  std::vector<point> pts = bm3_points();
  for (std::size_t k = 0; k < pts.size(); k += 2) pts[k].group = 2;
  load(pts);
  kalvor7::dat_grp(1, 2) = 1;
  const std::string no_model = "You need to define an EoS Model before!";
  const std::string murnaghan_active = "Incompatible axis plot for actual Data with EoS Model selected!";
  const std::string page_murnaghan = "Selected EoS model incompatible for f-F plots";
  const struct {
    const char* name;
    int page_model;  // of slot 1, the page shown
    bool active;
    const char *x, *y;
    int redraws;
    std::vector<std::string> told;
  } steps[] = {
      {"f-F with no EoS, then redrawn", 2, false, "Strain", "Norm. Press", 3, {no_model}},
      {"a Murnaghan EoS made active", 1, true, "Strain", "Norm. Press", 2, {murnaghan_active}},
      {"back to no EoS: a new choice", 1, false, "Strain", "Norm. Press", 2, {no_model}},
      {"another axis pair, the same refusal", 1, false, "Strain", "Volume", 2, {no_model}},
      {"an accepted choice", 2, true, "Pressure", "Volume", 2, {}},
      {"the first choice again", 2, false, "Strain", "Norm. Press", 2, {no_model}},
  };
  for (const auto& st : steps) {
    SCOPED_TRACE(st.name);
    slot(1, make_eos(st.page_model, 3, 0, 0, 100.0f), st.active);
    const std::size_t before = user.boxes().size();
    for (int r = 0; r < st.redraws; ++r) draw(st.x, st.y);
    std::vector<std::string> told;
    for (std::size_t b = before; b < user.boxes().size(); ++b) told.push_back(user.boxes()[b].request.text);
    EXPECT_EQ(told, st.told);
  }
  // The page's slot without strain: told for each ticked group, in one draw.
  slot(1, make_eos(1, 3, 0, 0, 100.0f), false);
  slot(2, make_eos(3, 3, 0, 0, 100.0f));
  const std::size_t before = user.boxes().size();
  draw("Strain", "Volume");
  draw("Strain", "Volume");
  EXPECT_EQ(user.boxes().size(), before + 2);
  EXPECT_EQ(user.boxes().back().request.text, page_murnaghan);
}

// The V-CV page shown (or none yet) means no current EoS.
TEST_F(VolumeSeries, NoCurrentEosGivesZeros) {
  load(bm3_points());
  slot(1, make_eos(2, 3, 0, 0, 100.0f));
  for (int neos : {0, kalvor7::NEOS_VCV}) {
    kalvor7::neos_vol = neos;
    for (const char* y : {"K", "V(obs-calc)"}) {
      SCOPED_TRACE(std::string(y) + " neos " + std::to_string(neos));
      draw("Pressure", y);
      ASSERT_EQ(npoints(1, 1), kalvor7::dat.n);
      for (int i = 1; i <= kalvor7::dat.n; ++i) {
        EXPECT_EQ(yy(i, 1), 0.0f);
        EXPECT_EQ(sy(i, 1), 0.0f);
      }
    }
  }
}

TEST_F(VolumeSeries, OtherPlotKindsAndNoDataLeaveTheSeries) {
  load(bm3_points());
  npoints(1, 1) = 3;
  kalvor7::i_plot = 2;
  draw("Pressure", "Volume");
  EXPECT_EQ(npoints(1, 1), 3);
  EXPECT_TRUE(user.boxes().empty());
}

}  // namespace
}  // namespace volume_test
