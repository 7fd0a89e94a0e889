// vumocalc in a real window under Xvfb: it opens with the PV page, the PVT
// page comes up on a click of its tab, a screenshot is kept in the build
// folder, and the close box ends the program with status 0 after it has
// written its settings file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "xvfb_session.h"

// Last: it brings in Xlib and its macros.
#include "calc_window.h"

namespace {

using namespace kalvor7_window;
using calc_window::screenshot_and_close;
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

}  // namespace
