// Reference values of the data groups against independent computations in
// double precision: the weighted line, V0 by pressure and by temperature,
// d-spacings of directions and planes from the cell's geometry, d0, and the
// "Define Vo" and "Define do" dialogs.
#include <cmath>
#include <numeric>

#include "data_tab_fixture.h"

namespace {

using namespace data_test;
using namespace kalvor7;

// The weighted straight line in double, written out from the normal equations.
struct line {
  double a, b, sa, sb;
};
line weighted_line(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& s) {
  double S = 0, Sx = 0, Sy = 0, Sxx = 0, Sxy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double w = 1 / (s[i] * s[i]);
    S += w;
    Sx += w * x[i];
    Sy += w * y[i];
    Sxx += w * x[i] * x[i];
    Sxy += w * x[i] * y[i];
  }
  const double D = S * Sxx - Sx * Sx;
  const double b = (S * Sxy - Sx * Sy) / D;
  return {(Sy - Sx * b) / S, b, std::sqrt(Sxx / D), std::sqrt(S / D)};
}

struct point {
  float t, p, v, sigv;
  int group = 1;
  int use = 1;
};

class Reference : public DataTest {
 protected:
  // A data set of the points, V column present, everything in use.
  static void set_points(const std::vector<point>& points) {
    pelk_eos::allocate_eos_data_list(static_cast<int>(points.size()), dat);
    for (int i = 1; i <= dat.n; ++i) {
      const point& q = points[static_cast<std::size_t>(i - 1)];
      pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
      d.t = q.t;
      d.p = q.p;
      d.v = q.v;
      d.sigv = q.sigv;
      d.iuse = q.use;
      d.igrp.fill(q.group);
    }
    dat_grp.fill(0);
    dat_grp(1, 1) = 1;
    nsort = pelk::array1<int>(dat.n);
    std::iota(nsort.begin(), nsort.end(), 1);
  }
};

TEST(LinearFit, AgreesWithTheNormalEquationsInDouble) {
  const std::vector<float> x{0.5f, 1.7f, 2.2f, 4.0f, 6.1f}, y{10.2f, 9.1f, 8.8f, 7.9f, 6.2f},
      s{0.1f, 0.2f, 0.15f, 0.3f, 0.1f};
  const line_fit f = linearfit(x, y, s);
  const line r = weighted_line({0.5, 1.7, 2.2, 4.0, 6.1}, {10.2, 9.1, 8.8, 7.9, 6.2}, {0.1, 0.2, 0.15, 0.3, 0.1});
  EXPECT_NEAR(f.a, r.a, 1e-5 * std::fabs(r.a));
  EXPECT_NEAR(f.b, r.b, 1e-5 * std::fabs(r.b));
  EXPECT_NEAR(f.sigma_a, r.sa, 1e-5 * r.sa);
  EXPECT_NEAR(f.sigma_b, r.sb, 1e-5 * r.sb);
  double chi = 0;
  const double xs[] = {0.5, 1.7, 2.2, 4.0, 6.1}, ys[] = {10.2, 9.1, 8.8, 7.9, 6.2}, ss[] = {0.1, 0.2, 0.15, 0.3, 0.1};
  for (int i = 0; i < 5; ++i) chi += std::pow((r.b * xs[i] + r.a - ys[i]) / ss[i], 2);
  EXPECT_NEAR(f.chi2, chi / 3, 1e-4 * chi / 3);
}

