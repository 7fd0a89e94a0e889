// The estimation costs on a small data set of the test's own, handed to them
// as an estimation hands its rows: the conditions each kind of EoS is
// evaluated at, which points take part, the penalty of a failed evaluation,
// the quantity of each tab, and cost_d's observed lengths and spacings. Expected costs are sums the test forms
// itself from get_volume at the stated conditions, in double.
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eos_anneal.h"
#include "float_compare.h"
#include "thread_count_scope.h"

namespace {

using namespace kalvor7;
using kalvor7_test::near_rel;
using pelk_eos::EOS_TYPE;

struct point {
  float p, t, v;
  float a, b, c, alpha, beta, gamma;
  int group;
  int use = 1;
};

// Volumes near a Murnaghan V0 100, K0 150, K' 4; cells near 4.6, 5.1, 4.3.
const std::vector<point> base_points = {
    {0.0001f, 298.0f, 100.0f, 4.60f, 5.10f, 4.30f, 90.0f, 90.0f, 90.0f, 1},
    {2.0f, 400.0f, 98.9f, 4.58f, 5.08f, 4.29f, 90.0f, 90.0f, 90.0f, 1},
    {5.0f, 600.0f, 96.9f, 4.55f, 5.05f, 4.27f, 90.0f, 95.0f, 90.0f, 2},
    {8.0f, 300.0f, 95.2f, 4.52f, 5.02f, 4.25f, 90.0f, 95.0f, 90.0f, 2},
    {3.0f, 500.0f, 98.0f, 4.57f, 5.07f, 4.28f, 90.0f, 90.0f, 90.0f, 2, 0},  // switched off
    {1.0f, 800.0f, 99.5f, 4.59f, 5.09f, 4.30f, 90.0f, 90.0f, 120.0f, 3},
};

// The data set and the state of the tab page that the rows hand the costs.
pelk_eos::EOS_DATA_LIST_TYPE dat;
struct page_state {
  int page = 1;
  int group = -1;
  pelk::fixed_array<int, 1, 3> indices{};
  bool direction = true;
};
page_state tab;

sa_cost_rows rows() {
  sa_cost_rows r;
  r.points = std::span<const pelk_eos::EOS_DATA_TYPE>(dat.eosd.v);
  r.page = tab.page;
  r.group = tab.group;
  r.indices = tab.indices;
  r.direction = tab.direction;
  return r;
}

void load(const std::vector<point>& pts) {
  pelk_eos::allocate_eos_data_list(static_cast<int>(pts.size()), dat);
  for (int i = 1; i <= dat.n; ++i) {
    const point& s = pts[static_cast<std::size_t>(i - 1)];
    pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
    d.iuse = s.use;
    d.igrp(1) = s.group;
    d.p = s.p;
    d.t = s.t;
    d.v = s.v;
    const float cell[6] = {s.a, s.b, s.c, s.alpha, s.beta, s.gamma};
    for (int k = 1; k <= 6; ++k) d.cell(k) = cell[k - 1];
  }
}

EOS_TYPE murnaghan(bool linear, float v0, float k0, float kp) {
  EOS_TYPE e;
  pelk_eos::init_eos_type(e, linear ? std::optional<std::string_view>("linear") : std::nullopt);
  e.imodel = 1;
  e.iorder = 3;
  pelk_eos::set_eos_names(e);
  pelk_eos::set_eos_use(e);
  e.params(1) = v0;
  e.params(2) = k0;
  e.params(3) = kp;
  pelk_eos::set_eos_implied_values(e);
  return e;
}

void with_thermal(EOS_TYPE& e, int itherm) {
  e.itherm = itherm;
  pelk_eos::init_eos_thermal(e);
}

// Landau strain on the low side, so that V depends on P (model 1) or T
// (model 2) even where the compression and thermal parts do not.
void with_transition(EOS_TYPE& e, int itran, float at) {
  e.itran = itran;
  pelk_eos::init_eos_transition(e);
  e.params(21) = at;
  e.params(24) = 0.004f;
  e.params(25) = 0.5f;
}

// The record the cost is handed: the trial point's own values scrambled in
// the layout slots, so only x can bring them back.
EOS_TYPE scrambled(const EOS_TYPE& want) {
  EOS_TYPE e = want;
  const sa_layout lay = sa_vector_layout(e);
  for (int i = 1; i <= lay.n; ++i) e.params(lay.slot(i)) = 0.5f;
  return e;
}

using condition = std::function<void(const pelk_eos::EOS_DATA_TYPE&, float& p, float& t)>;
using observed_of = std::function<double(const pelk_eos::EOS_DATA_TYPE&)>;

// sum (observed - get_volume(P, T))^2 over the used points of group (every
// group below 1), with the test's own conditions.
double expected_sum(const EOS_TYPE& want, int group, const condition& at, const observed_of& obs) {
  double sum = 0.0;
  for (int i = 1; i <= dat.n; ++i) {
    const pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
    if (d.iuse == 0 || (group >= 1 && d.igrp(1) != group)) continue;
    float p = 0.0f, t = 0.0f;
    at(d, p, t);
    pelk_eos::init_err_eos();
    const double calc = pelk_eos::get_volume(p, t, want);
    EXPECT_FALSE(pelk_eos::err_eos) << "point " << i;
    sum += (obs(d) - calc) * (obs(d) - calc);
  }
  return sum;
}

double volume_of(const pelk_eos::EOS_DATA_TYPE& d) { return d.v; }

float run_cost(sa_cost_function& cost, const EOS_TYPE& want) {
  const EOS_TYPE given = scrambled(want);
  const sa_cost_rows_scope in_use(rows());
  float f = -1.0f;
  cost(sa_vector_length(given), sa_vector_from_eos(want), given, f);
  return f;
}

class Costs : public testing::Test {
 protected:
  void SetUp() override {
    tab = page_state{};
    load(base_points);
    pelk_eos::init_err_eos();
  }
  void TearDown() override {
    cost_d_release();
    pelk_eos::deallocate_eos_data_list(dat);
    tab = page_state{};
    pelk_eos::init_err_eos();
  }
};

TEST_F(Costs, EvaluationConditionsByModel) {
  struct row {
    const char* name;
    std::function<EOS_TYPE()> make;
    condition right;  // the conditions the cost must use
    condition wrong;  // a plausible other reading, to show the data tell them apart
  };
  const auto point_pt = [](const pelk_eos::EOS_DATA_TYPE& d, float& p, float& t) { p = d.p; t = d.t; };
  const row rows[] = {
      {"compression only: the point's T is ignored, T = tref",
       [] {
         EOS_TYPE e = murnaghan(false, 100.0f, 150.0f, 4.0f);
         with_transition(e, 2, 900.0f);
         e.tref = 350.0f;
         return e;
       },
       [](const auto& d, float& p, float& t) { p = d.p; t = 350.0f; }, point_pt},
      {"compression only, tref 0: T = 298",
       [] {
         EOS_TYPE e = murnaghan(false, 100.0f, 150.0f, 4.0f);
         with_transition(e, 2, 900.0f);
         e.tref = 0.0f;
         return e;
       },
       [](const auto& d, float& p, float& t) { p = d.p; t = 298.0f; },
       [](const auto& d, float& p, float& t) { p = d.p; t = 0.0f; }},
      {"compression and thermal model: the point's P and T",
       [] {
         EOS_TYPE e = murnaghan(false, 100.0f, 150.0f, 4.0f);
         with_thermal(e, 1);
         e.params(10) = 3.0e-5f;
         e.params(11) = 1.0e-8f;
         return e;
       },
       point_pt, [](const auto& d, float& p, float& t) { p = d.p; t = 298.0f; }},
      {"thermal only, pref -1: along P = 0",
       [] {
         EOS_TYPE e = murnaghan(false, 100.0f, 150.0f, 4.0f);
         e.imodel = 0;
         with_thermal(e, 1);
         with_transition(e, 1, 12.0f);
         e.params(10) = 3.0e-5f;
         e.pref = -1.0f;
         return e;
       },
       [](const auto& d, float& p, float& t) { p = 0.0f; t = d.t; },
       [](const auto& d, float& p, float& t) { p = -1.0f; t = d.t; }},
      {"thermal only, pref 2: along P = 2",
       [] {
         EOS_TYPE e = murnaghan(false, 100.0f, 150.0f, 4.0f);
         e.imodel = 0;
         with_thermal(e, 1);
         with_transition(e, 1, 12.0f);
         e.params(10) = 3.0e-5f;
         e.pref = 2.0f;
         return e;
       },
       [](const auto& d, float& p, float& t) { p = 2.0f; t = d.t; }, point_pt},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const EOS_TYPE want = r.make();
    const double right = expected_sum(want, -1, r.right, volume_of);
    const double wrong = expected_sum(want, -1, r.wrong, volume_of);
    ASSERT_FALSE(near_rel(wrong, right, 1e-3)) << "the case does not tell the conditions apart";
    EXPECT_TRUE(near_rel(run_cost(cost_volume, want), right, 2e-5));
  }
}

TEST_F(Costs, PointsTakePartByUseAndGroup) {
  const EOS_TYPE want = murnaghan(false, 100.0f, 150.0f, 4.0f);
  const auto at = [](const auto& d, float& p, float& t) { p = d.p; t = 298.0f; };
  struct row {
    const char* name;
    int group;
    std::vector<int> points;  // the used points of that group
  };
  const row rows[] = {
      {"all groups (-1)", -1, {1, 2, 3, 4, 6}},
      {"not yet chosen (0) is all groups", 0, {1, 2, 3, 4, 6}},
      {"group 2 only, its switched-off point left out", 2, {3, 4}},
      {"group 3", 3, {6}},
      {"a group without points", 5, {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    tab.group = r.group;
    double sum = 0.0;
    for (int i : r.points) {
      const pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
      const double calc = pelk_eos::get_volume(d.p, 298.0f, want);
      sum += (d.v - calc) * (d.v - calc);
    }
    EXPECT_DOUBLE_EQ(expected_sum(want, r.group, at, volume_of), sum);
    const float f = run_cost(cost_volume, want);
    if (r.points.empty()) {
      EXPECT_EQ(f, 0.0f);
    } else {
      EXPECT_TRUE(near_rel(f, sum, 2e-5));
    }
  }
}

TEST_F(Costs, AFailedEvaluationCostsExactlyTenThousand) {
  // P < -K0/K' has no Murnaghan volume.
  std::vector<point> pts = base_points;
  pts.push_back({-1000.0f, 298.0f, 100.0f, 4.6f, 5.1f, 4.3f, 90.0f, 90.0f, 90.0f, 4});
  pts.push_back({1.5f, 298.0f, 80.0f, 4.6f, 5.1f, 4.3f, 90.0f, 90.0f, 90.0f, 4});  // misfit 20 after it
  load(pts);
  const EOS_TYPE want = murnaghan(false, 100.0f, 150.0f, 4.0f);

  tab.group = -1;
  EXPECT_EQ(run_cost(cost_volume, want), 10000.0f);
  EXPECT_TRUE(pelk_eos::err_eos) << "the flag stays as the failed evaluation left it";
  tab.group = 4;
  EXPECT_EQ(run_cost(cost_volume, want), 10000.0f);
  tab.group = 2;
  EXPECT_LT(run_cost(cost_volume, want), 10000.0f) << "a failing point of another group does not count";
  EXPECT_FALSE(pelk_eos::err_eos) << "the cost clears the flag first";
}

// A point whose volume or cell length is 0 does not have it (a data set
// that gives cells for some points only): it takes no part in that
// quantity's cost, and an evaluation that would fail there costs nothing.
TEST_F(Costs, APointWithoutTheQuantityTakesNoPartInItsCost) {
  std::vector<point> pts = base_points;
  pts.push_back({3.5f, 298.0f, 0.0f, 0.0f, 5.06f, 4.28f, 90.0f, 90.0f, 90.0f, 2});   // no V, no a
  pts.push_back({-1000.0f, 298.0f, 0.0f, 0.0f, 5.0f, 4.2f, 90.0f, 90.0f, 90.0f, 2});  // no volume there
  load(pts);
  tab.group = -1;
  tab.page = 1;
  const auto at = [](const auto& d, float& p, float& t) {
    p = d.p;
    t = 298.0f;
  };
  struct row {
    const char* name;
    sa_cost_function* cost;
    int column;
    std::vector<int> points;  // those with the quantity, in use
  };
  const row rows[] = {
      {"volume", &cost_volume, 0, {1, 2, 3, 4, 6}},
      {"a", &cost_a, 1, {1, 2, 3, 4, 6}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const EOS_TYPE want = r.column == 0 ? murnaghan(false, 100.0f, 150.0f, 4.0f) : murnaghan(true, 4.6f, 450.0f, 12.0f);
    double sum = 0.0;
    for (int i : r.points) {
      const pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
      float p = 0.0f, t = 0.0f;
      at(d, p, t);
      const double obs = r.column == 0 ? d.v : d.cell(r.column);
      const double calc = pelk_eos::get_volume(p, t, want);
      sum += (obs - calc) * (obs - calc);
    }
    EXPECT_TRUE(near_rel(run_cost(*r.cost, want), sum, 2e-5));
  }
  // b is given at both: the failing point ends the sum with the penalty.
  EXPECT_EQ(run_cost(cost_b, murnaghan(true, 5.1f, 450.0f, 12.0f)), 10000.0f);
}

// The group is the one the rows hand in (the fitting program's estimate
// hands the group of the tab's slot).
TEST_F(Costs, EachAxisTabReadsItsLengthAndItsSlotsGroup) {
  struct row {
    const char* name;
    sa_cost_function* cost;
    int column;
  };
  const row cases[] = {
      {"a tab", &cost_a, 1},
      {"b tab", &cost_b, 2},
      {"c tab", &cost_c, 3},
      {"Volume tab", &cost_volume, 0},
  };
  for (const row& r : cases) {
    SCOPED_TRACE(r.name);
    // Page 2 of the tab fits group 2.
    tab.page = 2;
    tab.group = 2;
    const EOS_TYPE want = r.column == 0 ? murnaghan(false, 100.0f, 150.0f, 4.0f)
                                        : murnaghan(true, base_points[0].a + r.column * 0.5f, 450.0f, 12.0f);
    const int column = r.column;
    const double sum = expected_sum(
        want, 2, [](const auto& d, float& p, float& t) { p = d.p; t = 298.0f; },
        [column](const auto& d) { return column == 0 ? double(d.v) : double(d.cell(column)); });
    ASSERT_GT(sum, 0.0);
    EXPECT_TRUE(near_rel(run_cost(*r.cost, want), sum, 2e-5));

    tab.page = 4;  // the V-CV page holds no slot
    EXPECT_EQ(run_cost(*r.cost, want), 0.0f);
  }
}

// ---- cost_d -------------------------------------------------------------------

void set_d_page(int page, int h, int k, int l, bool direction) {
  tab.page = page;
  tab.indices(1) = h;
  tab.indices(2) = k;
  tab.indices(3) = l;
  tab.direction = direction;
}

TEST_F(Costs, SpacingTabObservesLengthsAndSpacingsInThePointsCell) {
  struct row {
    const char* name;
    float a, b, c, alpha, beta, gamma;
    int h, k, l;
    bool direction;
    double observed;
  };
  const double r3 = std::sqrt(3.0);
  const row rows[] = {
      {"cubic 4: plane (100)", 4, 4, 4, 90, 90, 90, 1, 0, 0, false, 4.0},
      {"cubic 4: direction [110]", 4, 4, 4, 90, 90, 90, 1, 1, 0, true, 4.0 * std::sqrt(2.0)},
      {"cubic 4: plane (111)", 4, 4, 4, 90, 90, 90, 1, 1, 1, false, 4.0 / r3},
      {"orthorhombic: plane (110)", 4, 5, 6, 90, 90, 90, 1, 1, 0, false, 1.0 / std::sqrt(1.0 / 16 + 1.0 / 25)},
      {"orthorhombic: direction [111]", 4, 5, 6, 90, 90, 90, 1, 1, 1, true, std::sqrt(16.0 + 25.0 + 36.0)},
      {"hexagonal: direction [110]", 3, 3, 5, 90, 90, 120, 1, 1, 0, true, 3.0},
      {"hexagonal: plane (100)", 3, 3, 5, 90, 90, 120, 1, 0, 0, false, 3.0 * r3 / 2.0},
      {"angles 0 are right angles", 4, 4, 4, 0, 0, 0, 1, 0, 0, false, 4.0},
  };
  // One point; a linear EoS of L0 1 at no pressure makes calc exactly known.
  EOS_TYPE want = murnaghan(true, 1.0f, 450.0f, 12.0f);
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    load({{0.0f, 298.0f, 0.0f, r.a, r.b, r.c, r.alpha, r.beta, r.gamma, 1}});
    set_d_page(2, r.h, r.k, r.l, r.direction);
    float obs = 0.0f;
    ASSERT_TRUE(cost_d_observed_value(dat.eosd(1), tab.indices, tab.direction, obs));
    EXPECT_TRUE(near_rel(obs, r.observed, 1e-6));
    const double calc = pelk_eos::get_volume(0.0f, 298.0f, want);
    const double d = r.observed - calc;
    EXPECT_TRUE(near_rel(run_cost(cost_d, want), d * d, 3e-6));
  }
}

TEST_F(Costs, SpacingTabLeavesOutPointsWithoutACellOrSpacing) {
  load({{1.0f, 298.0f, 0.0f, 4, 4, 4, 90, 90, 90, 1},
        {1.0f, 298.0f, 0.0f, 4, 4, 4, 150, 150, 150, 1},  // angles that close no cell
        {1.0f, 298.0f, 0.0f, 0, 4, 4, 90, 90, 90, 1}});   // a zero length
  EOS_TYPE want = murnaghan(true, 3.0f, 450.0f, 12.0f);
  set_d_page(1, 1, 0, 0, false);
  const double calc = pelk_eos::get_volume(1.0f, 298.0f, want);
  EXPECT_TRUE(near_rel(run_cost(cost_d, want), (4.0 - calc) * (4.0 - calc), 3e-6));
  float obs = -1.0f;
  EXPECT_FALSE(cost_d_observed_value(dat.eosd(2), tab.indices, tab.direction, obs));
  EXPECT_FALSE(cost_d_observed_value(dat.eosd(3), tab.indices, tab.direction, obs));

  set_d_page(1, 0, 0, 0, false);  // (000) has no spacing
  EXPECT_FALSE(cost_d_observed_value(dat.eosd(1), tab.indices, tab.direction, obs));
  EXPECT_EQ(run_cost(cost_d, want), 0.0f);
}

TEST_F(Costs, SpacingTabCountsOnlyTheFailedPointAHundredfold) {
  // Point 2 has no Murnaghan length; points 1 and 3 are good.
  load({{1.0f, 298.0f, 0.0f, 4.0f, 4.0f, 4.0f, 90, 90, 90, 1},
        {-1000.0f, 298.0f, 0.0f, 4.1f, 4.1f, 4.1f, 90, 90, 90, 1},
        {2.0f, 298.0f, 0.0f, 4.2f, 4.2f, 4.2f, 90, 90, 90, 1}});
  set_d_page(3, 1, 0, 0, false);
  EOS_TYPE want = murnaghan(true, 4.1f, 450.0f, 12.0f);
  double sum = 0.0, every_later = 0.0;
  bool failed_before = false;
  for (int i = 1; i <= dat.n; ++i) {
    const pelk_eos::EOS_DATA_TYPE& d = dat.eosd(i);
    pelk_eos::init_err_eos();
    double calc = pelk_eos::get_volume(d.p, 298.0f, want);
    const bool failed = pelk_eos::err_eos;
    const double obs = d.cell(1);
    sum += std::pow(obs - (failed ? 100.0 * calc : calc), 2);
    failed_before = failed_before || failed;
    every_later += std::pow(obs - (failed_before ? 100.0 * calc : calc), 2);
  }
  ASSERT_FALSE(near_rel(every_later, sum, 1e-3));
  EXPECT_TRUE(near_rel(run_cost(cost_d, want), sum, 2e-5));
}

TEST_F(Costs, SpacingTabPreparedObservationsGiveTheSameCost) {
  std::vector<point> pts = base_points;
  pts.push_back({1.0f, 298.0f, 0.0f, 4, 4, 4, 150, 150, 150, 1});  // no cell
  load(pts);
  set_d_page(2, 1, 1, 0, false);
  tab.group = -1;
  EOS_TYPE want = murnaghan(true, 3.3f, 450.0f, 12.0f);
  with_thermal(want, 1);
  want.params(10) = 1.0e-5f;
  const float per_point = run_cost(cost_d, want);
  ASSERT_GT(per_point, 0.0f);
  {
    const sa_cost_rows_scope in_use(rows());
    const cost_d_observed table;
    EXPECT_EQ(run_cost(cost_d, want), per_point);
    // The table is what the cost reads: a cell edited in place under it is
    // not seen (estimations never edit the data).
    const float a1 = dat.eosd(1).cell(1);
    dat.eosd(1).cell(1) = 9.0f;
    EXPECT_EQ(run_cost(cost_d, want), per_point);
    dat.eosd(1).cell(1) = a1;
    // Another plane on the page: the table no longer serves.
    set_d_page(2, 0, 0, 1, false);
    const float other_plane = run_cost(cost_d, want);
    EXPECT_NE(other_plane, per_point);
    cost_d_release();
    EXPECT_EQ(run_cost(cost_d, want), other_plane);
    set_d_page(2, 1, 1, 0, false);
  }
  EXPECT_EQ(run_cost(cost_d, want), per_point);
}

// ---- The points of a cost over the worker pool -----------------------------------

// 40 P-T points of a Murnaghan + Berman record, volumes and lengths a little
// off its own, each point its own cell.
std::vector<point> many_points(const EOS_TYPE& e) {
  std::vector<point> pts;
  for (int i = 0; i < 40; ++i) {
    const float p = 0.5f * static_cast<float>(i % 10), t = 300.0f + 100.0f * static_cast<float>(i / 10);
    const float v = pelk_eos::get_volume(p, t, e) * (1.0f + 0.001f * static_cast<float>(i % 7 - 3));
    const float a = std::cbrt(v);
    pts.push_back({p, t, v, a, a, a, 90.0f, 90.0f, 90.0f, 1 + i % 2});
  }
  return pts;
}

struct cost_outcome {
  float f;
  pelk_eos::engine_flags flags;
  bool operator==(const cost_outcome& o) const {
    return f == o.f && flags.err == o.flags.err && flags.warn == o.flags.warn && flags.err_mess == o.flags.err_mess &&
           flags.warn_mess == o.flags.warn_mess;
  }
};

// The same record with another compression model: 1 Murnaghan has a
// closed-form volume, 2 Birch-Murnaghan a search, so that their points go
// over the pool differently.
EOS_TYPE with_compression(EOS_TYPE e, int imodel) {
  e.imodel = imodel;
  pelk_eos::set_eos_names(e);
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  return e;
}

// V0 100, K0 150, K' 4 with Berman expansion 3e-5/K under that model.
EOS_TYPE berman_record(int imodel) {
  EOS_TYPE e = murnaghan(false, 100.0f, 150.0f, 4.0f);
  with_thermal(e, 1);
  e.params(10) = 3.0e-5f;
  return with_compression(e, imodel);
}

// Each cost, with points that fail here and there or none, gives the same
// cost and leaves the same pairs on 1, 2 and 8 threads: the volume's stops
// at the first failing point, the spacing's counts every failed point and
// leaves the last point's pairs.
TEST_F(Costs, TheSameCostsOnAnyNumberOfThreads) {
  for (const int imodel : {1, 2}) {
    SCOPED_TRACE("compression model " + std::to_string(imodel));
    const EOS_TYPE want = berman_record(imodel);
    const std::vector<point> good = many_points(want);
    set_d_page(1, 1, 0, 0, true);
    struct cost_case {
      const char* name;
      sa_cost_function* cost;
      std::vector<int> failing;  // points given P = -1000, which has no volume
    };
    const cost_case cases[] = {
        {"volume, no failure", cost_volume, {}},      {"volume, one failure", cost_volume, {23}},
        {"volume, two failures", cost_volume, {6, 31}}, {"a, a failure at the end", cost_a, {40}},
        {"spacing, no failure", cost_d, {}},          {"spacing, failures", cost_d, {6, 21, 31}},
    };
    for (const cost_case& c : cases) {
      std::vector<point> pts = good;
      for (const int k : c.failing) pts[static_cast<std::size_t>(k - 1)].p = -1000.0f;
      load(pts);
      // The linear record for the spacing tab: the cube root of the volume.
      EOS_TYPE e = want;
      if (c.cost == cost_d) {
        e = murnaghan(true, std::cbrt(100.0f), 450.0f, 12.0f);
        with_thermal(e, 1);
        e.params(10) = 1.0e-5f;
        e = with_compression(e, imodel);
      }
      std::vector<cost_outcome> runs;
      for (const int threads : {1, 2, 8}) {
        const kalvor7_test::thread_count_scope scope(threads);
        pelk_eos::set_warn_eos("stale");
        const float f = run_cost(*c.cost, e);
        runs.push_back({f, pelk_eos::engine_flags::now()});
      }
      SCOPED_TRACE(c.name);
      EXPECT_EQ(runs[0].f == 10000.0f, c.cost != cost_d && !c.failing.empty());
      EXPECT_EQ(runs[0].flags.err, !c.failing.empty() && (c.cost != cost_d || c.failing.back() == 40));
      EXPECT_TRUE(runs[1] == runs[0]) << "2 threads: " << runs[1].f << " against " << runs[0].f;
      EXPECT_TRUE(runs[2] == runs[0]) << "8 threads: " << runs[2].f << " against " << runs[0].f;
    }
  }
}

// An estimation with a fixed seed on the same points: the same walk on 1, 2
// and 8 threads, bit for bit (the generator stays on the calling thread).
TEST_F(Costs, ASeededAnnealingOnAnyNumberOfThreads) {
  for (const int imodel : {1, 2}) {
    SCOPED_TRACE("compression model " + std::to_string(imodel));
    const EOS_TYPE want = berman_record(imodel);
    load(many_points(want));
    const sa_layout lay = sa_vector_layout(want);
    sa_vector lb{}, ub{}, start{};
    const float lo[] = {80.0f, 50.0f, 1.0f, 0.0f, -1.0e-7f}, hi[] = {120.0f, 300.0f, 10.0f, 1.0e-4f, 1.0e-7f},
                x0[] = {110.0f, 100.0f, 5.0f, 2.0e-5f, 0.0f};
    ASSERT_LE(lay.n, 5);
    for (int i = 1; i <= lay.n; ++i) {
      lb(i) = lo[i - 1];
      ub(i) = hi[i - 1];
      start(i) = x0[i - 1];
    }
    struct walk {
      sa_vector x, vm, xopt;
      float temperature, fopt;
      int accepted, evaluations, out_of_bounds, status;
      bool operator==(const walk&) const = default;
    };
    std::vector<walk> runs;
    const sa_cost_rows_scope in_use(rows());
    for (const int threads : {1, 2, 8}) {
      const kalvor7_test::thread_count_scope scope(threads);
      walk w{start, {}, {}, 10.0f, 0.0f, 0, 0, 0, 0};
      w.vm.fill(1.0f);
      sa_vector c;
      c.fill(2.0f);
      sa(cost_volume, lay.n, w.x, want, false, 0.85f, 0.01f, 5, 4, 4, 400, lb, ub, c, 1245, 3021, w.temperature, w.vm,
         w.xopt, w.fopt, w.accepted, w.evaluations, w.out_of_bounds, w.status);
      runs.push_back(w);
    }
    EXPECT_EQ(runs[0].evaluations, 400);
    EXPECT_LT(runs[0].fopt, 10000.0f);
    EXPECT_TRUE(runs[1] == runs[0]);
    EXPECT_TRUE(runs[2] == runs[0]);
  }
}

}  // namespace
