// Grids: columns from the template, layout changed at run time, cells of
// every kind, cell messages with their packed positions.
#include <functional>
#include <string>

#include "kit_fixture.h"

namespace {

using namespace kit;
using namespace kitdemo;
using kit_test::KitTest;

class GridTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    open_main();
    WDialogSelect(DLG_MAIN);
    WDialogSetTab(TAB_MAIN, PAGE_GRID);
    WDialogSelect(PAGE_GRID);
  }
};

TEST_F(GridTest, EveryCellOfAColumnTakesTheTemplatesRules) {
  ASSERT_EQ(WInfoGrid(GRID_DATA, 1), 6);
  ASSERT_EQ(WInfoGrid(GRID_DATA, 3), 20);
  EXPECT_EQ(WInfoGrid(GRID_DATA, 2), 30);
  struct column {
    cell_kind kind;
    int width;
    int decimals;
    double low, high;
    std::size_t options;
    bool spinner;
    int max_length;
  };
  const column want[] = {
      {cell_kind::check_box, 0, 0, 1, -1, 0, false, 0},
      {cell_kind::integer, 0, 0, 0, 10, 0, false, 0},
      {cell_kind::real, 8, 3, 0, 5000, 0, true, 0},
      {cell_kind::menu, 0, 0, 1, -1, 3, false, 0},
      {cell_kind::toggle, 0, 0, 1, -1, 0, false, 0},
      {cell_kind::text, 0, 0, 1, -1, 0, false, 8},
  };
  for (int c = 1; c <= 6; ++c) {
    for (int r = 1; r <= 20; ++r) {
      SCOPED_TRACE(testing::Message() << "column " << c << " row " << r);
      const core::column_rules* rules = core::cell_rules(PAGE_GRID, GRID_DATA, c, r);
      ASSERT_NE(rules, nullptr);
      const column& w = want[c - 1];
      EXPECT_EQ(rules->kind, w.kind);
      EXPECT_EQ(rules->format.width, w.width);
      EXPECT_EQ(rules->format.decimals, w.decimals);
      EXPECT_EQ(rules->range.low, w.low);
      EXPECT_EQ(rules->range.high, w.high);
      EXPECT_EQ(rules->options.size(), w.options);
      EXPECT_EQ(rules->spinner, w.spinner);
      EXPECT_EQ(rules->max_length, w.max_length);
    }
  }
  // The rules act: format on write, range on read, options on choice.
  WGridPutCellReal(GRID_DATA, 3, 20, 12.34567f);
  std::string text;
  WGridGetCellString(GRID_DATA, 3, 20, text);
  EXPECT_EQ(text, "  12.346");
  WGridPutCellString(GRID_DATA, 3, 7, "6000");
  float value = -1.0f;
  WGridGetCellReal(GRID_DATA, 3, 7, value);
  EXPECT_EQ(WInfoError(1), ErrRange);
  EXPECT_EQ(value, -1.0f);
  int option = 0;
  WGridGetCellMenu(GRID_DATA, 4, 13, option, text);
  EXPECT_EQ(option, 1);
  EXPECT_EQ(text, "1");
  WGridPutCellOption(GRID_DATA, 4, 13, 4);
  EXPECT_EQ(WInfoError(1), ErrArgument);
  WGridPutCellString(GRID_DATA, 6, 2, "longer than eight");
  WGridGetCellString(GRID_DATA, 6, 2, text);
  EXPECT_EQ(text, "longer t");
  // Row labels from the table: "1".."10" and blank below.
  EXPECT_EQ(core::find_dialog(PAGE_GRID)->field(GRID_DATA)->grid.row_labels[9], "10");
  EXPECT_EQ(core::find_dialog(PAGE_GRID)->field(GRID_DATA)->grid.row_labels[10], "");
}

