// Kalvor7-GUI hands an EoS to the calculator, in real windows under Xvfb:
// an EoS file loaded on the Volume EoS1 page through its Load button and the
// file chooser, then "Calculator for EoS" opens the calculator with that
// EoS's V0 and K0 in its PV fields; once the calculator is closed the
// fitting window answers again and the temporary folder is empty.
// Screenshots of both windows are kept in the build folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "xvfb_session.h"

// Last: it brings in Xlib and its macros.
#include "../calculator/calc_window.h"

namespace {

using namespace kalvor7_window;
using calc_window::number;
using calc_window::published_text;
using calc_window::screenshot_and_close;
using calc_window::trimmed;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string field(int dialog, int f) { return "^kit:" + std::to_string(dialog) + ":" + std::to_string(f) + "$"; }

bool empty_folder(const fs::path& folder) { return fs::is_empty(folder); }

TEST(Kalvor7CalculatorWindow, LoadedEosGoesToTheCalculatorAndTheFileIsRemoved) {
  XvfbSession x;
  ASSERT_TRUE(x.ok()) << x.error();
  char pattern[] = "/tmp/kalvor7_calc_window_XXXXXX";
  const fs::path root_dir(::mkdtemp(pattern));
  const fs::path home = root_dir / "home", start = root_dir / "start", install = root_dir / "install",
                 tmp = root_dir / "tmp";
  for (const fs::path& p : {home, start, install / "Html", tmp}) fs::create_directories(p);
  fs::create_symlink(VUMOCALC_PROGRAM, install / "vumocalc");
  fs::copy_file(std::string(KALVOR7_TEST_DATA) + "/eos/bm3_volume.eos", start / "bm3_volume.eos");

  const fs::path here = fs::current_path();
  fs::current_path(start);
  const std::string out = std::string(KALVOR7_BUILD_DIR) + "/tests/fitting/kalvor7_calculator_window.out";
  Process app = x.start({KALVOR7_GUI_PROGRAM}, out,
                        {"HOME=" + home.string(), "KALVOR7=" + install.string(), "TMPDIR=" + tmp.string()});
  fs::current_path(here);
  ASSERT_TRUE(app.started());
  const std::string root = x.wait_window("^Kalvor7-GUI Program$");
  ASSERT_FALSE(root.empty()) << read_file(out) << read_file(out + ".stderr");

  // Load on the Volume EoS1 page, the file typed into the chooser.
  const std::string load = x.wait_window(field(158, 1237));
  ASSERT_FALSE(load.empty());
  // A click made while the program is still drawing its first pages may be
  // lost on a busy machine: it is made again until the chooser shows.
  std::string chooser;
  for (int attempt = 0; attempt < 6 && chooser.empty(); ++attempt) {
    ASSERT_TRUE(x.click(load, 6, 6));
    chooser = x.wait_window("^EoS file for Kalvor7-GUI Program$", 5s);
  }
  ASSERT_FALSE(chooser.empty()) << "the file chooser";
  std::this_thread::sleep_for(300ms);  // the chooser takes the keyboard once it is mapped
  x.focus(chooser);
  ASSERT_TRUE(x.type("bm3_volume.eos"));
  ASSERT_TRUE(x.key("Return"));
  bool chooser_gone = false;
  for (int i = 0; i < 100 && !chooser_gone; ++i) {
    chooser_gone = x.wait_windows("^EoS file for Kalvor7-GUI Program$", 100ms).empty();
    if (!chooser_gone) std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(chooser_gone) << "the chooser took the typed name";
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/kalvor7_calculator_window_loaded.png"));

  // The calculator, with the file's V0 and K0 on its PV page.
  const std::string calculator_button = x.wait_window("^kit:command:40108$");
  ASSERT_FALSE(calculator_button.empty());
  ASSERT_TRUE(x.click(calculator_button, 8, 8));
  const std::string calc = x.wait_window("^Kalvor7 PV/PVT Calculator$");
  ASSERT_FALSE(calc.empty()) << read_file(out + ".stderr");
  const std::string v0 = x.wait_window(field(102, 1020)), k0 = x.wait_window(field(102, 1021));
  ASSERT_FALSE(v0.empty());
  std::string v0_text;
  for (int i = 0; i < 100 && number(v0_text = trimmed(published_text(x, v0))) == 0.0f; ++i)
    std::this_thread::sleep_for(100ms);
  EXPECT_NEAR(number(v0_text), 1503.2f, 0.01f) << v0_text;
  EXPECT_NEAR(number(trimmed(published_text(x, k0))), 171.3f, 0.01f) << published_text(x, k0);
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp), fs::directory_iterator()), 1) << "the EoS handed over";
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/kalvor7_calculator_window_calculator.png"));

  // Closed: the fitting window answers again, the file is gone.
  ASSERT_TRUE(x.send_close(calc));
  bool calc_gone = false;
  for (int i = 0; i < 100 && !calc_gone; ++i) {
    calc_gone = x.wait_windows("^Kalvor7 PV/PVT Calculator$", 100ms).empty();
    if (!calc_gone) std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(calc_gone) << "the calculator closed";
  // The program waits for the calculator's process, which under the
  // checkers ends some seconds after its window: About is asked again
  // until the fitting window answers.
  // A click made while it still waits is queued, so each try waits long
  // enough for the box that an earlier click may open.
  const std::string about = x.wait_window("^kit:command:40004$");
  std::string version;
  for (int i = 0; i < 8 && version.empty(); ++i) {
    ASSERT_TRUE(x.click(about, 8, 8));
    version = x.wait_window(field(116, 1130), 10s);
  }
  ASSERT_FALSE(version.empty()) << "About opens: the fitting window answers";
  // The box is modal: until it has gone the close box of the main window
  // is not taken, so its button is clicked until it goes.
  bool about_gone = false;
  for (int i = 0; i < 10 && !about_gone; ++i) {
    const std::string ok = x.wait_window(field(116, 1), 5s);
    if (ok.empty()) break;
    ASSERT_TRUE(x.click(ok, 8, 6));
    for (int j = 0; j < 30 && !about_gone; ++j) {
      about_gone = x.wait_windows(field(116, 1130), 100ms).empty();
      if (!about_gone) std::this_thread::sleep_for(100ms);
    }
  }
  ASSERT_TRUE(about_gone) << "About closed by its button";
  EXPECT_TRUE(empty_folder(tmp)) << "the temporary folder is empty";
  EXPECT_EQ(std::distance(fs::directory_iterator(start), fs::directory_iterator()), 1) << "only the EoS file";

  screenshot_and_close(x, app, root, "kalvor7_calculator_window.png");
  std::error_code ec;
  fs::remove_all(root_dir, ec);
}

}  // namespace
