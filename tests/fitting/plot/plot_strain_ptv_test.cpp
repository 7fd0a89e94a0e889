// The f-F plot of P-T-V data on three isotherms (298, 500 and 700 K of a
// third-order Birch-Murnaghan EoS with dK/dT and Berman expansion): each
// datum strained against its group's V0 carried to its temperature, and
// each isotherm's curve against V0 at its own temperature, so that the
// points of an isotherm lie on its curve. Checked against the formulas in
// double.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <string>
#include <vector>

#include "fit/kfit_fixtures.h"
#include "plot_fixture.h"
#include "data/vumo_dialog_data.h"
#include "plot/vumo_isothermals.h"
#include "fit_tab/fit_tab.h"
#include "fit_tab/vumo_dialog_volume.h"
#include "plot/plot_export.h"
#include "shell/main_procedure.h"

namespace plot_test {
namespace {

using namespace kalvor7;

// The fixture's EoS (tests/data/fitting/ptv_bm3_berman_dkdt.py).
constexpr double V0 = 100.0, K0 = 160.0, KP = 5.0, DKDT = -0.02, A0 = 3e-5, A1 = 1e-8, TREF = 298.0;

double v0_at(double t) {
  const double dt = t - TREF;
  return V0 * (1.0 + (0.5 * A1 * dt + A0) * dt);
}
// F of the EoS along f at t: K0(t) (1 + 3/2 (K' - 4) f).
double ff_eos(double f, double t) { return (K0 + DKDT * (t - TREF)) * (1.0 + 1.5 * (KP - 4.0) * f); }

struct ff_point {
  double f, ff;
};
// f and F of a volume at pressure p against the reference v0.
ff_point ff_of(double v, double p, double v0) {
  const double f = (std::pow(v0 / v, 2.0 / 3.0) - 1.0) / 2.0;
  return {f, p / (3.0 * f * std::pow(1.0 + 2.0 * f, 2.5))};
}

class StrainPtv : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    load(std::string(KALVOR7_TEST_DATA) + "/fitting/ptv_three_isotherms.dat");
  }

  // The data file, its EoS in slot 1 and the f-F plot with two isotherms.
  void load(const std::string& path) {
    load_datafile(path);
    ASSERT_EQ(exit_code, 0);
    ASSERT_EQ(datamode, DATAMODE_PTV);
    define_v0('P');
    ASSERT_FLOAT_EQ(v0g(1, 1), 100.0f) << "the group's V0 is its point at P = 0, 298 K";

    pelk_eos::EOS_TYPE e = kalvor7_test::fit_record(2, 1, 1);
    e.params(1) = static_cast<float>(V0);
    e.params(2) = static_cast<float>(K0);
    e.params(3) = static_cast<float>(KP);
    e.params(8) = static_cast<float>(DKDT);
    e.params(10) = static_cast<float>(A0);
    e.params(11) = static_cast<float>(A1);
    pelk_eos::set_eos_implied_values(e);
    edat.eos(1) = e;
    iactive_eosv = {1, 0, 0};
    neos_vol = 1;
    c_axis_x = "Strain";
    c_axis_y = "Norm. Press";
    pref_isothermals_default();
    for (const auto& [j, t] : {std::pair{2, 500.0f}, std::pair{3, 700.0f}}) {
      isopref(1).group_style(j).line_on = 1;
      isoth_t(j, 1) = t;
      isoth_e(j, 1) = 1;
    }
    show_volume();
  }

  // The drawn line of 100 points in a colour, in plot units.
  std::vector<ff_point> curve(int rgb) const {
    std::vector<ff_point> out;
    for (const gfx::item* it : items(item_kind::line)) {
      if (it->rgb != rgb || it->points.size() != 100) continue;
      for (const gfx::point& p : it->points) {
        const double fx = (p.x - plot_x(0.0)) / (plot_x(1.0) - plot_x(0.0));
        const double fy = (p.y - plot_y(0.0)) / (plot_y(1.0) - plot_y(0.0));
        out.push_back({g_lim_x(1) + fx * (g_lim_x(2) - g_lim_x(1)), g_lim_y(1) + fy * (g_lim_y(2) - g_lim_y(1))});
      }
      break;
    }
    return out;
  }
};

