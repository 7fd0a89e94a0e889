// Helpers of the calculator's real-window tests: field texts read back from
// the window, and the Birch-Murnaghan EoS of third and fourth order solved
// in double for the checks.
#ifndef KALVOR7_TESTS_CALCULATOR_CALC_WINDOW_H
#define KALVOR7_TESTS_CALCULATOR_CALC_WINDOW_H

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "xvfb_session.h"

// Last: Xlib's macros (None, Bool, Status) clash with names in other headers.
#include <X11/Xlib.h>

namespace calc_window {

// Selects the whole text of a field with a triple click.
inline bool select_field(kalvor7_window::XvfbSession& x, const std::string& field) {
  return x.run({"xdotool", "mousemove", "--window", field, "12", "8", "click", "--repeat", "3", "--delay",
                "60", "1"})
             .status == 0;
}

// The text of an input field as the window shows it, "" when it cannot be
// selected.
inline std::string selected_text(kalvor7_window::XvfbSession& x, const std::string& field) {
  if (!select_field(x, field)) return {};
  return x.primary_selection();
}

// The text a field's window publishes (property KIT_TEXT), "" when it has
// none. Insensitive fields take no clicks: this is how their text is read.
inline std::string published_text(kalvor7_window::XvfbSession& x, const std::string& field) {
  return x.property(field, "KIT_TEXT");
}

inline std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Polls a read until it gives a text other than `before`, blanks aside (the
// program answers asynchronously), or the tries run out; the last text read,
// trimmed.
inline std::string changed(const std::function<std::string()>& read, const std::string& before) {
  using namespace std::chrono_literals;
  std::string now;
  for (int i = 0; i < 50; ++i) {
    now = trimmed(read());
    if (!now.empty() && now != trimmed(before)) return now;
    std::this_thread::sleep_for(100ms);
  }
  return now;
}

// Keeps a screenshot in the build folder under `name`, then closes the
// program with the close box: it must end with status 0.
inline void screenshot_and_close(kalvor7_window::XvfbSession& x, kalvor7_window::Process& app,
                                 const std::string& root, const std::string& name) {
  using namespace std::chrono_literals;
  const std::string shot = KALVOR7_BUILD_DIR "/" + name;
  ASSERT_TRUE(x.screenshot(shot));
  EXPECT_GT(kalvor7_window::colour_count(shot), 2);

  ASSERT_TRUE(x.send_close(root));
  // A checked build's leak check at the end takes a while on a busy
  // machine; the wait ends as soon as the program does.
  const auto status = app.wait(30s);
  ASSERT_TRUE(status.has_value()) << "did not end after the close box";
  EXPECT_EQ(*status, 0);
}

inline float number(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

// V(P) of an EoS whose P falls as V grows on (V0/2, V0]: bisection to well
// below float spacing.
template <class Eos>
double volume_at(const Eos& e, double p) {
  double lo = 0.5 * e.v0, hi = e.v0;
  for (int i = 0; i < 200 && hi - lo > 1e-10 * e.v0; ++i) {
    const double mid = 0.5 * (lo + hi);
    (e.pressure(mid) > p ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

struct bm3 {
  double v0, k0, kp;

  double pressure(double v) const {
    const double f = 0.5 * (std::pow(v0 / v, 2.0 / 3.0) - 1.0);
    return 3.0 * k0 * f * std::pow(1.0 + 2.0 * f, 2.5) * (1.0 + 1.5 * (kp - 4.0) * f);
  }
  double volume(double p) const { return volume_at(*this, p); }
};

// Fourth order: the f^2 term of K0 K'' + (K' - 4)(K' - 3) + 35/9.
struct bm4 {
  double v0, k0, kp, kpp;

  double pressure(double v) const {
    const double f = 0.5 * (std::pow(v0 / v, 2.0 / 3.0) - 1.0);
    const double c2 = 1.5 * (k0 * kpp + (kp - 4.0) * (kp - 3.0) + 35.0 / 9.0);
    return 3.0 * k0 * f * std::pow(1.0 + 2.0 * f, 2.5) * (1.0 + 1.5 * (kp - 4.0) * f + c2 * f * f);
  }
  double volume(double p) const { return volume_at(*this, p); }
};

}  // namespace calc_window

#endif
