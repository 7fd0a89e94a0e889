// The dialog model on the demonstration's tables: initial state from the
// tables, reloads, radio groups, menus, field ids per dialog, reads that fail.
#include <array>

#include "kit_fixture.h"

namespace {

using namespace kit;
using namespace kitdemo;
using kit_test::KitTest;

class DialogTest : public KitTest {};

TEST_F(DialogTest, LoadGivesTheTableStateAndReloadRestoresIt) {
  WDialogLoad(PAGE_FIELDS);
  ASSERT_EQ(WInfoError(1), ErrNone);
  // Change one field of every kind that holds state.
  WDialogPutString(TXT_NAME, "changed");
  WDialogPutReal(REAL_PRESSURE, 7.5f);
  WDialogPutCheckBox(CHK_LEFT, 0);
  WDialogPutRadioButton(RAD_Z);
  const std::array<std::string, 2> opts{"p", "q"};
  WDialogPutMenu(MENU_MODEL, opts, 2, 2);
  WDialogFieldState(REAL_DISABLED, 1);
  WDialogPutString(LBL_LEFT, "moved");

  WDialogLoad(PAGE_FIELDS);
  std::string text;
  WDialogGetString(TXT_NAME, text);
  EXPECT_EQ(text, "name");
  WDialogGetString(REAL_PRESSURE, text);
  EXPECT_EQ(text, "0.0000");
  WDialogGetString(LBL_LEFT, text);
  EXPECT_EQ(text, "Left");
  int tick = 0;
  WDialogGetCheckBox(CHK_LEFT, tick);
  EXPECT_EQ(tick, 1);
  int pos = 0;
  WDialogGetRadioButton(RAD_X, pos);
  EXPECT_EQ(pos, 2);
  int option = 0;
  WDialogGetMenu(MENU_MODEL, option, text);
  EXPECT_EQ(option, 1);
  EXPECT_EQ(text, "None");
  const core::dialog_state* d = core::find_dialog(PAGE_FIELDS);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->field(REAL_DISABLED)->state, core::StateDisabled);
  EXPECT_EQ(d->field(TXT_HIDDEN)->state, core::StateHidden);
  EXPECT_EQ(WInfoError(1), ErrNone);
}

TEST_F(DialogTest, LoadingADialogLoadsItsPagesAndUnloadingRemovesThem) {
  WDialogLoad(DLG_MAIN);
  for (int page : {PAGE_FIELDS, PAGE_GRID, PAGE_SPARE}) EXPECT_NE(core::find_dialog(page), nullptr) << page;
  int page = 0;
  WDialogGetTab(TAB_MAIN, page);
  EXPECT_EQ(page, PAGE_FIELDS);
  WDialogUnload();
  for (int id : {DLG_MAIN, PAGE_FIELDS, PAGE_GRID, PAGE_SPARE}) EXPECT_EQ(core::find_dialog(id), nullptr) << id;
  WDialogLoad(999);
  EXPECT_EQ(WInfoError(1), ErrDialog);
}

TEST_F(DialogTest, RadioGroupsStartWithNoneOrTheTickedButton) {
  WDialogLoad(PAGE_FIELDS);
  struct row {
    const char* name;
    int any_member;
    int expected;
  };
  constexpr row rows[] = {
      {"none ticked, asked by its first button", RAD_A, 0},
      {"none ticked, asked by another member", RAD_C, 0},
      {"Y ticked", RAD_X, 2},
      {"Y ticked, asked by Z", RAD_Z, 2},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    int pos = -1;
    WDialogGetRadioButton(r.any_member, pos);
    EXPECT_EQ(pos, r.expected);
  }
  // Selecting in one group leaves the other alone; one button per group.
  WDialogPutRadioButton(RAD_B);
  int first = 0, second = 0;
  WDialogGetRadioButton(RAD_A, first);
  WDialogGetRadioButton(RAD_X, second);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 2);
  WDialogPutRadioButton(RAD_C);
  WDialogGetRadioButton(RAD_A, first);
  EXPECT_EQ(first, 3);
  int ticks = 0;
  for (int id : {RAD_A, RAD_B, RAD_C}) ticks += core::find_dialog(PAGE_FIELDS)->field(id)->tick;
  EXPECT_EQ(ticks, 1);
  // Clearing a group leaves none selected.
  WDialogClearField(RAD_X);
  WDialogGetRadioButton(RAD_Y, second);
  EXPECT_EQ(second, 0);
}

