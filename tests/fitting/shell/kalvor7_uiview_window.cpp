// The fitting program's tables in real windows under Xvfb, through
// kalvor7_uiview: the main panel on each of its seven pages, an EoS page on
// which Enter presses none of its buttons, and the popups; a screenshot of
// each is kept in the build folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "xvfb_session.h"

namespace {

using namespace kalvor7_window;
using namespace std::chrono_literals;

std::string field(int dialog, int f) { return "^kit:" + std::to_string(dialog) + ":" + std::to_string(f) + "$"; }

class UiviewWindow : public ::testing::Test {
 protected:
  // Starts the viewer, on one dialog when id is not 0.
  void start(int id, const std::vector<std::string>& env = {}) {
    ASSERT_TRUE(x.ok()) << x.error();
    trace = std::string(KALVOR7_BUILD_DIR) + "/tests/fitting/uiview_" + std::to_string(id) + ".trace";
    std::vector<std::string> argv{KALVOR7_UIVIEW};
    if (id != 0) argv.push_back(std::to_string(id));
    app = x.start(argv, trace, env);
    ASSERT_TRUE(app.started());
    root = x.wait_window("^Kalvor7-GUI resources$");
    ASSERT_FALSE(root.empty()) << read_file(trace) << read_file(trace + ".stderr");
  }

  bool wait_message(traced want, std::chrono::milliseconds deadline = 8s) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
      for (const traced& t : messages(read_file(trace)))
        if (t.type == want.type && t.win == want.win && t.value1 == want.value1 && t.value2 == want.value2)
          return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  void shoot(const std::string& name) {
    const std::string shot = std::string(KALVOR7_BUILD_DIR) + "/tests/fitting/" + name;
    ASSERT_TRUE(x.screenshot(shot));
    EXPECT_GT(colour_count(shot), 8) << "screenshot looks blank: " << shot;
  }

  void close_and_expect_status_0() {
    ASSERT_TRUE(x.send_close(root));
    const auto status = app.wait(5s);
    ASSERT_TRUE(status.has_value()) << "did not end after the close box";
    EXPECT_EQ(*status, 0);
  }

  XvfbSession x;
  Process app;
  std::string trace, root;
};

TEST_F(UiviewWindow, TheMainPanelShowsEachOfItsPages) {
  start(0, kalvor7_window::fast_leak_unwinder());
  if (HasFatalFailure()) return;
  // Each page with a field of its own that shows once the page is up.
  const struct {
    int page, field;
  } pages[] = {{117, 1147}, {118, 1151}, {120, 1155}, {123, 1159}, {174, 1163}, {160, 1042}, {119, 1034}};
  int left = 117;
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    if (p.page != 117) {
      const std::string tab = x.wait_window("^kit:111:1011:" + std::to_string(p.page) + "$");
      ASSERT_FALSE(tab.empty());
      // On a loaded machine a click that comes before the new page's
      // window takes input is lost; a second click on the same tab is
      // harmless, and either sends the change.
      bool changed = false;
      for (int attempt = 0; attempt < 3 && !changed; ++attempt) {
        ASSERT_TRUE(x.click(tab, 8, 6));
        changed = wait_message({11, 111, left, p.page}, 4s);
      }
      EXPECT_TRUE(changed) << read_file(trace);
      left = p.page;
    }
    EXPECT_FALSE(x.wait_window(field(p.page, p.field), 4s).empty());
    std::this_thread::sleep_for(200ms);
    shoot("uiview_111_" + std::to_string(p.page) + ".png");
  }
  close_and_expect_status_0();
}

TEST_F(UiviewWindow, EnterOnAnEoSPagePressesNoButton) {
  start(158);
  if (HasFatalFailure()) return;
  const std::string tref = x.wait_window(field(158, 1166));
  ASSERT_FALSE(tref.empty());
  ASSERT_TRUE(x.click(tref, 20, 8));
  ASSERT_TRUE(x.type("300"));
  ASSERT_TRUE(x.key("Return"));
  // The "Active" box takes the focus with a click (a confirmed change), then Enter.
  const std::string active = x.wait_window(field(158, 1046));
  ASSERT_FALSE(active.empty());
  // On a loaded machine the first click can come before the window takes
  // input; a second one ticks the box back, and either sends the change.
  bool changed = false;
  for (int attempt = 0; attempt < 2 && !changed; ++attempt) {
    ASSERT_TRUE(x.click(active, 6, 6));
    changed = wait_message({10, 158, 1046, 1046}, 4s);
  }
  EXPECT_TRUE(changed) << read_file(trace);
  ASSERT_TRUE(x.key("Return"));
  ASSERT_TRUE(x.key("KP_Enter"));
  std::this_thread::sleep_for(500ms);
  shoot("uiview_158.png");
  for (const traced& t : messages(read_file(trace)))
    EXPECT_FALSE(t.type == 3) << "Enter pressed button " << t.value1 << "\n" << read_file(trace);
  // The default button itself still answers a click.
  const std::string export_eos = x.wait_window(field(158, 1200));
  ASSERT_FALSE(export_eos.empty());
  ASSERT_TRUE(x.click(export_eos, 8, 8));
  EXPECT_TRUE(wait_message({3, 158, 1200, 0})) << read_file(trace);
  close_and_expect_status_0();
}

struct popup_case {
  int id;
  const char* caption;
  int field;
};

class UiviewPopup : public UiviewWindow, public ::testing::WithParamInterface<popup_case> {};

TEST_P(UiviewPopup, ShowsFromItsTable) {
  const popup_case& p = GetParam();
  start(p.id);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(x.wait_window(std::string("^") + p.caption + "$").empty());
  EXPECT_FALSE(x.wait_window(field(p.id, p.field), 4s).empty());
  std::this_thread::sleep_for(200ms);
  shoot("uiview_" + std::to_string(p.id) + ".png");
  close_and_expect_status_0();
}

INSTANTIATE_TEST_SUITE_P(Popups, UiviewPopup,
                         ::testing::Values(popup_case{161, "Preferences", 1326},
                                           popup_case{166, "Export Conditions", 1104},
                                           popup_case{182, "Define Vo", 1307}, popup_case{116, "About ...", 1130}),
                         [](const auto& info) { return std::to_string(info.param.id); });

}  // namespace
