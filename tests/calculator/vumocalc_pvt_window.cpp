// vumocalc's PVT page in a real window under Xvfb: a third-order
// Birch-Murnaghan EoS with a Berman expansion is defined on the page as a
// user does it (Define Parameters ticked, models chosen from the lists,
// parameters typed, the box cleared), then a temperature and a pressure are
// typed and confirmed with Enter. V0T, V and alpha are read back from the
// window and checked against the EoS solved in double precision. Last, a
// temperature the engine refuses blanks the results. Screenshots are kept
// in the build folder.
//
// Input fields are read through the PRIMARY selection a triple click makes.
// The results are insensitive fields, which take no clicks: they are read
// from the text their window publishes (property KIT_TEXT), a channel the
// test checks against the selection on the volume field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include "calc_window.h"
#include "float_compare.h"
#include "xvfb_session.h"

namespace {

using namespace kalvor7_window;
using namespace calc_window;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using kalvor7_test::near_rel;

// The EoS typed in: V0 100, K0 150, K' 4.5 at Tref 298 K; alpha0 3e-5 K^-1
// and alpha1 1e-8 K^-2, typed in the page's units of 1e-5 and 1e-8.
constexpr double v0 = 100.0, k0 = 150.0, kp = 4.5, a0 = 3.0e-5, a1 = 1.0e-8, tref = 298.0;
constexpr double t_typed = 800.0, p_typed = 5.0;

// Berman: V0(T) = V0 (1 + a0 dT + a1 dT^2 / 2), dT = T - Tref.
double berman_v0(double t) {
  const double dt = t - tref;
  return v0 * (1.0 + a0 * dt + 0.5 * a1 * dt * dt);
}

// Without a P-T cross term K0 and K' do not depend on T, so V(P, T) is V0(T)
// times a function of P alone, and alpha at any pressure is that of V0(T):
// (a0 + a1 dT) / (1 + a0 dT + a1 dT^2 / 2).
double berman_alpha(double t) {
  const double dt = t - tref;
  return (a0 + a1 * dt) / (1.0 + a0 * dt + 0.5 * a1 * dt * dt);
}

TEST(VumocalcPvtWindow, DefinedBermanEosGivesV0TVolumeAndAlphaAtTypedState) {
  XvfbSession x;
  ASSERT_TRUE(x.ok()) << x.error();
  char pattern[] = "/tmp/vumocalc_pvt_window_XXXXXX";
  const fs::path home(::mkdtemp(pattern));
  const std::string out = std::string(KALVOR7_BUILD_DIR) + "/tests/calculator/vumocalc_pvt_window.out";
  std::vector<std::string> env = fast_leak_unwinder();
  env.push_back("HOME=" + home.string());
  Process app = x.start({VUMOCALC_PROGRAM}, out, env);
  ASSERT_TRUE(app.started());

  const std::string root = x.wait_window("^Kalvor7 PV/PVT Calculator$");
  ASSERT_FALSE(root.empty()) << read_file(out) << read_file(out + ".stderr");
  const std::string pvt_tab = x.wait_window("^kit:103:1003:104$");
  ASSERT_FALSE(pvt_tab.empty());
  ASSERT_TRUE(x.click(pvt_tab, 8, 6));

  const auto field = [&x](int id) { return x.wait_window("^kit:104:" + std::to_string(id) + "$"); };
  const std::string define = field(1005), model = field(1040), order = field(1041), tmodel = field(1044);
  const std::string v0_field = field(1050), k0_field = field(1051), kp_field = field(1052);
  const std::string row1 = field(1058), row2 = field(1059);
  const std::string temp = field(1069), press = field(1070), volume = field(1072);
  const std::string v0t = field(1076), alpha = field(1065);
  for (const std::string* w : {&define, &model, &order, &tmodel, &v0_field, &k0_field, &kp_field, &row1, &row2, &temp,
                               &press, &volume, &v0t, &alpha})
    ASSERT_FALSE(w->empty()) << "a field of the PVT page has no window";

  // Define: a click opens a list, the arrow keys move in it and Return
  // chooses (Birch-Murnaghan is two down, where it keeps the order 2; the
  // order list's 3 is one down from there; Berman is one down). The models
  // come first: choosing one rewrites the parameter fields from the EoS.
  ASSERT_TRUE(x.click(define, 8, 8));
  const std::string no_model = published_text(x, model);
  ASSERT_TRUE(x.click(model, 20, 8));
  ASSERT_TRUE(x.key("Down"));
  ASSERT_TRUE(x.key("Down"));
  ASSERT_TRUE(x.key("Return"));
  ASSERT_EQ(changed([&] { return published_text(x, model); }, no_model), "Birch-Murnaghan");
  ASSERT_TRUE(x.click(order, 20, 8));
  ASSERT_TRUE(x.key("Down"));
  ASSERT_TRUE(x.key("Return"));
  ASSERT_TRUE(x.click(tmodel, 20, 8));
  ASSERT_TRUE(x.key("Down"));
  ASSERT_TRUE(x.key("Return"));
  const std::pair<const std::string*, const char*> typed[] = {
      {&v0_field, "100"}, {&k0_field, "150"}, {&kp_field, "4.5"}, {&row1, "3"}, {&row2, "1"}};
  for (const auto& [w, text] : typed) {
    ASSERT_TRUE(select_field(x, *w));
    ASSERT_TRUE(x.type(text));
  }
  ASSERT_TRUE(x.click(define, 8, 8));

  // Clearing the box calculates the reference state: V0T = V = V0, alpha = a0.
  const auto v0t_text = [&] { return published_text(x, v0t); };
  const std::string v0t_ref = changed(v0t_text, "0.0000");
  ASSERT_FALSE(v0t_ref.empty()) << "the V0T field publishes no text";
  EXPECT_TRUE(near_rel(number(v0t_ref), 100.0f, 1e-6, 1e-4)) << v0t_ref;
  EXPECT_TRUE(near_rel(number(published_text(x, alpha)), 3.0f, 2e-4, 1e-4)) << published_text(x, alpha);

  // Temperature alone (P still 0): V is V0(T).
  ASSERT_TRUE(select_field(x, temp));
  ASSERT_TRUE(x.type("800"));
  ASSERT_TRUE(x.key("Return"));
  const std::string v0t_hot = changed(v0t_text, v0t_ref);
  const float v0t_expected = static_cast<float>(berman_v0(t_typed));
  EXPECT_TRUE(near_rel(number(v0t_hot), v0t_expected, 1e-5, 1e-4)) << v0t_hot;
  const auto volume_text = [&] { return selected_text(x, volume); };
  const std::string v_hot = trimmed(volume_text());
  EXPECT_EQ(number(v_hot), number(v0t_hot)) << v_hot << " at P = 0";

  // Then the pressure.
  ASSERT_TRUE(select_field(x, press));
  ASSERT_TRUE(x.type("5"));
  ASSERT_TRUE(x.key("Return"));
  const std::string v_text = changed(volume_text, v_hot);
  ASSERT_NE(v_text, v_hot) << "the volume field did not change after Enter";
  const double v_expected = bm3{berman_v0(t_typed), k0, kp}.volume(p_typed);
  EXPECT_LT(v_expected, berman_v0(t_typed) - 2.0) << "the pressure moves V well off V0(T)";
  EXPECT_TRUE(near_rel(number(v_text), static_cast<float>(v_expected), 1e-5, 1e-4)) << v_text;
  EXPECT_EQ(trimmed(published_text(x, volume)), v_text) << "the published text is the one selected";

  const std::string v0t_text_now = published_text(x, v0t);
  EXPECT_TRUE(near_rel(number(v0t_text_now), v0t_expected, 1e-5, 1e-4)) << v0t_text_now;
  const std::string alpha_text = published_text(x, alpha);
  EXPECT_TRUE(near_rel(number(alpha_text), static_cast<float>(berman_alpha(t_typed) * 1.0e5), 2e-4, 1e-4))
      << alpha_text;
  EXPECT_EQ(number(selected_text(x, press)), 5.0f);
  EXPECT_EQ(number(selected_text(x, temp)), 800.0f);

  // After the calculation the fields that take input are drawn on white,
  // with the focus (the temperature, selected last) or without it; the
  // results are disabled and keep the page's grey.
  const std::string calc_box = field(1217);
  ASSERT_FALSE(calc_box.empty());
  const std::uint32_t page = background(x, calc_box);
  ASSERT_NE(page, not_shown);
  ASSERT_NE(page, white);
  const std::pair<int, bool> looks[] = {{1069, true},  {1070, true},  {1072, true},  {1074, true},
                                        {1076, false}, {1078, false}, {1065, false}, {1120, false},
                                        {1085, false}};
  for (const auto& [id, enabled] : looks)
    EXPECT_EQ(background(x, field(id)), enabled ? white : page)
        << "field " << id << (enabled ? " takes input" : " is disabled");

  // The group boxes inside the calculations box show their frames and
  // titles like the outer ones.
  for (int id : {1217, 1358, 1218, 1219}) {
    const std::string box = field(id);
    EXPECT_GT(title_pixels(x, box), 20) << "group box " << id << " shows no title";
    EXPECT_TRUE(left_edge_drawn(x, box, page)) << "group box " << id << " shows no frame";
  }

  // A temperature of -10 K, which the engine refuses: no earlier result
  // stays beside it (V, V0T and alpha are blanked), the pressure read with
  // it stays, and no box shows.
  ASSERT_TRUE(select_field(x, temp));
  ASSERT_TRUE(x.key("minus"));  // a leading "-" would be an option of the typing tool
  ASSERT_TRUE(x.type("10"));
  ASSERT_TRUE(x.key("Return"));
  std::string alpha_left = "?";
  for (int i = 0; i < 50 && !alpha_left.empty(); ++i) {
    alpha_left = trimmed(published_text(x, alpha));
    if (!alpha_left.empty()) std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(alpha_left, "") << "alpha stays beside the refused temperature";
  EXPECT_EQ(trimmed(published_text(x, v0t)), "") << "V0T stays beside the refused temperature";
  EXPECT_EQ(trimmed(selected_text(x, volume)), "") << "V stays beside the refused temperature";
  EXPECT_EQ(number(selected_text(x, press)), 5.0f);
  EXPECT_TRUE(x.wait_windows("^Error Message$", 300ms).empty()) << "a refusal by the engine shows no box";
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/vumocalc_pvt_window_refused.png"));

  screenshot_and_close(x, app, root, "vumocalc_pvt_window.png");
  if (HasFatalFailure()) return;
  std::error_code ec;
  fs::remove_all(home, ec);
}

}  // namespace