TEST_F(DialogTest, DropDownListsShowTheirFirstOptionOrNone) {
  WDialogLoad(PAGE_FIELDS);
  int option = -1;
  std::string text = "x";
  WDialogGetMenu(MENU_GROUP, option, text);
  EXPECT_EQ(option, 0);
  EXPECT_EQ(text, "");
  WDialogPutOption(MENU_GROUP, 3);
  WDialogGetMenu(MENU_GROUP, option, text);
  EXPECT_EQ(option, 3);
  EXPECT_EQ(text, "3");
  // Replacing the options; an out-of-list selection is refused.
  const std::vector<std::string> opts{"1", "2", "All"};
  WDialogPutMenu(MENU_GROUP, opts, 3, 3);
  WDialogGetMenu(MENU_GROUP, option, text);
  EXPECT_EQ(text, "All");
  WDialogPutOption(MENU_GROUP, 4);
  EXPECT_EQ(WInfoError(1), ErrArgument);
  WDialogGetMenu(MENU_GROUP, option);
  EXPECT_EQ(option, 3);
}

TEST_F(DialogTest, AFieldIdAddressesTheSelectedDialog) {
  // 3201 is a check box on the fields page and a real field in the modeless dialog.
  WDialogLoad(PAGE_FIELDS);
  WDialogLoad(DLG_MODELESS);
  WDialogSelect(PAGE_FIELDS);
  WDialogPutCheckBox(FLD_RECURRING, 1);
  EXPECT_EQ(WInfoError(1), ErrNone);
  WDialogPutReal(FLD_RECURRING, 2.5f);  // a check box holds no number
  EXPECT_EQ(WInfoError(1), ErrNone);    // (its caption takes the text)
  WDialogSelect(DLG_MODELESS);
  WDialogPutReal(FLD_RECURRING, 4.25f);
  WDialogPutCheckBox(FLD_RECURRING, 1);
  EXPECT_EQ(WInfoError(1), ErrField);
  float value = 0.0f;
  WDialogGetReal(FLD_RECURRING, value);
  EXPECT_EQ(value, 4.25f);
  WDialogSelect(PAGE_FIELDS);
  int tick = 0;
  WDialogGetCheckBox(FLD_RECURRING, tick);
  EXPECT_EQ(tick, 1);
  // A field the selected dialog lacks.
  WDialogGetCheckBox(CHK_PLAIN, tick);
  EXPECT_EQ(WInfoError(1), ErrNone);
  WDialogSelect(DLG_MODELESS);
  WDialogGetCheckBox(CHK_PLAIN, tick);
  EXPECT_EQ(WInfoError(1), ErrField);
}

