// The hard-copy driver and options as a program selects them, a hard copy
// from IGrHardCopy to "S", and the screen that an export leaves as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "hardcopy_fixture.h"

namespace {

using namespace kit_test;
using kit::hardcopy::format;

// IGrHardCopySelect(a, b) or IGrHardCopyOptions(a, b).
struct call {
  enum { select, option } what;
  int a, b;
};
constexpr auto sel = call::select;
constexpr auto opt = call::option;

struct selection_row {
  const char* name;
  std::vector<call> calls;
  format expect;
  int error;  // WInfoError after the calls
};

TEST_F(HardcopyTest, DriversAndOptionsSelectTheFormatAndBadValuesKeepIt) {
  const selection_row rows[] = {
      {"nothing selected", {}, format::bmp, kit::ErrNone},
      {"bit image", {{sel, 1, 6}}, format::bmp, kit::ErrNone},
      {"PNG", {{sel, 1, 6}, {opt, 26, 3}}, format::png, kit::ErrNone},
      {"JPEG", {{opt, 26, 4}, {sel, 1, 6}}, format::jpeg, kit::ErrNone},
      {"BMP again", {{opt, 26, 4}, {opt, 26, 1}}, format::bmp, kit::ErrNone},
      {"metafile", {{sel, 1, 11}, {opt, 27, 2}}, format::emf, kit::ErrNone},
      {"PostScript", {{sel, 1, 2}, {opt, 22, 0}}, format::ps, kit::ErrNone},
      {"EPS", {{sel, 1, 2}, {opt, 22, 1}}, format::eps, kit::ErrNone},
      {"SVG", {{sel, 1, 3}}, format::svg, kit::ErrNone},
      {"a new run starts with BMP", {}, format::bmp, kit::ErrNone},
      {"printer", {{sel, 1, 10}, {opt, 5, 1}}, format::ps, kit::ErrNone},
      {"the image format waits for its driver", {{sel, 1, 3}, {opt, 26, 3}}, format::svg, kit::ErrNone},
      {"unknown driver", {{sel, 1, 3}, {sel, 1, 7}}, format::svg, kit::ErrArgument},
      {"selection other than the driver", {{sel, 1, 3}, {sel, 2, 6}}, format::svg, kit::ErrArgument},
      {"bad image option", {{opt, 26, 3}, {opt, 26, 2}}, format::png, kit::ErrArgument},
      {"bad metafile option", {{sel, 1, 11}, {opt, 27, 1}}, format::emf, kit::ErrArgument},
      {"bad PostScript option", {{sel, 1, 2}, {opt, 22, 1}, {opt, 22, 2}}, format::eps, kit::ErrArgument},
      {"bad print option", {{opt, 5, 0}}, format::bmp, kit::ErrArgument},
      {"unknown option", {{opt, 99, 1}}, format::bmp, kit::ErrArgument},
  };
  for (const selection_row& r : rows) {
    SCOPED_TRACE(r.name);
    kit::WInitialise();
    for (const call& c : r.calls) {
      if (c.what == sel) kit::IGrHardCopySelect(c.a, c.b);
      else kit::IGrHardCopyOptions(c.a, c.b);
    }
    EXPECT_EQ(kit::WInfoError(1), r.error);
    EXPECT_EQ(kit::hardcopy::selected_format(), r.expect) << kit::hardcopy::name_of(kit::hardcopy::selected_format());
  }
}

TEST_F(HardcopyTest, TheNamesExtensionDecidesNothingAndTheSelectionLasts) {
  // A fresh kit writes BMP whatever the name says.
  kit::IGrHardCopy((dir / "fresh.svg").string());
  kitdemo::draw_sample_plot(pane);
  kit::IGrHardCopy("S");
  EXPECT_EQ(slurp(dir / "fresh.svg").substr(0, 2), "BM");

  kit::IGrHardCopySelect(1, 3);
  for (const char* name : {"plot.xyz", "again.bmp"}) {
    kit::IGrHardCopy((dir / name).string());
    kitdemo::draw_sample_plot(pane);
    kit::IGrHardCopy("S");
    const std::string svg = slurp(dir / name);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u) << name;
    EXPECT_NE(svg.find("<svg"), std::string::npos) << name;
  }
  EXPECT_EQ(kit::WInfoError(1), kit::ErrNone);
  EXPECT_TRUE(user.boxes().empty());
}

// The name as given is the file: a trailing blank is part of it, so the
// file without it, which a save chooser did not ask about, stays as it was.
TEST_F(HardcopyTest, ATrailingBlankIsPartOfTheFilesName) {
  const fs::path plain = dir / "run.bmp", blank = dir / "run.bmp ";
  {
    std::ofstream(plain, std::ios::binary) << "the user's file";
  }
  kit::IGrHardCopy(blank.string());
  kitdemo::draw_sample_plot(pane);
  kit::IGrHardCopy("S");
  EXPECT_EQ(kit::WInfoError(1), kit::ErrNone);
  EXPECT_EQ(slurp(blank).substr(0, 2), "BM");
  EXPECT_EQ(slurp(plain), "the user's file");
}

