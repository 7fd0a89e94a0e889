// The a tab of Kalvor7-GUI in a real window under Xvfb: the monoclinic
// P-T data set opened through Open and its chooser, the a tab, EoS1 made an
// active third-order Birch-Murnaghan EoS with its starts typed into the
// grid and its three refine boxes ticked, Fit answered with Return (Yes).
// L0 and M0 read back from the grid equal the same steps run on the
// headless kit in this process. Screenshots are kept in the build folder.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "grid_cells.h"
#include "fitting/shell/main_loop_fixture.h"
#include "state/vumo_ids.h"
#include "xvfb_session.h"

// Last: it brings in Xlib and its macros.
#include "fitting/gui_window_session.h"

namespace {

using namespace kalvor7_window;
using calc_window::screenshot_and_close;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
namespace ids = kalvor7::ids;

constexpr const char* DATA = "monoclinic_ptv.dat";
constexpr const char* STARTS[] = {"9.75", "300", "12"};
const ids::eos_page_ids& F = ids::FIT_EOS[1];

std::string field(int dialog, int f) { return "^kit:" + std::to_string(dialog) + ":" + std::to_string(f) + "$"; }

std::string wait_property(XvfbSession& x, const std::string& window, const std::string& name,
                          const std::string& want) {
  std::string now;
  for (int i = 0; i < 100 && (now = x.property(window, name)) != want; ++i) std::this_thread::sleep_for(100ms);
  return now;
}

// Clicks `button` until `expected` shows; the window found, "" if none.
std::string click_until(XvfbSession& x, const std::string& button, const std::string& expected) {
  for (int i = 0; i < 10; ++i) {
    const std::string b = x.wait_window(button, 10s);
    if (b.empty()) return {};
    if (!x.click(b, 8, 6)) return {};
    const std::string w = x.wait_window(expected, 3s);
    if (!w.empty()) return w;
  }
  return {};
}

class ATabWindow : public fit_test::ShellTest {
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

  // The steps on the headless kit: L0, M0 and their texts in the grid.
  void headless_fit(const std::string& path) {
    const int page1 = ids::PAGE_EOS_A1;
    user.toolbar(ids::CMD_OPEN_DATA).answer_file(path);
    user.tab(ids::DLG_MAIN_PANEL, ids::TAB_MAIN, ids::PAGE_A);
    user.tab(ids::PAGE_A, ids::TAB_INNER_A, ids::PAGE_EOS_A2).tab(ids::PAGE_A, ids::TAB_INNER_A, page1);
    user.tick(page1, F.active).choose(page1, F.model, 3).tick(page1, F.order[1]);
    for (int r = 1; r <= 3; ++r) user.cell(page1, F.compression_grid, 1, r, STARTS[r - 1]);
    for (int r = 1; r <= 3; ++r) user.tick_cell(page1, F.compression_grid, 2, r);
    user.tick(page1, F.fit).answer_box(1);
    user.run([&] {
      const auto& g = kit::core::find_dialog(page1)->field(F.compression_grid)->grid;
      l0 = kalvor7::edat.eos(4).params(1);
      m0 = kalvor7::edat.eos(4).params(2);
      shown_l0 = g.at(1, 1).text;
      shown_m0 = g.at(1, 2).text;
    });
    user.toolbar(ids::CMD_EXIT);
    ASSERT_TRUE(run_program());
    ASSERT_TRUE(user.refused().empty()) << user.refused().front();
    ASSERT_EQ(user.boxes().size(), 1u);
  }

