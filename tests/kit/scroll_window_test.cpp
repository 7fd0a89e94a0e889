// The library's Yes/No boxes and scrolling text window on the kit, after
// WInitialise has installed its window hook: one "Info Window" child of half
// the screen height whose editor collects the lines, reopened when it was
// closed behind the library's back; the boxes' buttons, icons, titles and
// answers.
#include <string>

#include "kit_fixture.h"
#include "pelk_io_messages.h"

namespace {

using namespace kit;
using kit_test::KitTest;
namespace msg = pelk_io_messages;

// Follows two variables of the message module, win_console and wscroll, against the kit's own list
// of windows. A write opens the window or reuses it, and closing it puts the variables back to -1
// and false. The box test queues the user's answers before the boxes are shown and inspects the
// recorded requests afterwards. The last test runs the whole demo with a scripted user, so its
// values are collected inside the steps and compared once the run has ended.
class ScrollWindowTest : public KitTest {
 protected:
  void TearDown() override {
    // The handle and flag belong to the module and outlive a test, so they are reset while the
    // kit's fixture is still up.
    msg::close_scroll_window();
    KitTest::TearDown();
  }

  static int child_windows() {
    // Only child windows are counted, so the root window does not hide a second Info Window opened
    // by mistake.
    int n = 0;
    for (const core::window_state& w : core::state().windows)
      if (w.kind == core::window_kind::child) ++n;
    return n;
  }
};

TEST_F(ScrollWindowTest, TwoWritesOpenOneInfoWindowHoldingBothLines) {
  open_main();
  msg::write_scroll_text("msg1");
  msg::write_scroll_text("msg2   ");
  const int h = msg::win_console;
  const core::window_state* w = core::find_window(h);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->kind, core::window_kind::child);
  EXPECT_EQ(w->title, "Info Window");
  EXPECT_EQ(w->height, WInfoScreen(2) / 2);
  EXPECT_TRUE(w->has_editor);
  // Trailing blanks of a message are trimmed, and each line is followed by a line feed and one
  // blank. That makes 4 + 2 characters per line, hence the 12 below.
  EXPECT_EQ(WEditGetText(h), "msg1\n msg2\n ");
  EXPECT_EQ(WInfoEditor(h, 2), 12);
  EXPECT_EQ(child_windows(), 1);
  EXPECT_EQ(core::state().selected_window, 0);  // back to the root window
  EXPECT_EQ(WInfoError(1), ErrNone);
}

TEST_F(ScrollWindowTest, WithoutAnEditorNothingIsWrittenAndNoErrorRaised) {
  open_main();
  // With 2 as second argument the window opens without an editor, yet wscroll still becomes true
  // because the window is open.
  msg::write_scroll_text("first", 2);
  const int h = msg::win_console;
  ASSERT_NE(core::find_window(h), nullptr);
  EXPECT_FALSE(core::find_window(h)->has_editor);
  EXPECT_TRUE(msg::wscroll);
  // The plain form would normally bring an editor, but an open window is reused as it is and the
  // line is dropped.
  msg::write_scroll_text("second");
  EXPECT_EQ(msg::win_console, h);
  EXPECT_EQ(child_windows(), 1);
  EXPECT_EQ(WInfoError(1), ErrNone);
}

TEST_F(ScrollWindowTest, CloseResetsAndAWindowClosedElsewhereIsReopened) {
  open_main();
  msg::write_scroll_text("one");
  const int first = msg::win_console;
  msg::close_scroll_window();
  EXPECT_EQ(core::find_window(first), nullptr);
  EXPECT_EQ(msg::win_console, -1);
  EXPECT_FALSE(msg::wscroll);

  msg::write_scroll_text("two");
  const int second = msg::win_console;
  EXPECT_NE(second, first);
  EXPECT_EQ(WEditGetText(second), "two\n ");

  // Closed behind the library's back: the next line goes to a new window.
  WindowCloseChild(second);
  // win_console still holds the closed handle here, so the write has to check it against the kit
  // before using it.
  msg::write_scroll_text("three");
  const int third = msg::win_console;
  EXPECT_NE(third, second);
  ASSERT_NE(core::find_window(third), nullptr);
  EXPECT_EQ(WEditGetText(third), "three\n ");
  EXPECT_EQ(child_windows(), 1);
  EXPECT_EQ(WInfoError(1), ErrNone);

  // WInitialise starts a new kit: the old handle is forgotten.
  WInitialise();
  EXPECT_EQ(msg::win_console, -1);
  EXPECT_FALSE(msg::wscroll);
}

TEST_F(ScrollWindowTest, QuestionAndStopBoxesShowYesNoAndTheAnswerIsTheKits) {
  open_main();
  // Answers are used in the order they were queued: 2 for the question, 1 for the stop box.
  user.answer_box(2).answer_box(1);
  msg::question_message("Overwrite the file?", std::string(90, 'T'));
  EXPECT_EQ(WInfoDialog(4), 2);
  msg::stop_message("Stop the fit?");
  EXPECT_EQ(WInfoDialog(4), 1);
  ASSERT_EQ(user.boxes().size(), 2u);
  const core::message_box_request& q = user.boxes()[0].request;
  EXPECT_EQ(q.buttons, ButtonYesNo);
  EXPECT_EQ(q.icon, IconQuestion);
  EXPECT_EQ(q.default_button, 1);
  EXPECT_EQ(q.text, "Overwrite the file?");
  // The title passed had 90 characters; 80 are kept.
  EXPECT_EQ(q.title, std::string(80, 'T'));
  const core::message_box_request& s = user.boxes()[1].request;
  EXPECT_EQ(s.buttons, ButtonYesNo);
  EXPECT_EQ(s.icon, IconStop);
  EXPECT_EQ(s.title, "");
}

TEST_F(ScrollWindowTest, TheDemosInfoButtonWritesTwoLinesAndTheCloseBoxClosesTheWindow) {
  int window = -1;
  std::string text, echo;
  user.click(kitdemo::DLG_MAIN, kitdemo::BTN_INFO)
      .run([&] {
        // The handle and text are taken while the window is open, since closing it resets
        // win_console.
        window = msg::win_console;
        text = WEditGetText(window);
        // WDialogGetString takes only a field id and reads from the selected dialog, so the main
        // dialog is selected first.
        WDialogSelect(kitdemo::DLG_MAIN);
        WDialogGetString(kitdemo::LBL_ECHO, echo);
        core::user_close_window(window);
      })
      .run([&] { EXPECT_EQ(core::find_window(window), nullptr); })
      .close_window(0);
  // The queued steps run inside this call; text and echo are empty until it returns.
  EXPECT_EQ(kitdemo::run(), 0);
  EXPECT_EQ(text, "Kit Demo: a line in the Info Window\n Kit Demo: and a second one\n ");
  // The count includes the line feed and blank after each line: 35 + 2 and 26 + 2 give 65.
  EXPECT_EQ(echo, "Info Window: " + std::to_string(text.size()) + " characters");
  EXPECT_FALSE(msg::wscroll);
}

}  // namespace
