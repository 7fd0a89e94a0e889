// The Data page of Kalvor7-GUI in a real window under Xvfb: a T-P-V file
// opened from the toolbar through the chooser; the label names the file,
// the Data tab opens and its grid shows the file's values (read back from
// the cells the grid publishes), "Data points:" the count; unticking row 3
// lowers "Selected:"; Pressure descending puts the highest pressure in row
// 1; Close blanks the label and leaves the Data tab shut. A screenshot of
// the sorted page is kept in the build folder.
#include "gui_window_session.h"

#include "grid_cells.h"

namespace {

using namespace kalvor7_window;
using calc_window::trimmed;
using gui_window::field;
using gui_window::wait_property;
using namespace std::chrono_literals;

constexpr int MAIN = 111, TABS = 1011, FILE_LABEL = 1430, DATA_PAGE = 119, GRID = 1026, POINTS = 1023,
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

}  // namespace