double interpolate(const std::vector<ff_point>& c, double f) {
  for (std::size_t i = 1; i < c.size(); ++i)
    if ((c[i - 1].f - f) * (c[i].f - f) <= 0.0 && c[i].f != c[i - 1].f)
      return c[i - 1].ff + (c[i].ff - c[i - 1].ff) * (f - c[i - 1].f) / (c[i].f - c[i - 1].f);
  return std::nan("");
}

// By default a datum is strained against the EoS's own V(0, T), without an
// esd; a V0 the user typed ("Set Vo") belongs to Tref and is carried to T,
// its esd with it. Here the two agree in value (the EoS is the data's) and
// differ in the reference's esd.
TEST_F(StrainPtv, EachDatumIsStrainedAgainstV0AtItsTemperature) {
  struct reference_case {
    const char* name;
    bool typed;
  };
  for (const reference_case c : {reference_case{"the EoS's V(0, T)", false}, reference_case{"typed V0", true}}) {
    SCOPED_TRACE(c.name);
    v0g_typed(1, 1) = c.typed ? 1 : 0;
    plotting_graph();
    // The points at P = 0 are left out of F; the others in file order.
    std::vector<int> shown;
    for (int i = 1; i <= dat.n; ++i)
      if (std::abs(dat.eosd(i).p) > 0.001f) shown.push_back(i);
    ASSERT_EQ(npoints(1, 1), static_cast<int>(shown.size()));
    for (std::size_t k = 0; k < shown.size(); ++k) {
      const pelk_eos::EOS_DATA_TYPE& d = dat.eosd(shown[k]);
      SCOPED_TRACE(std::to_string(d.t) + " K, " + std::to_string(d.p) + " GPa");
      const double reference = c.typed ? v0g(1, 1) * v0_at(d.t) / v0_at(TREF) : v0_at(d.t);
      const ff_point want = ff_of(d.v, d.p, reference);
      const int r = static_cast<int>(k) + 1;
      EXPECT_NEAR(xx(r, 1), want.f, 3e-4 * want.f);
      EXPECT_NEAR(yy(r, 1), want.ff, 3e-4 * want.ff);
      EXPECT_NEAR(yy(r, 1), ff_eos(want.f, d.t), 3.0 * sy(r, 1)) << "on the EoS of its temperature";
      if (d.t == 298.0f) {
        // At Tref nothing is carried: F against V0 itself, with the esd of
        // the typed value, none of the EoS's.
        float ff = 0, sff = 0, f = 0, sf = 0;
        const float v0 = c.typed ? v0g(1, 1) : edat.eos(1).params(1), sv0 = c.typed ? sv0g(1, 1) : 0.0f;
        pelk_eos::ffcal_dat_esd(d.v, d.sigv, v0, sv0, d.p, d.sigp, edat.eos(1), ff, sff, f, sf);
        EXPECT_EQ(yy(r, 1), ff);
        EXPECT_EQ(sy(r, 1), sff);
        EXPECT_EQ(xx(r, 1), f);
      }
    }
  }
  EXPECT_GT(sv0g(1, 1), 0.0f) << "the cases differ in the reference's esd";
}

// Where the EoS has no volume at P = 0 and a datum's temperature (a Kroll
// expansion past its range), the datum has no reference and is left out, as
// the curve of that temperature is; the others keep theirs.
TEST_F(StrainPtv, ADatumWhoseTemperatureHasNoReferenceIsLeftOut) {
  pelk_eos::EOS_TYPE e = kalvor7_test::fit_record(2, 4, 1);
  e.params(1) = static_cast<float>(V0);
  e.params(2) = static_cast<float>(K0);
  e.params(3) = static_cast<float>(KP);
  e.params(10) = 5.0e-4f;  // with theta 500 K: past the range above about 620 K
  e.params(11) = 500.0f;
  pelk_eos::set_eos_implied_values(e);
  edat.eos(1) = e;
  const auto fails_at = [&e](float t) {
    pelk_eos::init_err_eos();
    (void)pelk_eos::get_volume(0.0f, t, e);
    const bool failed = pelk_eos::err_eos;
    pelk_eos::init_err_eos();
    return failed;
  };
  ASSERT_TRUE(fails_at(700.0f));
  ASSERT_FALSE(fails_at(500.0f));
  std::vector<int> shown;
  for (int i = 1; i <= dat.n; ++i)
    if (std::abs(dat.eosd(i).p) > 0.001f && dat.eosd(i).t != 700.0f) shown.push_back(i);
  for (const bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "typed V0" : "the EoS's V(0, T)");
    v0g_typed(1, 1) = typed ? 1 : 0;
    plotting_graph();
    ASSERT_EQ(npoints(1, 1), static_cast<int>(shown.size()));
    for (std::size_t k = 0; k < shown.size(); ++k) {
      const pelk_eos::EOS_DATA_TYPE& d = dat.eosd(shown[k]);
      SCOPED_TRACE(std::to_string(d.t) + " K, " + std::to_string(d.p) + " GPa");
      const double v0t = pelk_eos::get_volume(0.0f, d.t, e);
      const double reference = typed ? v0g(1, 1) * v0t / pelk_eos::get_volume(0.0f, e.tref, e) : v0t;
      const ff_point want = ff_of(d.v, d.p, reference);
      EXPECT_NEAR(xx(static_cast<int>(k) + 1, 1), want.f, 3e-4 * want.f);
    }
  }
}

