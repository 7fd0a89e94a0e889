// The Data page of Kalvor7-GUI in a real window under Xvfb: a T-P-V file
// opened from the toolbar through the chooser; the label names the file,
// the Data tab opens and its grid shows the file's values (read back from
// the cells the grid publishes), "Data points:" the count; unticking row 3
// lowers "Selected:"; Pressure descending puts the highest pressure in row
// 1; Close blanks the label and leaves the Data tab shut. A screenshot of
// the sorted page is kept in the build folder.
//
// A second test, under a window manager, opens a P-T-V file of 10,000
// points that it writes, shows the Data tab and reads the first rows from
// the grid's cells (more than the page's table height holds, the
// "Temperature" header whole), ticks a point from the keyboard after Tab
// has reached the grid, reads the last row after the grid's scroll bar is
// dragged to its end, then sees more rows in a larger window; the grid
// frames its current cell only while it has the keyboard, another window
// taking it and giving it back with the pointer on the grid; About then
// opens and closes.
#include <cstdio>
#include <fstream>

#include "fitting/gui_window_session.h"

#include "grid_cells.h"

namespace {

using namespace kalvor7_window;
using calc_window::trimmed;
using gui_window::field;
using gui_window::wait_property;
using namespace std::chrono_literals;

constexpr int MAIN = 111, FILE_LABEL = 1430, DATA_PAGE = 119, GRID = 1026, POINTS = 1023,
              SELECTED = 1167, SORT_FIELD = 1043, DESCENDING = 1045, VOLUME_PAGE = 117;
const char* const DATA_TAB = "^kit:111:1011:119$";

// Polls a field's published text until it reads `want`, blanks aside.
std::string wait_text(XvfbSession& x, const std::string& window, const std::string& want) {
  std::string now;
  const auto end = std::chrono::steady_clock::now() + 20s;
  while ((now = trimmed(x.property(window, "KIT_TEXT"))) != want && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(100ms);
  return now;
}

// The cell's text without the blanks of its number format.
std::string shown(const std::vector<grid_cell>& cells, int column, int row) {
  return trimmed(cell_text(cells, column, row).value_or("(not shown)"));
}

// How many rows show: the row labels the grid publishes.
int rows_shown(const std::vector<grid_cell>& cells) {
  int rows = 0;
  for (const grid_cell& c : cells) rows += c.column == 0 && c.row > 0;
  return rows;
}

std::string wait_shown(XvfbSession& x, const std::string& grid, int column, int row, const std::string& want) {
  return shown(wait_cells(
                   x, grid, [&](const std::vector<grid_cell>& c) { return shown(c, column, row) == want; }, 20s),
               column, row);
}

TEST(Kalvor7DataPageWindow, OpenShowUntickSortAndClose) {
  XvfbSession x;
  gui_window::program gui(x);
  ASSERT_NO_FATAL_FAILURE(gui.start("data_page_window", {"data_tab/tpv.dat"}));
  ASSERT_NO_FATAL_FAILURE(gui.open_data("tpv.dat"));
  const std::string path = (gui.folder / "tpv.dat").string();
  const std::string label = x.wait_window(field(MAIN, FILE_LABEL));
  ASSERT_FALSE(label.empty());
  EXPECT_EQ(wait_text(x, label, path), path);

  // The Data tab is enabled now: it is clicked until its grid shows rows.
  std::string grid;
  std::vector<grid_cell> cells;
  const auto filled = [](const std::vector<grid_cell>& c) { return !shown(c, 7, 5).empty() && shown(c, 7, 5) != "(not shown)"; };
  for (int attempt = 0; attempt < 6 && !filled(cells); ++attempt) {
    const std::string tab = x.wait_window(DATA_TAB, 10s);
    ASSERT_FALSE(tab.empty());
    ASSERT_TRUE(x.click(tab, 8, 6));
    grid = x.wait_window(field(DATA_PAGE, GRID), 5s);
    if (!grid.empty()) cells = wait_cells(x, grid, filled, 5s);
  }
  ASSERT_TRUE(filled(cells)) << "the Data page's grid: " << (grid.empty() ? "no window" : x.property(grid, "KIT_CELLS"));
  const char* headers[] = {"A", "G", "Temperature", "Sigma(T)", "Pressure", "Sigma(P)", "Volume", "Sigma(V)"};
  // The page is narrower than its eight columns: the first seven show.
  for (int c = 1; c <= 8; ++c)
    if (c <= 7 || find_cell(cells, c, 0)) {
      EXPECT_EQ(shown(cells, c, 0), headers[c - 1]) << "column " << c;
    }
  // The file's points, in its order, as numbers (the page's formats aside).
  const double file[5][6] = {{300, 1, 0.0001, 0.0001, 100.0, 0.05}, {300, 1, 1.0, 0.01, 99.0, 0.05},
                             {300, 1, 2.0, 0.01, 98.0, 0.05},      {400, 1, 1.0, 0.01, 99.5, 0.05},
                             {400, 1, 2.0, 0.01, 98.5, 0.05}};
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(shown(cells, 1, r), "1") << "row " << r << " in use";
    for (int c = 0; c < 6; ++c)
      if (find_cell(cells, c + 3, r)) {
        EXPECT_NEAR(std::stod(shown(cells, c + 3, r)), file[r - 1][c], 1e-6) << "row " << r << " column " << c + 3;
      }
  }
  const std::string points = x.wait_window(field(DATA_PAGE, POINTS)),
                    selected = x.wait_window(field(DATA_PAGE, SELECTED));
  EXPECT_EQ(wait_text(x, points, "5"), "5");
  EXPECT_EQ(wait_text(x, selected, "5"), "5");

  // Unticking row 3 switches its point off.
  ASSERT_TRUE(click_cell(x, grid, 1, 3));
  EXPECT_EQ(wait_shown(x, grid, 1, 3, "0"), "0");
  EXPECT_EQ(wait_text(x, selected, "4"), "4");
  EXPECT_EQ(wait_text(x, points, "5"), "5");

  // Sort by Pressure (None, Temperature, Sigma(T), Pressure), descending.
  const std::string sort_field = x.wait_window(field(DATA_PAGE, SORT_FIELD));
  ASSERT_NO_FATAL_FAILURE(gui_window::choose_by_keys(x, sort_field, "Down", 3));
  ASSERT_EQ(wait_property(x, sort_field, "KIT_TEXT", "Pressure"), "Pressure");
  ASSERT_TRUE(x.click(x.wait_window(field(DATA_PAGE, DESCENDING)), 6, 8));
  // The page is written cell by cell: wait for the whole sorted column.
  const auto sorted = [](const std::vector<grid_cell>& c) {
    int unticked = 0;
    for (int r = 1; r <= 5; ++r) unticked += shown(c, 1, r) == "0" && shown(c, 5, r) == "2.0000";
    return shown(c, 5, 1) == "2.0000" && shown(c, 5, 5) == "0.0001" && shown(c, 5, 3) == "1.0000" &&
           unticked == 1;
  };
  cells = wait_cells(x, grid, sorted, 30s);
  EXPECT_EQ(shown(cells, 5, 1), "2.0000") << "the highest pressure in row 1";
  EXPECT_EQ(shown(cells, 5, 5), "0.0001") << "the lowest in row 5";
  for (int r = 1; r < 5; ++r)
    EXPECT_GE(std::stod(shown(cells, 5, r)), std::stod(shown(cells, 5, r + 1))) << "rows " << r << ", " << r + 1;
  // The point switched off moved with its row: one row is unticked, that of
  // P 2.0 at 300 K.
  int unticked = 0;
  for (int r = 1; r <= 5; ++r)
    if (shown(cells, 1, r) == "0") {
      ++unticked;
      EXPECT_EQ(shown(cells, 5, r), "2.0000");
      EXPECT_NEAR(std::stod(shown(cells, 3, r)), 300.0, 1e-6);
    }
  EXPECT_EQ(unticked, 1);
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/data_page_window.png"));

  // Close: the label is blank, the Data tab takes no click, Volume shows.
  ASSERT_TRUE(x.click(x.wait_window("^kit:command:40101$"), 8, 8));
  EXPECT_EQ(wait_text(x, label, ""), "");
  ASSERT_TRUE(x.click(x.wait_window(DATA_TAB), 8, 6));
  std::this_thread::sleep_for(500ms);
  ScreenArea area;
  EXPECT_TRUE(x.screen_area(x.wait_window(field(VOLUME_PAGE, 1107)), area)) << "the Volume page shows";
  gui.screenshot_and_close("data_page_window_closed.png");
}

// Point i (1-based) of the large file: T, P and V as the file gives them.
struct large_point {
  double t, p, v;
};
large_point large(int i) {
  const double t = 300.0 + 10.0 * ((i - 1) % 20), p = 0.001 * (i - 1);
  return {t, p, 100.0 * (1.0 + 3e-5 * (t - 298.0)) * (1.0 - p / 160.0)};
}

TEST(Kalvor7DataPageWindow, TenThousandPointsFirstAndLastRows) {
  constexpr int n = 10000;
  XvfbSession x(true);
  gui_window::program gui(x);
  ASSERT_NO_FATAL_FAILURE(gui.start("data_page_large_window", {}));
  {
    std::ofstream out(gui.folder / "large.dat");
    out << "Title 10000 points\nFormat T SIGT P SIGP V SIGV\n";
    char line[96];
    for (int i = 1; i <= n; ++i) {
      const large_point pt = large(i);
      std::snprintf(line, sizeof line, "%.1f 1.0 %.4f 0.01 %.4f 0.05\n", pt.t, pt.p, pt.v);
      out << line;
    }
  }
  ASSERT_NO_FATAL_FAILURE(gui.open_data("large.dat"));

  std::string grid;
  std::vector<grid_cell> cells;
  const auto number_near = [](const std::vector<grid_cell>& c, int column, int row, double want, double tolerance) {
    const std::string v = shown(c, column, row);
    return !v.empty() && v.find_first_not_of("0123456789.-") == std::string::npos &&
           std::abs(std::stod(v) - want) <= tolerance;
  };
  const auto first_rows = [&](const std::vector<grid_cell>& c) {
    for (int r = 1; r <= 5; ++r)
      if (!number_near(c, 7, r, large(r).v, 6e-4)) return false;
    return true;
  };
  for (int attempt = 0; attempt < 6 && !first_rows(cells); ++attempt) {
    const std::string tab = x.wait_window(DATA_TAB, 10s);
    ASSERT_FALSE(tab.empty());
    ASSERT_TRUE(x.click(tab, 8, 6));
    grid = x.wait_window(field(DATA_PAGE, GRID), 5s);
    if (!grid.empty()) cells = wait_cells(x, grid, first_rows, 20s);
  }
  ASSERT_TRUE(first_rows(cells)) << (grid.empty() ? "no grid window" : x.property(grid, "KIT_CELLS"));
  EXPECT_EQ(wait_text(x, x.wait_window(field(DATA_PAGE, POINTS)), std::to_string(n)), std::to_string(n));
  for (int r = 1; r <= 5; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    EXPECT_EQ(shown(cells, 0, r), std::to_string(r));
    EXPECT_EQ(shown(cells, 1, r), "1") << "in use";
    EXPECT_TRUE(number_near(cells, 3, r, large(r).t, 1e-6)) << shown(cells, 3, r);
    EXPECT_TRUE(number_near(cells, 5, r, large(r).p, 6e-5)) << shown(cells, 5, r);
  }
  EXPECT_FALSE(find_cell(cells, 0, n)) << "the last row is not in view yet";

  // The grid fills its page (the page's table height gives 13 rows), and a
  // header wider than its column's table width shows whole: its ink keeps
  // off the cell's edges.
  const int rows_small = rows_shown(cells);
  EXPECT_GT(rows_small, 13) << x.property(grid, "KIT_CELLS");
  const std::optional<grid_cell> header = find_cell(cells, 3, 0);
  ASSERT_TRUE(header) << x.property(grid, "KIT_CELLS");
  EXPECT_EQ(header->text, "Temperature");
  ScreenArea area;
  ASSERT_TRUE(x.screen_area(grid, area));
  int left_ink = -1, right_ink = -1;
  for (int px = header->x; px < header->x + header->width && px < area.width; ++px)
    for (int py = header->y + 2; py < header->y + header->height - 2 && py < area.height; ++py) {
      const std::uint32_t c = area.at(px, py);
      if (((c >> 16) & 0xff) < 80 && ((c >> 8) & 0xff) < 80 && (c & 0xff) < 80) {
        if (left_ink < 0) left_ink = px;
        right_ink = px;
      }
    }
  ASSERT_GE(left_ink, 0) << "no header text drawn";
  EXPECT_GE(left_ink, header->x + 2) << "the header is cut on the left";
  EXPECT_LE(right_ink, header->x + header->width - 3) << "the header is cut on the right";

  // The keyboard reaches the grid: from the Data tab, Tab moves into it
  // (its current cell framed, published as KIT_CURSOR); Down moves the cell,
  // Space unticks the point there and ticks it again.
  ASSERT_TRUE(x.click(x.wait_window(DATA_TAB), 8, 6));
  std::this_thread::sleep_for(300ms);
  std::string cursor;
  for (int i = 0; i < 12 && (cursor = x.property(grid, "KIT_CURSOR")).empty(); ++i) {
    ASSERT_TRUE(x.key("Tab"));
    std::this_thread::sleep_for(200ms);
  }
  ASSERT_EQ(cursor, "1 1") << "Tab never reached the grid";
  ASSERT_TRUE(x.key("Down"));
  EXPECT_EQ(wait_property(x, grid, "KIT_CURSOR", "1 2"), "1 2");
  const std::string selected = x.wait_window(field(DATA_PAGE, SELECTED));
  ASSERT_TRUE(x.key("space"));
  EXPECT_EQ(wait_shown(x, grid, 1, 2, "0"), "0");
  EXPECT_EQ(wait_text(x, selected, std::to_string(n - 1)), std::to_string(n - 1));
  ASSERT_TRUE(x.key("space"));
  EXPECT_EQ(wait_shown(x, grid, 1, 2, "1"), "1");
  EXPECT_EQ(wait_text(x, selected, std::to_string(n)), std::to_string(n));

  // The slider of the grid's scroll bar, on its right edge under the arrow,
  // dragged past the end.
  Geometry g;
  ASSERT_TRUE(x.geometry(grid, g));
  const std::string bar_x = std::to_string(g.x + g.width - 8);
  ASSERT_EQ(x.run({"xdotool", "mousemove", bar_x, std::to_string(g.y + 19), "mousedown", "1", "mousemove", bar_x,
                   std::to_string(g.y + g.height / 2), "mousemove", bar_x, std::to_string(g.y + g.height + 200),
                   "mouseup", "1"})
                .status,
            0);
  const auto last_row = [](const std::vector<grid_cell>& c) { return shown(c, 0, n) == std::to_string(n); };
  cells = wait_cells(x, grid, last_row, 20s);
  ASSERT_TRUE(last_row(cells)) << x.property(grid, "KIT_CELLS");
  EXPECT_FALSE(find_cell(cells, 0, n + 1)) << "no row after the last point";
  EXPECT_TRUE(number_near(cells, 3, n, large(n).t, 1e-6)) << shown(cells, 3, n);
  EXPECT_TRUE(number_near(cells, 5, n, large(n).p, 6e-5)) << shown(cells, 5, n);
  EXPECT_TRUE(number_near(cells, 7, n, large(n).v, 6e-4)) << shown(cells, 7, n);
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/data_page_large_window.png"));

  // A larger window: the grid grows with the page and shows more rows.
  ASSERT_EQ(x.run({"xdotool", "windowsize", gui.root, "1500", "950"}).status, 0);
  cells = wait_cells(x, grid, [&](const std::vector<grid_cell>& c) { return rows_shown(c) > rows_small; }, 20s);
  EXPECT_GT(rows_shown(cells), rows_small) << "at 1500 x 950 as at 1000 x 680";
  EXPECT_TRUE(find_cell(cells, 0, n)) << "the last row stays in view";
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/data_page_large_window_1500.png"));

  // The keyboard's cell (row 2) went out of view with the drag: Space brings
  // it back into view as it unticks its point, and ticks it again.
  ASSERT_TRUE(x.key("space"));
  EXPECT_EQ(wait_shown(x, grid, 1, 2, "0"), "0") << "the tick went to a cell out of view";
  EXPECT_EQ(wait_text(x, selected, std::to_string(n - 1)), std::to_string(n - 1));
  ASSERT_TRUE(x.key("space"));
  EXPECT_EQ(wait_shown(x, grid, 1, 2, "1"), "1");
  EXPECT_EQ(wait_text(x, selected, std::to_string(n)), std::to_string(n));

  // The current cell is framed only while the grid has the keyboard. A
  // window of another program's takes the keyboard and gives it back, the
  // pointer resting on the grid (the X server tells the window under the
  // pointer of the keyboard coming to its top window and going): the frame
  // goes and comes back. After Tab has taken the keyboard on from the grid,
  // the same brings the frame back no more.
  cells = grid_cells(x, grid);
  const std::optional<grid_cell> current = find_cell(cells, 1, 2);
  ASSERT_TRUE(current) << x.property(grid, "KIT_CELLS");
  // Black pixels along the cell's top edge, where the frame's two lines lie.
  const auto frame_pixels = [&] {
    ScreenArea a;
    if (!x.screen_area(grid, a)) return -1;
    int black = 0;
    for (int py = current->y; py < current->y + 2; ++py)
      for (int px = current->x; px < current->x + current->width && px < a.width; ++px) black += a.at(px, py) == 0;
    return black;
  };
  Geometry root;
  ASSERT_TRUE(x.geometry(gui.root, root));
  const Geometry aside{root.x + 700, root.y + 200, 220, 120};  // over the plot
  const auto pointer_on_grid = [&] {
    ASSERT_EQ(x.run({"xdotool", "mousemove", "--window", grid, std::to_string(current->x + current->width / 2),
                     std::to_string(current->y + current->height / 2)})
                  .status,
              0);
    std::this_thread::sleep_for(200ms);
  };
  ASSERT_EQ(x.property(grid, "KIT_CURSOR"), "1 2");
  EXPECT_GE(frame_pixels(), current->width) << "no frame while the grid has the keyboard";
  ASSERT_NO_FATAL_FAILURE(pointer_on_grid());
  {
    CoverWindow other(x, "Another program", aside);
    ASSERT_TRUE(other.shown());
    EXPECT_EQ(wait_property(x, grid, "KIT_CURSOR", "", 5s), "") << "the frame stays while another window types";
    EXPECT_EQ(frame_pixels(), 0);
  }
  ASSERT_TRUE(x.focus(gui.root));
  EXPECT_EQ(wait_property(x, grid, "KIT_CURSOR", "1 2", 5s), "1 2") << "the keyboard came back to the grid";
  ASSERT_TRUE(x.key("Tab"));
  EXPECT_EQ(wait_property(x, grid, "KIT_CURSOR", "", 5s), "") << "Tab left the grid";
  ASSERT_NO_FATAL_FAILURE(pointer_on_grid());
  {
    CoverWindow other(x, "Another program", aside);
    ASSERT_TRUE(other.shown());
    std::this_thread::sleep_for(300ms);
  }
  ASSERT_TRUE(x.focus(gui.root));
  std::this_thread::sleep_for(600ms);
  EXPECT_EQ(x.property(grid, "KIT_CURSOR"), "") << "the grid framed its cell with the keyboard elsewhere";
  EXPECT_EQ(frame_pixels(), 0);
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/data_page_large_window_left.png"));

  // About opens and closes with OK.
  const std::string version = gui_window::click_until(x, "^kit:command:40004$", 8, 8, field(116, 1130));
  ASSERT_FALSE(version.empty()) << "About did not open";
  ASSERT_TRUE(x.click(x.wait_window(field(116, 1)), 8, 6));
  EXPECT_TRUE(gui_window::wait_gone(x, field(116, 1130))) << "About closed with OK";
  gui.screenshot_and_close("data_page_large_window_closed.png");
}

}  // namespace
