// Messages of the user's actions: what each sends, what is refused, the
// enable mask, tabs, and a script that runs out.
#include "kit_fixture.h"

namespace {

using namespace kit;
using namespace kitdemo;
using kit_test::KitTest;

class MessageTest : public KitTest {};

TEST_F(MessageTest, ConfirmSendsTheFieldTwiceAndAFocusMoveSendsLeftAndEntered) {
  open_main();
  // REAL_PRESSURE reports its edits (option 3); INT_COUNT does not.
  WDialogSelect(PAGE_FIELDS);
  WDialogFieldOptions(REAL_PRESSURE, 3, 1);
  user.type(PAGE_FIELDS, REAL_PRESSURE, "2.5")   // confirmed: (3113, 3113)
      .type(PAGE_FIELDS, INT_COUNT, "7")         // no option 3: Enter reports nothing
      .focus(PAGE_FIELDS, TXT_NAME)              // leaving the unreported edit: (3112, 3111)
      .type(PAGE_FIELDS, REAL_PRESSURE, "-")     // not a number, still reported: (3113, 3113)
      .focus(PAGE_FIELDS, INT_COUNT)             // nothing left to report
      .tick(PAGE_FIELDS, CHK_PLAIN)              // (3124, 3124)
      .tick(PAGE_FIELDS, RAD_Z)                  // (3143, 3143)
      .tick(PAGE_FIELDS, RAD_Z)                  // already selected: nothing
      .choose(PAGE_FIELDS, MENU_MODEL, 3)        // (3151, 3151)
      .click(DLG_MAIN, BTN_PLAIN);               // not on this dialog: refused
  const auto got = drain();
  struct expected {
    int type, win, v1, v2;
  };
  const expected want[] = {
      {FieldChanged, PAGE_FIELDS, REAL_PRESSURE, REAL_PRESSURE},
      {FieldChanged, PAGE_FIELDS, INT_COUNT, TXT_NAME},
      {FieldChanged, PAGE_FIELDS, REAL_PRESSURE, REAL_PRESSURE},
      {FieldChanged, PAGE_FIELDS, CHK_PLAIN, CHK_PLAIN},
      {FieldChanged, PAGE_FIELDS, RAD_Z, RAD_Z},
      {FieldChanged, PAGE_FIELDS, MENU_MODEL, MENU_MODEL},
  };
  ASSERT_EQ(got.size(), std::size(want));
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].type, want[i].type);
    EXPECT_EQ(got[i].msg.win, want[i].win);
    EXPECT_EQ(got[i].msg.value1, want[i].v1);
    EXPECT_EQ(got[i].msg.value2, want[i].v2);
  }
  EXPECT_EQ(user.refused().size(), 1u);
  int pos = 0;
  WDialogSelect(PAGE_FIELDS);
  WDialogGetRadioButton(RAD_X, pos);
  EXPECT_EQ(pos, 3);
}

// Enter in a number field that reports its edits reaches the program's
// handler whatever was typed; the handler's read then fails (error code set,
// old value kept) and the handler says what is wrong.
TEST_F(MessageTest, EnterOnATextThatIsNoNumberReachesTheHandlerWithTheText) {
  open_main();
  WDialogSelect(PAGE_FIELDS);
  WDialogFieldOptions(REAL_PRESSURE, 3, 1);
  WDialogPutReal(REAL_PRESSURE, 2.5);
  struct read {
    std::string text;
    int error;
    float value;
  };
  std::vector<read> handled;
  user.type(PAGE_FIELDS, REAL_PRESSURE, "10,5")
      .type(PAGE_FIELDS, REAL_PRESSURE, "")
      .type(PAGE_FIELDS, REAL_PRESSURE, "7.25");
  // The program's loop: each message handled as it comes.
  for (;;) {
    taken t;
    try {
      WMessage(t.type, t.msg);
    } catch (const headless::script_exhausted&) {
      break;
    }
    ASSERT_EQ(t.type, FieldChanged);
    ASSERT_EQ(t.msg.win, PAGE_FIELDS);
    ASSERT_EQ(t.msg.value1, REAL_PRESSURE);
    ASSERT_EQ(t.msg.value2, REAL_PRESSURE);
    // What a program's handler does: read the text and the number.
    WDialogSelect(t.msg.win);
    read r;
    WDialogGetString(t.msg.value1, r.text);
    WInfoError(1);
    r.value = -1.0f;
    WDialogGetReal(t.msg.value1, r.value);
    r.error = WInfoError(1);
    handled.push_back(r);
  }
  ASSERT_EQ(handled.size(), 3u);
  EXPECT_EQ(handled[0].text, "10,5");
  EXPECT_NE(handled[0].error, ErrNone);
  EXPECT_EQ(handled[0].value, -1.0f);  // a failed read leaves the caller's value
  EXPECT_EQ(handled[1].text, "");
  EXPECT_NE(handled[1].error, ErrNone);
  EXPECT_EQ(handled[2].text, "7.25");
  EXPECT_EQ(handled[2].error, ErrNone);
  EXPECT_EQ(handled[2].value, 7.25f);  // exact in binary
}

