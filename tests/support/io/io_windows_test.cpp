// Yes/No boxes and the scrolling text window through a recording window
// hook: the calls, their order and arguments, the window reopened after it
// was closed elsewhere; and the standard-stream forms without a hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pelk_io_messages.h"

using namespace pelk_io_messages;

namespace {

// A stand-in kit: one child window at a time, an editor as a string.
struct fake_kit {
  std::vector<std::string> calls;
  int height = 1024;
  int next_handle = 5;
  int open = -1;          // the open child, -1 none
  bool editor = false;
  std::string text;
  int selected = 0;

  window_hook hook() {
    window_hook h;
    h.box = [this](int buttons, icon ic, int def, std::string_view t, std::string_view title) {
      calls.push_back("box " + std::to_string(buttons) + " " + std::to_string(static_cast<int>(ic)) + " " +
                      std::to_string(def) + " [" + std::string(t) + "] [" + std::string(title) + "]");
    };
    h.screen_height = [this] {
      calls.push_back("screen");
      return height;
    };
    h.open_child = [this](int hgt, std::string_view title) {
      calls.push_back("open " + std::to_string(hgt) + " " + std::string(title));
      open = next_handle++;
      editor = false;
      text.clear();
      return open;
    };
    h.open_editor = [this](int flags, int font) {
      calls.push_back("editor " + std::to_string(flags) + " " + std::to_string(font));
      editor = selected == open;
    };
    h.select = [this](int handle) {
      calls.push_back("select " + std::to_string(handle));
      selected = handle;
    };
    h.length = [this](int handle) {
      calls.push_back("length " + std::to_string(handle));
      return handle == open && editor ? static_cast<int>(text.size()) : -1;
    };
    h.insert = [this](std::string_view t, int position) {
      calls.push_back("insert " + std::to_string(position));
      text.insert(static_cast<std::size_t>(position - 1), t);
    };
    h.close = [this](int handle) {
      calls.push_back("close " + std::to_string(handle));
      if (handle == open) open = -1;
    };
    h.is_open = [this](int handle) { return handle == open && open >= 0; };
    return h;
  }
};

class ScrollWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // A child window opens in the selected window of the kit.
    window_hook h = kit.hook();
    auto open = h.open_child;
    h.open_child = [this, open](int height, std::string_view title) {
      const int handle = open(height, title);
      kit.selected = handle;
      return handle;
    };
    old = set_window_hook(h);
  }
  void TearDown() override { set_window_hook(old); }
  fake_kit kit;
  window_hook old;
};

}  // namespace

TEST_F(ScrollWindow, TwoWritesOpenOneWindowAndAppendWithTheLineEnd) {
  write_scroll_text("msg1");
  write_scroll_text("msg2   ");
  EXPECT_EQ(kit.calls, (std::vector<std::string>{"screen", "open 512 Info Window", "editor 8388652 4", "select 5",
                                                 "length 5", "insert 1", "select 0", "select 5", "length 5",
                                                 "insert 7", "select 0"}));
  EXPECT_EQ(kit.text, "msg1\n msg2\n ");
  EXPECT_EQ(win_console, 5);
  EXPECT_TRUE(wscroll);
  write_scroll_text("    ");  // all blank: the line end alone
  EXPECT_EQ(kit.text, "msg1\n msg2\n \n ");
}

TEST_F(ScrollWindow, TheEditorFlagsFollowIcmdAndHalfTheScreenIsRounded) {
  kit.height = 1025;
  write_scroll_text("a", 1);
  EXPECT_EQ(kit.calls[1], "open 513 Info Window");  // 512.5 away from zero
  EXPECT_EQ(kit.calls[2], "editor 8388644 4");
  close_scroll_window();

  // icmd 2: a window without an editor, marked open, nothing written into it.
  kit.calls.clear();
  write_scroll_text("b", 2);
  write_scroll_text("c");
  EXPECT_EQ(kit.calls, (std::vector<std::string>{"screen", "open 513 Info Window", "select 6", "length 6",
                                                 "select 0", "select 6", "length 6", "select 0"}));
  EXPECT_TRUE(wscroll);
  EXPECT_EQ(kit.text, "");
}

TEST_F(ScrollWindow, AWindowClosedElsewhereIsOpenedAnewAndCloseResets) {
  write_scroll_text("one");
  kit.open = -1;  // closed by the user, say
  write_scroll_text("two");
  EXPECT_EQ(win_console, 6);
  EXPECT_EQ(kit.text, "two\n ");

  kit.calls.clear();
  close_scroll_window();
  EXPECT_EQ(kit.calls, (std::vector<std::string>{"close 6"}));
  EXPECT_EQ(win_console, -1);
  EXPECT_FALSE(wscroll);
  close_scroll_window();  // nothing open: only the reset
  EXPECT_EQ(kit.calls.size(), 1u);

  write_scroll_text("three");
  EXPECT_EQ(win_console, 7);
  // A new hook forgets the old window.
  set_window_hook(kit.hook());
  EXPECT_EQ(win_console, -1);
  EXPECT_FALSE(wscroll);
}

TEST_F(ScrollWindow, QuestionAndStopBoxes) {
  const std::string long_title(100, 't');
  question_message("Overwrite the file?  ", "Question");
  stop_message("Stop the fit?");
  question_message("q", long_title);
  EXPECT_EQ(kit.calls, (std::vector<std::string>{"box 3 2 1 [Overwrite the file?  ] [Question]",
                                                 "box 3 1 1 [Stop the fit?] []",
                                                 "box 3 2 1 [q] [" + std::string(80, 't') + "]"}));
}

TEST(ScrollWindowWithoutKit, TextGoesToStandardOutputAndBoxesToStandardError) {
  const window_hook old = set_window_hook({});
  ::testing::internal::CaptureStdout();
  write_scroll_text("msg1  ");
  write_scroll_text("msg2");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "msg1\n msg2\n ");
  EXPECT_FALSE(wscroll);
  ::testing::internal::CaptureStderr();
  question_message("Go on?", "Question");
  stop_message("Stop?");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Question: Go on?\n: Stop?\n");

  // A hook whose window cannot open: the text is not lost.
  fake_kit kit;
  window_hook h = kit.hook();
  h.open_child = [](int, std::string_view) { return -1; };
  set_window_hook(h);
  ::testing::internal::CaptureStdout();
  write_scroll_text("kept");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "kept\n ");
  EXPECT_FALSE(wscroll);
  set_window_hook(old);
}
