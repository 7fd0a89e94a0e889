// The monoclinic P-T data set opened through Open: every point has a cell,
// the data are P-T-V on three isotherms, the volume column is the cell's
// volume, and the crystal metrics of each point's cell give the closed
// monoclinic volume, plane spacings and direction lengths in double.
#include <cmath>

#include "data_tab_fixture.h"
#include "monoclinic_fixture.h"
#include "pelk_crystal_metrics.h"
#include "state/vumo_parameters.h"

namespace {

using namespace kalvor7;
namespace cm = pelk_crystal_metrics;

class MonoclinicFixture : public data_test::DataTest {};

monoclinic::cell cell_of(const pelk_eos::EOS_DATA_TYPE& p) {
  return {p.cell(1), p.cell(2), p.cell(3), p.cell(5), p.sigcell(1), p.sigcell(2), p.sigcell(3)};
}

TEST_F(MonoclinicFixture, OpensAsPtvDataWithCells) {
  open(monoclinic::data_file());
  ASSERT_EQ(exit_code, 0);
  ASSERT_EQ(dat.n, monoclinic::n_points);
  EXPECT_TRUE(cell_defined);
  EXPECT_EQ(datamode, DATAMODE_PTV);
  EXPECT_EQ(ntemps, 3);
  EXPECT_FLOAT_EQ(vtemp(1), 298.0f);
  EXPECT_EQ(page_state(ids::PAGE_D), 1);
  EXPECT_EQ(page_state(ids::PAGE_B), 1);
  for (int i = 1; i <= dat.n; ++i) {
    const pelk_eos::EOS_DATA_TYPE& p = dat.eosd(i);
    EXPECT_FLOAT_EQ(p.cell(4), 90.0f) << i;
    EXPECT_FLOAT_EQ(p.cell(6), 90.0f) << i;
    EXPECT_GT(p.cell(5), 105.0f) << i;
    for (int j = 1; j <= 3; ++j) EXPECT_GT(p.sigcell(j), 0.0f) << i << " " << j;
    EXPECT_GT(p.sigv, 0.0f) << i;
  }
}

TEST_F(MonoclinicFixture, CellMetricsAgreeWithClosedMonoclinicFormulas) {
  open(monoclinic::data_file());
  ASSERT_EQ(dat.n, monoclinic::n_points);
  struct plane {
    int h, k, l;
  };
  const plane planes[] = {{1, 1, 1}, {2, 0, -1}};
  const cm::ivec3 u101{{{1, 0, 1}}};
  for (int i = 1; i <= dat.n; ++i) {
    const pelk_eos::EOS_DATA_TYPE& p = dat.eosd(i);
    const monoclinic::cell x = cell_of(p);
    const double v = monoclinic::volume(x);
    EXPECT_NEAR(p.v, v, 1e-5 * v) << "V column of point " << i;

    cm::vec3 lengths{}, angles{};
    for (int j = 1; j <= 3; ++j) {
      lengths(j) = p.cell(j);
      angles(j) = p.cell(j + 3);
    }
    cm::CELL_METRIC_TYPE metric;
    cm::set_crystal_cell(lengths, angles, metric);
    ASSERT_FALSE(cm::err_crys) << i;
    EXPECT_NEAR(metric.volume, v, 1e-5 * v) << i;
    for (const plane& q : planes) {
      const double d = monoclinic::plane_d(x, q.h, q.k, q.l);
      const double got = 0.5 / cm::hs_i(cm::ivec3{{{q.h, q.k, q.l}}}, metric);
      EXPECT_NEAR(got, d, 1e-5 * d) << "(" << q.h << q.k << q.l << ") point " << i;
    }
    const double len = monoclinic::direction_length(x, 1, 0, 1);
    EXPECT_NEAR(cm::norm_i(u101, metric.GD), len, 1e-5 * len) << "[101] point " << i;
  }
}

}  // namespace