TEST(LinearFit, DegenerateInputsGiveFiniteValues) {
  // One abscissa: the weighted mean with slope 0.
  const line_fit same = linearfit(std::vector<float>{2, 2, 2}, std::vector<float>{1, 2, 4},
                                  std::vector<float>{1, 1, 2});
  EXPECT_NEAR(same.a, (1 + 2 + 4 / 4.0) / 2.25, 1e-6);
  EXPECT_EQ(same.b, 0.0f);
  EXPECT_NEAR(same.sigma_a, std::sqrt(1 / 2.25), 1e-6);
  EXPECT_TRUE(std::isfinite(same.chi2));
  const line_fit one = linearfit(std::vector<float>{3}, std::vector<float>{7}, std::vector<float>{0.5f});
  EXPECT_EQ(one.a, 7.0f);
  EXPECT_EQ(one.b, 0.0f);
  EXPECT_EQ(one.chi2, 0.0f);
  const line_fit two = linearfit(std::vector<float>{1, 2}, std::vector<float>{1, 3}, std::vector<float>{1, 1});
  EXPECT_NEAR(two.b, 2.0f, 1e-6f);
  EXPECT_EQ(two.chi2, 0.0f);
  const line_fit none = linearfit({}, {}, {});
  EXPECT_EQ(none.a, 0.0f);
  // A sigma of 0 has no weight; it does not divide by zero.
  const line_fit zero = linearfit(std::vector<float>{1, 2, 3}, std::vector<float>{1, 2, 30},
                                  std::vector<float>{1, 1, 0});
  EXPECT_NEAR(zero.b, 1.0f, 1e-6f);
  EXPECT_TRUE(std::isfinite(zero.chi2));
}

TEST_F(Reference, V0ByPressureFitsOrTakesThePointAtTheReference) {
  struct row {
    const char* what;
    std::vector<point> points;
    float v0, sv0;
  } rows[] = {
      {"weighted line", {{298, 1, 99, 0.1f}, {298, 2, 98, 0.1f}, {298, 3, 97, 0.1f}}, 100.0f,
       static_cast<float>(weighted_line({1, 2, 3}, {99, 98, 97}, {0.1, 0.1, 0.1}).sa)},
      {"without esds", {{298, 1, 99, 0}, {298, 2, 98, 0}, {298, 3, 97, 0}}, 100.0f, 0.0f},
      {"point at 0.0001 GPa",
       {{298, 2.0f, 95, 0.1f}, {298, 0.0001f, 100.2f, 0.03f}, {298, 0.5f, 99, 0.1f}, {298, 1.0f, 98, 0.1f}},
       100.2f, 0.03f},
      // Only the first point of the file at 5 GPa: the tolerance is 0.01 x 1000.
      {"lone first point", {{298, 5, 90, 0.2f}}, 90.0f, 0.2f},
  };
  for (const row& r : rows) {
    set_points(r.points);
    v0g.fill(0.0f);
    sv0g.fill(0.0f);
    define_v0('p');
    EXPECT_NEAR(v0g(1, 1), r.v0, 1e-4f) << r.what;
    EXPECT_NEAR(sv0g(1, 1), r.sv0, 1e-5f) << r.what;
  }
  EXPECT_NEAR(rows[0].sv0, 0.1528f, 1e-4f);
}

TEST_F(Reference, GroupsAndQuantitiesWithoutPointsKeepTheirValues) {
  set_points({{298, 1, 99, 0.1f}, {298, 2, 98, 0.1f}, {298, 3, 97, 0.1f, 2, 0}});
  v0g.fill(7.0f);
  sv0g.fill(0.7f);
  define_v0('P');
  EXPECT_NEAR(v0g(1, 1), 100.0f, 1e-4f);
  EXPECT_EQ(v0g(1, 2), 7.0f);  // its only point is switched off
  EXPECT_EQ(sv0g(1, 2), 0.7f);
  EXPECT_EQ(v0g(2, 1), 7.0f);  // no a column, no cell
  define_v0('x');
  EXPECT_NEAR(v0g(1, 1), 100.0f, 1e-4f);
}

TEST_F(Reference, V0ByTemperatureIsTheLowestTemperatureBelow1000) {
  set_points({{900, 0, 101, 0.2f}, {500, 0, 100.5f, 0.1f}, {1200, 0, 102, 0.3f}, {500, 0, 99, 0.5f},
              {1500, 0, 103, 0.3f, 2}, {1000, 0, 104, 0.3f, 2}});
  v0g.fill(5.0f);
  sv0g.fill(0.5f);
  define_v0('T', 3.0f);  // the pressure does not matter
  EXPECT_FLOAT_EQ(v0g(1, 1), 100.5f);  // the first of the two at 500 K
  EXPECT_FLOAT_EQ(sv0g(1, 1), 0.1f);
  EXPECT_EQ(v0g(1, 2), 5.0f);  // no point below 1000 K: kept
  EXPECT_EQ(sv0g(1, 2), 0.5f);
}

