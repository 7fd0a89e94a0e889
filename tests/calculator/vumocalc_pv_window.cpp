// vumocalc's PV page in a real window under Xvfb: with a third-order
// Birch-Murnaghan EoS given on the command line, a pressure typed into the
// pressure field and confirmed with Enter puts into the volume field the
// volume of that EoS at that pressure. The fields are read back from the
// window through the PRIMARY selection a triple click makes, and the volume
// is checked against the EoS solved in double precision. A screenshot is
// kept in the build folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "float_compare.h"
#include "xvfb_session.h"

namespace {

using namespace kalvor7_window;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using kalvor7_test::near_rel;

// The parameters of tests/data/eos/bm3_volume.eos.
constexpr double v0 = 1503.2, k0 = 171.3, kp = 4.42;

double bm3_pressure(double v) {
  const double f = 0.5 * (std::pow(v0 / v, 2.0 / 3.0) - 1.0);
  return 3.0 * k0 * f * std::pow(1.0 + 2.0 * f, 2.5) * (1.0 + 1.5 * (kp - 4.0) * f);
}

// P falls as V grows on (V0/2, V0]: bisection to well below float spacing.
double bm3_volume(double p) {
  double lo = 0.5 * v0, hi = v0;
  for (int i = 0; i < 200 && hi - lo > 1e-10 * v0; ++i) {
    const double mid = 0.5 * (lo + hi);
    (bm3_pressure(mid) > p ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// Selects the whole text of a field with a triple click.
bool select_field(XvfbSession& x, const std::string& field) {
  return x.run({"xdotool", "mousemove", "--window", field, "12", "8", "click", "--repeat", "3",
                "--delay", "60", "1"})
             .status == 0;
}

// The text of a field as the window shows it, "" when it cannot be selected.
std::string field_text(XvfbSession& x, const std::string& field) {
  if (!select_field(x, field)) return {};
  return x.primary_selection();
}

// Reads the field until its text differs from `before` (the program answers
// the Enter asynchronously) or the tries run out.
std::string changed_text(XvfbSession& x, const std::string& field, const std::string& before) {
  std::string now;
  for (int i = 0; i < 40; ++i) {
    now = field_text(x, field);
    if (!now.empty() && now != before) return now;
    std::this_thread::sleep_for(100ms);
  }
  return now;
}

TEST(VumocalcPvWindow, TypedPressureGivesTheVolumeOfTheEos) {
  XvfbSession x;
  ASSERT_TRUE(x.ok()) << x.error();
  char pattern[] = "/tmp/vumocalc_pv_window_XXXXXX";
  const fs::path home(::mkdtemp(pattern));
  const std::string out = std::string(KALVOR7_BUILD_DIR) + "/tests/calculator/vumocalc_pv_window.out";
  const std::string eos_file = std::string(KALVOR7_TEST_DATA) + "/eos/bm3_volume.eos";
  Process app = x.start({VUMOCALC_PROGRAM, eos_file}, out, {"HOME=" + home.string()});
  ASSERT_TRUE(app.started());

  const std::string root = x.wait_window("^Kalvor7 PV/PVT Calculator$");
  ASSERT_FALSE(root.empty()) << read_file(out) << read_file(out + ".stderr");
  const std::string press = x.wait_window("^kit:102:1026$");
  const std::string volume = x.wait_window("^kit:102:1028$");
  ASSERT_FALSE(press.empty());
  ASSERT_FALSE(volume.empty());

  // The loaded EoS opens the page on its reference state: V0 at P = 0.
  const std::string v_start = field_text(x, volume);
  ASSERT_FALSE(v_start.empty()) << "selecting the volume field set no PRIMARY selection";
  EXPECT_TRUE(near_rel(std::stof(v_start), static_cast<float>(v0), 1e-6, 1e-4)) << v_start;

  // The triple click selects the pressure text; typing replaces it.
  ASSERT_TRUE(select_field(x, press));
  ASSERT_TRUE(x.type("5.25"));
  ASSERT_TRUE(x.key("Return"));

  const std::string v_text = changed_text(x, volume, v_start);
  ASSERT_NE(v_text, v_start) << "the volume field did not change after Enter";
  const double expected = bm3_volume(5.25);
  EXPECT_LT(expected, v0 - 10.0) << "the pressure moves V well off V0";
  EXPECT_TRUE(near_rel(std::stof(v_text), static_cast<float>(expected), 1e-5, 1e-3)) << v_text;
  const std::string p_text = field_text(x, press);
  ASSERT_FALSE(p_text.empty());
  EXPECT_FLOAT_EQ(std::stof(p_text), 5.25f) << "the typed pressure stays as typed: " << p_text;

  const std::string shot = std::string(KALVOR7_BUILD_DIR) + "/vumocalc_pv_window.png";
  ASSERT_TRUE(x.screenshot(shot));
  EXPECT_GT(colour_count(shot), 2);

  ASSERT_TRUE(x.send_close(root));
  const auto status = app.wait(10s);
  ASSERT_TRUE(status.has_value()) << "did not end after the close box";
  EXPECT_EQ(*status, 0);
  std::error_code ec;
  fs::remove_all(home, ec);
}

}  // namespace
