// The "Norm. Param" page: its sections written from and read into the
// flags, the first-group rule, the d slots, the X axis and its refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model.h"
#include "kit.h"
#include "fitting/shell/main_loop_fixture.h"
#include "state/procedure_tables.h"
#include "plot/vumo_dialog_e.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"

namespace fit_test {
namespace {

using namespace kalvor7;
constexpr int PAGE = ids::PAGE_NORM;
const auto& V = ids::NORM_SECTIONS[0];
const auto& A = ids::NORM_SECTIONS[1];
const auto& D1 = ids::NORM_SECTIONS[4];
const auto& D2 = ids::NORM_SECTIONS[5];

class NormPage : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    open_main_window();
    restore_builtin_procedures();
    data_side().define_d0_uvw = [this](char mode) { d0_calls.push_back(mode); };
    kit::WDialogSelect(ids::DLG_MAIN_PANEL);
    kit::WDialogTabState(ids::TAB_MAIN, PAGE, 1);
    kit::WDialogSetTab(ids::TAB_MAIN, PAGE);
    // P-V data with cells, three groups, the Volume EoS 1 and d slot 1 active.
    dat = {};
    dat.icol(6) = dat.icol(8) = dat.icol(10) = 1;  // P, V, a
    cell_defined = true;
    grp_active = {1, 1, 1, 0, 0};
    n_grp = 3;
    iactive_eosv = {1, 0, 0};
    iactive_eosd = {1, 1, 0};
    uvw.fill(0);
    uvw(1, 1) = 1;  // d slot 1 [1 0 0]; d slot 2 [0 0 0]
    c_uvw(1) = "[1 0 0]";
    i_axis_ex = 0;
    norm_plot.fill(0);
    norm_grp.fill(0);
    norm_eos.fill(0);
  }

  static const kit::core::field_state& field(int id) { return *kit::core::find_dialog(PAGE)->field(id); }
  // The user ticks a box; the shell hands the change on.
  static void tick(int id) {
    ASSERT_TRUE(kit::core::user_tick(PAGE, id)) << id;
    message(kit::FieldChanged, PAGE, id, id);
    e_fc_e();
  }
  static void leave_and_enter() {
    read_e_dialog();
    write_e_dialog();
  }
  std::vector<char> d0_calls;
};

TEST_F(NormPage, PlottingASectionTicksItsFirstGroupOnlyWhenNoneIsChosen) {
  write_e_dialog();
  EXPECT_EQ(field(ids::NORM_X_PRESSURE).tick, 1);
  EXPECT_EQ(field(ids::NORM_X_TEMPERATURE).state, 0);
  EXPECT_EQ(field(V.plot).state, 1);
  EXPECT_EQ(field(V.groups[0]).state, 0);  // nothing plotted yet

  tick(V.plot);
  EXPECT_EQ(norm_plot(1), 1);
  EXPECT_EQ(field(V.groups[0]).tick, 1);
  EXPECT_EQ(field(V.groups[1]).tick, 0);
  EXPECT_EQ(field(V.groups[3]).state, 0);  // group 4 does not exist
  EXPECT_EQ(field(V.eos[0]).state, 1);
  EXPECT_EQ(field(V.eos[1]).state, 0);
  EXPECT_TRUE(plot_active(6));

  // The user's choice survives leaving and re-entering the page.
  tick(V.groups[0]);
  tick(V.groups[1]);
  leave_and_enter();
  EXPECT_EQ(field(V.groups[0]).tick, 0);
  EXPECT_EQ(field(V.groups[1]).tick, 1);
  EXPECT_EQ(norm_grp(1, 1), 0);
  EXPECT_EQ(norm_grp(1, 2), 1);

  tick(V.plot);
  EXPECT_FALSE(plot_active(6));
}

TEST_F(NormPage, OneGroupDisablesTheGroupBoxesButIsStillChosen) {
  grp_active = {1, 0, 0, 0, 0};
  n_grp = 1;
  write_e_dialog();
  tick(A.plot);
  EXPECT_EQ(norm_grp(2, 1), 1);
  EXPECT_EQ(field(A.groups[0]).tick, 1);
  EXPECT_EQ(field(A.groups[0]).state, 0);
}

TEST_F(NormPage, ADSlotWithoutDirectionOrEosCannotStayPlotted) {
  write_e_dialog();
  EXPECT_EQ(field(D1.box).text, "d/do:[1 0 0]");
  EXPECT_EQ(field(D2.box).text, "d/do");
  EXPECT_EQ(field(D2.plot).state, 0);  // [0 0 0]
  tick(D1.plot);
  EXPECT_EQ(norm_plot(5), 1);
  EXPECT_EQ(field(D1.eos[0]).state, 1);

  // Its EoS switched off: the Plot flag does not survive the next writing.
  iactive_eosd(1) = 0;
  write_e_dialog();
  EXPECT_EQ(norm_plot(5), 0);
  EXPECT_EQ(field(D1.plot).state, 0);
  EXPECT_EQ(field(D1.plot).tick, 0);

  // Without a cell for every point all d sections are off.
  cell_defined = false;
  iactive_eosd(1) = 1;
  write_e_dialog();
  for (const auto* s : {&D1, &D2}) EXPECT_EQ(field(s->plot).state, 0);
  EXPECT_EQ(field(D1.box).text, "d/do");
}

TEST_F(NormPage, NeitherPressureNorTemperatureDisablesBothRadiosWithItsBox) {
  dat.icol(6) = 0;
  write_e_dialog();
  EXPECT_EQ(field(ids::NORM_X_PRESSURE).state, 0);
  EXPECT_EQ(field(ids::NORM_X_TEMPERATURE).state, 0);
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text, "Aparently you haven't Pressure or Temperature data!");
  EXPECT_EQ(i_axis_ex, 0);
}

TEST_F(NormPage, AnXAxisTheDataLackIsChosenAgain) {
  dat.icol(4) = 1;  // T too
  i_axis_ex = 2;
  dat.icol(4) = 0;
  write_e_dialog();
  EXPECT_EQ(i_axis_ex, 1);
  EXPECT_EQ(field(ids::NORM_X_PRESSURE).tick, 1);
}

TEST_F(NormPage, TheXSwitchRecomputesTheReferenceSpacingsAndReadsThePage) {
  dat.icol(4) = 1;
  write_e_dialog();
  tick(V.plot);
  tick(ids::NORM_X_TEMPERATURE);
  EXPECT_EQ(d0_calls, std::vector<char>{'T'});
  EXPECT_EQ(i_axis_ex, 2);
  tick(ids::NORM_X_PRESSURE);
  EXPECT_EQ(d0_calls, (std::vector<char>{'T', 'P'}));
  EXPECT_EQ(i_axis_ex, 1);
  EXPECT_EQ(norm_plot(1), 1);
  EXPECT_TRUE(plot_active(6));
}

TEST_F(NormPage, ClearingUnticksEveryBoxAndZeroesTheFlagsButKeepsTheXAxis) {
  write_e_dialog();
  tick(V.plot);
  tick(D1.plot);
  clear_dialog_e();
  EXPECT_EQ(field(V.plot).tick, 0);
  EXPECT_EQ(field(V.groups[0]).tick, 0);
  EXPECT_EQ(field(D1.box).text, "d/do");
  for (int q = 1; q <= 7; ++q) EXPECT_EQ(norm_plot(q), 0);
  EXPECT_EQ(norm_grp(1, 1), 0);
  EXPECT_EQ(i_axis_ex, 1);
}

}  // namespace
}  // namespace fit_test
