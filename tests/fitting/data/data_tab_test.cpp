// The "Data" page: columns and rows in both column modes, the use flags,
// sorting, group selections and the group column, "Set", the listing.
#include <sstream>

#include "data_tab_fixture.h"
#include "math_sort.h"
#include "shell/vumo_procedures.h"

namespace {

using namespace data_test;
using namespace kalvor7;

// The file gives T, P and V without sigmas, so A, G and three value columns are in use and a blank
// sixth fills the grid up.
TEST_F(DataTest, ThreeColumnsShowSixWithOneBlank) {
  open(data_file("one_temperature.dat"));
  write_data_dialog();
  EXPECT_EQ(headers(), (std::vector<std::string>{"A", "G", "Temperature", "Pressure", "Volume", " "}));
  // State 2 marks the filler column, state 1 the five that hold data.
  EXPECT_EQ(grid().columns[5].state, 2);
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(grid().columns[static_cast<std::size_t>(c - 1)].state, 1) << c;
  EXPECT_EQ(grid().columns[0].rules.kind, kit::cell_kind::check_box);
  EXPECT_EQ(grid().columns[1].rules.kind, kit::cell_kind::integer);
  // Row 1 is the file's first point, in the layouts of the columns.
  EXPECT_EQ(grid().at(1, 1).tick, 1);
  EXPECT_EQ(cell(2, 1), "1");
  EXPECT_EQ(cell(3, 1), " 300.000");
  EXPECT_EQ(cell(4, 1), "    3.0000");
  EXPECT_EQ(cell(5, 1), "    97.000");
  EXPECT_EQ(cell(6, 1), "");
  EXPECT_EQ(text_of(ids::DATA_POINTS), "3");
  EXPECT_EQ(text_of(ids::DATA_SELECTED), "3");
  EXPECT_EQ(text_of(ids::DATA_SHOW_ALL), "Show All");
  EXPECT_EQ(field(ids::PAGE_DATA, ids::DATA_SORT_FIELD).options,
            (std::vector<std::string>{"None", "Temperature", "Pressure", "Volume", "Group"}));
  // No sort yet: the direction buttons are off.
  EXPECT_EQ(field(ids::PAGE_DATA, ids::DATA_ASCENDING).state, 0);
}

// A short file still gets ten rows. The spare ones carry a blank label and state 2 in all eight
// columns: A, G and three values with their sigmas.
TEST_F(DataTest, FivePointsShowTenRowsTheLastFiveWithoutData) {
  open(data_file("tpv.dat"));
  write_data_dialog();
  ASSERT_EQ(grid().rows, 10);
  ASSERT_EQ(grid().column_count(), 8);
  for (int r = 1; r <= 10; ++r) {
    EXPECT_EQ(grid().row_labels[static_cast<std::size_t>(r - 1)], r <= 5 ? std::to_string(r) : " ") << r;
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(grid().at(c, r).state, r <= 5 ? 1 : 2) << c << "," << r;
  }
}

// The user's actions are queued here and played by run_program. Typing into row 7, past the five
// points, must be refused, while the same entry in row 2 goes through, which leaves exactly one
// refusal, naming the 7.
TEST_F(DataTest, SpareRowsCannotBeTypedInto) {
  user.toolbar(ids::CMD_OPEN_DATA).answer_file(data_file("tpv.dat"));
  user.tab(ids::DLG_MAIN_PANEL, ids::TAB_MAIN, ids::PAGE_DATA);
  user.cell(ids::PAGE_DATA, ids::DATA_GRID, 2, 7, "3");
  user.cell(ids::PAGE_DATA, ids::DATA_GRID, 2, 2, "3");
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  ASSERT_EQ(user.refused().size(), 1u);
  EXPECT_NE(user.refused()[0].find("7"), std::string::npos) << user.refused()[0];
}

TEST_F(DataTest, ShowAllShowsEveryColumnAndSwitchesBack) {
  open(data_file("one_temperature.dat"));
  write_data_dialog();
  const std::vector<std::string> input = headers();
  // Switches the grid from the file's own columns to the full set; the second call below switches
  // it back.
  data_show_all();
  ASSERT_EQ(grid().column_count(), 22);
  EXPECT_EQ(text_of(ids::DATA_SHOW_ALL), "Show Input");
  // The columns vector counts from 0 and cell() from 1, so name k heads cell column k + 1:
  // Temperature is k = 4 and its values are read with cell(5, 1).
  for (int k = 2; k <= 21; ++k) {
    EXPECT_EQ(grid().columns[static_cast<std::size_t>(k)].header, colname(k).str()) << k;
    // Temperature, Pressure and Volume are the columns this file fills; the others are shown with
    // state 2.
    const bool present = k == 4 || k == 6 || k == 8;
    EXPECT_EQ(grid().columns[static_cast<std::size_t>(k)].state, present ? 1 : 2) << k;
  }
  EXPECT_EQ(cell(3, 1), "");  // "X"
  EXPECT_EQ(cell(4, 1), "");  // "Sigma(X)"
  EXPECT_EQ(cell(5, 1), " 300.000");
  EXPECT_EQ(cell(7, 1), "    3.0000");
  EXPECT_EQ(cell(9, 1), "    97.000");
  EXPECT_EQ(cell(10, 1), "    0.0000");  // Sigma(V), not in the file
  std::vector<std::string> all{"None"};
  for (int k = 2; k <= 22; ++k) all.push_back(colname(k).str());
  EXPECT_EQ(field(ids::PAGE_DATA, ids::DATA_SORT_FIELD).options, all);
  // The sort menu holds "None" and then names 2 to 22, so entry k is colname(k) from the second
  // entry on, and entry 4 is Temperature.
  EXPECT_EQ(ncorder, 22);
  EXPECT_EQ(corder(4), "Temperature");

  data_show_all();
  EXPECT_EQ(text_of(ids::DATA_SHOW_ALL), "Show All");
  EXPECT_EQ(headers(), input);
}

// Row r is point nsort(r): a box unticked in a sorted grid switches off the
// point shown there.
TEST_F(DataTest, UntickingARowOfASortedGridSwitchesOffThePointShown) {
  user.toolbar(ids::CMD_OPEN_DATA).answer_file(data_file("tpv.dat"));
  user.tab(ids::DLG_MAIN_PANEL, ids::TAB_MAIN, ids::PAGE_DATA);
  user.choose(ids::PAGE_DATA, ids::DATA_SORT_FIELD, 4);  // None, Temperature, Sigma(T), Pressure
  user.tick(ids::PAGE_DATA, ids::DATA_DESCENDING);
  int shown_in_row_3 = 0;
  std::vector<int> order;
  // Runs between the queued actions, after the sort and before the untick, to record which point
  // each row shows at that moment.
  user.run([&] {
    shown_in_row_3 = nsort(3);
    order.assign(nsort.begin(), nsort.end());
  });
  user.tick_cell(ids::PAGE_DATA, ids::DATA_GRID, 1, 3);
  std::string selected;
  // The count has to be read before the exit command, while the page is still open.
  user.run([&] { selected = text_of(ids::DATA_SELECTED); });
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  ASSERT_TRUE(user.refused().empty()) << user.refused().front();
  EXPECT_TRUE(sort_data);
  EXPECT_EQ(isort, 1);
  // Pressures descending: 2, 2, 1, 1, 0.0001.
  ASSERT_EQ(order.size(), 5u);
  EXPECT_FLOAT_EQ(dat.eosd(order[0]).p, 2.0f);
  EXPECT_FLOAT_EQ(dat.eosd(order[4]).p, 0.0001f);
  // Guards the test itself: if row 3 happened to show point 3, switching off by row number and by
  // point number would look alike. Point 3 has pressure 2, so it sorts into the first two rows.
  EXPECT_NE(shown_in_row_3, 3);
  EXPECT_EQ(dat.eosd(shown_in_row_3).iuse, 0);
  for (int i = 1; i <= 5; ++i)
    if (i != shown_in_row_3) {
      EXPECT_EQ(dat.eosd(i).iuse, 1) << i;
    }
  EXPECT_EQ(selected, "4");
}

TEST_F(DataTest, SortsBothWaysInTheIndexSortsOrder) {
  open(data_file("tpv.dat"));
  const int n = dat.n;
  pelk::array1<float> p(n);
  for (int i = 1; i <= n; ++i) p(i) = dat.eosd(i).p;
  pelk::array1<int> up(n);
  // The expected order comes straight from the index sort, so points with equal pressure are
  // compared in its order as well.
  pelk_math_general::sort_r(p, n, up);

  sorting_data("pressure  ", 0);  // case and trailing blanks do not matter
  for (int i = 1; i <= n; ++i) EXPECT_EQ(nsort(i), up(i)) << i;
  sorting_data("Pressure", 1);
  // Descending is the ascending order read backwards, ties included: the point in row 1 going up
  // is in row n going down.
  for (int i = 1; i <= n; ++i) EXPECT_EQ(nsort(n + 1 - i), up(i)) << i;

  // The other points are in group 1, so an ascending sort ends with point 4 (group 2) and then
  // point 2 (group 3).
  dat.eosd(2).igrp(1) = 3;
  dat.eosd(4).igrp(1) = 2;
  sorting_data("Group", 0);
  EXPECT_EQ(dat.eosd(nsort(n - 1)).igrp(1), 2);
  EXPECT_EQ(nsort(n), 2);

  // Columns without values keep the order, whatever it is.
  const std::vector<int> before(nsort.begin(), nsort.end());
  for (const char* name : {"X", "Sigma(X)", "Active", "nothing", ""}) {
    // Asks for descending while the current order is ascending, so even a plain reversal would be
    // noticed.
    sorting_data(name, 1);
    EXPECT_EQ(std::vector<int>(nsort.begin(), nsort.end()), before) << name;
  }
}

// 50 points shown in reverse order: row r is point 51 - r.
class Selections : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    pelk_eos::allocate_eos_data_list(50, dat);
    nsort = pelk::array1<int>(50);
    for (int r = 1; r <= 50; ++r) {
      // Row 1 shows point 50 and row 50 shows point 1, so code that took a row number for a point
      // number would mark the wrong points.
      nsort(r) = 51 - r;
      dat.eosd(r).igrp.fill(1);
    }
  }
  // Goes back from points to display rows through nsort, giving the rows in ascending order.
  std::vector<int> rows_in(int group) const {
    std::vector<int> rows;
    for (int r = 1; r <= 50; ++r)
      if (dat.eosd(nsort(r)).igrp(1) == group) rows.push_back(r);
    return rows;
  }
};

