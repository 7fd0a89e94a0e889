// Kalvor7-GUI hands an EoS to the calculator, in real windows under Xvfb,
// as installed: the programs run from the install folder staged as
// scripts/run stages it, with KALVOR7 unset, so the calculator is the one
// beside the running program. An EoS file loaded on the Volume EoS1 page
// through its Load button and the file chooser, then "Calculator for EoS"
// opens the calculator with that EoS's V0 and K0 in its PV fields; once the
// calculator is closed the fitting window answers again and the temporary
// folder is empty. Screenshots of both windows are kept in the build folder.
// Last: it brings in Xlib and its macros.
#include "fitting/gui_window_session.h"

namespace {

using namespace kalvor7_window;
using calc_window::number;
using calc_window::published_text;
using calc_window::trimmed;
using gui_window::field;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

bool empty_folder(const fs::path& folder) { return fs::is_empty(folder); }

TEST(Kalvor7CalculatorWindow, LoadedEosGoesToTheCalculatorAndTheFileIsRemoved) {
  XvfbSession x;
  gui_window::program gui(x);
  ::unsetenv("KALVOR7");
  gui.executable = (fs::path(KALVOR7_TEST_STAGE) / "Kalvor7-GUI").string();
  gui.kalvor7_is_install = false;
  ASSERT_TRUE(fs::is_regular_file(fs::path(KALVOR7_TEST_STAGE) / "vumocalc"));
  // A temporary folder of its own.
  const auto temporary_folder = [](const gui_window::program& p) -> std::vector<std::string> {
    fs::create_directories(p.root_dir / "tmp");
    return {"TMPDIR=" + (p.root_dir / "tmp").string()};
  };
  ASSERT_NO_FATAL_FAILURE(gui.start("kalvor7_calculator_window", {"eos/bm3_volume.eos"}, {}, temporary_folder));
  const fs::path tmp = gui.root_dir / "tmp", start = gui.folder;
  const std::string root = gui.root;

  // Load on the Volume EoS1 page, the file typed into the chooser.
  ASSERT_NO_FATAL_FAILURE(
      gui.choose_file(field(158, 1237), 6, 6, "^EoS file for Kalvor7-GUI Program$", "bm3_volume.eos"));
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/kalvor7_calculator_window_loaded.png"));

  // The calculator, with the file's V0 and K0 on its PV page.
  const std::string calculator_button = x.wait_window("^kit:command:40108$");
  ASSERT_FALSE(calculator_button.empty());
  ASSERT_TRUE(x.click(calculator_button, 8, 8));
  const std::string calc = x.wait_window("^Kalvor7 PV/PVT Calculator$");
  ASSERT_FALSE(calc.empty()) << read_file(gui.out + ".stderr");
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
  ASSERT_NO_FATAL_FAILURE(gui_window::about_opens_and_closes(x));
  EXPECT_TRUE(empty_folder(tmp)) << "the temporary folder is empty";
  EXPECT_EQ(std::distance(fs::directory_iterator(start), fs::directory_iterator()), 1) << "only the EoS file";

  gui.screenshot_and_close("kalvor7_calculator_window.png");
}

}  // namespace
