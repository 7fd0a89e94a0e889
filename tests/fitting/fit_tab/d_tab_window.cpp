// The UVW/hkl tab of Kalvor7-GUI in a real window under Xvfb: the monoclinic
// P-T data set opened through Open and its chooser, the tab, EoS1 made
// active with the plane "(1 1 1)" typed into its direction field, a
// third-order Birch-Murnaghan EoS, Estimate, then three refine boxes ticked
// and Fit answered with Return (Yes). d0 and M0 read back from the grid equal
// the same steps run on the headless kit in this process, and the V-CV page
// then offers the refined parameters. Screenshots are kept in the build
// folder.
#include <string>

#include "fitting/shell/main_loop_fixture.h"
#include "state/vumo_ids.h"

#include "grid_cells.h"
// Last: it brings in Xlib and its macros.
#include "fitting/gui_window_session.h"

namespace {

using namespace kalvor7_window;
using gui_window::field;
using gui_window::wait_property;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
namespace ids = kalvor7::ids;

constexpr const char* DATA = "monoclinic_ptv.dat";
constexpr const char* PLANE = "(1 1 1)";
constexpr int PAGE1 = ids::PAGE_EOS_D1;
const ids::eos_page_ids& F = ids::FIT_EOS[4];
const ids::vcv_page_ids& V = ids::FIT_VCV[4];

// What the steps leave on the pages.
struct outcome {
  std::string estimated_d0, fitted_d0, fitted_m0;
  std::string vcv_x, vcv_y;  // the V-CV page's two parameter menus
};

class DTabWindow : public fit_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    kalvor7::restore_builtin_procedures();
  }
  void TearDown() override {
    kalvor7::iwlog = -1;
    kalvor7::nlogline = 0;
    ShellTest::TearDown();
  }

  // The steps on the headless kit.
  outcome headless(const std::string& path) {
    outcome o;
    const auto chosen = [](int dialog, int f) {
      const kit::core::field_state& m = *kit::core::find_dialog(dialog)->field(f);
      return m.option >= 1 ? m.options[static_cast<std::size_t>(m.option - 1)] : std::string();
    };
    const auto cell = [](int row) {
      return kit::core::find_dialog(PAGE1)->field(F.compression_grid)->grid.at(1, row).text;
    };
    user.toolbar(ids::CMD_OPEN_DATA).answer_file(path);
    user.tab(ids::DLG_MAIN_PANEL, ids::TAB_MAIN, ids::PAGE_D);
    user.tab(ids::PAGE_D, ids::TAB_INNER_D, ids::PAGE_EOS_D2).tab(ids::PAGE_D, ids::TAB_INNER_D, PAGE1);
    user.tick(PAGE1, F.active).type(PAGE1, F.direction, PLANE);
    user.choose(PAGE1, F.model, 3).tick(PAGE1, F.order[1]);
    user.tick(PAGE1, F.estimate);
    user.run([&] { o.estimated_d0 = cell(1); });
    for (int r = 1; r <= 3; ++r) user.tick_cell(PAGE1, F.compression_grid, 2, r);
    user.tick(PAGE1, F.fit).answer_box(1);
    user.run([&] {
      o.fitted_d0 = cell(1);
      o.fitted_m0 = cell(2);
    });
    user.tab(ids::PAGE_D, ids::TAB_INNER_D, V.page);
    user.run([&] {
      o.vcv_x = chosen(V.page, V.x_axis);
      o.vcv_y = chosen(V.page, V.y_axis);
    });
    user.toolbar(ids::CMD_EXIT);
    EXPECT_TRUE(run_program());
    EXPECT_TRUE(user.refused().empty()) << user.refused().front();
    return o;
  }
};