// A point whose quantity is 0 does not have it: a0 of a set that gives a
// for some points only comes from those, by pressure and by temperature,
// and V0 from every point.
TEST_F(Reference, PointsWithoutTheQuantityTakeNoPart) {
  set_points({{298, 1, 99, 0.1f}, {298, 2, 98, 0.1f}, {298, 3, 97, 0.1f}, {298, 1.5f, 98.5f, 0.1f}});
  dat_grp(2, 1) = 1;
  const float a[] = {4.99f, 4.98f, 4.97f, 0.0f};  // the fourth point has no a
  for (int i = 1; i <= 4; ++i) {
    dat.eosd(i).cell(1) = a[i - 1];
    dat.eosd(i).sigcell(1) = a[i - 1] > 0.0f ? 0.01f : 0.0f;
  }
  define_v0('P');
  const line v = weighted_line({1, 2, 3, 1.5}, {99, 98, 97, 98.5}, {0.1, 0.1, 0.1, 0.1});
  const line l = weighted_line({1, 2, 3}, {4.99, 4.98, 4.97}, {0.01, 0.01, 0.01});
  EXPECT_NEAR(v0g(1, 1), v.a, 1e-4);
  EXPECT_NEAR(v0g(2, 1), l.a, 1e-5);
  EXPECT_NEAR(sv0g(2, 1), l.sa, 1e-6);

  dat.eosd(4).t = 200.0f;  // the lowest temperature, but no a
  define_v0('T');
  EXPECT_EQ(v0g(1, 1), 98.5f);
  EXPECT_EQ(v0g(2, 1), 4.99f);
}

TEST_F(Reference, OpenOfCellLessDataLeavesTheAxesAtZero) {
  open(data_file("tpv.dat"));
  EXPECT_GT(v0g(1, 1), 99.0f);
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(v0g(k, 1), 0.0f) << k;
}

// ---- d-spacings ------------------------------------------------------------------------

class Spacings : public Reference {
 protected:
  // One point per cell, with esds of the lengths.
  static void set_cells(const std::vector<std::array<float, 9>>& cells) {
    pelk_eos::allocate_eos_data_list(static_cast<int>(cells.size()), dat);
    for (int i = 1; i <= dat.n; ++i) {
      const auto& c = cells[static_cast<std::size_t>(i - 1)];
      for (int j = 1; j <= 6; ++j) dat.eosd(i).cell(j) = c[static_cast<std::size_t>(j - 1)];
      for (int j = 1; j <= 3; ++j) dat.eosd(i).sigcell(j) = c[static_cast<std::size_t>(j + 5)];
      dat.eosd(i).iuse = 1;
      dat.eosd(i).igrp.fill(1);
    }
    vec_t_d.allocate(dat.n, 2, 3);
    cell_defined = true;
  }
  static void set_slot(int s, int u, int v, int w, bool direction) {
    uvw(1, s) = u;
    uvw(2, s) = v;
    uvw(3, s) = w;
    uvw_dir(s) = direction;
    neos_d = s;
    calc_vec_d();
  }
};

TEST_F(Spacings, CubicDirectionsAndPlanes) {
  set_cells({{4, 4, 4, 90, 90, 90, 0.001f, 0.001f, 0.001f}});
  struct row {
    int u, v, w;
    bool direction;
    double d, sd;
  } rows[] = {
      {1, 0, 0, true, 4.0, 0.001},
      {1, 0, 0, false, 4.0, 0.001},
      {1, 1, 0, true, 4.0 * std::sqrt(2.0), 0.001},
      {1, 1, 1, false, 4.0 / std::sqrt(3.0), 0.001 / (3 * std::sqrt(3.0)) * std::sqrt(3.0)},
  };
  for (const row& r : rows) {
    set_slot(2, r.u, r.v, r.w, r.direction);
    EXPECT_NEAR(vec_t_d(1, 1, 2), r.d, 2e-6 * r.d) << r.u << r.v << r.w << r.direction;
    EXPECT_NEAR(vec_t_d(1, 2, 2), r.sd, 1e-3 * r.sd) << r.u << r.v << r.w << r.direction;
  }
  EXPECT_NEAR(vec_t_d(1, 1, 2), 4.0f / std::sqrt(3.0f), 1e-5f);
  EXPECT_EQ(vec_t_d(1, 1, 1), 0.0f);  // the other slots are left alone
}