TEST_F(GridTest, RebuiltFromSixToTwentyTwoColumnsAndFiveHundredRows) {
  WGridPutCellCheckBox(GRID_DATA, 1, 2, 1);
  WGridPutCellReal(GRID_DATA, 3, 2, 1.5f);
  WGridColumns(GRID_DATA, 22);
  WGridRows(GRID_DATA, 500);
  for (int c = 3; c <= 22; ++c) WGridColumnKind(GRID_DATA, c, cell_kind::real);
  for (int c = 1; c <= 22; ++c) WGridLabelColumn(GRID_DATA, c, std::to_string(c));
  for (int r = 1; r <= 500; ++r) WGridLabelRow(GRID_DATA, r, std::to_string(r));
  ASSERT_EQ(WInfoError(1), ErrNone);
  EXPECT_EQ(WInfoGrid(GRID_DATA, 1), 22);
  EXPECT_EQ(WInfoGrid(GRID_DATA, 3), 500);
  // What was there stays; the new cells are empty and follow their column.
  int tick = 0;
  float value = 0.0f;
  WGridGetCellCheckBox(GRID_DATA, 1, 2, tick);
  WGridGetCellReal(GRID_DATA, 3, 2, value);
  EXPECT_EQ(tick, 1);
  EXPECT_EQ(value, 1.5f);
  WGridPutCellReal(GRID_DATA, 22, 500, 3.25f, "(F10.4)");
  std::string text;
  WGridGetCellString(GRID_DATA, 22, 500, text);
  EXPECT_EQ(text, "    3.2500");
  EXPECT_EQ(core::cell_rules(PAGE_GRID, GRID_DATA, 22, 500)->kind, cell_kind::real);
  WGridGetCellString(GRID_DATA, 21, 499, text);
  EXPECT_EQ(text, "");
  // Outside the grid.
  WGridPutCellReal(GRID_DATA, 23, 1, 1.0f);
  EXPECT_EQ(WInfoError(1), ErrCell);
  WGridPutCellReal(GRID_DATA, 1, 501, 1.0f);
  EXPECT_EQ(WInfoError(1), ErrCell);
  // And back to 6 columns of the template's kinds, 10 rows.
  WGridColumns(GRID_DATA, 6);
  WGridRows(GRID_DATA, 10);
  WGridColumnKind(GRID_DATA, 3, cell_kind::real);
  EXPECT_EQ(WInfoGrid(GRID_DATA, 1), 6);
  EXPECT_EQ(WInfoGrid(GRID_DATA, 3), 10);
  WGridGetCellCheckBox(GRID_DATA, 1, 2, tick);
  EXPECT_EQ(tick, 1);
}

TEST_F(GridTest, CellChangesSendTheGridWithPackedCells) {
  WGridStateCell(GRID_DATA, 2, 5, 2);
  WGridStateColumn(GRID_DATA, 6, 0);
  user.tick_cell(PAGE_GRID, GRID_DATA, 1, 3)
      .cell(PAGE_GRID, GRID_DATA, 3, 4, "25.5")
      .cell(PAGE_GRID, GRID_DATA, 3, 5, "-")          // no number, reported all the same
      .cell_only(PAGE_GRID, GRID_DATA, 3, 6, "7")     // typed, not confirmed
      .focus_cell(PAGE_GRID, GRID_DATA, 4, 6)         // leaving it reports both cells
      .choose_cell(PAGE_GRID, GRID_DATA, 4, 6, 3)
      .cell(PAGE_GRID, GRID_DATA, 2, 5, "3")          // read-only cell: refused
      .cell(PAGE_GRID, GRID_DATA, 6, 1, "x")          // disabled column: refused
      .cell(PAGE_GRID, GRID_DATA, 1, 1, "x")          // a check-box cell takes no text
      .tick_cell(PAGE_GRID, GRID_DATA, 7, 1);         // no such column
  const auto got = drain();
  struct expected {
    int c1, r1, c2, r2;
  };
  const expected want[] = {{1, 3, 1, 3}, {3, 4, 3, 4}, {3, 5, 3, 5}, {3, 6, 4, 6}, {4, 6, 4, 6}};
  ASSERT_EQ(got.size(), std::size(want));
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].type, FieldChanged);
    EXPECT_EQ(got[i].msg.win, PAGE_GRID);
    EXPECT_EQ(got[i].msg.value1, GRID_DATA);
    EXPECT_EQ(got[i].msg.value2, GRID_DATA);
    int c = 0, r = 0;
    WGridPos(got[i].msg.cell1, c, r);
    EXPECT_EQ(c, want[i].c1);
    EXPECT_EQ(r, want[i].r1);
    WGridPos(got[i].msg.cell2, c, r);
    EXPECT_EQ(c, want[i].c2);
    EXPECT_EQ(r, want[i].r2);
  }
  EXPECT_EQ(user.refused().size(), 4u);
  WDialogSelect(PAGE_GRID);
  std::vector<int> ticks(5, -1);
  WGridGetCheckBox(GRID_DATA, 1, ticks, 5);
  EXPECT_EQ(ticks, (std::vector<int>{0, 0, 1, 0, 0}));
  float t = 0.0f;
  WGridGetCellReal(GRID_DATA, 3, 4, t);
  EXPECT_EQ(t, 25.5f);
  WInfoError(1);
  WGridGetCellReal(GRID_DATA, 3, 5, t);
  EXPECT_EQ(WInfoError(1), ErrNumber);
  EXPECT_EQ(t, 25.5f);
  // A number beyond the float range would be kept as an infinity.
  WGridPutCellString(GRID_DATA, 3, 5, "-1e39");
  WGridGetCellReal(GRID_DATA, 3, 5, t);
  EXPECT_EQ(WInfoError(1), ErrNumber);
  EXPECT_EQ(t, 25.5f);
}