TEST_F(DTabWindow, EstimateThenFitOfEoS1ReadBackFromTheGrid) {
  const fs::path data = root_ / DATA;
  fs::copy_file(fs::path(KALVOR7_TEST_DATA) / "fit_tabs" / DATA, data);
  const outcome want = headless(data.string());
  ASSERT_FALSE(HasFailure());
  ASSERT_FALSE(want.fitted_m0.empty());
  ASSERT_NE(want.estimated_d0, want.fitted_d0) << "the fit moved d0";
  ASSERT_FALSE(want.vcv_x.empty());

  XvfbSession x;
  gui_window::program gui(x);
  ASSERT_NO_FATAL_FAILURE(gui.start("d_tab_window", {std::string("fit_tabs/") + DATA}));
  ASSERT_NO_FATAL_FAILURE(gui.open_data(DATA));

  const std::string tab_d = "^kit:" + std::to_string(ids::DLG_MAIN_PANEL) + ":" + std::to_string(ids::TAB_MAIN) +
                            ":" + std::to_string(ids::PAGE_D) + "$";
  const std::string active = gui_window::click_until(x, tab_d, 8, 6, field(PAGE1, F.active));
  ASSERT_FALSE(active.empty()) << "the UVW/hkl tab did not open";
  // A click lost while the program is still busy with the file is made
  // again; one that was only slow shows its tick within the wait.
  std::string ticked;
  for (int attempt = 0; attempt < 3 && ticked != "1"; ++attempt) {
    ASSERT_TRUE(x.click(active, 6, 8));
    ticked = wait_property(x, active, "KIT_TICK", "1", 10s);
  }
  ASSERT_EQ(ticked, "1");

  // The plane typed and confirmed with Return.
  const std::string direction = x.wait_window(field(PAGE1, F.direction));
  ASSERT_FALSE(direction.empty());
  ASSERT_TRUE(x.click(direction, 20, 8));
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(x.type(PLANE));
  ASSERT_TRUE(x.key("Return"));
  ASSERT_EQ(wait_property(x, direction, "KIT_TEXT", PLANE), PLANE);

  ASSERT_NO_FATAL_FAILURE(gui_window::choose_bm3(x, field(PAGE1, F.model), field(PAGE1, F.order[1])));

  // Estimate: the grid shows the headless run's start values.
  const std::string grid = x.wait_window(field(PAGE1, F.compression_grid));
  ASSERT_FALSE(grid.empty());
  const std::string estimate = x.wait_window(field(PAGE1, F.estimate));
  for (int attempt = 0; attempt < 3 && cell_text(grid_cells(x, grid), 1, 1) != want.estimated_d0; ++attempt) {
    ASSERT_TRUE(x.click(estimate, 10, 8));
    (void)wait_cell(x, grid, 1, 1, want.estimated_d0);
  }
  ASSERT_EQ(wait_cell(x, grid, 1, 1, want.estimated_d0), want.estimated_d0) << x.property(grid, "KIT_CELLS");
  EXPECT_EQ(wait_property(x, estimate, "KIT_TICK", "0"), "0");

  for (int r = 1; r <= 3; ++r) {
    ASSERT_TRUE(click_cell(x, grid, 2, r));
    ASSERT_EQ(wait_cell(x, grid, 2, r, "1"), "1") << "refine box " << r;
  }
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/d_tab_window_before_fit.png"));

  ASSERT_FALSE(gui_window::click_until(x, field(PAGE1, F.fit), 10, 8, "^Least-Squares Fitting Procedure$").empty())
      << "Fit asks nothing";
  ASSERT_NO_FATAL_FAILURE(gui_window::answer_box(x, "Least-Squares Fitting Procedure"));
  EXPECT_EQ(wait_cell(x, grid, 1, 1, want.fitted_d0), want.fitted_d0) << "d0 as the headless run";
  EXPECT_EQ(wait_cell(x, grid, 1, 2, want.fitted_m0), want.fitted_m0) << "M0 as the headless run";

  // The V-CV page offers the refined parameters.
  const std::string vcv_tab = "^kit:" + std::to_string(ids::PAGE_D) + ":" + std::to_string(ids::TAB_INNER_D) + ":" +
                              std::to_string(V.page) + "$";
  const std::string vcv_x = gui_window::click_until(x, vcv_tab, 8, 6, field(V.page, V.x_axis));
  ASSERT_FALSE(vcv_x.empty()) << "the V-CV page did not open";
  EXPECT_EQ(wait_property(x, vcv_x, "KIT_TEXT", want.vcv_x), want.vcv_x);
  EXPECT_EQ(wait_property(x, x.wait_window(field(V.page, V.y_axis)), "KIT_TEXT", want.vcv_y), want.vcv_y);
  std::this_thread::sleep_for(300ms);
  gui.screenshot_and_close("d_tab_window.png");
}

}  // namespace
