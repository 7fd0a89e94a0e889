// A fresh kit with the demonstration's window split into its dialog pane
// and a graphics pane, which is selected for drawing, its texts sized as the
// demonstration's are.
#ifndef KALVOR7_TESTS_KIT_GFX_FIXTURE_H
#define KALVOR7_TESTS_KIT_GFX_FIXTURE_H

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "gfx/display_list.h"
#include "gfx/gfx.h"
#include "kit_fixture.h"

namespace kit_test {

class GfxTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    open_panes(kitdemo::sample_sized_height);
  }

  // The window opened anew, its graphics pane's texts sized at that height.
  void open_panes(int sized_height) {
    kit::window_options w;
    w.title = "graphics";
    kit::WindowOpen(w);
    kit::pane_options dialog_pane, graphics_pane;
    dialog_pane.dialog = kitdemo::DLG_MAIN;
    graphics_pane.title = "Plot";
    graphics_pane.sized_height = sized_height;
    std::array<int, 2> panes{};
    kit::WindowSplit(kit::SplitSideBySide, dialog_pane, graphics_pane, panes);
    pane = panes[1];
    kit::WindowSelect(pane);
    kit::WInfoError(1);
  }

  // The areas and units of the fitting program's plots.
  void plot_frame(float x1, float y1, float x2, float y2) {
    kit::IGrArea(0.05f, 0.05f, 0.95f, 0.95f);
    kit::IPgArea(0.2f, 0.15f, 1.0f, 0.85f);
    kit::IPgClipRectangle("P");
    kit::IPgUnits(x1, y1, x2, y2);
  }

  const kit::gfx::display_list& list() const { return kit::gfx::list_of(pane); }

  std::vector<const kit::gfx::item*> of_kind(kit::gfx::item_kind k) const {
    std::vector<const kit::gfx::item*> out;
    for (const kit::gfx::item& it : list().items)
      if (it.kind == k) out.push_back(&it);
    return out;
  }

  // The presentation-graphics area in window space (that of plot_frame
  // unless another is given, in graphics units).
  kit::gfx::rect plot_rect(std::array<double, 4> area = {0.2, 0.15, 1.0, 0.85}) const {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    kit::gfx::graphics_to_window(pane, area[0], area[1], x1, y1);
    kit::gfx::graphics_to_window(pane, area[2], area[3], x2, y2);
    return {x1, y1, x2, y2};
  }

  // Every coordinate of the list finite and within the recorded space.
  ::testing::AssertionResult all_finite() const {
    const auto ok = [](double v) { return std::isfinite(v) && v >= -1.0 && v <= 2.0; };
    for (const kit::gfx::item& it : list().items) {
      for (const kit::gfx::point& p : it.points)
        if (!ok(p.x) || !ok(p.y)) return ::testing::AssertionFailure() << kit::gfx::dump_item(it);
      const kit::gfx::rect& b = it.bounds;
      if (!std::isfinite(b.x1) || !std::isfinite(b.y1) || !std::isfinite(b.x2) || !std::isfinite(b.y2))
        return ::testing::AssertionFailure() << "bounds of " << kit::gfx::dump_item(it);
    }
    return ::testing::AssertionSuccess();
  }

  int pane = 0;
};

}  // namespace kit_test

#endif