TEST_F(StrainPtv, ThePointsOfEachIsothermLieOnItsCurve) {
  plotting_graph();
  const auto at_tref = curve(genpref(1).eos_style(1).line_colour);
  const auto at_500 = curve(255), at_700 = curve(65280);  // isotherms 2 (red) and 3 (green)
  ASSERT_EQ(at_tref.size(), 100u);
  ASSERT_EQ(at_500.size(), 100u);
  ASSERT_EQ(at_700.size(), 100u);

  double largest = 0.0;
  int k = 0;
  for (int i = 1; i <= dat.n; ++i) {
    const pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
    if (std::abs(d.p) <= 0.001f) continue;
    ++k;
    SCOPED_TRACE(std::to_string(d.t) + " K, " + std::to_string(d.p) + " GPa");
    const auto& own = d.t == 298.0f ? at_tref : d.t == 500.0f ? at_500 : at_700;
    const double on_curve = interpolate(own, xx(k, 1));
    ASSERT_TRUE(std::isfinite(on_curve)) << "the curve spans the datum's strain";
    EXPECT_LE(std::abs(yy(k, 1) - on_curve), 3.0 * sy(k, 1));
    largest = std::max(largest, static_cast<double>(yy(k, 1)));
  }
  ASSERT_EQ(k, npoints(1, 1));
  for (const auto* c : {&at_tref, &at_500, &at_700})
    for (const ff_point& p : *c) {
      EXPECT_LE(std::abs(p.ff), 2.0 * largest) << "f " << p.f;
      EXPECT_NEAR(p.ff, ff_eos(p.f, c == &at_tref ? 298.0 : c == &at_500 ? 500.0 : 700.0), 0.05) << "f " << p.f;
    }
}

// A block of rows (x, F) under each "EoS curve:" head of an exported plot,
// in file order.
std::vector<std::vector<ff_point>> exported_curves(const std::string& path) {
  std::vector<std::vector<ff_point>> out;
  bool in_curve = false;
  for (const std::string& line : fit_test::read_lines(path)) {
    if (line.rfind("EoS curve:", 0) == 0) {
      out.emplace_back();
      in_curve = true;
      continue;
    }
    double a = 0.0, b = 0.0;
    char rest = 0;
    if (in_curve && std::sscanf(line.c_str(), "%lf %lf %c", &a, &b, &rest) == 2) out.back().push_back({a, b});
    else if (in_curve && !out.back().empty()) in_curve = false;
  }
  return out;
}