TEST_F(DialogTest, AFailedNumberReadLeavesTheValueAndSetsTheError) {
  open_main();
  WDialogSelect(PAGE_FIELDS);
  struct row {
    const char* name;
    int field;
    const char* typed;
    int error;
  };
  constexpr row rows[] = {
      {"letters in a real", REAL_PRESSURE, "12a", ErrNumber},
      {"a lone minus", REAL_PRESSURE, "-", ErrNumber},
      {"blank", REAL_PRESSURE, "   ", ErrNumber},
      {"two points", REAL_PRESSURE, "1.2.3", ErrNumber},
      {"infinity", REAL_PRESSURE, "inf", ErrNumber},
      // Beyond the float range: the value would be kept as an infinity.
      {"above the float range", REAL_PRESSURE, "1e39", ErrNumber},
      {"below the float range", REAL_PRESSURE, "-1e39", ErrNumber},
      {"beyond a double", REAL_PRESSURE, "1e400", ErrNumber},
      {"above the range", REAL_TEMP, "6000", ErrRange},
      {"below the range", REAL_TEMP, "-1", ErrRange},
      {"a real in an integer", INT_COUNT, "2.5", ErrNumber},
      {"integer above its range", INT_COUNT, "101", ErrRange},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(core::user_edit(PAGE_FIELDS, r.field, r.typed));
    WInfoError(1);
    float value = 77.0f;
    int number = 77;
    if (r.field == INT_COUNT) WDialogGetInteger(r.field, number);
    else WDialogGetReal(r.field, value);
    EXPECT_EQ(WInfoError(1), r.error);
    EXPECT_EQ(value, 77.0f);
    EXPECT_EQ(number, 77);
    EXPECT_EQ(WInfoError(1), ErrNone);  // the read cleared it
  }
  // Good texts read, with blanks and an exponent.
  ASSERT_TRUE(core::user_edit(PAGE_FIELDS, REAL_PRESSURE, "  -1.5E2 "));
  float value = 0.0f;
  WDialogGetReal(REAL_PRESSURE, value);
  EXPECT_EQ(WInfoError(1), ErrNone);
  EXPECT_EQ(value, -150.0f);
  // The largest magnitudes a float holds still read, and a double field
  // takes what a float cannot.
  ASSERT_TRUE(core::user_edit(PAGE_FIELDS, REAL_PRESSURE, "-3.4e38"));
  WDialogGetReal(REAL_PRESSURE, value);
  EXPECT_EQ(WInfoError(1), ErrNone);
  EXPECT_FLOAT_EQ(value, -3.4e38f);
  ASSERT_TRUE(core::user_edit(PAGE_FIELDS, REAL_PRESSURE, "1e39"));
  double wide = 0.0;
  WDialogGetDouble(REAL_PRESSURE, wide);
  EXPECT_EQ(WInfoError(1), ErrNone);
  EXPECT_DOUBLE_EQ(wide, 1e39);
}