TEST_F(HardcopyTest, AFileCalledSIsWrittenAndASecondOpeningIsRefused) {
  const fs::path here = fs::current_path();
  fs::current_path(dir);
  kit::IGrHardCopy("S");  // none open: a file name
  EXPECT_TRUE(kit::hardcopy::is_open());
  kit::IGrHardCopy((dir / "other.bmp").string());
  EXPECT_EQ(kit::WInfoError(1), kit::ErrArgument) << "one is open";
  kitdemo::draw_sample_plot(pane);
  kit::IGrHardCopy(" S ");
  fs::current_path(here);
  EXPECT_FALSE(kit::hardcopy::is_open());
  EXPECT_EQ(slurp(dir / "S").substr(0, 2), "BM");
  EXPECT_FALSE(fs::exists(dir / "other.bmp"));
  EXPECT_EQ(kit::WInfoError(1), kit::ErrNone);
}

TEST_F(HardcopyTest, AnExportLeavesTheScreenAsItWas) {
  kitdemo::draw_sample_plot(pane);
  const std::string before = kit::headless::graphics_dump(pane);
  float x0 = 0, y0 = 0;
  kit::IPgUnitsFromGrUnits(0.5f, 0.5f, x0, y0);
  // The export's redraw selects windows, clears, and sets other units and
  // areas; and a window of no graphics is selected when it ends.
  kit::IGrHardCopySelect(1, 6);
  kit::IGrHardCopy((dir / "plot.bmp").string());
  kitdemo::draw_sample_plot(pane);
  kit::IPgUnits(-5.0f, -5.0f, 5.0f, 5.0f);
  kit::IGrArea(0.0f, 0.0f, 0.5f, 0.5f);
  kit::WindowSelect(0);
  kit::WGrTextString(0.5f, 0.5f, "on the root window?");
  EXPECT_TRUE(kit::headless::graphics(0).items.empty()) << "drawing goes to the hard copy";
  kit::IGrHardCopy("S");
  EXPECT_EQ(kit::WInfoError(1), kit::ErrNone);
  EXPECT_TRUE(kit::headless::graphics(0).items.empty());
  EXPECT_EQ(kit::headless::graphics_dump(pane), before);
  kit::WindowSelect(pane);
  float x1 = 0, y1 = 0;
  kit::IPgUnitsFromGrUnits(0.5f, 0.5f, x1, y1);
  EXPECT_EQ(x1, x0);
  EXPECT_EQ(y1, y0);
  EXPECT_TRUE(fs::is_regular_file(dir / "plot.bmp"));
}

TEST_F(HardcopyTest, AHardCopyStartsFromThePanesStateAndAspect) {
  // The pane's areas and units stand; the hard copy draws a line in them
  // without setting any, at the pane's aspect.
  kitdemo::draw_sample_plot(pane);
  user.pane_size(1000, 400);
  kit::WindowSelect(0);  // whatever is selected, the graphics pane's state
  kit::gfx::begin_capture(pane);
  const std::vector<float> x{1.0f, 6.0f}, y{-1000.0f, 1000.0f};
  kit::IPgNewPlot1(kit::PlotLine, 1, 2, 0, 1);
  kit::IPgXYPairs(x, y);
  const kit::gfx::display_list copy = kit::gfx::end_capture();
  ASSERT_EQ(copy.items.size(), 1u);
  EXPECT_DOUBLE_EQ(copy.aspect, 2.5);
  double gx = 0, gy = 0, wx = 0, wy = 0;
  ASSERT_TRUE(kit::gfx::plot_to_graphics(pane, 6.0, 1000.0, gx, gy));
  kit::gfx::graphics_to_window(pane, gx, gy, wx, wy);
  EXPECT_NEAR(copy.items[0].points.back().x, wx, 1e-9);
  EXPECT_NEAR(copy.items[0].points.back().y, wy, 1e-9);
  EXPECT_EQ(kit::hardcopy::raster_size(copy).height, 640);

  // Through the kit's calls: the file has the pane's aspect.
  kit::IGrHardCopy((dir / "wide.bmp").string());
  kit::IGrHardCopy("S");
  const std::string bmp = slurp(dir / "wide.bmp");
  ASSERT_GE(bmp.size(), 26u);
  EXPECT_EQ(static_cast<unsigned char>(bmp[22]) | static_cast<unsigned char>(bmp[23]) << 8, 640);
}

}  // namespace