// A monoclinic cell (b unique) against its geometry in double.
TEST_F(Spacings, MonoclinicAgainstTheCellGeometry) {
  const double a = 5.1, b = 6.3, c = 7.2, beta = 101.5, sa = 0.002, sb = 0.003, sc = 0.004;
  set_cells({{5.1f, 6.3f, 7.2f, 90, 101.5f, 90, 0.002f, 0.003f, 0.004f}});
  const double cb = std::cos(beta * M_PI / 180), s2 = 1 - cb * cb;
  // [1 0 2]: |a + 2c|.
  set_slot(1, 1, 0, 2, true);
  const double d = std::sqrt(a * a + 4 * c * c + 4 * a * c * cb);
  EXPECT_NEAR(vec_t_d(1, 1, 1), d, 2e-6 * d);
  EXPECT_NEAR(vec_t_d(1, 2, 1), std::sqrt(std::pow(a * sa, 2) + std::pow(4 * c * sc, 2)) / d, 1e-4);
  // (1 1 1): 1/d^2 = (1/a^2 + 1/c^2 - 2 cos(beta)/(a c)) / sin^2(beta) + 1/b^2.
  set_slot(3, 1, 1, 1, false);
  const double dh = 1 / std::sqrt((1 / (a * a) + 1 / (c * c) - 2 * cb / (a * c)) / s2 + 1 / (b * b));
  EXPECT_NEAR(vec_t_d(1, 1, 3), dh, 2e-6 * dh);
  const double as = 1 / (a * std::sqrt(s2)), bs = 1 / b, cs = 1 / (c * std::sqrt(s2));
  const double sdh = std::pow(dh, 3) * std::sqrt(std::pow(as * sa / (a * a), 2) + std::pow(bs * sb / (b * b), 2) +
                                                  std::pow(cs * sc / (c * c), 2));
  EXPECT_NEAR(vec_t_d(1, 2, 3), sdh, 1e-3 * sdh);
}

TEST_F(Spacings, APointWithoutACellIsSkippedAndTheRestGoOn) {
  set_cells({{4, 4, 4, 90, 90, 90, 0, 0, 0}, {4, 4, 4, 10, 10, 170, 0, 0, 0}, {5, 5, 5, 90, 90, 90, 0, 0, 0}});
  set_slot(1, 1, 0, 0, true);
  EXPECT_NEAR(vec_t_d(1, 1, 1), 4.0f, 1e-5f);
  EXPECT_EQ(vec_t_d(2, 1, 1), 0.0f);
  EXPECT_NEAR(vec_t_d(3, 1, 1), 5.0f, 1e-5f);
}

TEST_F(Spacings, D0FromAPointAtTheReferenceOrAFit) {
  set_cells({{4.02f, 4.02f, 4.02f, 90, 90, 90, 0.001f, 0.001f, 0.001f},
             {4.00f, 4.00f, 4.00f, 90, 90, 90, 0.002f, 0.002f, 0.002f},
             {3.98f, 3.98f, 3.98f, 90, 90, 90, 0.001f, 0.001f, 0.001f}});
  const float pressures[] = {1.0f, 0.0005f, 2.0f};
  for (int i = 1; i <= 3; ++i) dat.eosd(i).p = pressures[i - 1];
  set_slot(1, 1, 0, 0, true);
  eos_grp.fill(0);
  define_d0_uvw('P');
  EXPECT_NEAR(d0_vec(1, 1), 4.0f, 1e-5f);  // the point within 0.001 of 0
  EXPECT_NEAR(sd0_vec(1, 1), 0.002f, 1e-6f);
  EXPECT_EQ(d0_vec(2, 1), 0.0f);  // a slot without indices: d = 0

  // Away from every point: a fit, here without any sigma.
  for (int i = 1; i <= 3; ++i) dat.eosd(i).sigcell.fill(0.0f);
  dat.eosd(2).p = 3.0f;
  set_slot(1, 1, 0, 0, true);
  define_d0_uvw('P');
  const line r = weighted_line({1, 3, 2}, {4.02, 4.00, 3.98}, {1, 1, 1});
  EXPECT_NEAR(d0_vec(1, 1), r.a, 1e-5);
  EXPECT_NEAR(sd0_vec(1, 1), 0.001 * r.a, 1e-6);
}