TEST_F(DialogTest, RealsShowTheFieldsFormatOrTheOneGiven) {
  WDialogLoad(PAGE_FIELDS);
  struct row {
    const char* name;
    int field;
    float value;
    const char* format;
    const char* shown;
  };
  const row rows[] = {
      {"own F12.4", REAL_PRESSURE, 1.23456f, "", "      1.2346"},
      {"own F7.1", REAL_TEMP, 298.15f, "", "  298.1"},  // 298.15f is just below 298.15
      {"own format overflows", REAL_TEMP, 123456789.0f, "", "*******"},
      {"given format wins", REAL_PRESSURE, 2.5f, "(F6.2)", "  2.50"},
      {"rounding to zero shows no sign", REAL_PRESSURE, -0.00001f, "", "      0.0000"},
      {"no format anywhere", TXT_NAME, 0.1f, "", "0.1"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    WDialogPutReal(r.field, r.value, r.format);
    std::string text;
    WDialogGetString(r.field, text);
    EXPECT_EQ(text, r.shown);
  }
}

TEST_F(DialogTest, ProgramWritesSendNoMessages) {
  open_main();
  WMessageEnable(MouseMove, 1);
  WDialogSelect(PAGE_FIELDS);
  WDialogPutString(TXT_NAME, "x");
  WDialogPutReal(REAL_PRESSURE, 1.0f);
  WDialogPutInteger(INT_COUNT, 3);
  WDialogPutCheckBox(CHK_PLAIN, 1);
  WDialogPutRadioButton(RAD_B);
  WDialogPutOption(MENU_MODEL, 2);
  WDialogClearField(TXT_NAME);
  WDialogFieldState(INT_COUNT, 0);
  WDialogSelect(DLG_MAIN);
  WDialogSetTab(TAB_MAIN, PAGE_GRID);
  WDialogTabState(TAB_MAIN, PAGE_SPARE, 0);
  WDialogSelect(PAGE_GRID);
  WGridColumns(GRID_DATA, 8);
  WGridRows(GRID_DATA, 30);
  WGridPutCellReal(GRID_DATA, 3, 1, 5.0f);
  WGridPutCellCheckBox(GRID_DATA, 1, 1, 1);
  WGridPutCellOption(GRID_DATA, 4, 1, 2);
  WGridStateCell(GRID_DATA, 3, 2, 2);
  WMenuSetState(CMD_MARK, 2, 1);
  WindowOutStatusBar(1, "x");
  EXPECT_TRUE(drain().empty());
  EXPECT_EQ(WInfoError(1), ErrNone);
}

TEST_F(DialogTest, TextFieldsKeepAtMostTheirMaximumLength) {
  open_main();
  WDialogSelect(PAGE_FIELDS);
  WDialogPutString(TXT_NAME, "0123456789abc");
  std::string text;
  WDialogGetString(TXT_NAME, text);
  EXPECT_EQ(text, "0123456789");
  ASSERT_TRUE(core::user_edit(PAGE_FIELDS, TXT_NAME, "abcdefghijklmno"));
  WDialogGetString(TXT_NAME, text);
  EXPECT_EQ(text, "abcdefghij");
}

// A control key that edits nothing (Ctrl+A gives byte 1) and a pasted text
// with tabs or line ends put no control character into a field or a cell:
// the field holds what the user can see in it, a number reads, the length
// limit counts the characters kept. The program's own writes stay as given.
TEST_F(DialogTest, TypingPutsNoControlCharacterIntoAFieldOrACell) {
  open_main();
  struct row {
    const char* name;
    int field;
    std::string typed, kept;
  };
  const row rows[] = {
      {"Ctrl+A within a name", TXT_NAME, "ab\x01" "cd", "abcd"},
      {"every control and DEL", TXT_NAME, "\x01\x08\t\n\x0b\r\x1b\x1f\x7fz", "z"},
      {"controls only", TXT_NAME, "\x01\x05", ""},
      {"a letter of two bytes stays whole", TXT_NAME, "donn\xc3\xa9" "es\t", "donn\xc3\xa9" "es"},
      {"the limit counts what is kept", TXT_NAME, "\x01\x01\x01" "abcdefghijkl", "abcdefghij"},
      {"a pasted number with its line end", REAL_PRESSURE, "2.5\r\n", "2.5"},
  };
  WDialogSelect(PAGE_FIELDS);
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(core::user_edit(PAGE_FIELDS, r.field, r.typed));
    std::string text;
    WDialogGetString(r.field, text);
    EXPECT_EQ(text, r.kept);
  }
  float value = 0.0f;
  WDialogGetReal(REAL_PRESSURE, value);
  EXPECT_EQ(WInfoError(1), ErrNone);
  EXPECT_EQ(value, 2.5f);
  WDialogPutString(TXT_NAME, "a\tb");
  std::string text;
  WDialogGetString(TXT_NAME, text);
  EXPECT_EQ(text, "a\tb") << "the program's text";

  // A cell: the pasted value is kept without its tab and confirmed as a number.
  WDialogSelect(DLG_MAIN);
  WDialogSetTab(TAB_MAIN, PAGE_GRID);
  WDialogSelect(PAGE_GRID);
  ASSERT_TRUE(core::user_cell_edit(PAGE_GRID, GRID_DATA, 3, 4, "\t25.5\x01", true));
  WGridGetCellString(GRID_DATA, 3, 4, text);
  EXPECT_EQ(text, "25.5");
  WGridGetCellReal(GRID_DATA, 3, 4, value);
  EXPECT_EQ(value, 25.5f);
  int confirmed = 0;
  for (const taken& t : drain())
    if (t.type == FieldChanged && t.msg.value1 == GRID_DATA && t.msg.cell1 == t.msg.cell2) {
      int c = 0, r = 0;
      WGridPos(t.msg.cell1, c, r);
      confirmed += c == 3 && r == 4;
    }
  EXPECT_EQ(confirmed, 1) << "the cell's number is confirmed";
}

}  // namespace
