// The Volume tab of Kalvor7-GUI in a real window under Xvfb: a P-T-V data
// file opened through the toolbar's Open and its chooser; EoS1 made an
// active second-order Birch-Murnaghan EoS; "17l.3" typed over K0 and Return
// bring one box naming K0 at once, and the cell shows the value held; Y
// "Kp" with "EoS Curves" ticked is refused in an error box that a key
// answers, and the box reads back unticked; X "Num. Data" with Y "P(obs-calc)" chosen and read back; after a
// fit the V-CV page unmaps the Plot frame's widgets and the log box, and
// EoS1 maps them again. A Save of a value the file would change brings up
// the warning, whose Cancel writes nothing. Screenshots are kept in the build
// folder.
#include <fstream>
#include <sstream>

// Last: it brings in Xlib and its macros.
#include "fitting/gui_window_session.h"

namespace {

using namespace kalvor7_window;
using gui_window::answer_box;
using gui_window::choose_by_keys;
using gui_window::field;
using gui_window::wait_property;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// "IsViewable" or "IsUnMapped", as xwininfo reports the window.
std::string map_state(XvfbSession& x, const std::string& window) {
  const std::string out = x.run({"xwininfo", "-id", window}).output;
  const auto at = out.find("Map State: ");
  if (at == std::string::npos) return {};
  return out.substr(at + 11, out.find('\n', at) - at - 11);
}
std::string wait_map_state(XvfbSession& x, const std::string& window, const std::string& want) {
  std::string now;
  for (int i = 0; i < 50 && (now = map_state(x, window)) != want; ++i) std::this_thread::sleep_for(100ms);
  return now;
}

TEST(VolumeTabWindow, AxisChecksChoicesAndTheVcvPage) {
  XvfbSession x;
  gui_window::program gui(x);
  ASSERT_NO_FATAL_FAILURE(gui.start("volume_tab_window", {"volume_tab/ptv.dat"}));
  Geometry window;
  ASSERT_TRUE(x.geometry(gui.root, window));

  // Open, and the file's name typed into the chooser.
  ASSERT_NO_FATAL_FAILURE(gui.open_data("ptv.dat"));
  const std::string group1 = x.wait_window(field(117, 1107));
  ASSERT_EQ(wait_property(x, group1, "KIT_TICK", "1"), "1") << "the data set's group 1 is not ticked";

  // EoS1: Active, Birch-Murnaghan, 2nd order.
  ASSERT_TRUE(x.click(x.wait_window(field(158, 1046)), 6, 8));
  const std::string model = x.wait_window(field(158, 1047));
  choose_by_keys(x, model, "Down", 2);
  ASSERT_EQ(wait_property(x, model, "KIT_TEXT", "Birch-Murnaghan"), "Birch-Murnaghan");
  ASSERT_TRUE(x.click(x.wait_window(field(158, 1048)), 6, 8));

  // "17l.3" typed over K0 and Return bring the box that names K0 at once,
  // and K0 shows the value held again; Active stays ticked.
  {
    const std::string k0_grid = x.wait_window(field(158, 1052));
    std::string held;
    for (int i = 0; i < 50 && (held = cell_text(grid_cells(x, k0_grid), 1, 2).value_or("")).empty(); ++i)
      std::this_thread::sleep_for(100ms);
    ASSERT_FALSE(held.empty()) << x.property(k0_grid, "KIT_CELLS");
    ASSERT_NO_FATAL_FAILURE(gui_window::type_over_cell(x, k0_grid, 1, 2, "17l.3"));
    const std::string box = x.wait_window("^Error Message$");
    ASSERT_FALSE(box.empty()) << "Return in K0 told nothing";
    EXPECT_NE(x.property(box, "KIT_TEXT").find("\"K0\""), std::string::npos) << x.property(box, "KIT_TEXT");
    ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/volume_tab_window_k0_typo.png"));
    answer_box(x, "Error Message");
    std::string shown;
    for (int i = 0; i < 30 && (shown = cell_text(grid_cells(x, k0_grid), 1, 2).value_or("")) != held; ++i)
      std::this_thread::sleep_for(100ms);
    EXPECT_EQ(shown, held) << "K0 shows the value held";
    EXPECT_EQ(x.property(x.wait_window(field(158, 1046)), "KIT_TICK"), "1") << "Active stays ticked";
  }

  // Y "Kp" (from "Volume", five up), then "EoS Curves" below the fold.
  const std::string x_axis = x.wait_window(field(117, 1198)), y_axis = x.wait_window(field(117, 1199));
  choose_by_keys(x, y_axis, "Up", 5);
  ASSERT_EQ(wait_property(x, y_axis, "KIT_TEXT", "Kp"), "Kp");
  gui_window::drag_panel_scrollbar(x, window, 180, 580);
  const std::string curves = x.wait_window(field(117, 1414));
  ASSERT_TRUE(x.click(curves, 6, 10));
  answer_box(x, "Error Message");
  EXPECT_EQ(wait_property(x, curves, "KIT_TICK", "0"), "0") << "the curve box stays ticked";

  // X "Num. Data" (five down), Y "P(obs-calc)" (four down), read back.
  choose_by_keys(x, x_axis, "Down", 5);
  choose_by_keys(x, y_axis, "Down", 4);
  EXPECT_EQ(wait_property(x, x_axis, "KIT_TEXT", "Num. Data"), "Num. Data");
  EXPECT_EQ(wait_property(x, y_axis, "KIT_TEXT", "P(obs-calc)"), "P(obs-calc)");
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/volume_tab_window_axes.png"));

  // A fit of V0 and K0 from the page's starts, which does not converge:
  // taken with Yes (the arrow key moves to it from No, the default), the
  // V-CV page opens.
  const std::string grid = x.wait_window(field(158, 1052));
  ASSERT_TRUE(x.click(grid, 161, 32));
  ASSERT_TRUE(x.click(grid, 161, 52));
  ASSERT_TRUE(x.click(x.wait_window(field(158, 1066)), 10, 8));
  {
    const std::string box = x.wait_window("^Least-Squares Fitting Procedure$");
    ASSERT_FALSE(box.empty()) << "Fit asks nothing";
    ASSERT_TRUE(x.wait_put_up(box));
    ASSERT_TRUE(x.focus(box));
    ASSERT_TRUE(x.key("Left"));
    answer_box(x, "Least-Squares Fitting Procedure");
  }
  gui_window::drag_panel_scrollbar(x, window, 400, 40);

  // The Plot frame's widgets and the log box, found while they show.
  std::vector<std::string> frame;
  for (int f : {1057, 1149, 1198, 1150, 1199, 1021, 1414, 1415, 1416, 1270}) {
    frame.push_back(x.wait_window(field(117, f), 3s));
    EXPECT_FALSE(frame.back().empty()) << "field " << f << " has no window";
    if (frame.back().empty()) frame.pop_back();
  }
  ASSERT_TRUE(x.click(x.wait_window("^kit:117:1092:104$"), 8, 6));
  for (const std::string& w : frame) EXPECT_EQ(wait_map_state(x, w, "IsUnMapped"), "IsUnMapped") << w;
  EXPECT_EQ(x.property(x.wait_window(field(104, 1172)), "KIT_TICK"), "1") << "Eos 1 chosen";
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/volume_tab_window_vcv.png"));
  ASSERT_TRUE(x.click(x.wait_window("^kit:117:1092:158$"), 8, 6));
  for (const std::string& w : frame) EXPECT_EQ(wait_map_state(x, w, "IsViewable"), "IsViewable") << w;

  gui.screenshot_and_close("volume_tab_window.png");
}

// Export Plot from the plot pane's toolbar: its chooser takes a typed name;
// ".png" writes a picture of the plot, ".dat" the plotted numbers, a line
// for each used point. Then Mark Point: the status bar reads the pointer's
// place in plot units and clears outside the range.
TEST(VolumeTabWindow, ExportPlotThroughItsChooser) {
  XvfbSession x;
  gui_window::program gui(x);
  ASSERT_NO_FATAL_FAILURE(gui.start("volume_tab_export", {"volume_tab/ptv.dat"}));
  const fs::path start = gui.folder;
  ASSERT_NO_FATAL_FAILURE(gui.open_data("ptv.dat"));
  ASSERT_EQ(wait_property(x, x.wait_window(field(117, 1107)), "KIT_TICK", "1"), "1");
  Geometry window;
  ASSERT_TRUE(x.geometry(gui.root, window));
  // "Experimental Data" of the Plot frame, below the fold: the points drawn.
  gui_window::drag_panel_scrollbar(x, window, 180, 580);
  const std::string data_box = x.wait_window(field(117, 1021));
  if (x.property(data_box, "KIT_TICK") != "1") {
    ASSERT_TRUE(x.click(data_box, 6, 10));
  }
  ASSERT_EQ(wait_property(x, data_box, "KIT_TICK", "1"), "1");

  for (const char* name : {"plot.png", "plot.dat"}) {
    const fs::path target = start / name;
    ASSERT_TRUE(x.click(x.wait_window("^kit:command:40110$"), 8, 8));
    const std::string chooser = x.wait_window("^Kalvor7-GUI: Export Graphics Plot$");
    ASSERT_FALSE(chooser.empty()) << name;
    ASSERT_TRUE(x.wait_put_up(chooser)) << name;
    ASSERT_TRUE(x.focus(chooser));
    if (std::string(name) == "plot.png") {
      ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/volume_tab_export_chooser.png"));
    }
    ASSERT_TRUE(x.type(name));  // the chooser's selection holds the folder
    ASSERT_TRUE(x.key("Return"));
    for (int i = 0; i < 100 && !fs::exists(target); ++i) std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(fs::exists(target)) << name;
    std::this_thread::sleep_for(300ms);
  }
  const std::string png = read_file((start / "plot.png").string());
  EXPECT_EQ(png.rfind("\x89PNG", 0), 0u);
  EXPECT_GT(png.size(), 2000u) << "a blank picture";
  // The data blocks: a header line per group, then its points.
  int rows = 0;
  bool in_data = false;
  std::istringstream text(read_file((start / "plot.dat").string()));
  for (std::string line; std::getline(text, line);) {
    if (line.find("Group: ") != std::string::npos) in_data = true;
    else if (line.rfind("EoS curve:", 0) == 0) in_data = false;
    else if (in_data && line.size() >= 60) ++rows;
  }
  EXPECT_EQ(rows, 8) << read_file((start / "plot.dat").string());

  // Mark Point: the pointer over the graph names both axes with values in
  // the plot's range; over the pane's corner, outside the range, it clears.
  ASSERT_TRUE(x.click(x.wait_window("^kit:command:40109$"), 8, 8));
  const std::string pane = x.wait_window("^kit:graphics:[0-9]+$");
  Geometry g;
  ASSERT_TRUE(x.geometry(pane, g));
  const std::string part = x.wait_window("^kit:status:1$");
  ASSERT_FALSE(pane.empty());
  ASSERT_FALSE(part.empty());
  auto move_to = [&](int px, int py) {
    ASSERT_EQ(x.run({"xdotool", "mousemove", std::to_string(g.x + px), std::to_string(g.y + py)}).status, 0);
    std::this_thread::sleep_for(150ms);
    ASSERT_EQ(x.run({"xdotool", "mousemove", std::to_string(g.x + px + 1), std::to_string(g.y + py)}).status, 0);
  };
  move_to(g.width * 6 / 10, g.height / 2);
  std::string line;
  for (int i = 0; i < 50 && (line = x.property(part, "KIT_TEXT")).find("Volume:") == std::string::npos; ++i)
    std::this_thread::sleep_for(100ms);
  ASSERT_EQ(line.rfind("  Pressure:", 0), 0u) << line;
  const float p = std::stof(line.substr(11, 10)), v = std::stof(line.substr(line.find("Volume:") + 7));
  EXPECT_GT(p, 0.0f) << line;
  EXPECT_LT(p, 6.5f) << line;
  EXPECT_GT(v, 96.0f) << line;
  EXPECT_LT(v, 101.0f) << line;
  move_to(3, 3);
  EXPECT_EQ(wait_property(x, part, "KIT_TEXT", " "), " ") << "the read-out stays outside the range";

  gui.screenshot_and_close("volume_tab_export.png");
}

// Save on the EoS1 page of an EoS whose K'' (-2.62E-6, refined in a
// fourth-order fit) the file's 8-column field would write as zero: after the
// chooser the warning box names it, and Return takes its default, Cancel,
// so that no file is written.
TEST(VolumeTabWindow, SaveWarnsOfAValueTheFileWouldChange) {
  XvfbSession x;
  gui_window::program gui(x);
  ASSERT_NO_FATAL_FAILURE(gui.start("volume_tab_save", {"volume_tab/ptv.dat", "volume_tab/ptv_bm3_berman.eos"}));
  const fs::path start = gui.folder;
  std::string eos = read_file((start / "ptv_bm3_berman.eos").string());
  const std::string order = "Order =  3", kpp = "Param = 4 -0.0216    ";
  ASSERT_NE(eos.find(order), std::string::npos);
  ASSERT_NE(eos.find(kpp), std::string::npos);
  eos.replace(eos.find(order), order.size(), "Order =  4");
  eos.replace(eos.find(kpp), kpp.size(), "Param = 4-0.262E-05  ");
  { std::ofstream(start / "kpp.eos") << eos; }

  ASSERT_NO_FATAL_FAILURE(gui.open_data("ptv.dat"));
  ASSERT_EQ(wait_property(x, x.wait_window(field(117, 1107)), "KIT_TICK", "1"), "1");
  const std::string title = "EoS file for Kalvor7-GUI Program";
  ASSERT_NO_FATAL_FAILURE(gui.choose_file(field(158, 1237), 6, 6, "^" + title + "$", "kpp.eos"));
  ASSERT_EQ(wait_property(x, x.wait_window(field(158, 1046)), "KIT_TICK", "1"), "1") << "EoS1 loaded";

  const std::string chooser = gui_window::click_until(x, field(158, 1190), 6, 6, "^" + title + "$");
  ASSERT_FALSE(chooser.empty()) << "the Save chooser";
  ASSERT_TRUE(x.wait_put_up(chooser));
  ASSERT_TRUE(x.focus(chooser));
  ASSERT_TRUE(x.type("saved.eos"));
  ASSERT_TRUE(x.key("Return"));
  const std::string box = x.wait_window("^Warning Message$");
  ASSERT_FALSE(box.empty()) << "no warning before the save";
  ASSERT_TRUE(x.wait_put_up(box));
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/volume_tab_save_warning.png"));
  answer_box(x, "Warning Message");
  std::this_thread::sleep_for(500ms);
  EXPECT_FALSE(fs::exists(start / "saved.eos")) << "Cancel, the box's default, wrote the file";

  gui.screenshot_and_close("volume_tab_save.png");
}

}  // namespace
