// The cursor read-out of "Mark Point": the line in the status bar for a
// mouse position over the graph, by the page shown and its axis lists.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "plot/cursor_readout.h"
#include "kit.h"
#include "fitting/shell/main_loop_fixture.h"
#include "core/model.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"

namespace fit_test {
namespace {

using namespace kalvor7;

class CursorReadout : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    open_main_window();
    for (int page : {ids::PAGE_NORM, ids::PAGE_DATA}) {
      kit::WDialogSelect(ids::DLG_MAIN_PANEL);
      kit::WDialogTabState(ids::TAB_MAIN, page, 1);
    }
    axes(0.0f, 0.0f, 10.0f, 1000.0f);
  }

  // The last plot's units over the whole pane, and its range.
  static void axes(float x1, float y1, float x2, float y2) {
    kit::WindowSelect(nwin(2));
    kit::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
    kit::IPgArea(0.0f, 0.0f, 1.0f, 1.0f);
    kit::IPgUnits(x1, y1, x2, y2);
    g_lim_x(1) = x1;
    g_lim_x(2) = x2;
    g_lim_y(1) = y1;
    g_lim_y(2) = y2;
  }

  static void show_page(int page) {
    kit::WDialogSelect(ids::DLG_MAIN_PANEL);
    kit::WDialogSetTab(ids::TAB_MAIN, page);
  }

  static void menus(int page, int x_field, int y_field, const std::string& x, const std::string& y) {
    kit::WDialogSelect(page);
    const std::vector<std::string> xs{"Num. Data", x}, ys{"Num. Data", y};
    kit::WDialogPutMenu(x_field, xs, 2, 2);
    kit::WDialogPutMenu(y_field, ys, 2, 2);
  }

  // The Volume page with its plot frame's lists on X and Y.
  static void volume_page(const std::string& x, const std::string& y) {
    show_page(ids::PAGE_VOLUME);
    menus(ids::PAGE_VOLUME, ids::FIT_MAIN[0].x_axis, ids::FIT_MAIN[0].y_axis, x, y);
  }

  // Moves the mouse to a point of the pane (0-1 from the bottom left).
  static std::string move_to(float gx, float gy) {
    mensaje.gx = gx;
    mensaje.gy = gy;
    show_cursor_values();
    const auto& texts = kit::core::state().status_texts;
    return texts.empty() ? "<no status bar>" : texts[0];
  }
};

TEST_F(CursorReadout, NamesBothAxesOfTheTabAndClearsOutsideTheRange) {
  volume_page("Pressure", "Volume");
  struct move {
    float gx, gy;
    const char* line;
  };
  const move moves[] = {
      {0.1234f, 0.123456f, "  Pressure:     1.234     Volume:   123.456"},
      {1.0f, 1.0f, "  Pressure:    10.000     Volume:  1000.000"},  // on the limits: shown
      {0.0f, 0.0f, "  Pressure:     0.000     Volume:     0.000"},
      {1.001f, 0.5f, " "},                                          // just outside: cleared
      {0.5f, -0.001f, " "},
  };
  for (const move& m : moves) EXPECT_EQ(move_to(m.gx, m.gy), m.line) << m.gx << ", " << m.gy;
}

TEST_F(CursorReadout, NamesByPage) {
  struct page_case {
    const char* what;
    std::function<void()> show;
    const char* line;  // at (5, 500)
  };
  const page_case cases[] = {
      {"Data page", [] { show_page(ids::PAGE_DATA); }, "  :     5.000     :   500.000"},
      {"V-CV page of the Volume tab",
       [] {
         show_page(ids::PAGE_VOLUME);
         kit::WDialogSelect(ids::PAGE_VOLUME);
         kit::WDialogSetTab(ids::TAB_INNER_V, ids::PAGE_VCV_V);
         menus(ids::PAGE_VCV_V, ids::FIT_VCV[0].x_axis, ids::FIT_VCV[0].y_axis, "V0", "K0");
       },
       "  V0:     5.000     K0:   500.000"},
      {"c tab", [] {
         show_page(ids::PAGE_C);
         menus(ids::PAGE_C, ids::FIT_MAIN[3].x_axis, ids::FIT_MAIN[3].y_axis, "Temperature", "c");
       },
       "  Temperature:     5.000     c:   500.000"},
      {"Norm. Param, two sections",
       [] {
         show_page(ids::PAGE_NORM);
         norm_plot.fill(0);
         norm_plot(1) = norm_plot(3) = 1;
       },
       "  Pressure:     5.000     Norm. Params:   500.000"},
      {"Norm. Param, a/ao alone",
       [] {
         show_page(ids::PAGE_NORM);
         norm_plot.fill(0);
         norm_plot(2) = 1;
       },
       "  Pressure:     5.000     a/ao:   500.000"},
      {"Norm. Param, a d section alone",
       [] {
         show_page(ids::PAGE_NORM);
         norm_plot.fill(0);
         norm_plot(6) = 1;
       },
       "  Pressure:     5.000     d/do:   500.000"},
      {"Norm. Param, none, against temperature",
       [] {
         show_page(ids::PAGE_NORM);
         norm_plot.fill(0);
         kit::WDialogSelect(ids::PAGE_NORM);
         kit::WDialogPutRadioButton(ids::NORM_X_TEMPERATURE);
       },
       "  Temperature:     5.000     :   500.000"},
  };
  for (const page_case& c : cases) {
    c.show();
    EXPECT_EQ(move_to(0.5f, 0.5f), c.line) << c.what;
  }
}

// On an f-F graph the line starts with the pressure of the EoS on the tab's
// current page at F = y, f = x.
TEST_F(CursorReadout, StrainAxisAddsThePressureOfTheCurrentEos) {
  volume_page("Strain (f)", "Norm. Pressure (F)");
  axes(0.0f, 0.0f, 0.1f, 200.0f);
  i_plot = 1;
  neos_vol = 1;
  edat.eos(1).imodel = 2;  // Birch-Murnaghan
  const double f = 0.05, F = 150.0;
  const double p = 3.0 * f * std::pow(1.0 + 2.0 * f, 2.5) * F;  // 28.55...
  char expected[128];
  std::snprintf(expected, sizeof expected, "Pressure: %8.2f  Strain (f):%10.3f     Norm. Pressure (F):%10.3f", p, f,
                F);
  EXPECT_EQ(move_to(0.5f, 0.75f), expected);

  // No EoS page current (the V-CV page): no pressure text.
  neos_vol = NEOS_VCV;
  EXPECT_EQ(move_to(0.5f, 0.75f).rfind("  Strain (f):", 0), 0u);
}

TEST_F(CursorReadout, ValuesTooWideShowAsterisks) {
  volume_page("Pressure", "Volume");
  axes(-2.0e5f, -2.0e5f, 2.0e6f, 2.0e6f);
  // x = 1e6 and y = -1e5 need 11 characters with 3 decimals.
  const float gx = (1.0e6f + 2.0e5f) / 2.2e6f, gy = (-1.0e5f + 2.0e5f) / 2.2e6f;
  EXPECT_EQ(move_to(gx, gy), "  Pressure:**********     Volume:**********");
}

}  // namespace
}  // namespace fit_test
