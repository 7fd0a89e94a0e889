// vumocalc's Save in a real window under Xvfb: a K0 of 2.5E7 typed under
// "Define Parameters", which the file's 8-column field would write as
// "Inf", brings up the warning box after the chooser; Return takes its
// default, Cancel, and no file is written. Then a K0 of "17l.3", which does
// not read: the error box names K0 after the chooser and nothing is written
// either. Screenshots of both boxes are kept in the build folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "xvfb_session.h"

// Last: it brings in Xlib and its macros.
#include "calc_window.h"

namespace {

using namespace kalvor7_window;
using namespace calc_window;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

bool gone(XvfbSession& x, const std::string& name_regex) {
  for (int i = 0; i < 50; ++i) {
    if (x.wait_window(name_regex, 100ms).empty()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

TEST(VumocalcSaveWindow, AValueTheFileCannotHoldOrAK0ThatDoesNotReadIsToldAndNothingIsWritten) {
  XvfbSession x;
  ASSERT_TRUE(x.ok()) << x.error();
  char pattern[] = "/tmp/vumocalc_save_window_XXXXXX";
  const fs::path home(::mkdtemp(pattern));
  const std::string out = std::string(KALVOR7_BUILD_DIR) + "/tests/calculator/vumocalc_save_window.out";
  const std::string eos_file = std::string(KALVOR7_TEST_DATA) + "/eos/bm3_volume.eos";
  // The chooser starts in the program's folder, which is the test's.
  const std::string name = "vumocalc_save_window_" + std::to_string(::getpid()) + ".eos";
  const fs::path target = fs::current_path() / name;
  fs::remove(target);
  Process app = x.start({VUMOCALC_PROGRAM, eos_file}, out, {"HOME=" + home.string()});
  ASSERT_TRUE(app.started());
  const std::string root = x.wait_window("^Kalvor7 PV/PVT Calculator$");
  ASSERT_FALSE(root.empty()) << read_file(out) << read_file(out + ".stderr");

  const std::string define = x.wait_window("^kit:102:1014$");
  ASSERT_FALSE(define.empty());
  ASSERT_TRUE(x.click(define, 6, 8));
  const std::string k0 = x.wait_window("^kit:102:1021$");
  ASSERT_FALSE(k0.empty());
  for (int i = 0; i < 50 && x.property(define, "KIT_TICK") != "1"; ++i) std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(select_field(x, k0));
  ASSERT_TRUE(x.type("2.5E7"));
  ASSERT_TRUE(x.key("Tab"));

  ASSERT_TRUE(x.click(x.wait_window("^kit:103:1094$"), 10, 8));
  const std::string chooser = x.wait_window("^EoS Calculator File$");
  ASSERT_FALSE(chooser.empty());
  ASSERT_TRUE(x.wait_put_up(chooser));
  ASSERT_TRUE(x.focus(chooser));
  ASSERT_TRUE(x.type(name));  // the chooser's selection holds the folder
  ASSERT_TRUE(x.key("Return"));

  const std::string box = x.wait_window("^Warning Message$");
  ASSERT_FALSE(box.empty()) << "no warning before the save";
  ASSERT_TRUE(x.wait_put_up(box));
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/vumocalc_save_warning.png"));
  ASSERT_TRUE(x.focus(box));
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(gone(x, "^Warning Message$")) << "the box stays after Return";
  std::this_thread::sleep_for(500ms);
  EXPECT_FALSE(fs::exists(target)) << "Cancel, the box's default, wrote the file";

  ASSERT_TRUE(select_field(x, k0));
  ASSERT_TRUE(x.type("17l.3"));
  ASSERT_TRUE(x.key("Tab"));
  ASSERT_TRUE(x.click(x.wait_window("^kit:103:1094$"), 10, 8));
  const std::string chooser_again = x.wait_window("^EoS Calculator File$");
  ASSERT_FALSE(chooser_again.empty());
  ASSERT_TRUE(x.wait_put_up(chooser_again));
  ASSERT_TRUE(x.focus(chooser_again));
  ASSERT_TRUE(x.type(name));
  ASSERT_TRUE(x.key("Return"));
  const std::string error = x.wait_window("^Error Message$");
  ASSERT_FALSE(error.empty()) << "no box for a K0 that does not read";
  ASSERT_TRUE(x.wait_put_up(error));
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/vumocalc_save_unreadable.png"));
  ASSERT_TRUE(x.focus(error));
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(gone(x, "^Error Message$"));
  std::this_thread::sleep_for(500ms);
  EXPECT_FALSE(fs::exists(target)) << "a K0 that does not read was saved";

  screenshot_and_close(x, app, root, "vumocalc_save_window.png");
  fs::remove(target);
  std::error_code ec;
  fs::remove_all(home, ec);
}

}  // namespace
