// The c and UVW/hkl tabs of Kalvor7-GUI in a real window under Xvfb, in one
// program start: the monoclinic P-T data set opened through Open and its
// chooser; on the c tab EoS1 made an active third-order Birch-Murnaghan EoS,
// its starts typed into the grid, the refine boxes ticked, Fit answered with
// Return (Yes), and c0 read back from the grid equal to the same steps on the
// headless kit in this process; then on the UVW/hkl tab "(1 1 1)" typed into
// the direction field with Return, and "[1 1]" refused with its box and the
// field back at "(1 1 1)". Screenshots are kept in the build folder.
//
// The steps are small members of the fixture, so that a test of the same
// start can go on from where these end (the UVW/hkl page with EoS1 active
// and "(1 1 1)" taken).
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "fit_tab/fit_tab.h"
#include "grid_cells.h"
#include "fitting/shell/main_loop_fixture.h"
#include "state/vumo_ids.h"
// Last: it brings in Xlib and its macros.
#include "fitting/gui_window_session.h"

namespace {

using namespace kalvor7_window;
using gui_window::field;
using gui_window::wait_property;
using namespace std::chrono_literals;
namespace ids = kalvor7::ids;

constexpr const char* DATA = "monoclinic_ptv.dat";
// Near the c axis of the data set: c0 5.251, M0 390, M' 15.
constexpr const char* C_STARTS[] = {"5.26", "380", "14"};
constexpr int C_KIND = 4, D_KIND = 5;
constexpr int DIRECTION = 1384;

const ids::page_row& row(int kind) { return ids::fit_tab_row(kind); }
const ids::eos_page_ids& eos_ids(int kind) { return ids::FIT_EOS[static_cast<std::size_t>(kind - 1)]; }
int eos1(int kind) { return row(kind).eos_pages[0]; }

class BcdTabsWindow : public fit_test::ShellTest {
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

  // ---- The same steps on the headless kit ----------------------------------------

  void script_open(const std::string& path) { user.toolbar(ids::CMD_OPEN_DATA).answer_file(path); }

  // The tab, EoS1 in front (another page first, so that the change is one).
  void script_tab(int kind) {
    const ids::page_row& r = row(kind);
    user.tab(ids::DLG_MAIN_PANEL, ids::TAB_MAIN, r.page);
    user.tab(r.page, r.inner_tabs, r.eos_pages[1]).tab(r.page, r.inner_tabs, r.eos_pages[0]);
  }

  // EoS1 active, Birch-Murnaghan 3rd, the starts typed and refined, Fit, Yes;
  // the slot's first two values and their texts in the grid afterwards.
  struct fitted {
    float first = 0.0f, second = 0.0f;
    std::string first_text, second_text;
  };
  void script_bm3_fit(int kind, const char* const (&starts)[3], fitted& out) {
    const int page = eos1(kind);
    const ids::eos_page_ids& f = eos_ids(kind);
    user.tick(page, f.active).choose(page, f.model, 3).tick(page, f.order[1]);
    for (int r = 1; r <= 3; ++r) user.cell(page, f.compression_grid, 1, r, starts[r - 1]);
    for (int r = 1; r <= 3; ++r) user.tick_cell(page, f.compression_grid, 2, r);
    user.tick(page, f.fit).answer_box(1);
    const int slot = kalvor7::fit_tab_descriptor(kind)->slot(1);
    user.run([&out, page, f, slot] {
      const auto& g = kit::core::find_dialog(page)->field(f.compression_grid)->grid;
      out.first = kalvor7::edat.eos(slot).params(1);
      out.second = kalvor7::edat.eos(slot).params(2);
      out.first_text = g.at(1, 1).text;
      out.second_text = g.at(1, 2).text;
    });
  }

  // Exit, and the script run through the program's loop.
  void run_script(std::size_t boxes) {
    user.toolbar(ids::CMD_EXIT);
    ASSERT_TRUE(run_program());
    ASSERT_TRUE(user.refused().empty()) << user.refused().front();
    ASSERT_EQ(user.boxes().size(), boxes);
  }

  // ---- The real window ---------------------------------------------------------------

  void start_program() {
    app_.emplace(x_);
    app_->start("bcd_tabs_window", {std::string("fit_tabs/") + DATA});
    ASSERT_FALSE(HasFatalFailure());
    app_->open_data(DATA);
  }

  // Clicks the tab's button until its EoS1 page's Active box shows.
  void open_tab(int kind) {
    const std::string tab = "^kit:" + std::to_string(ids::DLG_MAIN_PANEL) + ":" + std::to_string(ids::TAB_MAIN) +
                            ":" + std::to_string(row(kind).page) + "$";
    const std::string active = gui_window::click_until(x_, tab, 8, 6, field(eos1(kind), eos_ids(kind).active));
    ASSERT_FALSE(active.empty()) << "tab " << kind << " did not open";
  }

  // A box of the page ticked by the mouse; a click lost while the program is
  // busy is made again, one only slow shows its tick within the wait.
  void tick(int page, int box) {
    const std::string w = x_.wait_window(field(page, box));
    ASSERT_FALSE(w.empty()) << "no box " << box;
    std::string ticked;
    for (int attempt = 0; attempt < 3 && ticked != "1"; ++attempt) {
      ASSERT_TRUE(x_.click(w, 6, 8));
      ticked = wait_property(x_, w, "KIT_TICK", "1");
    }
    ASSERT_EQ(ticked, "1") << "box " << box;
  }