// Ranges may be written backwards and are cut at the last row, 50, even when a number is too long
// for an int. Items that are malformed or wholly outside the rows are passed over without marking
// anything.
TEST_F(Selections, MarkTheDisplayRowsTheyName) {
  struct row {
    const char* text;
    std::vector<int> rows;
  } rows[] = {
      {"1, 3, 6-8", {1, 3, 6, 7, 8}},
      {"8-6", {6, 7, 8}},
      {" 49 ,50,51", {49, 50}},
      {"60-70", {}},
      {"0, -3, 2-x, 4-, -, , 7.5, abc, 3 4, 1-2-3", {}},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25", {}},
      {"99999999999999999999-48", {48, 49, 50}},
  };
  std::vector<int> many;
  for (int r = 1; r <= 25; ++r) many.push_back(r);
  // Fills in the expected rows of the 25-item case by its index, so the index must follow if cases
  // are added before it.
  rows[5].rows = many;  // more than 20 commas: every item counts
  for (const row& c : rows) {
    // Puts all points back in group 1, so marks from the case before are not counted.
    for (int i = 1; i <= 50; ++i) dat.eosd(i).igrp.fill(1);
    define_group(c.text, 2);
    EXPECT_EQ(rows_in(2), c.rows) << c.text;
  }
  std::vector<int> range;
  for (int r = 5; r <= 50; ++r) range.push_back(r);
  for (int i = 1; i <= 50; ++i) dat.eosd(i).igrp.fill(1);
  define_group("5-1000", 4);
  EXPECT_EQ(rows_in(4), range);
  // Every group component of the point is set.
  EXPECT_EQ(dat.eosd(nsort(5)).igrp(5), 4);
}