  float l0 = 0.0f, m0 = 0.0f;
  std::string shown_l0, shown_m0;
};

TEST_F(ATabWindow, FitOfEoS1ReadBackFromTheGrid) {
  const fs::path data = root_ / DATA;
  fs::copy_file(fs::path(KALVOR7_TEST_DATA) / "fit_tabs" / DATA, data);
  headless_fit(data.string());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GT(l0, 9.0f);

  XvfbSession x;
  ASSERT_TRUE(x.ok()) << x.error();
  const fs::path start = root_ / "window";
  fs::create_directories(start);
  fs::copy_file(data, start / DATA);
  const fs::path here = fs::current_path();
  fs::current_path(start);
  const std::string out = std::string(KALVOR7_BUILD_DIR) + "/tests/fitting/a_tab_window.out";
  std::vector<std::string> env = fast_leak_unwinder();
  env.push_back("HOME=" + home_.string());
  Process app = x.start({KALVOR7_GUI_PROGRAM}, out, env);
  fs::current_path(here);
  ASSERT_TRUE(app.started());
  const std::string root = x.wait_window("^Kalvor7-GUI Program$");
  ASSERT_FALSE(root.empty()) << read_file(out) << read_file(out + ".stderr");

  const std::string chooser =
      click_until(x, "^kit:command:40102$", "^Load Experimental data file for Kalvor7-GUI Program$");
  ASSERT_FALSE(chooser.empty());
  ASSERT_TRUE(x.wait_put_up(chooser));
  ASSERT_TRUE(x.focus(chooser));
  ASSERT_TRUE(x.type(DATA));
  ASSERT_TRUE(x.key("Return"));

  // The a tab (its button titled by the crystal system), then EoS1.
  const std::string tab_a = "^kit:" + std::to_string(ids::DLG_MAIN_PANEL) + ":" + std::to_string(ids::TAB_MAIN) +
                            ":" + std::to_string(ids::PAGE_A) + "$";
  const std::string active = click_until(x, tab_a, field(ids::PAGE_EOS_A1, F.active));
  ASSERT_FALSE(active.empty()) << "the a tab did not open";
  // A click lost while the program is still busy with the file is made
  // again; one that was only slow shows its tick within the wait.
  std::string ticked;
  for (int attempt = 0; attempt < 3 && ticked != "1"; ++attempt) {
    ASSERT_TRUE(x.click(active, 6, 8));
    ticked = wait_property(x, active, "KIT_TICK", "1");
  }
  ASSERT_EQ(ticked, "1");
  const std::string model = x.wait_window(field(ids::PAGE_EOS_A1, F.model));
  ASSERT_NO_FATAL_FAILURE(gui_window::choose_by_keys(x, model, "Down", 2));
  ASSERT_EQ(wait_property(x, model, "KIT_TEXT", "Birch-Murnaghan"), "Birch-Murnaghan");
  const std::string third = x.wait_window(field(ids::PAGE_EOS_A1, F.order[1]));
  ASSERT_TRUE(x.click(third, 6, 8));
  ASSERT_EQ(wait_property(x, third, "KIT_TICK", "1"), "1");

  const std::string grid = x.wait_window(field(ids::PAGE_EOS_A1, F.compression_grid));
  ASSERT_FALSE(grid.empty());
  gui_window::type_cells(x, grid, 1, {STARTS[0], STARTS[1], STARTS[2]}, "a_tab_window_failed.png");
  ASSERT_FALSE(HasFatalFailure());
  for (int r = 1; r <= 3; ++r) {
    ASSERT_TRUE(click_cell(x, grid, 2, r));
    ASSERT_EQ(wait_cell(x, grid, 2, r, "1"), "1") << "refine box " << r;
  }
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/a_tab_window_before_fit.png"));

  ASSERT_TRUE(x.click(x.wait_window(field(ids::PAGE_EOS_A1, F.fit)), 10, 8));
  const std::string box = x.wait_window("^Least-Squares Fitting Procedure$", 60s);
  ASSERT_FALSE(box.empty()) << "no question after the fit";
  ASSERT_TRUE(x.wait_put_up(box));
  ASSERT_TRUE(x.focus(box));
  ASSERT_TRUE(x.key("Return"));

  EXPECT_EQ(wait_cell(x, grid, 1, 1, shown_l0), shown_l0) << "L0 as the headless run, " << l0;
  EXPECT_EQ(wait_cell(x, grid, 1, 2, shown_m0), shown_m0) << "M0 as the headless run, " << m0;
  EXPECT_EQ(wait_cell(x, grid, 2, 1, "1"), "1") << "the refine boxes stay ticked";

  screenshot_and_close(x, app, root, "a_tab_window.png");
}

}  // namespace