// Every point of the EoS curve (at Tref) and of the two isotherms lies on
// the EoS's straight line of its temperature, drawn and exported, before and
// after a zoom that takes the range shown through f = 0 to negative
// strains, and tabulated over that range: the first and last points no less
// than the others.
TEST_F(StrainPtv, EveryCurvePointIsTheEosLineAtItsTemperatureThroughZeroStrain) {
  const auto on_line = [](const std::vector<ff_point>& c, double t, const char* what) {
    ASSERT_EQ(c.size(), 100u) << what;
    for (const ff_point& p : c) EXPECT_NEAR(p.ff, ff_eos(p.f, t), 1e-3 * ff_eos(p.f, t)) << what << " f " << p.f;
  };
  const auto check = [&](const char* stage) {
    SCOPED_TRACE(stage);
    ASSERT_EQ(npe(1), 100);
    std::vector<ff_point> tabulated;
    for (int i = 1; i <= 100; ++i) tabulated.push_back({xe(i, 1), ye(i, 1)});
    on_line(tabulated, 298.0, "EoS curve");
    on_line(curve(genpref(1).eos_style(1).line_colour), 298.0, "EoS curve drawn");
    on_line(curve(255), 500.0, "isotherm at 500 K");
    on_line(curve(65280), 700.0, "isotherm at 700 K");
    const std::string path = (start_ / "ff.dat").string();
    save_plot(path);
    const auto blocks = exported_curves(path);
    ASSERT_EQ(blocks.size(), 3u) << "the EoS curve and two isotherms";
    on_line(blocks[0], 298.0, "exported EoS curve");
    on_line(blocks[1], 500.0, "exported isotherm at 500 K");
    on_line(blocks[2], 700.0, "exported isotherm at 700 K");
  };
  plotting_graph();
  check("the data's range");

  // A band dragged from left of the axis: strains below 0 on show.
  const double gx0 = 0.05, gx1 = 0.5;
  user.band_end(static_cast<float>(gx1), 0.8f);
  evento = kit::MouseButDown;
  mensaje = {};
  mensaje.win = nwin(2);
  mensaje.value1 = 1;
  mensaje.gx = static_cast<float>(gx0);
  mensaje.gy = 0.1f;
  evento_mouse();
  ASSERT_TRUE(genpref(1).xscale_user_limits);
  ASSERT_LT(g_lim_x(1), -1e-3f) << "the zoom reaches negative strains";
  check("zoomed through f = 0");
  // The exported curve and isotherms are those drawn: over the data's
  // extent, whatever part of it the zoom shows.
  const auto blocks = exported_curves((start_ / "ff.dat").string());
  ASSERT_EQ(blocks.size(), 3u);
  for (const auto& b : blocks) {
    EXPECT_NEAR(b.front().f, xmin, 1e-4 * std::abs(xmax));
    EXPECT_NEAR(b.back().f, xmax, 1e-4 * std::abs(xmax));
  }
  // The isotherms over the range shown, through f = 0.
  ASSERT_LT(g_lim_x(1), -1e-3f);
  for (const double t : {500.0, 700.0}) {
    std::array<float, 100> x{}, y{};
    calc_eos_curve(edat.eos(1), static_cast<float>(t), "Strain", "Norm. Press", g_lim_x(1), g_lim_x(2), 100, x, y);
    std::vector<ff_point> c;
    for (std::size_t i = 0; i < 100; ++i) c.push_back({x[i], y[i]});
    on_line(c, t, "isotherm over the range shown");
  }
}

// The fixture with one datum more at 500 K, at P = -0.008 GPa just above
// V(0, 500 K): a negative strain, where F (P over a factor of f) is no value
// the datum gives. It is left out of the plot and of the export, as the data
// at P = 0 are; every other datum is drawn and exported as before.
TEST_F(StrainPtv, ADatumAtNegativeStrainIsLeftOutOfThePlotAndTheExport) {
  const double p = -0.008, t = 500.0;
  double lo = v0_at(t), hi = 1.01 * v0_at(t);  // V(p, t) by bisection in double
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    const double f = (std::pow(v0_at(t) / mid, 2.0 / 3.0) - 1.0) / 2.0;
    (3.0 * (K0 + DKDT * (t - TREF)) * f * std::pow(1.0 + 2.0 * f, 2.5) * (1.0 + 1.5 * (KP - 4.0) * f) > p ? lo : hi) =
        mid;
  }
  std::string text = fit_test::read_text(std::string(KALVOR7_TEST_DATA) + "/fitting/ptv_three_isotherms.dat");
  char row[80];
  std::snprintf(row, sizeof row, "500 1 -0.008 0.02 %.4f 0.01\n", 0.5 * (lo + hi));
  text += row;
  const std::string path = (start_ / "with_negative_strain.dat").string();
  fit_test::write_text(path, text);
  load(path);
  ASSERT_EQ(dat.n, 28);
  ASSERT_LT(dat.eosd(28).p, -0.001f);
  ASSERT_GT(dat.eosd(28).v, v0_at(t)) << "a negative strain";

  plotting_graph();
  std::vector<int> shown;
  for (int i = 1; i <= 27; ++i)
    if (std::abs(dat.eosd(i).p) > 0.001f) shown.push_back(i);
  ASSERT_EQ(npoints(1, 1), static_cast<int>(shown.size())) << "all but the data at P = 0 and the new datum";
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const pelk_eos::EOS_DATA_TYPE& d = dat.eosd(shown[k]);
    const ff_point want = ff_of(d.v, d.p, v0_at(d.t));
    EXPECT_NEAR(xx(static_cast<int>(k) + 1, 1), want.f, 3e-4 * want.f);
    EXPECT_NEAR(yy(static_cast<int>(k) + 1, 1), want.ff, 3e-4 * want.ff);
  }
  std::size_t markers = 0;
  for (const gfx::item* it : items(item_kind::markers)) markers += it->points.size();
  EXPECT_EQ(markers, shown.size()) << "no point drawn for the new datum";
  EXPECT_GT(g_lim_y(1), 100.0f) << "no point at F = 0 stretches the range";

  const std::string out = (start_ / "ff.dat").string();
  save_plot(out);
  std::vector<ff_point> rows;
  bool in_data = false;
  for (const std::string& line : fit_test::read_lines(out)) {
    if (line.find("Group:") != std::string::npos) {
      in_data = true;
      continue;
    }
    double a = 0, b = 0, c = 0, e = 0;
    if (in_data && std::sscanf(line.c_str(), "%lf %lf %lf %lf", &a, &b, &c, &e) == 4) rows.push_back({a, b});
    else in_data = false;
  }
  ASSERT_EQ(rows.size(), shown.size()) << "the export holds the drawn data only";
  for (const ff_point& r : rows) {
    EXPECT_GT(r.f, 0.0);
    EXPECT_GT(r.ff, 100.0);
  }
}