TEST_F(MessageTest, DisabledHiddenAndUnshownTargetsAreRefused) {
  open_main();
  WDialogSelect(PAGE_FIELDS);
  WDialogFieldState(CHK_PLAIN, 0);
  WDialogFieldState(INT_COUNT, 2);
  WDialogLoad(DLG_MODAL);  // loaded, never shown
  user.tick(PAGE_FIELDS, CHK_PLAIN)             // disabled by the program
      .type(PAGE_FIELDS, REAL_DISABLED, "1")    // disabled in the table
      .type(PAGE_FIELDS, TXT_HIDDEN, "x")       // hidden in the table
      .type(PAGE_FIELDS, INT_COUNT, "5")        // read-only
      .type(DLG_MODAL, TXT_MODAL, "x")          // dialog not shown
      .tick_cell(PAGE_GRID, GRID_DATA, 1, 1)    // page not current
      .click(PAGE_FIELDS, 9999)                 // no such field
      .tick(PAGE_FIELDS, CHK_LEFT);             // taken
  const auto got = drain();
  EXPECT_EQ(user.refused().size(), 7u);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].msg.value1, CHK_LEFT);
  int tick = 1;
  WDialogSelect(PAGE_FIELDS);
  WDialogGetCheckBox(CHK_PLAIN, tick);
  EXPECT_EQ(tick, 0);
  std::string text;
  WDialogGetString(REAL_DISABLED, text);
  EXPECT_EQ(text, "1.0000");
}

TEST_F(MessageTest, ATabChangeCarriesThePagesAndADisabledTabIsRefused) {
  open_main();
  WDialogSelect(DLG_MAIN);
  WDialogTabState(TAB_MAIN, PAGE_SPARE, 0);
  user.tab(DLG_MAIN, TAB_MAIN, PAGE_GRID)
      .tab(DLG_MAIN, TAB_MAIN, PAGE_SPARE)   // disabled
      .tab(DLG_MAIN, TAB_MAIN, 12345)        // not a page of it
      .tab(DLG_MAIN, TAB_MAIN, PAGE_FIELDS);
  const auto got = drain();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].type, TabChanged);
  EXPECT_EQ(got[0].msg.win, DLG_MAIN);
  EXPECT_EQ(got[0].msg.value1, PAGE_FIELDS);
  EXPECT_EQ(got[0].msg.value2, PAGE_GRID);
  EXPECT_EQ(got[1].msg.value1, PAGE_GRID);
  EXPECT_EQ(got[1].msg.value2, PAGE_FIELDS);
  EXPECT_EQ(user.refused().size(), 2u);
  // The program may still show a disabled page; the user may act on nothing there.
  WDialogSelect(DLG_MAIN);
  WDialogSetTab(TAB_MAIN, PAGE_SPARE);
  int page = 0;
  WDialogGetTab(TAB_MAIN, page);
  EXPECT_EQ(page, PAGE_SPARE);
  EXPECT_TRUE(drain().empty());
}

