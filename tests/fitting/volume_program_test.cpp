// A fit and an estimate on EoS1 of the Volume tab through the whole program:
// the main loop dispatches the user's clicks, choices and typing to the
// tab's own procedures. The data set is put in place as a load leaves it.
#include "main_loop_fixture.h"
#include "volume_tab_fixture.h"

namespace {

using namespace volume_test;
using kalvor7::edat;

class VolumeProgram : public fit_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    kalvor7::restore_builtin_procedures();
  }
  void TearDown() override {
    set_groups({});
    kalvor7::iwlog = -1;
    kalvor7::nlogline = 0;
    ShellTest::TearDown();
  }

  // Steps of the user: EoS1 shown, Active, Birch-Murnaghan 3rd, the starts
  // typed, and for a fit their boxes and sig_P ticked.
  void set_up_bm3_on_eos1(bool to_refine) {
    user.run([] {
      load(bm3_points());
      kalvor7::datamode = kalvor7::DATAMODE_PV;
    });
    user.tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, ids::PAGE_EOS_V2).tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, PAGE1);
    user.tick(PAGE1, F.active).choose(PAGE1, F.model, 3).tick(PAGE1, F.order[1]);
    const char* starts[] = {"101", "150", "4.5"};
    for (int r = 1; r <= 3; ++r) user.cell(PAGE1, F.compression_grid, 1, r, starts[r - 1]);
    if (to_refine) {
      for (int r = 1; r <= 3; ++r) user.tick_cell(PAGE1, F.compression_grid, 2, r);
      user.tick(PAGE1, F.sig_p);
    }
    user.run([this] {
      as_read = edat.eos(1);
      kit::WDialogSelect(PAGE1);
      kalvor7::rd_eosv_values(1, as_read);
    });
  }

  // The values the page shows in its compression grid.
  static std::vector<float> grid_values() {
    std::vector<float> v;
    for (int r = 1; r <= 3; ++r) v.push_back(std::stof(field(PAGE1, F.compression_grid).grid.at(1, r).text));
    return v;
  }
  static const kit::core::field_state& field(int dialog, int f) {
    return *kit::core::find_dialog(dialog)->field(f);
  }

  EOS_TYPE as_read;
};

TEST_F(VolumeProgram, FitOnEoS1AndYes) {
  set_up_bm3_on_eos1(true);
  user.tick(PAGE1, F.fit).answer_box(1);
  EOS_TYPE fitted;
  std::vector<float> shown;
  user.run([&] {
    fitted = edat.eos(1);
    shown = grid_values();
  });
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();

  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.title, "Least-Squares Fitting Procedure");
  EXPECT_EQ(as_read.imodel, 2);
  EXPECT_EQ(as_read.iorder, 3);
  EXPECT_EQ(as_read.params(1), 101.0f);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(as_read.iref(i), 1) << i;
  EXPECT_EQ(as_read.iwt(1), 1);
  const EOS_TYPE expect = refined(as_read);
  EXPECT_EQ(fitted, expect);
  for (int i = 1; i <= 3; ++i)
    EXPECT_NEAR(shown[static_cast<std::size_t>(i - 1)], expect.params(i), 1e-4f * std::abs(expect.params(i))) << i;
}

TEST_F(VolumeProgram, EstimateOnEoS1) {
  set_up_bm3_on_eos1(false);
  user.tick(PAGE1, F.estimate);
  EOS_TYPE estimated;
  std::vector<int> ticks;
  user.run([&] {
    estimated = edat.eos(1);
    for (int r = 1; r <= 3; ++r) ticks.push_back(field(PAGE1, F.compression_grid).grid.at(2, r).tick);
    ticks.push_back(field(PAGE1, F.estimate).tick);
  });
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();
  EXPECT_TRUE(user.boxes().empty());
  EXPECT_EQ(ticks, (std::vector<int>{0, 0, 0, 0}));
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i) EXPECT_EQ(estimated.iref(i), 0) << i;
  EXPECT_NE(estimated.params(2), 150.0f);
  EXPECT_EQ(kit::core::find_dialog(ids::DLG_WORKING), nullptr);
}

}  // namespace