// A cell typed into and then left for a field outside the grid (a button
// of another dialog, say) is reported as the grid left: the cell as cell 1,
// no cell entered; value 2 the field entered when it is on the same page.
TEST_F(GridTest, AnEditLeftWhenTheFocusLeavesTheGridIsReported) {
  user.cell_only(PAGE_GRID, GRID_DATA, 3, 6, "7")
      .click(DLG_MAIN, BTN_QUESTION)
      .cell_only(PAGE_GRID, GRID_DATA, 3, 2, "8")
      .focus_cell(PAGE_GRID, GRID_DATA, 3, 2)  // the same cell: nothing yet
      .click(DLG_MAIN, BTN_QUESTION);
  const auto got = drain();
  ASSERT_EQ(got.size(), 4u);
  for (std::size_t i : {std::size_t{0}, std::size_t{2}}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].type, FieldChanged);
    EXPECT_EQ(got[i].msg.win, PAGE_GRID);
    EXPECT_EQ(got[i].msg.value1, GRID_DATA);
    EXPECT_EQ(got[i].msg.value2, 0);
    int c = 0, r = 0;
    WGridPos(got[i].msg.cell1, c, r);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(r, i == 0 ? 6 : 2);
    EXPECT_EQ(got[i].msg.cell2, 0);
    EXPECT_EQ(got[i + 1].type, PushButton);
  }
  WDialogSelect(PAGE_GRID);
  float v = 0.0f;
  WGridGetCellReal(GRID_DATA, 3, 6, v);
  EXPECT_EQ(v, 7.0f);
}

// A cell holding an edit not yet reported (typed without Enter) is
// reported once, before what takes the keyboard away: Tab out of the grid,
// a tab of the control whose page holds it, a button elsewhere. A text that
// is no number, confirmed by Enter, was reported then, as any other: the
// way out reports nothing more. A Tab with the keyboard elsewhere is
// refused and sends nothing.
TEST_F(GridTest, AnEditHeldInACellIsReportedOnceBeforeWhatLeavesIt) {
  struct way {
    const char* name;
    std::function<void(headless::user&)> leave;
    int then_type;  // the message of the action itself, 0 none
  };
  const way ways[] = {
      {"Tab", [](headless::user& u) { u.leave(PAGE_GRID, GRID_DATA); }, 0},
      {"the tab of another page", [](headless::user& u) { u.tab(DLG_MAIN, TAB_MAIN, PAGE_FIELDS); }, TabChanged},
      {"a button of another dialog", [](headless::user& u) { u.click(DLG_MAIN, BTN_QUESTION); }, PushButton},
  };
  for (const way& w : ways) {
    for (bool enter : {false, true}) {
      SCOPED_TRACE(std::string(w.name) + (enter ? ", after Enter on no number" : ", typed without Enter"));
      const std::size_t refused = user.refused().size();
      WDialogSelect(DLG_MAIN);
      WDialogSetTab(TAB_MAIN, PAGE_GRID);
      if (enter) user.cell(PAGE_GRID, GRID_DATA, 3, 6, "17l.3");
      else user.cell_only(PAGE_GRID, GRID_DATA, 3, 6, "7");
      w.leave(user);
      if (!enter) user.leave(PAGE_GRID, GRID_DATA);  // the keyboard is elsewhere now: refused
      const auto got = drain();
      ASSERT_EQ(got.size(), w.then_type != 0 ? 2u : 1u);
      EXPECT_EQ(got[0].type, FieldChanged);
      EXPECT_EQ(got[0].msg.win, PAGE_GRID);
      EXPECT_EQ(got[0].msg.value1, GRID_DATA);
      int c = 0, r = 0;
      WGridPos(got[0].msg.cell1, c, r);
      EXPECT_EQ(c, 3);
      EXPECT_EQ(r, 6);
      if (enter) {
        EXPECT_EQ(got[0].msg.value2, GRID_DATA) << "confirmed at Enter";
        EXPECT_EQ(got[0].msg.cell2, got[0].msg.cell1);
      } else {
        EXPECT_EQ(got[0].msg.value2, 0) << "no field of the page entered";
        EXPECT_EQ(got[0].msg.cell2, 0);
      }
      if (w.then_type != 0) {
        EXPECT_EQ(got[1].type, w.then_type);
      }
      ASSERT_EQ(user.refused().size(), refused + (enter ? 0 : 1));
      if (!enter) {
        EXPECT_EQ(user.refused().back().rfind("Tab out of", 0), 0u) << user.refused().back();
      }
      WDialogSelect(PAGE_GRID);
      std::string text;
      WGridGetCellString(GRID_DATA, 3, 6, text);
      EXPECT_EQ(text, enter ? "17l.3" : "7") << "the kit reports the text; what to do with it is the program's";
    }
  }
}