TEST_F(MessageTest, TheEnableMaskDropsDisabledTypes) {
  open_main();
  WMessageEnable(FieldChanged, 0);
  user.tick(PAGE_FIELDS, CHK_PLAIN)     // dropped: field changes off
      .mouse_move(0.5f, 0.5f)            // dropped: off at start
      .key(KeyF1)                        // delivered
      .run([] { WMessageEnable(MouseMove, 1); })
      .mouse_move(0.25f, 0.75f)          // delivered
      .toolbar(CMD_HELLO)                // delivered
      .run([] { WMessageEnable(KeyDown, 0); })
      .key('a');                         // dropped
  const auto got = drain();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].type, KeyDown);
  EXPECT_EQ(got[0].msg.value1, KeyF1);
  EXPECT_EQ(got[1].type, MouseMove);
  EXPECT_FLOAT_EQ(got[1].msg.gx, 0.25f);
  EXPECT_FLOAT_EQ(got[1].msg.gy, 0.75f);
  EXPECT_EQ(got[2].type, MenuSelect);
  EXPECT_EQ(got[2].msg.value1, CMD_HELLO);
  // The check box itself changed: only the message was dropped.
  int tick = 0;
  WDialogSelect(PAGE_FIELDS);
  WDialogGetCheckBox(CHK_PLAIN, tick);
  EXPECT_EQ(tick, 1);
}

TEST_F(MessageTest, DisablingATypeAlsoDropsWhatIsQueued) {
  open_main();
  core::user_key(0, 'x');
  core::user_command(CMD_HELLO);
  WMessageEnable(KeyDown, 0);
  int type = 0;
  message m;
  WMessagePeek(type, m);
  EXPECT_EQ(type, MenuSelect);
  WMessagePeek(type, m);
  EXPECT_EQ(type, 0);
}

TEST_F(MessageTest, DisabledToolbarButtonsAreRefusedAndTicksAreTheProgramsOwn) {
  open_main();
  WMenuSetState(CMD_HELLO, 1, 0);
  user.toolbar(CMD_HELLO).toolbar(CMD_MARK).toolbar(40001);
  const auto got = drain();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].msg.value1, CMD_MARK);
  EXPECT_EQ(user.refused().size(), 2u);
  int ticked = -1;
  WMenuGetState(CMD_MARK, 2, ticked);
  EXPECT_EQ(ticked, 0);
}

TEST_F(MessageTest, AScriptThatRunsOutWhileTheProgramWaitsEndsTheTest) {
  user.toolbar(CMD_HELLO);
  EXPECT_THROW(kitdemo::run(), headless::script_exhausted);
  EXPECT_EQ(user.steps_left(), 0u);
}

TEST_F(MessageTest, TheDemoLoopEndsOnTheCloseBoxOfTheMainWindow) {
  std::vector<int> types;
  kitdemo::set_trace([&](int type, const message&) { types.push_back(type); });
  user.toolbar(CMD_HELLO).close_window(0);
  EXPECT_EQ(kitdemo::run(), 0);
  kitdemo::set_trace(nullptr);
  EXPECT_EQ(types, (std::vector<int>{MenuSelect, CloseRequest}));
  EXPECT_EQ(core::find_window(0), nullptr);
}

}  // namespace

namespace {

using namespace kit;
using namespace kit::res;

// A panel with a tab control whose first page holds a tab control of its
// own, as the fitting program's main panel does.
const resource_set& nested_set() {
  static const resource_set set = [] {
    resource_set r;
    dialog_builder panel(1, 200, 200, dialog_style::child);
    panel.add(tab_control(10, {{2, "Outer A"}, {5, "Outer B"}}, 2).size(0, 150));
    dialog_builder a(2, 180, 140, dialog_style::child);
    a.add(tab_control(20, {{3, "Inner 1"}, {4, "Inner 2"}}, 3).size(0, 100));
    dialog_builder p3(3, 160, 80, dialog_style::child);
    p3.add(check_box(30, "three"));
    dialog_builder p4(4, 160, 80, dialog_style::child);
    p4.add(check_box(40, "four"));
    dialog_builder p5(5, 160, 80, dialog_style::child);
    p5.add(check_box(50, "five"));
    dialog_builder work(6, 100, 40, dialog_style::popup, "Working...");
    work.add(label(60, "Working..."));
    r.dialogs = {panel.build(), a.build(), p3.build(), p4.build(), p5.build(), work.build()};
    return r;
  }();
  return set;
}

class NestedPagesTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    install(&nested_set());
    WInitialise();
    window_options w;
    w.dialog = 1;
    WindowOpen(w);
    WMessageEnable(FieldChanged, 1);
    WMessageEnable(TabChanged, 1);
  }
};