TEST_F(Spacings, D0PointWithoutSigmaTakesTheSmallestOfTheSlot) {
  set_cells({{4.02f, 4.02f, 4.02f, 90, 90, 90, 0.004f, 0, 0},
             {4.00f, 4.00f, 4.00f, 90, 90, 90, 0, 0, 0},
             {3.98f, 3.98f, 3.98f, 90, 90, 90, 0.002f, 0, 0}});
  const float pressures[] = {1.0f, 2.0f, 3.0f};
  for (int i = 1; i <= 3; ++i) dat.eosd(i).p = pressures[i - 1];
  set_slot(3, 1, 0, 0, true);
  define_d0_uvw('P');
  const line r = weighted_line({1, 2, 3}, {4.02, 4.00, 3.98}, {0.004, 0.002, 0.002});
  EXPECT_NEAR(d0_vec(3, 1), r.a, 1e-5);
  EXPECT_NEAR(sd0_vec(3, 1), r.sa, 1e-5 * r.sa + 1e-7);
}

// ---- dialogs ------------------------------------------------------------------------------

class Dialogs : public Reference {
 protected:
  void SetUp() override {
    Reference::SetUp();
    grp_active.fill(0);
    grp_active(1) = grp_active(2) = 1;
    v0g.fill(0.0f);
    sv0g.fill(0.0f);
    v0g(1, 1) = 100.0f;
    v0g(1, 2) = 90.0f;
    sv0g(1, 2) = 0.2f;
  }
};

TEST_F(Dialogs, V0DialogShowsTheGroupsAndTakesWhatIsTyped) {
  std::string title, row1, first;
  int column3 = -1;
  user.run([&] {
    const kit::core::dialog_state* d = kit::core::find_dialog(ids::DLG_DEFINE_V0);
    title = d->title;
    const kit::core::grid_state& g = d->field(ids::V0_GRID)->grid;
    row1 = g.row_labels[0];
    first = g.at(2, 1).text;
    column3 = g.columns[2].state;
  });
  user.cell(ids::DLG_DEFINE_V0, ids::V0_GRID, 1, 1, "101.5");
  user.cell(ids::DLG_DEFINE_V0, ids::V0_GRID, 1, 2, "");
  user.cell(ids::DLG_DEFINE_V0, ids::V0_GRID, 2, 1, "0");
  user.click(ids::DLG_DEFINE_V0, ids::BTN_OK);
  setting_v0_dialog(1);
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();
  EXPECT_EQ(title, "Setting Vo for Groups");
  EXPECT_EQ(row1, "Vo");
  EXPECT_EQ(first, "   90.0000");
  EXPECT_EQ(column3, 0);
  EXPECT_FLOAT_EQ(v0g(1, 1), 101.5f);
  EXPECT_FLOAT_EQ(sv0g(1, 1), 0.001f);  // empty esd
  EXPECT_EQ(v0g(1, 2), 90.0f);          // refused, kept
  EXPECT_EQ(sv0g(1, 2), 0.2f);
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text, "Value have to different of zero in the Group 2");
  EXPECT_EQ(kit::core::find_dialog(ids::DLG_DEFINE_V0), nullptr);
}

TEST_F(Dialogs, V0DialogEsdOfZeroAnEmptyValueAndCancel) {
  user.cell(ids::DLG_DEFINE_V0, ids::V0_GRID, 1, 2, "0");
  user.cell(ids::DLG_DEFINE_V0, ids::V0_GRID, 2, 1, "");
  user.click(ids::DLG_DEFINE_V0, ids::BTN_OK);
  setting_v0_dialog(3);
  EXPECT_EQ(v0g(3, 1), 0.0f);  // the b0 row showed 0: refused
  ASSERT_EQ(user.boxes().size(), 2u);
  EXPECT_EQ(user.boxes()[0].request.text, "Value have to different of zero in the Group 1");
  EXPECT_EQ(user.boxes()[1].request.text, "Value is required in the Group 2");

  v0g(3, 1) = 5.0f;
  user.cell(ids::DLG_DEFINE_V0, ids::V0_GRID, 1, 2, "0");
  user.click(ids::DLG_DEFINE_V0, ids::BTN_OK);
  setting_v0_dialog(3);
  EXPECT_EQ(v0g(3, 1), 5.0f);
  EXPECT_FLOAT_EQ(sv0g(3, 1), 0.0001f);

  user.cell(ids::DLG_DEFINE_V0, ids::V0_GRID, 1, 1, "77");
  user.click(ids::DLG_DEFINE_V0, ids::BTN_CANCEL);
  setting_v0_dialog(1);
  EXPECT_EQ(v0g(1, 1), 100.0f);

  setting_v0_dialog(5);  // no such quantity: no dialog
  EXPECT_EQ(user.steps_left(), 0u);
}