// The curve of an isotherm against pressure too: F at V(P, t) measured
// against V0(t), the EoS's own line at t.
TEST_F(StrainPtv, AnIsothermAgainstPressureMeasuresFAtItsTemperature) {
  std::vector<float> x(100), y(100);
  calc_eos_curve(edat.eos(1), 700.0f, "Pressure", "Norm. Press", 0.0f, 8.0f, 100, x, y);
  for (std::size_t i = 1; i < 100; ++i) {
    SCOPED_TRACE(x[i]);
    const double v = pelk_eos::get_volume(x[i], 700.0f, edat.eos(1));
    const ff_point p = ff_of(v, x[i], v0_at(700.0));
    EXPECT_NEAR(y[i], p.ff, 1e-3 * p.ff);
    // F carries the single-precision rounding of V/V0 relative to f.
    EXPECT_NEAR(y[i], ff_eos(p.f, 700.0), 0.01 + p.ff * 1e-7 / p.f);
  }
}

// P-T-V data at 150 random temperatures of 300-1000 K, none at Tref and none
// at P = 0 (tests/data/fitting/make_ptv_random_temperatures.py: the same
// EoS as above, sigma(P) 0.05 GPa of noise on P). The group's V0 of the
// data (a line through points of every temperature) is no V0 at any
// temperature; after a fit, the f-F plot measures each datum against the
// fitted EoS's V(0, T), as the curves do, and every datum lies within 3 esd
// of the curve at its own temperature.
class StrainRandomTemperatures : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    restore_builtin_procedures();
    load_datafile(std::string(KALVOR7_TEST_DATA) + "/fitting/ptv_random_temperatures.dat");
    ASSERT_EQ(exit_code, 0);
    ASSERT_EQ(datamode, DATAMODE_PTV);
    ASSERT_EQ(dat.n, 150);
    define_v0('P');
  }

  // Slot 1 from these starts, V0, K0, K', dK/dT, alpha0 and alpha1 to
  // refine, weighted by sigma(P), drawn on EoS1, and the page's Fit run with
  // the answer Yes.
  void fit() {
    pelk_eos::EOS_TYPE e = kalvor7_test::fit_record(2, 1, 1);
    const std::pair<int, float> starts[] = {{1, 100.4f}, {2, 150.0f}, {3, 4.5f}, {8, -0.01f}, {10, 2.5e-5f}, {11, 0.0f}};
    for (const auto& [slot, value] : starts) {
      e.params(slot) = value;
      e.iref(slot) = 1;
    }
    e.iwt(1) = 1;
    pelk_eos::set_eos_implied_values(e);
    edat.eos(1) = e;
    iactive_eosv = {1, 0, 0};
    neos_vol = 1;
    wd_eosv(ids::PAGE_EOS_V1);
    mensaje = {};
    mensaje.win = ids::PAGE_EOS_V1;
    user.answer_box(1);
    calc_lsq_eos(*fit_tab_descriptor(1));
  }

  // A point of the pane in plot units.
  ff_point to_plot(const gfx::point& p) const {
    const double fx = (p.x - plot_x(0.0)) / (plot_x(1.0) - plot_x(0.0));
    const double fy = (p.y - plot_y(0.0)) / (plot_y(1.0) - plot_y(0.0));
    return {g_lim_x(1) + fx * (g_lim_x(2) - g_lim_x(1)), g_lim_y(1) + fy * (g_lim_y(2) - g_lim_y(1))};
  }

  // The drawn points of the group in plot units, each with half its
  // vertical error bar (the esd of F).
  struct drawn {
    ff_point at;
    double esd = -1.0;
  };
  std::vector<drawn> drawn_points() const {
    std::vector<drawn> out;
    for (const gfx::item* it : items(item_kind::markers))
      if (it->points.size() == static_cast<std::size_t>(npoints(1, 1)))
        for (const gfx::point& p : it->points) out.push_back({to_plot(p)});
    for (const gfx::item* it : items(item_kind::segments))
      for (std::size_t k = 0; k + 1 < it->points.size(); k += 2) {
        const gfx::point a = it->points[k], b = it->points[k + 1];
        if (a.x != b.x) continue;  // an error bar of f
        for (drawn& d : out)
          if (std::abs(to_plot(a).f - d.at.f) < 1e-9 * std::max(1.0, std::abs(d.at.f)) && d.esd < 0.0)
            d.esd = std::abs(to_plot(b).ff - to_plot(a).ff) / 2.0;
      }
    return out;
  }
};