// Groups 0 and 6 lie just outside the valid range; in these cases all 50 points must stay in group
// 1.
TEST_F(Selections, NothingForABlankTextOrAGroupOutsideOneToFive) {
  for (auto [text, group] : {std::pair{"", 2}, {"   ", 2}, {"1-3", 0}, {"1-3", 6}}) {
    define_group(text, group);
    EXPECT_EQ(rows_in(1).size(), 50u) << text << " " << group;
  }
}

TEST_F(DataTest, GroupColumnGivesTheActiveGroupsAndTheMenu) {
  open(data_file("tpv.dat"));
  write_data_dialog();
  for (int r = 1; r <= 5; ++r) kit::WGridPutCellInteger(ids::DATA_GRID, 2, r, 3);
  read_group_data();
  // With a single group the menu has that one entry and no "All".
  EXPECT_EQ(n_grp, 1);
  EXPECT_EQ(m_grp(1), "3");
  for (int g = 1; g <= 5; ++g) EXPECT_EQ(grp_active(g), g == 3 ? 1 : 0);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(dat_grp(k, 1), 1) << k;
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(dat.eosd(i).igrp(1), 3);

  // Row 4 cannot be read as a number. It raises a box, but the rows after it are still read, and
  // the group its point keeps, 3, does not enter the menu, which is "1", "2" and "All".
  const char* groups[] = {"1", "2", "1", "x", "2"};
  for (int r = 1; r <= 5; ++r) kit::WGridPutCellString(ids::DATA_GRID, 2, r, groups[r - 1]);
  read_group_data();
  EXPECT_EQ(n_grp, 3);
  EXPECT_EQ(m_grp(1), "1");
  EXPECT_EQ(m_grp(2), "2");
  EXPECT_EQ(m_grp(3), "All");
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text, "Error Group number in row 4");
  EXPECT_EQ(user.boxes()[0].request.title, "Information Message");
  EXPECT_EQ(dat.eosd(nsort(4)).igrp(1), 3);  // the bad row's point keeps its group
  EXPECT_EQ(dat.eosd(nsort(5)).igrp(1), 2);

  // A number above 5 is reported like unreadable text, bringing the total to two boxes.
  kit::WGridPutCellString(ids::DATA_GRID, 2, 4, "6");
  read_group_data();
  EXPECT_EQ(user.boxes().size(), 2u);
}

