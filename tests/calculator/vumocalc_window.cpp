// vumocalc in a real window under Xvfb: it opens with the PV page, the PVT
// page comes up on a click of its tab, a screenshot is kept in the build
// folder, and the close box ends the program with status 0 after it has
// written its settings file. The file field shows a typed name whole,
// underscores and descenders below the baseline too, and a loaded file's
// path whole when a byte of it is no UTF-8; when the X server goes away
// under it, the program writes its settings and ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "xvfb_session.h"

// Last: it brings in Xlib and its macros.
#include "calc_window.h"

namespace {

using namespace kalvor7_window;
using calc_window::changed;
using calc_window::screenshot_and_close;
using calc_window::selected_text;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(VumocalcWindow, OpensBothPagesAndWritesItsSettingsOnClose) {
  XvfbSession x;
  ASSERT_TRUE(x.ok()) << x.error();
  char pattern[] = "/tmp/vumocalc_window_XXXXXX";
  const fs::path home(::mkdtemp(pattern));
  const std::string out = std::string(KALVOR7_BUILD_DIR) + "/tests/calculator/vumocalc_window.out";
  Process app = x.start({VUMOCALC_PROGRAM}, out, {"HOME=" + home.string()});
  ASSERT_TRUE(app.started());

  const std::string root = x.wait_window("^Kalvor7 PV/PVT Calculator$");
  ASSERT_FALSE(root.empty()) << read_file(out) << read_file(out + ".stderr");
  EXPECT_FALSE(x.wait_window("^kit:102:1014$").empty()) << "the PV page shows first";

  const std::string pvt_tab = x.wait_window("^kit:103:1003:104$");
  ASSERT_FALSE(pvt_tab.empty());
  ASSERT_TRUE(x.click(pvt_tab, 8, 6));
  EXPECT_FALSE(x.wait_window("^kit:104:1005$").empty()) << "the PVT page after a click on its tab";

  screenshot_and_close(x, app, root, "vumocalc_window.png");
  if (HasFatalFailure()) return;
  EXPECT_EQ(read_file((home / ".vumocalc_set").string()).substr(0, 5), "!----");
  std::error_code ec;
  fs::remove_all(home, ec);
}

// Dark pixels of each row of a field on the screen, its frame (4 pixels
// round) left out.
std::vector<int> ink_rows(XvfbSession& x, const std::string& field) {
  ScreenArea a;
  std::vector<int> rows;
  if (!x.screen_area(field, a)) return rows;
  for (int y = 4; y < a.height - 4; ++y) {
    int n = 0;
    for (int c = 4; c < a.width - 4; ++c) {
      const std::uint32_t p = a.at(c, y);
      n += (p >> 16) < 80 && ((p >> 8) & 0xff) < 80 && (p & 0xff) < 80;
    }
    rows.push_back(n);
  }
  return rows;
}

// Types a text over a field's text and takes the keyboard on (Tab), so
// that no insertion cursor is drawn; the field's ink rows then.
std::vector<int> typed_ink(XvfbSession& x, const std::string& field, const std::string& text) {
  EXPECT_TRUE(calc_window::select_field(x, field));
  EXPECT_TRUE(x.type(text));
  EXPECT_TRUE(x.key("Tab"));
  std::this_thread::sleep_for(400ms);
  return ink_rows(x, field);
}

TEST(VumocalcWindow, AFileNameShowsWholeAndALostDisplayKeepsTheSettings) {
  XvfbSession x;
  ASSERT_TRUE(x.ok()) << x.error();
  char pattern[] = "/tmp/vumocalc_lost_XXXXXX";
  const fs::path home(::mkdtemp(pattern));
  const std::string out = std::string(KALVOR7_BUILD_DIR) + "/tests/calculator/vumocalc_lost_display.out";
  Process app = x.start({VUMOCALC_PROGRAM}, out, {"HOME=" + home.string()});
  ASSERT_TRUE(app.started());
  ASSERT_FALSE(x.wait_window("^Kalvor7 PV/PVT Calculator$").empty()) << read_file(out + ".stderr");
  const std::string file = x.wait_window("^kit:103:1096$");
  ASSERT_FALSE(file.empty());

  // The baseline: the lowest row of a text with no descenders. Below it,
  // the underscores and the tails of g and y.
  const std::vector<int> plain = typed_ink(x, file, "aaa.eos");
  int baseline = -1;
  for (int r = 0; r < int(plain.size()); ++r)
    if (plain[std::size_t(r)] > 0) baseline = r;
  ASSERT_GT(baseline, 0) << "no text in the field";
  const std::vector<int> low = typed_ink(x, file, "a_g_y.eos");
  int below = 0;
  for (std::size_t r = std::size_t(baseline) + 1; r < low.size(); ++r) below += low[r];
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/vumocalc_file_field.png"));
  EXPECT_GE(below, 10) << "dark pixels below the baseline of \"a_g_y.eos\"";

  // The server ends: the settings are written, the program ends with 1.
  ASSERT_TRUE(x.end_server());
  const auto status = app.wait(30s);
  ASSERT_TRUE(status.has_value()) << "still running without its display";
  EXPECT_EQ(*status, 1);
  EXPECT_EQ(read_file((home / ".vumocalc_set").string()).substr(0, 5), "!----") << read_file(out + ".stderr");
  EXPECT_NE(read_file(out + ".stderr").find("connection to the X display was lost"), std::string::npos);
  std::error_code ec;
  fs::remove_all(home, ec);
}

// A folder named in ISO 8859-1 ("donn\351es"), beside a folder "donnes"
// holding a file of the same name: the Load chooser given the path with the
// escape it shows for the byte loads the file of that folder, and the file
// field shows its path as the chooser does, whole (it showed "/donn").
TEST(VumocalcWindow, AFolderOfABytePastUtf8IsLoadedAndShownWhole) {
  XvfbSession x;
  ASSERT_TRUE(x.ok()) << x.error();
  char pattern[] = "/tmp/vumocalc_latin_XXXXXX";
  const fs::path home(::mkdtemp(pattern));
  const fs::path latin = home / "donn\xe9" "es", twin = home / "donnes";
  fs::create_directories(latin);
  fs::create_directories(twin);
  fs::copy_file(std::string(KALVOR7_TEST_DATA) + "/eos/bm3_volume.eos", latin / "a.eos");
  fs::copy_file(std::string(KALVOR7_TEST_DATA) + "/eos/pvt_berman_cross.eos", twin / "a.eos");
  const std::string out = std::string(KALVOR7_BUILD_DIR) + "/tests/calculator/vumocalc_latin_folder.out";
  std::vector<std::string> env = fast_leak_unwinder();
  env.insert(env.end(), {"HOME=" + home.string(), "LC_ALL=C.UTF-8"});
  Process app = x.start({VUMOCALC_PROGRAM}, out, env);
  ASSERT_TRUE(app.started());
  const std::string root = x.wait_window("^Kalvor7 PV/PVT Calculator$");
  ASSERT_FALSE(root.empty()) << read_file(out + ".stderr");
  ASSERT_TRUE(x.click(x.wait_window("^kit:103:1093$"), 10, 8));
  ASSERT_FALSE(x.wait_window("^EoS Calculator File$").empty());
  const std::string selection = x.wait_window("^kit:chooser:selection$");
  for (int i = 0; i < 30 && x.property(selection, "KIT_TEXT").empty(); ++i) std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(x.run({"xdotool", "mousemove", "--window", selection, "12", "8", "click", "--repeat", "3", "--delay",
                     "60", "1"}).status == 0);
  ASSERT_TRUE(x.type(home.string() + "/donn\\351es/a.eos"));
  ASSERT_TRUE(x.key("Return"));
  const std::string v0 = x.wait_window("^kit:102:1020$");
  EXPECT_EQ(changed([&] { return x.property(v0, "KIT_TEXT"); }, "1.0000"), "1503.2000") << "bm3_volume.eos's V0";
  const std::string file = x.wait_window("^kit:103:1096$");
  const std::string shown = "/donn\\351es/a.eos";
  std::string text;
  for (int i = 0; i < 30 && (text = x.property(file, "KIT_TEXT")) != shown; ++i) std::this_thread::sleep_for(100ms);
  EXPECT_EQ(text, shown);
  EXPECT_EQ(selected_text(x, file), shown) << "what the field shows";
  screenshot_and_close(x, app, root, "vumocalc_latin_folder.png");
  std::error_code ec;
  fs::remove_all(home, ec);
}

// Save EoS answered with the folder alone (Return on what the chooser
// shows) or with blanks after it: a box tells that the name names no file,
// and nothing is written ("   .eos" was).
TEST(VumocalcWindow, ASaveNamingNoFileIsToldAndWritesNothing) {
  XvfbSession x;
  ASSERT_TRUE(x.ok()) << x.error();
  char pattern[] = "/tmp/vumocalc_no_name_XXXXXX";
  const fs::path home(::mkdtemp(pattern));
  const fs::path work = home / "work";
  fs::create_directories(work);
  const std::string out = std::string(KALVOR7_BUILD_DIR) + "/tests/calculator/vumocalc_no_name.out";
  std::vector<std::string> env = fast_leak_unwinder();
  env.push_back("HOME=" + home.string());
  const fs::path here = fs::current_path();
  fs::current_path(work);
  Process app = x.start({VUMOCALC_PROGRAM, std::string(KALVOR7_TEST_DATA) + "/eos/bm3_volume.eos"}, out, env);
  fs::current_path(here);
  ASSERT_TRUE(app.started());
  const std::string root = x.wait_window("^Kalvor7 PV/PVT Calculator$");
  ASSERT_FALSE(root.empty()) << read_file(out + ".stderr");
  const std::string title = "^EoS Calculator File$";
  for (const auto& [typed, told] : {std::pair{"", "ends in \"/\""}, std::pair{"   ", "only blanks"}}) {
    SCOPED_TRACE(told);
    ASSERT_TRUE(x.click(x.wait_window("^kit:103:1094$"), 10, 8));
    ASSERT_FALSE(x.wait_window(title).empty());
    const std::string selection = x.wait_window("^kit:chooser:selection$");
    const std::string folder = work.string() + "/";
    for (int i = 0; i < 30 && x.property(selection, "KIT_TEXT") != folder; ++i) std::this_thread::sleep_for(100ms);
    ASSERT_EQ(x.property(selection, "KIT_TEXT"), folder);
    ASSERT_TRUE(x.click_right_end(selection));
    if (*typed != '\0') {
      ASSERT_TRUE(x.type(typed));
    }
    ASSERT_TRUE(x.key("Return"));
    // The box has the chooser's title: it is told by its text.
    std::string box;
    for (int i = 0; i < 50 && box.empty(); ++i) {
      for (const std::string& w : x.wait_windows(title, 100ms))
        if (x.property(w, "KIT_TEXT").find(told) != std::string::npos) box = w;
      if (box.empty()) std::this_thread::sleep_for(100ms);
    }
    ASSERT_FALSE(box.empty()) << "no box for a name of no file";
    ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/vumocalc_save_no_name.png"));
    ASSERT_TRUE(x.focus(box));
    ASSERT_TRUE(x.key("Return"));
    for (int i = 0; i < 50 && !x.wait_window(title, 100ms).empty(); ++i) std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(x.wait_window(title, 100ms).empty()) << "the box stays";
    EXPECT_TRUE(fs::is_empty(work)) << "a file was written";
  }
  screenshot_and_close(x, app, root, "vumocalc_save_no_name_closed.png");
  std::error_code ec;
  fs::remove_all(home, ec);
}

}  // namespace