// A group counts as typed (its value the user's, not the data's) once OK
// takes cells that no longer show what they showed; a group whose cells
// were left alone keeps the kind it had, and define_v0 makes every value
// it sets the data's again.
TEST_F(Dialogs, V0DialogMarksTheGroupsWhoseCellsWereChanged) {
  v0g(1, 1) = 100.12345f;  // shown as 100.1235
  user.cell(ids::DLG_DEFINE_V0, ids::V0_GRID, 2, 1, "91");
  user.click(ids::DLG_DEFINE_V0, ids::BTN_OK);
  setting_v0_dialog(1);
  EXPECT_EQ(v0g_typed(1, 1), 0) << "left alone";
  EXPECT_EQ(v0g_typed(1, 2), 1);
  EXPECT_EQ(v0g(1, 2), 91.0f);
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(v0g_typed(k, 2), 0) << "only the dialog's quantity";

  user.cell(ids::DLG_DEFINE_V0, ids::V0_GRID, 1, 2, "0.05");  // an esd alone
  user.click(ids::DLG_DEFINE_V0, ids::BTN_OK);
  setting_v0_dialog(1);
  EXPECT_EQ(v0g_typed(1, 1), 1);
  EXPECT_FLOAT_EQ(sv0g(1, 1), 0.05f);

  user.click(ids::DLG_DEFINE_V0, ids::BTN_OK);  // OK on what is shown: as it was
  setting_v0_dialog(1);
  EXPECT_EQ(v0g_typed(1, 1), 1);
  EXPECT_EQ(v0g_typed(1, 2), 1);

  set_points({{298, 1, 99, 0.1f}, {298, 2, 98, 0.1f, 2}, {298, 3, 97, 0.1f, 2}});
  define_v0('P');
  EXPECT_EQ(v0g_typed(1, 1), 0);
  EXPECT_EQ(v0g_typed(1, 2), 0);
}

TEST_F(Dialogs, D0DialogSlotsWithoutIndicesCannotBeEdited) {
  uvw.fill(0);
  uvw(1, 1) = 1;
  c_uvw(1) = " [1 0 0] ";
  d0_vec(1, 1) = 4.0f;
  user.cell(ids::DLG_DEFINE_D0, ids::D0_GRID, 1, 3, "2.5");  // slot 2 has no indices
  user.cell(ids::DLG_DEFINE_D0, ids::D0_GRID, 1, 1, "4.1");
  user.cell(ids::DLG_DEFINE_D0, ids::D0_GRID, 1, 2, "-0.01");
  user.cell(ids::DLG_DEFINE_D0, ids::D0_GRID, 2, 1, "0");
  std::string label;
  user.run([&] { label = kit::core::find_dialog(ids::DLG_DEFINE_D0)->field(ids::D0_GRID)->grid.row_labels[0]; });
  user.click(ids::DLG_DEFINE_D0, ids::BTN_OK);
  setting_d0_dialog();
  ASSERT_EQ(user.refused().size(), 1u);
  EXPECT_EQ(label, "[1 0 0]");
  EXPECT_FLOAT_EQ(d0_vec(1, 1), 4.1f);
  EXPECT_FLOAT_EQ(sd0_vec(1, 1), -0.01f);  // stored as typed
  EXPECT_EQ(d0_vec(2, 1), 0.0f);
  EXPECT_EQ(d0_vec(1, 2), 0.0f);
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text, "Please, check your d0 value!");
}

}  // namespace