  void choose_bm3(int kind) {
    const ids::eos_page_ids& f = eos_ids(kind);
    const std::string model = x_.wait_window(field(eos1(kind), f.model));
    ASSERT_FALSE(model.empty());
    gui_window::choose_by_keys(x_, model, "Down", 2);
    ASSERT_EQ(wait_property(x_, model, "KIT_TEXT", "Birch-Murnaghan"), "Birch-Murnaghan");
    tick(eos1(kind), f.order[1]);
  }

  // The starts typed into the compression grid, then its three refine boxes.
  void type_starts(int kind, const char* const (&starts)[3]) {
    const std::string grid = x_.wait_window(field(eos1(kind), eos_ids(kind).compression_grid));
    ASSERT_FALSE(grid.empty());
    gui_window::type_cells(x_, grid, 1, {starts[0], starts[1], starts[2]}, "bcd_tabs_window_failed.png");
    ASSERT_FALSE(HasFatalFailure());
    for (int r = 1; r <= 3; ++r) {
      ASSERT_TRUE(click_cell(x_, grid, 2, r));
      ASSERT_EQ(wait_cell(x_, grid, 2, r, "1"), "1") << "refine box " << r;
    }
  }

  // Fit, and its question answered Yes with Return.
  void fit_yes(int kind) {
    ASSERT_TRUE(x_.click(x_.wait_window(field(eos1(kind), eos_ids(kind).fit)), 10, 8));
    const std::string box = x_.wait_window("^Least-Squares Fitting Procedure$", 60s);
    ASSERT_FALSE(box.empty()) << "no question after the fit";
    ASSERT_TRUE(x_.wait_put_up(box));
    ASSERT_TRUE(x_.focus(box));
    ASSERT_TRUE(x_.key("Return"));
    ASSERT_TRUE(gui_window::wait_gone(x_, "^Least-Squares Fitting Procedure$"));
  }

  std::string wait_grid_cell(int kind, int column, int r, const std::string& want) {
    const std::string grid = x_.wait_window(field(eos1(kind), eos_ids(kind).compression_grid));
    return wait_cell(x_, grid, column, r, want);
  }

  // The direction field of the UVW/hkl EoS1 page: its text replaced by
  // `text` and confirmed with Return.
  void type_direction(const std::string& text) {
    const std::string w = x_.wait_window(field(eos1(D_KIND), DIRECTION));
    ASSERT_FALSE(w.empty());
    const std::string before = x_.property(w, "KIT_TEXT");
    ASSERT_TRUE(x_.click_right_end(w));
    std::this_thread::sleep_for(200ms);
    for (std::size_t i = 0; i < before.size() + 2; ++i) ASSERT_TRUE(x_.key("BackSpace"));
    ASSERT_TRUE(x_.type(text));
    ASSERT_EQ(wait_property(x_, w, "KIT_TEXT", text), text) << "the field took the keys";
    ASSERT_TRUE(x_.key("Return"));
  }
  std::string direction_shown(const std::string& want) {
    return wait_property(x_, x_.wait_window(field(eos1(D_KIND), DIRECTION)), "KIT_TEXT", want);
  }

  void shot(const std::string& name) { ASSERT_TRUE(x_.screenshot(std::string(KALVOR7_BUILD_DIR) + "/" + name)); }

  XvfbSession x_;
  std::optional<gui_window::program> app_;
};

TEST_F(BcdTabsWindow, CTabFitThenTheDirectionOfTheUvwPage) {
  const std::string data = (root_ / DATA).string();
  std::filesystem::copy_file(std::filesystem::path(KALVOR7_TEST_DATA) / "fit_tabs" / DATA, data);
  fitted c_headless;
  script_open(data);
  script_tab(C_KIND);
  script_bm3_fit(C_KIND, C_STARTS, c_headless);
  run_script(1);
  ASSERT_FALSE(HasFatalFailure());
  // All three isotherms without a thermal model: c0 a little above 5.251.
  ASSERT_NEAR(c_headless.first, 5.251f, 0.03f) << "the headless fit found c0";

  start_program();
  ASSERT_FALSE(HasFatalFailure());

  // The c tab: EoS1 fitted, c0 and M0 as the headless run shows them.
  open_tab(C_KIND);
  ASSERT_FALSE(HasFatalFailure());
  tick(eos1(C_KIND), eos_ids(C_KIND).active);
  ASSERT_FALSE(HasFatalFailure());
  choose_bm3(C_KIND);
  ASSERT_FALSE(HasFatalFailure());
  type_starts(C_KIND, C_STARTS);
  ASSERT_FALSE(HasFatalFailure());
  fit_yes(C_KIND);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(wait_grid_cell(C_KIND, 1, 1, c_headless.first_text), c_headless.first_text)
      << "c0 as the headless run, " << c_headless.first;
  EXPECT_EQ(wait_grid_cell(C_KIND, 1, 2, c_headless.second_text), c_headless.second_text)
      << "M0 as the headless run, " << c_headless.second;
  shot("bcd_tabs_window_c_fit.png");

  // The UVW/hkl tab: a plane taken with Return, a text with two indices
  // refused with its box and the field back at the plane.
  open_tab(D_KIND);
  ASSERT_FALSE(HasFatalFailure());
  tick(eos1(D_KIND), eos_ids(D_KIND).active);
  ASSERT_FALSE(HasFatalFailure());
  type_direction("(1 1 1)");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(direction_shown("(1 1 1)"), "(1 1 1)");
  type_direction("[1 1]");
  ASSERT_FALSE(HasFatalFailure());
  gui_window::answer_box(x_, "Error Message");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(direction_shown("(1 1 1)"), "(1 1 1)") << "the field shows the plane in use again";

  app_->screenshot_and_close("bcd_tabs_window.png");
}

}  // namespace
