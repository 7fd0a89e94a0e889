// kitdemo in real windows: it opens with its toolbar, status bar, panes and
// every field kind; real clicks and keys reach its loop as the kit's
// messages with the right values; a modal box answers a key; the close box
// ends it with status 0.
#include "grid_cells.h"
#include "open_list.h"
#include "xvfb_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

namespace {

using namespace kalvor7_window;
using namespace std::chrono_literals;

// Identifiers of the demonstration's tables.
constexpr int DLG_MAIN = 301, PAGE_FIELDS = 302, PAGE_GRID = 303, TAB_MAIN = 3010;
constexpr int BTN_QUESTION = 3003, REAL_PRESSURE = 3113, BTN_PLAIN = 3121, CHK_PLAIN = 3124;
constexpr int TXT_HIDDEN = 3116, CMD_HELLO = 39001;
constexpr int BTN_INFO = 3007;
constexpr int GRID_DATA = 3301;

class KitdemoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ok()) << x.error();
    trace = std::string(KALVOR7_BUILD_DIR) + "/tests/window/kitdemo_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".trace";
    app = x.start({KALVOR7_KITDEMO}, trace);
    ASSERT_TRUE(app.started());
    root = x.wait_window("^Kit Demo$");
    ASSERT_FALSE(root.empty()) << read_file(trace) << read_file(trace + ".stderr");
    ASSERT_FALSE(field(PAGE_FIELDS, BTN_PLAIN).empty());
  }

  static std::string name(int dialog, int field) {
    return "^kit:" + std::to_string(dialog) + ":" + std::to_string(field) + "$";
  }
  std::string field(int dialog, int f) { return x.wait_window(name(dialog, f), 3s); }

  // Waits until the loop has taken a message of this type and values.
  bool wait_message(traced want, bool check_win = true) {
    auto end = std::chrono::steady_clock::now() + 4s;
    while (std::chrono::steady_clock::now() < end) {
      for (const traced& t : messages(read_file(trace)))
        if (t.type == want.type && t.value1 == want.value1 && t.value2 == want.value2 &&
            (!check_win || t.win == want.win))
          return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  // Polls a window's KIT_TEXT until it reads `text`.
  bool wait_property(const std::string& window, const std::string& text) {
    auto end = std::chrono::steady_clock::now() + 4s;
    while (std::chrono::steady_clock::now() < end) {
      if (x.property(window, "KIT_TEXT") == text) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  void click(const std::string& window_name) {
    std::string id = x.wait_window(window_name, 3s);
    ASSERT_FALSE(id.empty()) << "no window " << window_name;
    ASSERT_TRUE(x.click(id));
  }

  // The Grid page shown, clicked again until its grid has drawn the cell
  // (column, 1) (a loaded machine can lose a click made before the window
  // is ready); the grid's window, and the cells it shows then.
  std::string show_grid_page(int column, std::vector<grid_cell>& cells) {
    const auto drawn = [column](const std::vector<grid_cell>& c) { return find_cell(c, column, 1).has_value(); };
    std::string grid;
    for (int attempt = 0; attempt < 6 && !drawn(cells); ++attempt) {
      click("^kit:" + std::to_string(DLG_MAIN) + ":" + std::to_string(TAB_MAIN) + ":" + std::to_string(PAGE_GRID) +
            "$");
      grid = x.wait_window(name(PAGE_GRID, GRID_DATA), 5s);
      if (!grid.empty()) cells = wait_cells(x, grid, drawn, 5s);
    }
    return grid;
  }

  void close_and_expect_status_0() {
    ASSERT_TRUE(x.send_close(root));
    auto status = app.wait(5s);
    ASSERT_TRUE(status.has_value()) << "kitdemo did not end";
    EXPECT_EQ(*status, 0) << read_file(trace + ".stderr");
  }

  XvfbSession x;
  std::string trace;
  std::string root;
  Process app;
};

TEST_F(KitdemoWindow, OpensWithEveryFieldKindAndItsScreenshotIsNotBlank) {
  const std::string status = x.wait_window("^kit:status:1$", 3s);
  ASSERT_FALSE(status.empty()) << "the status bar's part is named";
  EXPECT_TRUE(wait_property(status, "Ready")) << x.property(status, "KIT_TEXT");
  // Every field of the demo page is on screen but the one the table hides.
  const int page_fields[] = {3101, 3102, 3103, 3104, 3111, 3112, 3113, 3114, 3115, 3121,
                             3122, 3123, 3124, 3125, 3126, 3131, 3132, 3133, 3141, 3142,
                             3143, 3151, 3152, 3201, 3100, 3110, 3120, 3130, 3140, 3150};
  for (int f : page_fields) EXPECT_FALSE(field(PAGE_FIELDS, f).empty()) << "field " << f;
  EXPECT_TRUE(x.wait_windows(name(PAGE_FIELDS, TXT_HIDDEN), 300ms).empty());
  EXPECT_FALSE(x.wait_window("^kit:command:" + std::to_string(CMD_HELLO) + "$", 2s).empty());

  std::string shot = std::string(KALVOR7_BUILD_DIR) + "/tests/window/kitdemo.png";
  ASSERT_TRUE(x.screenshot(shot));
  EXPECT_GT(colour_count(shot), 16) << "screenshot looks blank: " << shot;
  close_and_expect_status_0();
  EXPECT_TRUE(wait_message({9, 0, 0, 0}, false)) << read_file(trace);
}

TEST_F(KitdemoWindow, RealClicksAndKeysArriveAsTheKitsMessages) {
  click(name(PAGE_FIELDS, BTN_PLAIN));
  EXPECT_TRUE(wait_message({3, PAGE_FIELDS, BTN_PLAIN, 0})) << read_file(trace);

  click(name(PAGE_FIELDS, CHK_PLAIN));
  EXPECT_TRUE(wait_message({10, PAGE_FIELDS, CHK_PLAIN, CHK_PLAIN})) << read_file(trace);

  // The status bar's part publishes its text, before and after a change.
  const std::string status = x.wait_window("^kit:status:1$", 3s);
  ASSERT_FALSE(status.empty());
  EXPECT_TRUE(wait_property(status, "Changed " + std::to_string(CHK_PLAIN) + " in " + std::to_string(PAGE_FIELDS)))
      << x.property(status, "KIT_TEXT");
  click("^kit:command:" + std::to_string(CMD_HELLO) + "$");
  EXPECT_TRUE(wait_message({2, 0, CMD_HELLO, 0}, false)) << read_file(trace);
  EXPECT_TRUE(wait_property(status, "Hello")) << x.property(status, "KIT_TEXT");

  // Typing into a real field and Enter: one confirmed change of that field.
  std::string real = field(PAGE_FIELDS, REAL_PRESSURE);
  ASSERT_FALSE(real.empty());
  ASSERT_TRUE(x.click_right_end(real));
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(x.key("BackSpace"));
  ASSERT_TRUE(x.type("2.5"));
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(wait_message({10, PAGE_FIELDS, REAL_PRESSURE, REAL_PRESSURE})) << read_file(trace);

  // A tab click carries the page left and the page entered.
  std::string tab = "^kit:" + std::to_string(DLG_MAIN) + ":" + std::to_string(TAB_MAIN) + ":";
  click(tab + std::to_string(PAGE_GRID) + "$");
  EXPECT_TRUE(wait_message({11, DLG_MAIN, PAGE_FIELDS, PAGE_GRID})) << read_file(trace);
  click(tab + std::to_string(PAGE_FIELDS) + "$");
  EXPECT_TRUE(wait_message({11, DLG_MAIN, PAGE_GRID, PAGE_FIELDS})) << read_file(trace);

  // The modal question is answered by a key, and the loop goes on.
  click(name(DLG_MAIN, BTN_QUESTION));
  EXPECT_TRUE(wait_message({3, DLG_MAIN, BTN_QUESTION, 0})) << read_file(trace);
  std::string box = x.wait_window("^Question$", 4s);
  ASSERT_FALSE(box.empty());
  x.focus(box);
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(wait_for_text(trace, "echo Answer: Yes\n", 4s)) << read_file(trace);
  close_and_expect_status_0();
}

TEST_F(KitdemoWindow, TheInfoWindowButtonWritesTwoLinesIntoTheLibrarysScrollWindow) {
  click(name(DLG_MAIN, BTN_INFO));
  EXPECT_TRUE(wait_message({3, DLG_MAIN, BTN_INFO, 0})) << read_file(trace);
  const std::string info = x.wait_window("^Info Window$", 8s);
  ASSERT_FALSE(info.empty()) << read_file(trace);
  const std::string text = "Kit Demo: a line in the Info Window\n Kit Demo: and a second one\n ";
  EXPECT_TRUE(wait_for_text(trace, "echo Info Window: " + std::to_string(text.size()) + " characters\n", 8s))
      << read_file(trace);
  int width = 0, height = 0;
  ASSERT_TRUE(x.window_size(info, width, height));
  EXPECT_NEAR(height, 1024 / 2, 40);  // half the screen, give or take the frame
  std::string shot = std::string(KALVOR7_BUILD_DIR) + "/tests/window/kitdemo_info_window.png";
  ASSERT_TRUE(x.screenshot(shot));
  EXPECT_GT(colour_count(shot), 16) << "screenshot looks blank: " << shot;

  // Its close box closes it and the demo goes on; a second click opens a new one.
  ASSERT_TRUE(x.send_close(info));
  EXPECT_TRUE(wait_message({9, 0, 0, 0}, false)) << read_file(trace);
  click(name(DLG_MAIN, BTN_INFO));
  EXPECT_FALSE(x.wait_window("^Info Window$", 8s).empty());
  // The new window holds the two new lines only.
  const std::string echoed = "echo Info Window: " + std::to_string(text.size()) + " characters\n";
  const auto twice = [&] {
    const std::string t = read_file(trace);
    return t.find(echoed) != t.rfind(echoed);
  };
  for (auto end = std::chrono::steady_clock::now() + 8s; !twice() && std::chrono::steady_clock::now() < end;)
    std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(twice()) << read_file(trace);
  close_and_expect_status_0();
}

// The grid publishes the cells it shows (KIT_CELLS): headers as row 0, row
// labels as column 0, boxes as "1"/"0", each with the rectangle a click
// lands in; a tick, a typed text and a scroll are published again.
TEST_F(KitdemoWindow, TheGridPublishesItsVisibleCellsAndTheirChanges) {
  std::vector<grid_cell> cells;
  const std::string grid = show_grid_page(6, cells);
  ASSERT_FALSE(grid.empty()) << "the grid's window is not named";
  ASSERT_TRUE(find_cell(cells, 6, 1)) << x.property(grid, "KIT_CELLS");
  const struct {
    int column, row;
    const char* text;
  } shown[] = {{1, 0, "A"}, {2, 0, "G"}, {3, 0, "Temp"}, {6, 0, "Note"}, {0, 1, "1"}, {0, 2, "2"},
               {1, 1, "0"}, {5, 2, "0"}};
  for (const auto& s : shown) EXPECT_EQ(cell_text(cells, s.column, s.row), s.text) << s.column << " " << s.row;
  // Cells of one row share their top, columns follow each other left to right.
  const grid_cell a = *find_cell(cells, 1, 2), g = *find_cell(cells, 2, 2), label = *find_cell(cells, 0, 2);
  EXPECT_EQ(a.y, g.y);
  EXPECT_EQ(label.x + label.width, a.x);
  EXPECT_EQ(a.x + a.width, g.x);
  EXPECT_EQ(find_cell(cells, 1, 1)->y + find_cell(cells, 1, 1)->height, a.y);
  // Only what is visible: the page is far too short for 20 rows.
  EXPECT_FALSE(find_cell(cells, 1, 20));

  ASSERT_TRUE(click_cell(x, grid, 1, 2));
  EXPECT_EQ(wait_cell(x, grid, 1, 2, "1"), "1");
  ASSERT_TRUE(click_cell(x, grid, 6, 3));
  ASSERT_TRUE(x.type("abc"));
  ASSERT_TRUE(x.key("Return"));
  EXPECT_EQ(wait_cell(x, grid, 6, 3, "abc"), "abc");
  EXPECT_EQ(cell_text(grid_cells(x, grid), 1, 2), "1") << "the tick stays";
  // A click right of the text puts the cursor after it: a key takes its
  // last letter away and typing goes on from there; Ctrl+A there types
  // nothing into the cell.
  const grid_cell note = *find_cell(grid_cells(x, grid), 6, 3);
  ASSERT_TRUE(x.click(grid, note.x + note.width - 4, note.y + note.height / 2));
  std::this_thread::sleep_for(200ms);
  ASSERT_TRUE(x.key("BackSpace"));
  ASSERT_TRUE(x.key("ctrl+a"));
  ASSERT_TRUE(x.type("d"));
  ASSERT_TRUE(x.key("Return"));
  EXPECT_EQ(wait_cell(x, grid, 6, 3, "abd"), "abd");

  // The wheel scrolls by three rows: row 4 comes to the top.
  ASSERT_TRUE(x.click(grid, a.x + a.width / 2, a.y + a.height / 2, 5));
  cells = wait_cells(x, grid, [](const std::vector<grid_cell>& c) { return !find_cell(c, 0, 1).has_value(); });
  EXPECT_FALSE(find_cell(cells, 0, 1)) << x.property(grid, "KIT_CELLS");
  ASSERT_TRUE(find_cell(cells, 0, 4));
  EXPECT_EQ(find_cell(cells, 0, 4)->y, find_cell(cells, 1, 0)->height);
  EXPECT_EQ(cell_text(cells, 6, 3), std::nullopt);
  close_and_expect_status_0();
}

// A menu cell's list answers the keys as a drop-down list's: the grid's
// keyboard moves to the cell, Return or Space opens its list on the cell's
// choice, Up and Down move the highlight and nothing else, Return takes the
// highlighted item (once) and Escape closes the list on the choice it had;
// the grid keeps the keyboard throughout.
TEST_F(KitdemoWindow, AMenuCellsListTakesTheKeyboardAsADropDownListDoes) {
  std::vector<grid_cell> cells;
  const std::string grid = show_grid_page(4, cells);
  ASSERT_TRUE(find_cell(cells, 4, 1)) << x.property(grid, "KIT_CELLS");
  const auto changes = [&] {
    int n = 0;
    for (const traced& t : messages(read_file(trace))) n += t.type == 10 && t.win == PAGE_GRID;
    return n;
  };
  const auto cursor = [&](const std::string& want) {
    for (int i = 0; i < 100 && x.property(grid, "KIT_CURSOR") != want; ++i) std::this_thread::sleep_for(40ms);
    return x.property(grid, "KIT_CURSOR");
  };
  // A click opens the cell's list; Escape closes it, the keyboard on the cell.
  ASSERT_TRUE(click_cell(x, grid, 4, 1));
  std::string list = wait_open_list(x);
  ASSERT_FALSE(list.empty()) << "a click did not open the cell's list";
  EXPECT_EQ(wait_highlight(x, list, 0), 0) << "the cell's choice, \"1\"";
  EXPECT_EQ(cursor("4 1"), "4 1") << "the open list took the grid's frame";
  ASSERT_TRUE(x.key("Escape"));
  EXPECT_TRUE(wait_list_closed(x));

  // From here the keyboard alone: Down moves the grid's cell (and opens no
  // list), Return opens the cell's list and takes its highlighted item.
  ASSERT_TRUE(x.key("Down"));
  EXPECT_EQ(cursor("4 2"), "4 2") << "Down on the grid moves its cell";
  EXPECT_TRUE(x.wait_windows("^kit:list$", 300ms).empty()) << "Down opened the cell's list";
  std::string chosen;
  EXPECT_EQ(work_cell_by_keys(x, grid, 4, 2, {"Down", "Down", "Up"}, "Return", chosen), "");
  EXPECT_EQ(chosen, "2");
  EXPECT_EQ(changes(), 1) << read_file(trace);
  EXPECT_EQ(work_cell_by_keys(x, grid, 4, 2, {"Down"}, "Escape", chosen), "");
  EXPECT_EQ(chosen, "2");

  // Space opens it too; the Escape that closes it is the list's alone.
  ASSERT_TRUE(x.key("space"));
  list = wait_open_list(x);
  ASSERT_FALSE(list.empty()) << "Space did not open the cell's list";
  EXPECT_EQ(wait_highlight(x, list, 1), 1);
  ASSERT_TRUE(x.key("End"));
  EXPECT_EQ(wait_highlight(x, list, 2), 2);
  ASSERT_TRUE(x.key("Escape"));
  EXPECT_TRUE(wait_list_closed(x));
  ASSERT_TRUE(x.key("Down"));
  EXPECT_EQ(cursor("4 3"), "4 3");
  EXPECT_EQ(cell_text(grid_cells(x, grid), 4, 2), "2");
  EXPECT_EQ(changes(), 1) << read_file(trace);
  close_and_expect_status_0();
}

}  // namespace
