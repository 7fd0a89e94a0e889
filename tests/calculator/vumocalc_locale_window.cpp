// vumocalc in real windows under languages of a decimal comma (de_DE.UTF-8,
// fr_FR.ISO-8859-1, made by the test with localedef) and under C: the
// numbers of bm3_volume.eos show with a point, a K0 typed "160.5" under
// "Define Parameters" reads (K at P = 0 becomes it, no box), Save EoS writes
// the bytes it writes under C (the save date aside), and once a thermal EoS
// is loaded, a click on the PVT page's temperature spinner steps "298.5" to
// "299.5". One server serves the three runs; a screenshot of each is kept in
// the build folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "test_locales.h"
#include "xvfb_session.h"

// Last: it brings in Xlib and its macros.
#include "calc_window.h"

namespace {

using namespace kalvor7_window;
using namespace calc_window;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A field's published text once it is `wanted`, or the last text read.
std::string wait_text(XvfbSession& x, const std::string& field, const std::string& wanted) {
  std::string now;
  for (int i = 0; i < 50; ++i) {
    now = trimmed(published_text(x, field));
    if (now == wanted) break;
    std::this_thread::sleep_for(100ms);
  }
  return now;
}

bool wait_tick(XvfbSession& x, const std::string& box, const char* tick) {
  for (int i = 0; i < 50; ++i) {
    if (x.property(box, "KIT_TICK") == tick) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

// A saved file without its save dates, which tell the minute of the save.
std::string without_dates(const std::string& text) {
  std::istringstream in(text);
  std::string out, line;
  while (std::getline(in, line))
    if (line.find("Savedate") == std::string::npos && line.find("ate:") == std::string::npos) out += line + "\n";
  return out;
}

class VumocalcLocaleWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vumocalc_locale_window_XXXXXX";
    home = fs::path(::mkdtemp(pattern));
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(home, ec);
  }

  // One run of the program in `language`: the file's numbers, K0 typed,
  // the save into `target` and the spinner. The saved text, "" when the
  // run failed.
  std::string run(XvfbSession& x, const std::string& language, const std::vector<std::string>& locale_env,
                  const fs::path& target) {
    SCOPED_TRACE(language);
    const std::string out = std::string(KALVOR7_BUILD_DIR) + "/tests/calculator/vumocalc_locale_window.out";
    std::vector<std::string> env = fast_leak_unwinder();
    env.push_back("HOME=" + home.string());
    env.insert(env.end(), locale_env.begin(), locale_env.end());
    fs::remove(target);
    Process app = x.start({VUMOCALC_PROGRAM, std::string(KALVOR7_TEST_DATA) + "/eos/bm3_volume.eos"}, out, env);
    EXPECT_TRUE(app.started());
    const std::string root = x.wait_window("^Kalvor7 PV/PVT Calculator$");
    EXPECT_FALSE(root.empty()) << read_file(out) << read_file(out + ".stderr");
    if (root.empty()) return {};
    const auto pv = [&x](int id) { return x.wait_window("^kit:102:" + std::to_string(id) + "$"); };
    const std::string define = pv(1014), v0 = pv(1020), k0 = pv(1021), kp = pv(1024), k = pv(1035);
    for (const std::string* w : {&define, &v0, &k0, &kp, &k}) EXPECT_FALSE(w->empty());
    EXPECT_EQ(wait_text(x, v0, "1503.2000"), "1503.2000");
    EXPECT_EQ(wait_text(x, k0, "171.3000"), "171.3000");
    EXPECT_EQ(wait_text(x, kp, "4.4200"), "4.4200");

    // K0 typed with a point: defining mode ends without a box, and K at
    // P = 0 is the K0 typed.
    EXPECT_TRUE(x.click(define, 6, 8));
    EXPECT_TRUE(wait_tick(x, define, "1"));
    EXPECT_TRUE(select_field(x, k0));
    EXPECT_TRUE(x.type("160.5"));
    EXPECT_TRUE(x.key("Tab"));
    EXPECT_TRUE(x.click(define, 6, 8));
    EXPECT_TRUE(wait_tick(x, define, "0"));
    EXPECT_EQ(wait_text(x, k, "160.5000"), "160.5000");
    EXPECT_TRUE(x.wait_window("^Error Message$", 300ms).empty()) << "a box for a K0 of 160.5";

    // Save EoS into the test's folder.
    EXPECT_TRUE(x.click(x.wait_window("^kit:103:1094$"), 10, 8));
    const std::string chooser = x.wait_window("^EoS Calculator File$");
    EXPECT_FALSE(chooser.empty());
    const std::string selection = x.wait_window("^kit:chooser:selection$");
    for (int i = 0; i < 50 && x.property(selection, "KIT_TEXT").empty(); ++i) std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(select_field(x, selection));
    EXPECT_TRUE(x.type(target.string()));
    EXPECT_TRUE(x.key("Return"));
    for (int i = 0; i < 50 && !fs::exists(target); ++i) std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(fs::exists(target)) << "Save EoS wrote nothing";

    // A thermal EoS loaded goes to the PVT page, whose temperature is then
    // open: "298.5" and the up arrow.
    EXPECT_TRUE(x.click(x.wait_window("^kit:103:1093$"), 10, 8));
    EXPECT_FALSE(x.wait_window("^EoS Calculator File$").empty());
    const std::string load_selection = x.wait_window("^kit:chooser:selection$");
    for (int i = 0; i < 50 && x.property(load_selection, "KIT_TEXT").empty(); ++i) std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(select_field(x, load_selection));
    EXPECT_TRUE(x.type(std::string(KALVOR7_TEST_DATA) + "/eos/pvt_berman_cross.eos"));
    EXPECT_TRUE(x.key("Return"));
    const std::string temp = x.wait_window("^kit:104:1069$");
    EXPECT_FALSE(temp.empty());
    int width = 0, height = 0;
    EXPECT_TRUE(x.window_size(temp, width, height));
    EXPECT_TRUE(select_field(x, temp));
    EXPECT_TRUE(x.type("298.5"));
    EXPECT_EQ(wait_text(x, temp, "298.5"), "298.5");
    // The up arrow lies right of the field's text, in its upper half.
    EXPECT_TRUE(x.click(temp, width + 7, height / 4));
    EXPECT_EQ(wait_text(x, temp, "299.5"), "299.5") << "the spinner's step";

    screenshot_and_close(x, app, root, "vumocalc_locale_window_" + language + ".png");
    return read_file(target.string());
  }

  fs::path home;
};

TEST_F(VumocalcLocaleWindow, DecimalCommaLanguagesShowReadSaveAndStepWithAPoint) {
  const TestLocales made(home / "locales", {"de_DE.UTF-8", "fr_FR.ISO-8859-1"});
  if (!made.why_not().empty()) GTEST_SKIP() << made.why_not();
  XvfbSession x;
  ASSERT_TRUE(x.ok()) << x.error();
  const std::string stem = "vumocalc_locale_window_" + std::to_string(::getpid());
  const std::string under_c = run(x, "C", made.env("C"), fs::current_path() / (stem + "_C.eos"));
  ASSERT_NE(under_c.find("Param = 2 160.500 "), std::string::npos) << under_c;
  for (const std::string language : {"de_DE.UTF-8", "fr_FR.ISO-8859-1"}) {
    const fs::path target = fs::current_path() / (stem + "_" + language + ".eos");
    const std::string saved = run(x, language, made.env(language), target);
    EXPECT_EQ(without_dates(saved), without_dates(under_c)) << language;
    fs::remove(target);
  }
  fs::remove(fs::current_path() / (stem + "_C.eos"));
}

}  // namespace
