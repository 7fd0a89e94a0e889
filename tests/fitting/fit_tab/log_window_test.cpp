// The log buffer's append rule and write_output_console on the kit's headless
// backend: the window shows what it is given, the buffer keeps its last 5000
// lines' worth and cuts each to 150 characters.
#include <gtest/gtest.h>

#include <string>

#include "core/model.h"
#include "resources/kalvor7_resources.h"
#include "kit.h"
#include "fit_tab/log_window.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"

namespace {

using namespace kalvor7;

class LogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::WInitialise();
    kit::WindowOpen(kit::window_options{});
    iwlog = -1;
    nlogline = 0;
    wloglines.fill("");
  }
  void TearDown() override {
    kit::WindowClose();
    iwlog = -1;
    nlogline = 0;
  }
  // An editor child window as the log window, with nothing in it.
  void open_log() {
    kit::window_options o;
    o.title = "Fitting Information Window";
    kit::WindowOpenChild(iwlog, o);
    kit::WEditFile("");
  }
};

TEST_F(LogWindowTest, AppendsTrimmedLinesWhileOpen) {
  write_output_console("before the window opens");
  open_log();
  EXPECT_EQ(kit::WEditGetText(iwlog), "");
  write_output_console(" first line   ");
  write_output_console("");
  write_output_console("\r\n");
  write_output_console("third\tline");
  EXPECT_EQ(kit::WEditGetText(iwlog), " first line\n\n\n\nthird\tline\n") << "a carriage return and line feed become a line feed";
  EXPECT_EQ(nlogline, 0);  // the window only
  kit::WindowCloseChild(iwlog);
  const int closed = iwlog;
  iwlog = -1;
  write_output_console("after closing");  // nothing to write to, nothing fails
  EXPECT_EQ(kit::WInfoError(1), 0);
  EXPECT_EQ(closed > 0, true);
}

TEST_F(LogWindowTest, BufferKeepsOverwritingItsLastLineWhenFull) {
  for (int i = 1; i <= N_LOG_LINES; ++i) append_log_line("line " + std::to_string(i));
  EXPECT_EQ(nlogline, N_LOG_LINES);
  EXPECT_EQ(wloglines(N_LOG_LINES), "line 5000");
  append_log_line("line 5001");
  append_log_line("line 5002");
  EXPECT_EQ(nlogline, N_LOG_LINES);
  EXPECT_EQ(wloglines(N_LOG_LINES - 1), "line 4999");
  EXPECT_EQ(wloglines(N_LOG_LINES), "line 5002");
}

TEST_F(LogWindowTest, LongLinesAreWholeInTheWindowAndCutInTheBuffer) {
  open_log();
  const std::string line(140, 'x');
  const std::string longer = line + std::string(20, 'y');  // 160 characters
  write_output_console(longer);
  append_log_line(longer);
  EXPECT_EQ(kit::WEditGetText(iwlog), longer + "\n");
  EXPECT_EQ(wloglines(1).str(), longer.substr(0, 150));
  EXPECT_EQ(nlogline, 1);
}

}  // namespace

namespace {

using namespace kalvor7;

// The log window as the fit opens it: the buffer so far, then what follows;
// its place is kept from one opening to the next.
TEST_F(LogWindowTest, OpeningShowsTheBufferAndClosingKeepsThePlace) {
  iposx_log = iposy_log = -1;
  append_log_line(" cycle 1   ");
  append_log_line("cycle 2");
  open_window_ref();
  ASSERT_GE(iwlog, 1);
  EXPECT_EQ(kit::WEditGetText(iwlog), " cycle 1\ncycle 2\n");
  kit::WindowSelect(iwlog);
  EXPECT_EQ(kit::WInfoWindow(3), iposx_log);
  EXPECT_GE(iposx_log, 1) << "first placed at a quarter of the screen";
  write_output_console("outcome");
  EXPECT_EQ(nlogline, 2) << "the window only";
  const int x = iposx_log, y = iposy_log;
  close_window_ref();
  EXPECT_EQ(iwlog, -1);
  EXPECT_EQ(iposx_log, x);
  EXPECT_EQ(iposy_log, y);
  close_window_ref();  // closed already: nothing
  EXPECT_EQ(iwlog, -1);
  open_window_ref();
  EXPECT_EQ(kit::WEditGetText(iwlog), " cycle 1\ncycle 2\n") << "a new window, the buffer again";
}

}  // namespace