// A real cell gives back the value the program wrote, not the rounding of
// its text, for as long as it shows the text it was written as, Enter on
// it as it stands included. A text the user or the program puts there
// reads as that text; a cleared cell reads as no number.
TEST_F(GridTest, ARealCellReadsTheValueWrittenWhileItsTextIsUnchanged) {
  constexpr float written = 12.34567f;  // shown "  12.346"
  struct row {
    const char* name;
    std::function<void(headless::user&)> act;
    int error;
    float want;
  };
  const row rows[] = {
      {"as written", [](headless::user&) {}, ErrNone, written},
      {"Enter on it as it stands", [](headless::user& u) { u.cell(PAGE_GRID, GRID_DATA, 3, 4, "  12.346"); },
       ErrNone, written},
      {"left as it stands", [](headless::user& u) {
         u.cell_only(PAGE_GRID, GRID_DATA, 3, 4, "  12.346").focus_cell(PAGE_GRID, GRID_DATA, 3, 5);
       }, ErrNone, written},
      {"typed over with its rounding", [](headless::user& u) { u.cell(PAGE_GRID, GRID_DATA, 3, 4, "12.346"); },
       ErrNone, 12.346f},
      {"typed over", [](headless::user& u) { u.cell(PAGE_GRID, GRID_DATA, 3, 4, "7.5"); }, ErrNone, 7.5f},
      {"its text put by the program", [](headless::user&) { WGridPutCellString(GRID_DATA, 3, 4, "  12.346"); },
       ErrNone, 12.346f},
      {"cleared", [](headless::user&) { WDialogClearField(GRID_DATA); }, ErrNumber, -1.0f},
  };
  for (const row& c : rows) {
    SCOPED_TRACE(c.name);
    WDialogSelect(PAGE_GRID);
    WGridPutCellReal(GRID_DATA, 3, 4, written);
    c.act(user);
    (void)drain();
    WDialogSelect(PAGE_GRID);
    WInfoError(1);
    float v = -1.0f;
    WGridGetCellReal(GRID_DATA, 3, 4, v);
    EXPECT_EQ(WInfoError(1), c.error);
    EXPECT_EQ(v, c.want);
  }
  // The column's range holds for a value written as for one typed.
  WGridPutCellReal(GRID_DATA, 3, 4, 6000.0f);
  float v = -1.0f;
  WGridGetCellReal(GRID_DATA, 3, 4, v);
  EXPECT_EQ(WInfoError(1), ErrRange);
  EXPECT_EQ(v, -1.0f);
}

TEST_F(GridTest, KindsOfCellOperationsMustFitTheColumn) {
  WGridPutCellCheckBox(GRID_DATA, 3, 1, 1);
  EXPECT_EQ(WInfoError(1), ErrField);
  int option = 0;
  WGridGetCellMenu(GRID_DATA, 1, 1, option);
  EXPECT_EQ(WInfoError(1), ErrField);
  WGridPutCellCheckBox(GRID_DATA, 5, 1, 1);  // a toggle column ticks too
  EXPECT_EQ(WInfoError(1), ErrNone);
  WDialogSelect(PAGE_FIELDS);
  WGridRows(GRID_DATA, 5);  // not a grid on this page
  EXPECT_EQ(WInfoError(1), ErrField);
}

}  // namespace