TEST_F(DataTest, SetKeepsTypedGroupsAndAppliesTheSelection) {
  open(data_file("tpv.dat"));
  write_data_dialog();
  // The 2 is in the grid alone at this point and reaches dat when Set reads the column.
  kit::WGridPutCellInteger(ids::DATA_GRID, 2, 2, 2);  // typed into the grid
  kit::WDialogPutString(ids::DATA_SELECTION, "4-5");
  kit::WDialogPutOption(ids::DATA_GROUP, 3);
  // The typed groups must be read before the selection is applied and the grid rewritten, or the 2
  // would be lost. Rows 4 and 5 then go to group 3, whose V0 is checked below: volumes of 99.5 at
  // 1 GPa and 98.5 at 2 GPa lie on a line that meets zero pressure at 100.5.
  data_set_group();
  EXPECT_EQ(dat.eosd(1).igrp(1), 1);
  EXPECT_EQ(dat.eosd(2).igrp(1), 2);
  EXPECT_EQ(dat.eosd(4).igrp(1), 3);
  EXPECT_EQ(dat.eosd(5).igrp(1), 3);
  // Groups 1, 2 and 3 are in use, and "All" makes the fourth entry.
  EXPECT_EQ(n_grp, 4);
  EXPECT_EQ(m_grp(4), "All");
  EXPECT_EQ(cell(2, 2), "2");
  EXPECT_EQ(text_of(ids::DATA_SELECTION), "");
  // V0 of the new groups: group 3 holds points 4 and 5 (400 K, 1 and 2 GPa).
  EXPECT_NEAR(v0g(1, 3), 100.5f, 1e-3f);
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(DataTest, ListingInDisplayOrder) {
  open(data_file("one_temperature.dat"));
  sorting_data("Pressure", 0);
  // Point 3 has pressure 2, so it is listed second; a point switched off keeps its line and shows
  // 0 as its flag.
  dat.eosd(3).iuse = 0;
  std::ostringstream out;
  write_data_log(out);
  // Slots of 15 characters: the flag in character 3, each value in its
  // layout at the start of its slot, the group in 3 characters.
  const auto row = [](char use, const char* p, const char* v) {
    // Four slots of 15 and the group's 3 characters make 63, two fewer than the header, whose last
    // word is 5 long.
    return std::string("  ") + use + std::string(12, ' ') + " 300.000" + std::string(7, ' ') + p +
           std::string(5, ' ') + v + std::string(5, ' ') + "  1\n";
  };
  const std::string header = "Active" + std::string(9, ' ') + "Temperature" + std::string(4, ' ') + "Pressure" +
                             std::string(7, ' ') + "Volume" + std::string(9, ' ') + "Group";
  // Checks the hand-built header against the 65 dashes expected under it.
  ASSERT_EQ(header.size(), 65u);
  const std::string expect = "\n" + header + "\n" + std::string(65, '-') + "\n" + row('1', "    1.0000", "    99.000") +
                             row('0', "    2.0000", "    98.000") + row('1', "    3.0000", "    97.000");
  EXPECT_EQ(out.str(), expect);
}

// Without data the page keeps its smallest shape, six columns by ten rows, and its grid, buttons
// and entry fields are disabled.
TEST_F(DataTest, NoDataPageIsEmptyAndClosed) {
  write_data_dialog();
  EXPECT_EQ(text_of(ids::DATA_POINTS), "0");
  EXPECT_EQ(text_of(ids::DATA_SELECTED), "0");
  EXPECT_EQ(grid().column_count(), 6);
  EXPECT_EQ(grid().rows, 10);
  for (int f : {ids::DATA_GRID, ids::DATA_SHOW_ALL, ids::DATA_SORT_FIELD, ids::DATA_ASCENDING, ids::DATA_DESCENDING,
                ids::DATA_SELECTION, ids::DATA_GROUP, ids::DATA_SET_GROUP})
    EXPECT_EQ(field(ids::PAGE_DATA, f).state, 0) << f;
}

}  // namespace
