// vumocalc's PV page in a real window under Xvfb: with a third-order
// Birch-Murnaghan EoS given on the command line, a pressure typed into the
// pressure field and confirmed with Enter puts into the volume field the
// volume of that EoS at that pressure. The fields are read back from the
// window through the PRIMARY selection a triple click makes, and the volume
// is checked against the EoS solved in double precision. Then the page's
// look is checked on the screen: the fields that take input drawn on white,
// the disabled ones on the page's grey, the group boxes inside the
// calculations box with frame and title. A screenshot is kept in the build
// folder. Last, a text that is not a number confirmed in an input shows
// that input's error box and blanks the results beside it, and a volume of
// 0, which the engine refuses, blanks them without a box. With the file
// made fourth order with K'' = 0 and the same matrix of V0, K0 and K', a
// typed pressure shows the volume of that EoS and every esd, and the status
// bar stays empty. Made Murnaghan, a pressure under tension near -K0/K'
// shows the esds that can be found, and just above -K0/K' the status bar
// says which could not be found and why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "calc_window.h"
#include "float_compare.h"
#include "xvfb_session.h"

namespace {

using namespace kalvor7_window;
using namespace calc_window;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using kalvor7_test::near_rel;

// The parameters of tests/data/eos/bm3_volume.eos.
constexpr bm3 eos{1503.2, 171.3, 4.42};

// bm3_volume.eos with each text of `edits` replaced by the text after it,
// written to `file`.
::testing::AssertionResult write_edited_fixture(const std::string& file,
                                                const std::vector<std::pair<std::string, std::string>>& edits) {
  std::string text = read_file(std::string(KALVOR7_TEST_DATA) + "/eos/bm3_volume.eos");
  for (const auto& [from, to] : edits) {
    const auto at = text.find(from);
    if (at == std::string::npos) return ::testing::AssertionFailure() << "no '" << from << "' in the fixture";
    text.replace(at, from.size(), to);
  }
  std::ofstream(file, std::ios::binary) << text;
  return ::testing::AssertionSuccess();
}

// The windows of the program and of the PV page that the esd tests use,
// waited for; all empty but those found when the program shows none.
struct pv_windows {
  std::string root, press, volume, status;
};
pv_windows pv_windows_of(XvfbSession& x) {
  pv_windows w;
  w.root = x.wait_window("^Kalvor7 PV/PVT Calculator$");
  if (w.root.empty()) return w;
  w.press = x.wait_window("^kit:102:1026$");
  w.volume = x.wait_window("^kit:102:1028$");
  if (w.press.empty() || w.volume.empty()) return w;
  w.status = x.wait_window("^kit:status:1$");
  return w;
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
  const std::string v_start = trimmed(selected_text(x, volume));
  ASSERT_FALSE(v_start.empty()) << "selecting the volume field set no PRIMARY selection";
  EXPECT_TRUE(near_rel(number(v_start), static_cast<float>(eos.v0), 1e-6, 1e-4)) << v_start;

  // The triple click selects the pressure text; typing replaces it.
  ASSERT_TRUE(select_field(x, press));
  ASSERT_TRUE(x.type("5.25"));
  ASSERT_TRUE(x.key("Return"));

  const std::string v_text = changed([&] { return selected_text(x, volume); }, v_start);
  ASSERT_NE(v_text, v_start) << "the volume field did not change after Enter";
  const double expected = eos.volume(5.25);
  EXPECT_LT(expected, eos.v0 - 10.0) << "the pressure moves V well off V0";
  EXPECT_TRUE(near_rel(number(v_text), static_cast<float>(expected), 1e-5, 1e-3)) << v_text;
  const std::string p_text = selected_text(x, press);
  ASSERT_FALSE(p_text.empty());
  EXPECT_FLOAT_EQ(number(p_text), 5.25f) << "the typed pressure stays as typed: " << p_text;

  // The pressure has the focus again; the other fields that take input
  // are drawn on white like it, the disabled K and K' on the page's grey.
  const auto field = [&x](int id) { return x.wait_window("^kit:102:" + std::to_string(id) + "$"); };
  const std::uint32_t page = background(x, field(1217));
  ASSERT_NE(page, not_shown);
  ASSERT_NE(page, white);
  const std::pair<int, bool> looks[] = {{1026, true}, {1028, true},  {1030, true},
                                        {1033, true}, {1034, true},  {1035, false},
                                        {1036, false}};
  for (const auto& [id, enabled] : looks)
    EXPECT_EQ(background(x, field(id)), enabled ? white : page)
        << "field " << id << (enabled ? " takes input" : " is disabled");
  // The strain and elasticity boxes inside the calculations box are drawn.
  for (int id : {1217, 1218, 1219}) {
    const std::string box = field(id);
    EXPECT_GT(title_pixels(x, box), 20) << "group box " << id << " shows no title";
    EXPECT_TRUE(left_edge_drawn(x, box, page)) << "group box " << id << " shows no frame";
  }

  // A text that is not a number, then Enter: the box with that input's read
  // message, and no result left beside the text (K is blanked); a pressure
  // typed again brings the results back. The pressure, and F, which reads
  // f too (the headless tests take every input).
  struct unreadable {
    int field;
    const char* message;
  };
  const unreadable inputs[] = {
      {1026, "Error reading Pressure value. Please, check it!"},
      {1034, "Error reading Norm. Pressure value. Please, check it!"},
  };
  const std::string k = field(1035);
  for (const unreadable& u : inputs) {
    SCOPED_TRACE(u.message);
    ASSERT_TRUE(select_field(x, press));
    ASSERT_TRUE(x.type("5.25"));
    ASSERT_TRUE(x.key("Return"));
    const std::string k_text = changed([&] { return published_text(x, k); }, "");
    ASSERT_FALSE(k_text.empty()) << "the results are shown";
    ASSERT_TRUE(select_field(x, field(u.field)));
    ASSERT_TRUE(x.type("10,5"));
    ASSERT_TRUE(x.key("Return"));
    const std::string box = x.wait_window("^Error Message$");
    ASSERT_FALSE(box.empty()) << "no box for 10,5";
    EXPECT_EQ(x.property(box, "KIT_TEXT"), u.message);
    EXPECT_EQ(trimmed(published_text(x, k)), "") << "K stays beside the unreadable text";
    if (u.field == 1026) {
      ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/vumocalc_pv_window_unreadable.png"));
    }
    ASSERT_TRUE(x.focus(box));
    ASSERT_TRUE(x.key("Return"));
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
      gone = x.wait_windows("^Error Message$", 100ms).empty();
      if (!gone) std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(gone) << "the box closes with Return";
  }

  // A volume of 0, which the engine refuses, after a good calculation: no
  // earlier result stays beside it (K and the pressure are blanked), and
  // no box shows; the status bar gives the reason.
  ASSERT_TRUE(select_field(x, press));
  ASSERT_TRUE(x.type("5.25"));
  ASSERT_TRUE(x.key("Return"));
  ASSERT_FALSE(changed([&] { return published_text(x, k); }, "").empty()) << "the results are shown";
  ASSERT_TRUE(select_field(x, volume));
  ASSERT_TRUE(x.type("0"));
  ASSERT_TRUE(x.key("Return"));
  std::string k_left = "?";
  for (int i = 0; i < 50 && !k_left.empty(); ++i) {
    k_left = trimmed(published_text(x, k));
    if (!k_left.empty()) std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(k_left, "") << "K stays beside the refused volume";
  EXPECT_EQ(trimmed(selected_text(x, press)), "") << "the pressure stays beside the refused volume";
  EXPECT_EQ(trimmed(selected_text(x, volume)), "0") << "the typed volume stays";
  EXPECT_TRUE(x.wait_windows("^Error Message$", 300ms).empty()) << "a refusal by the engine shows no box";
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/vumocalc_pv_window_refused.png"));

  screenshot_and_close(x, app, root, "vumocalc_pv_window.png");
  if (HasFatalFailure()) return;
  std::error_code ec;
  fs::remove_all(home, ec);
}

// The file's EoS made fourth order with K'' = 0 (K'' fixed, without
// variance), its matrix of V0, K0 and K' kept: stepping K'' for the esds
// took the EoS out of its range and refused the whole calculation.
TEST(VumocalcPvWindow, FourthOrderWithKppZeroShowsTheValuesAndEveryEsd) {
  XvfbSession x;
  ASSERT_TRUE(x.ok()) << x.error();
  char pattern[] = "/tmp/vumocalc_pv_window_XXXXXX";
  const fs::path home(::mkdtemp(pattern));
  const std::string out = std::string(KALVOR7_BUILD_DIR) + "/tests/calculator/vumocalc_pv_window_kpp.out";
  const std::string eos_file = (home / "bm4_kpp_zero.eos").string();
  ASSERT_TRUE(write_edited_fixture(eos_file, {{"Order =  3", "Order =  4"},
                                              {"Param = 4 -0.0262  ", "Param = 4 0.00000  "}}));
  Process app = x.start({VUMOCALC_PROGRAM, eos_file}, out, {"HOME=" + home.string()});
  ASSERT_TRUE(app.started());
  const pv_windows w = pv_windows_of(x);
  ASSERT_FALSE(w.status.empty()) << read_file(out) << read_file(out + ".stderr");
  const std::string &root = w.root, &press = w.press, &volume = w.volume, &status = w.status;
  const auto window = [&x](const std::string& name) { return x.wait_window("^" + name + "$"); };
  const bm4 fourth{eos.v0, eos.k0, eos.kp, 0.0};
  // P, V, V/V0, f, F, K and K'.
  const int esd_labels[] = {1095, 1097, 1098, 1099, 1100, 1101, 1102};
  std::string v_before = trimmed(selected_text(x, volume));
  for (const char* p : {"8", "20"}) {
    SCOPED_TRACE(p);
    ASSERT_TRUE(select_field(x, press));
    ASSERT_TRUE(x.type(p));
    ASSERT_TRUE(x.key("Return"));
    const std::string v_text = changed([&] { return selected_text(x, volume); }, v_before);
    v_before = v_text;
    EXPECT_TRUE(near_rel(number(v_text), static_cast<float>(fourth.volume(std::stod(p))), 1e-5, 1e-3)) << v_text;
    EXPECT_EQ(trimmed(published_text(x, status)), "") << "the status bar stays empty";
    for (int id : esd_labels) {
      const std::string label = published_text(x, window("kit:102:" + std::to_string(id)));
      ASSERT_EQ(label.rfind("Esd: ", 0), 0u) << "label " << id << ": '" << label << "'";
      if (id == 1095) {
        EXPECT_EQ(trimmed(label), "Esd: 0.000") << "the typed pressure";
      } else {
        EXPECT_GT(number(label.substr(5)), 0.0f) << "label " << id << ": '" << label << "'";
      }
    }
  }
  screenshot_and_close(x, app, root, "vumocalc_pv_window_kpp_zero.png");
  if (HasFatalFailure()) return;
  std::error_code ec;
  fs::remove_all(home, ec);
}


// The file's EoS made Murnaghan (K0/K' = 38.756): at P = -38.5 every esd
// is found (V's near 4955) and the status bar stays empty; at -38.7556,
// just above -K0/K', the values stand, the esds beside them are blank and
// the status bar says which esds could not be found and why.
TEST(VumocalcPvWindow, MurnaghanUnderTensionShowsTheEsdsFoundAndSaysWhichCouldNotBe) {
  XvfbSession x;
  ASSERT_TRUE(x.ok()) << x.error();
  char pattern[] = "/tmp/vumocalc_pv_window_XXXXXX";
  const fs::path home(::mkdtemp(pattern));
  const std::string out = std::string(KALVOR7_BUILD_DIR) + "/tests/calculator/vumocalc_pv_window_murnaghan.out";
  const std::string eos_file = (home / "murnaghan.eos").string();
  ASSERT_TRUE(write_edited_fixture(eos_file, {{"Model =  2,  (Birch-Murnaghan)", "Model =  1,  (Murnaghan)"}}));
  Process app = x.start({VUMOCALC_PROGRAM, eos_file}, out, {"HOME=" + home.string()});
  ASSERT_TRUE(app.started());
  const pv_windows w = pv_windows_of(x);
  ASSERT_FALSE(w.status.empty()) << read_file(out) << read_file(out + ".stderr");
  const std::string &root = w.root, &press = w.press, &volume = w.volume, &status = w.status;
  const std::string esd_v = x.wait_window("^kit:102:1097$"), esd_k = x.wait_window("^kit:102:1101$");
  std::string v_before = trimmed(selected_text(x, volume));

  ASSERT_TRUE(select_field(x, press));
  // The sign by its key: xdotool would take "-38.5" for an option.
  ASSERT_TRUE(x.key("minus"));
  ASSERT_TRUE(x.type("38.5"));
  ASSERT_TRUE(x.key("Return"));
  v_before = changed([&] { return selected_text(x, volume); }, v_before);
  const std::string label = changed([&] { return published_text(x, esd_v); }, "");
  ASSERT_EQ(label.rfind("Esd: ", 0), 0u) << label;
  EXPECT_NEAR(number(label.substr(5)), 4955.0f, 10.0f) << label;
  EXPECT_EQ(trimmed(published_text(x, esd_k)), "Esd: 5.4436");
  EXPECT_EQ(trimmed(published_text(x, status)), "") << "the status bar stays empty";

  ASSERT_TRUE(select_field(x, press));
  // The sign by its key: xdotool would take "-38.7556" for an option.
  ASSERT_TRUE(x.key("minus"));
  ASSERT_TRUE(x.type("38.7556"));
  ASSERT_TRUE(x.key("Return"));
  const std::string head = "Esds of V, V/V0, f, F, K and K' could not be found: ";
  const std::string told = changed([&] { return published_text(x, status); }, "");
  EXPECT_EQ(told.rfind(head, 0), 0u) << told;
  EXPECT_GT(told.size(), head.size()) << "the reason follows";
  EXPECT_NE(trimmed(selected_text(x, volume)), v_before) << "the volume of the state is shown";
  EXPECT_GT(number(trimmed(selected_text(x, volume))), 0.0f);
  EXPECT_EQ(trimmed(published_text(x, esd_v)), "");
  EXPECT_EQ(trimmed(published_text(x, esd_k)), "");
  screenshot_and_close(x, app, root, "vumocalc_pv_window_murnaghan.png");
  if (HasFatalFailure()) return;
  std::error_code ec;
  fs::remove_all(home, ec);
}

}  // namespace