TEST_F(StrainRandomTemperatures, AfterTheFitEveryDatumLiesOnTheCurveOfItsTemperature) {
  const float group_v0 = v0g(1, 1);
  EXPECT_GT(std::abs(group_v0 - 100.0f), 0.3f) << "the data's V0 is far from the EoS's";
  fit();
  ASSERT_EQ(user.boxes().size(), 1u);
  const pelk_eos::EOS_TYPE& e = edat.eos(1);
  EXPECT_LT(e.wchi2, 2.0f);
  EXPECT_NEAR(e.params(1), V0, 0.05);
  EXPECT_NEAR(e.params(2), K0, 3.0);
  EXPECT_NEAR(e.params(8), DKDT, 0.005);
  c_axis_x = "Strain";
  c_axis_y = "Norm. Press";
  show_volume();
  plotting_graph();
  ASSERT_EQ(npoints(1, 1), 150) << "no datum at P = 0 to leave out";
  const std::vector<drawn> shown = drawn_points();
  ASSERT_EQ(shown.size(), 150u);

  // The fitted EoS in double.
  const double v0 = e.params(1), k0 = e.params(2), kp = e.params(3), dkdt = e.params(8), a0 = e.params(10),
               a1 = e.params(11);
  const auto v0_fit = [&](double t) {
    const double dt = t - TREF;
    return v0 * (1.0 + (0.5 * a1 * dt + a0) * dt);
  };
  const auto curve_at = [&](double f, double t) { return (k0 + dkdt * (t - TREF)) * (1.0 + 1.5 * (kp - 4.0) * f); };
  int outside_against_the_data_v0 = 0;
  for (int i = 1; i <= dat.n; ++i) {
    const pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
    SCOPED_TRACE(std::to_string(d.t) + " K, " + std::to_string(d.p) + " GPa");
    const drawn& got = shown[static_cast<std::size_t>(i - 1)];
    const ff_point want = ff_of(d.v, d.p, v0_fit(d.t));
    EXPECT_NEAR(got.at.f, want.f, 1e-4 * (g_lim_x(2) - g_lim_x(1)));
    EXPECT_NEAR(got.at.ff, want.ff, 1e-4 * (g_lim_y(2) - g_lim_y(1)));
    ASSERT_GT(got.esd, 0.0) << "an error bar of F";
    EXPECT_LE(std::abs(got.at.ff - curve_at(got.at.f, d.t)), 3.0 * got.esd);
    // Against the data's V0 carried to T the same datum would lie elsewhere.
    const ff_point old = ff_of(d.v, d.p, group_v0 * v0_fit(d.t) / v0);
    if (std::abs(old.ff - curve_at(old.f, d.t)) > 3.0 * got.esd) ++outside_against_the_data_v0;
  }
  EXPECT_GT(outside_against_the_data_v0, 30) << "the fixture tells the two references apart";
}

}  // namespace
}  // namespace plot_test
