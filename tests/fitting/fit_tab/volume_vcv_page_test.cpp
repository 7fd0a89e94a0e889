// The Volume tab's V-CV page: the slots with a variance-covariance matrix,
// the list of their refined parameters, the default axes and the choices.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "volume_tab_fixture.h"

namespace volume_test {
namespace {

const ids::vcv_page_ids& C = ids::FIT_VCV[0];

class VcvPage : public VolumeTab {
 protected:
  void SetUp() override {
    VolumeTab::SetUp();
    load(bm3_points());
    for (int n = 1; n <= 3; ++n) kalvor7::edat.eos(n) = make_eos(2, 3, 1, 0, 100.0f);
    // The page in front, as after a fit.
    kit::WDialogSelect(ids::PAGE_VOLUME);
    kit::WDialogTabState(ids::TAB_INNER_V, C.page, 1);
    kit::WDialogSetTab(ids::TAB_INNER_V, C.page);
  }
  // Slot n as a fit leaves it: the given parameters refined, with variances.
  static void fitted(int n, const std::vector<int>& refined) {
    EOS_TYPE& e = kalvor7::edat.eos(n);
    e.iref.fill(0);
    for (int i : refined) {
      e.iref(i) = 1;
      e.vcv(i, i) = 0.01f;
    }
  }
  static void enter() { kalvor7::write_dialog_eosvc(); }
  static void send(int f) {
    kalvor7::mensaje = {};
    kalvor7::mensaje.win = C.page;
    kalvor7::mensaje.value1 = f;
    kalvor7::mensaje.value2 = f;
    kalvor7::e_fc_eosvc();
  }
  static void choose(int f, int option) {
    ASSERT_TRUE(kit::core::user_choose(C.page, f, option)) << "field " << f << " is closed";
    send(f);
  }
  static const kit::core::field_state& page_field(int f) { return field(C.page, f); }
  static std::string name(int slot, int i) { return kalvor7::edat.eos(slot).parname(i); }
};

TEST_F(VcvPage, AfterAFirstFitOfSlot2) {
  fitted(2, {1, 2, 3});
  enter();
  EXPECT_EQ(page_field(C.eos[0]).state, 0);
  EXPECT_EQ(page_field(C.eos[1]).state, 1);
  EXPECT_EQ(page_field(C.eos[2]).state, 0);
  EXPECT_EQ(page_field(C.eos[1]).tick, 1);
  EXPECT_EQ(kalvor7::eos_conf(2), 1);
  EXPECT_EQ(kalvor7::nlab, 3);
  EXPECT_EQ(page_field(C.x_axis).options, (std::vector<std::string>{name(2, 1), name(2, 2), name(2, 3)}));
  EXPECT_EQ(kalvor7::i_axis_cx, 1);
  EXPECT_EQ(kalvor7::i_axis_cy, 2);
  EXPECT_EQ(page_field(C.y_axis).option, 2);
  EXPECT_EQ(kalvor7::g_label_x, name(2, 1));
  EXPECT_EQ(kalvor7::g_label_y, name(2, 2));
}

TEST_F(VcvPage, ListHoldsEachRefinedParameterOnceInOrder) {
  fitted(1, {1, 10});
  fitted(3, {2, 10, 11});
  kalvor7::eos_conf(1) = kalvor7::eos_conf(3) = 1;
  enter();
  EXPECT_EQ(page_field(C.x_axis).options, (std::vector<std::string>{name(1, 1), name(3, 2), name(1, 10), name(3, 11)}));
  EXPECT_EQ(page_field(C.eos[0]).tick, 1);
  EXPECT_EQ(page_field(C.eos[1]).tick, 0);
  EXPECT_EQ(page_field(C.eos[2]).tick, 1);
}

// Y never defaults to X's parameter: with one parameter it stays unchosen,
// and a second chosen slot's parameter is taken before the first slot's X.
TEST_F(VcvPage, YDefaultsToAnotherParameterOrNone) {
  fitted(1, {1});
  enter();
  EXPECT_EQ(kalvor7::i_axis_cx, 1);
  EXPECT_EQ(kalvor7::i_axis_cy, 0);
  EXPECT_TRUE(kalvor7::g_label_y.blank());

  fitted(2, {1, 2});
  kalvor7::eos_conf(2) = 1;
  kalvor7::i_axis_cx = kalvor7::i_axis_cy = 0;
  enter();
  EXPECT_EQ(kalvor7::i_axis_cx, 1);
  EXPECT_EQ(kalvor7::i_axis_cy, 2);
  EXPECT_EQ(kalvor7::g_label_y, name(2, 2));
}

TEST_F(VcvPage, StalePositionsTakeTheDefaultAndAnEmptyListGivesNone) {
  fitted(2, {1, 2, 3});
  kalvor7::i_axis_cx = 5;
  kalvor7::i_axis_cy = 3;  // still on the list: kept
  enter();
  EXPECT_EQ(kalvor7::i_axis_cx, 1);
  EXPECT_EQ(kalvor7::i_axis_cy, 3);
  EXPECT_EQ(page_field(C.x_axis).option, 1);

  kalvor7::eos_conf.fill(0);
  kalvor7::edat.eos(2).iref.fill(0);
  enter();
  EXPECT_EQ(kalvor7::nlab, 0);
  EXPECT_EQ(kalvor7::i_axis_cx, 0);
  EXPECT_EQ(kalvor7::i_axis_cy, 0);
  EXPECT_TRUE(page_field(C.x_axis).options.empty());
}

TEST_F(VcvPage, ChoicesAndTheSameParameterOnBothAxes) {
  fitted(2, {1, 2, 3});
  enter();
  choose(C.y_axis, 1);  // what X shows
  EXPECT_EQ(box_texts(), (std::vector<std::string>{"You are selecting the same EoS parameter for X and Y axes"}));
  EXPECT_FALSE(kalvor7::replot);
  EXPECT_EQ(kalvor7::i_axis_cy, 2);
  EXPECT_EQ(page_field(C.y_axis).option, 2);
  EXPECT_EQ(kalvor7::g_label_y, name(2, 2));

  choose(C.x_axis, 3);
  EXPECT_TRUE(kalvor7::replot);
  EXPECT_EQ(kalvor7::i_axis_cx, 3);
  EXPECT_EQ(kalvor7::g_label_x, name(2, 3));

  // The level persists across entries, though the page never writes its menu.
  choose(C.level, 4);
  EXPECT_EQ(kalvor7::level_conf, 4);
  enter();
  EXPECT_EQ(page_field(C.level).option, 4);
  EXPECT_EQ(kalvor7::i_axis_cx, 3);  // a chosen position is not recomputed

  // Ticking another slot redraws but keeps the list built on entry.
  fitted(3, {1, 2, 3, 10});
  kit::WDialogSelect(C.page);
  kit::WDialogFieldState(C.eos[2], 1);
  ASSERT_TRUE(kit::core::user_tick(C.page, C.eos[2]));
  send(C.eos[2]);
  EXPECT_EQ(kalvor7::eos_conf(3), 1);
  EXPECT_TRUE(kalvor7::replot);
  EXPECT_EQ(kalvor7::nlab, 3);

  kalvor7::read_dialog_eosvc();
  EXPECT_EQ(kalvor7::eos_conf(3), 1);
  EXPECT_EQ(kalvor7::i_axis_cx, 3);
  EXPECT_EQ(kalvor7::i_axis_cy, 2);
  EXPECT_EQ(kalvor7::level_conf, 4);
}

}  // namespace
}  // namespace volume_test