TEST_F(NestedPagesTest, OnlyTheCurrentPageChainTakesInput) {
  user.tick(4, 40)            // inner page not current: refused
      .tick(3, 30)            // taken
      .tab(2, 20, 4)          // inner switch: (3, 4) from dialog 2
      .tick(4, 40)            // taken now
      .tab(1, 10, 5)          // outer switch: (2, 5) from dialog 1
      .tick(4, 40)            // its outer page is gone: refused
      .tick(5, 50);           // taken
  const auto got = drain();
  struct expected {
    int type, win, v1, v2;
  };
  const expected want[] = {
      {FieldChanged, 3, 30, 30}, {TabChanged, 2, 3, 4}, {FieldChanged, 4, 40, 40},
      {TabChanged, 1, 2, 5},     {FieldChanged, 5, 50, 50},
  };
  ASSERT_EQ(got.size(), std::size(want));
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].type, want[i].type);
    EXPECT_EQ(got[i].msg.win, want[i].win);
    EXPECT_EQ(got[i].msg.value1, want[i].v1);
    EXPECT_EQ(got[i].msg.value2, want[i].v2);
  }
  EXPECT_EQ(user.refused().size(), 2u);
}

TEST_F(NestedPagesTest, ASemiModelessDialogReturnsAtOnceAndTakesAllInputWhileUp) {
  WDialogLoad(6);
  WDialogShow(-1, -1, 0, SemiModeless);  // returns without waiting for the user
  // The busy program peeks: with no step scripted this neither waits nor fails.
  for (int i = 0; i < 25; ++i) {
    int type = -1;
    message m;
    WMessagePeek(type, m);
    EXPECT_EQ(type, 0);
    WFlushBuffer();
  }
  user.tick(3, 30)  // refused while the working dialog is up
      .run([] {
        WDialogSelect(6);
        WDialogUnload();
      })
      .tick(3, 30);  // taken
  const auto got = drain();
  EXPECT_EQ(user.refused().size(), 1u);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].msg.value1, 30);
}

// The window manager's close box used while an estimate's working dialog
// is up (the program only peeks then): the request is kept, once, and comes
// when the dialog has gone, as a close during a computation without a
// dialog does. One for a window the program closed meanwhile is dropped,
// and one behind a modal dialog is refused, as at any other time.
TEST_F(NestedPagesTest, ACloseRequestWhileAWorkingDialogIsUpComesWhenItHasGone) {
  int child = 0;
  WindowOpenChild(child, window_options{});
  WDialogLoad(6);
  WDialogShow(-1, -1, 0, SemiModeless);
  core::user_close_window(0);
  core::user_close_window(0);  // used twice: one request
  core::user_close_window(child);
  WindowCloseChild(child);
  int type = -1;
  message m;
  for (int i = 0; i < 3; ++i) {
    WMessagePeek(type, m);
    EXPECT_EQ(type, 0) << "held while the working dialog is up";
  }
  WDialogSelect(6);
  WDialogUnload();
  WMessagePeek(type, m);
  EXPECT_EQ(type, CloseRequest);
  EXPECT_EQ(m.win, 0);
  WMessagePeek(type, m);
  EXPECT_EQ(type, 0);

  // A modal dialog waits for its answer: the window behind takes no close.
  user.run([] { core::user_close_window(0); }).run([] {
    WDialogSelect(6);
    WDialogUnload();
  });
  WDialogLoad(6);
  WDialogShow(-1, -1, 0, Modal);
  WMessagePeek(type, m);
  EXPECT_EQ(type, 0);
}

}  // namespace