namespace {

using namespace kalvor7;

// The working dialog is up between the two calls and takes nothing off the
// queue: a click the user made before it keeps its place.
TEST_F(LogWindowTest, TheWorkingDialogLosesNoPendingMessage) {
  kit::res::install(&resources());
  kit::WMessageEnable(kit::KeyDown, 1);
  kit::core::user_key(0, 'q');
  show_working_in_progress();
  EXPECT_EQ(kit::core::find_dialog(ids::DLG_WORKING)->show_type, kit::SemiModeless);
  close_working_in_progress();
  EXPECT_EQ(kit::core::find_dialog(ids::DLG_WORKING), nullptr);
  int type = 0;
  kit::message m;
  kit::WMessagePeek(type, m);
  EXPECT_EQ(type, kit::KeyDown);
  EXPECT_EQ(m.value1, 'q');
}

}  // namespace

namespace {

using namespace kalvor7;

// First opened at a quarter of the screen's width and 0.6 of its height,
// rounded: (320, 614) on the 1280 x 1024 screen the headless display has.
TEST_F(LogWindowTest, FirstOpeningPlacesTheWindowByTheScreen) {
  ASSERT_EQ(kit::WInfoScreen(1), 1280);
  ASSERT_EQ(kit::WInfoScreen(2), 1024);
  iposx_log = iposy_log = -1;
  open_window_ref();
  ASSERT_GE(iwlog, 1);
  EXPECT_EQ(iposx_log, 320);
  EXPECT_EQ(iposy_log, 614);
  kit::WindowSelect(iwlog);
  EXPECT_EQ(kit::WInfoWindow(3), 320);
  EXPECT_EQ(kit::WInfoWindow(4), 614);
  EXPECT_EQ(kit::WInfoWindow(1), 800);
  EXPECT_EQ(kit::WInfoWindow(2), 300);
  EXPECT_EQ(kit::core::find_window(iwlog)->title, "Fitting Information Window");
}

// Where the user moved the window is where it opens next; a coordinate
// below 1 (the window left at the screen's edge) is placed afresh.
TEST_F(LogWindowTest, ReopensWhereTheUserLeftIt) {
  struct moved {
    int x, y;
    int reopened_x, reopened_y;
    const char* what;
  };
  const moved cases[] = {
      {500, 200, 500, 200, "remembered place"},
      {0, 200, 320, 200, "closed at x = 0: x afresh"},
      {500, 0, 500, 614, "closed at y = 0: y afresh"},
      {-40, 150, 320, 150, "off the left edge: x afresh"},
  };
  for (const moved& c : cases) {
    SCOPED_TRACE(c.what);
    iposx_log = iposy_log = -1;
    open_window_ref();
    ASSERT_GE(iwlog, 1);
    kit::core::user_window_geometry(iwlog, c.x, c.y, 800, 300);
    close_window_ref();
    EXPECT_EQ(iposx_log, c.x);
    EXPECT_EQ(iposy_log, c.y);
    open_window_ref();
    ASSERT_GE(iwlog, 1);
    kit::WindowSelect(iwlog);
    EXPECT_EQ(kit::WInfoWindow(3), c.reopened_x);
    EXPECT_EQ(kit::WInfoWindow(4), c.reopened_y);
    close_window_ref();
  }
}

// After 5001 lines the buffer holds lines 1-4999 and the latest one; a
// window opened then shows exactly those, each cut to 150 characters as
// kept, though the window showed the long line whole while it was open.
TEST_F(LogWindowTest, ReplayOfAFullBufferShowsTheLatestLineLast) {
  std::string long_line(149, 'a');  // with "bcd", 152 characters
  long_line += "bcd";
  open_log();
  std::string expected;
  for (int i = 1; i <= N_LOG_LINES + 1; ++i) {
    const std::string line = i == 3 ? long_line : "line " + std::to_string(i);
    if (i == 3) write_output_console(line);
    append_log_line(line);
    if (i < N_LOG_LINES) expected += (i == 3 ? long_line.substr(0, 150) : line) + "\n";
  }
  expected += "line 5001\n";
  EXPECT_EQ(kit::WEditGetText(iwlog), long_line + "\n") << "the open window got the line whole";
  kit::WindowCloseChild(iwlog);
  iwlog = -1;
  open_window_ref();
  ASSERT_GE(iwlog, 1);
  EXPECT_EQ(kit::WEditGetText(iwlog), expected);
}

}  // namespace
