// The fitting program's shell: the main window and its initial state, the
// dispatch of field changes, tab changes, exposes, mouse presses and close
// requests, and the toolbar commands, with recorders in the procedure tables.
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <functional>
#include <span>

#include "core/model.h"
#include "fit_tab/log_window.h"
#include "main_loop_fixture.h"
#include "state/vumo_ids.h"

namespace fit_test {
namespace {

using namespace kalvor7;
namespace id = kalvor7::ids;

// Drives the shell without a screen and checks what it calls, shows and leaves on disk. Some tests
// queue user steps, run the whole program and look at windows and dialogs inside those steps,
// while they are still open. Others open the main window without the loop, fill evento and mensaje
// through message() and call one handler. The recorders append to calls, which is compared as an
// ordered list, so a wrong order fails like a missing call. Handlers read shared globals such as
// i_plot, plot_active and the neos values, so the table loops set these afresh before a case runs.
int button_enabled(int command) { return kit::core::state().toolbar[command].enabled; }
int button_ticked(int command) { return kit::core::state().toolbar[command].ticked; }

// Finds the page in the tab's list of pages and returns the entry at the same index in its list of
// states, so the two lists must run in parallel. A page the tab does not hold gives -1, distinct
// from the 0 of a disabled page and the 1 of an enabled one. The main panel must be loaded, since
// the dialog and field pointers are used unchecked.
int tab_page_state(int page) {
  const kit::core::dialog_state* d = kit::core::find_dialog(id::DLG_MAIN_PANEL);
  const kit::core::field_state* f = d->field(id::TAB_MAIN);
  for (std::size_t i = 0; i < f->tab.pages.size(); ++i)
    if (f->tab.pages[i] == page) return f->tab.states[i];
  return -1;
}

// Leaves the given dialog selected after it returns. A kit call that follows and names no dialog
// then works on this one.
int current_page(int dialog, int tab) {
  kit::WDialogSelect(dialog);
  int page = 0;
  kit::WDialogGetTab(tab, page);
  return page;
}

// The first step copies windows, button states and page states while the program waits for input;
// the comparisons come after it has ended. A test that kept pointers to the windows instead would
// read them after the shutdown.
TEST_F(ShellTest, StartsInTheNoDataStateAndExitWritesTheSettings) {
  kit::core::window_state root, panel, plot;
  std::map<int, int> enabled;
  std::map<int, int> pages;
  std::string label = "x";
  int shown = 0;
  calls_t at_start;
  user.run([&] {
    const kit::core::kit_state& s = kit::core::state();
    root = *kit::core::find_window(0);
    panel = *kit::core::find_window(nwin(1));
    plot = *kit::core::find_window(nwin(2));
    for (int c : {id::CMD_CLOSE_DATA, id::CMD_OPEN_DATA, id::CMD_SAVE, id::CMD_CALCULATOR, id::CMD_HELP,
                  id::CMD_EXIT})
      enabled[c] = button_enabled(c);
    for (int p : {id::PAGE_VOLUME, id::PAGE_A, id::PAGE_B, id::PAGE_C, id::PAGE_D, id::PAGE_NORM, id::PAGE_DATA})
      pages[p] = tab_page_state(p);
    shown = current_page(id::DLG_MAIN_PANEL, id::TAB_MAIN);
    // Names no dialog: the field is found because current_page has just selected the main panel.
    // Moving this line above that call would break it.
    kit::WDialogGetString(id::FLD_DATA_FILE, label);
    EXPECT_EQ(s.status_widths, std::vector<int>{-1});
    EXPECT_TRUE(s.enabled[kit::FieldChanged]);
    EXPECT_TRUE(s.enabled[kit::TabChanged]);
    EXPECT_FALSE(s.enabled[kit::MouseMove]);
    // Taken as a copy at this moment, so that calls made during the shutdown stay out of the
    // comparison.
    at_start = calls;
  });
  user.toolbar(id::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_EQ(status, 0);

  EXPECT_EQ(root.title, "Kalvor7-GUI Program");
  // The split flag is masked out here and tested by itself on the next line, so a failure tells
  // the pane layout apart from the other flags.
  EXPECT_EQ(root.flags & ~kit::SplitSideBySide, 7);
  EXPECT_NE(root.flags & kit::SplitSideBySide, 0) << "the panes side by side";
  EXPECT_EQ(root.x, 20);
  EXPECT_EQ(root.y, 20);
  EXPECT_EQ(root.width, 1000);
  EXPECT_EQ(root.height, 680);
  EXPECT_EQ(root.toolbar, id::TOOLBAR_MAIN);
  EXPECT_EQ(panel.dialog, id::DLG_MAIN_PANEL);
  EXPECT_EQ(panel.title, "    ");
  EXPECT_EQ(panel.toolbar, 0);
  EXPECT_TRUE(plot.graphics);
  EXPECT_EQ(plot.title, "Plot");
  EXPECT_EQ(plot.toolbar, id::TOOLBAR_PLOT);
  EXPECT_NE(nwin(1), nwin(2));

  const std::map<int, int> want_buttons{{id::CMD_CLOSE_DATA, 0}, {id::CMD_OPEN_DATA, 1}, {id::CMD_SAVE, 0},
                                        {id::CMD_CALCULATOR, 1}, {id::CMD_HELP, 1},      {id::CMD_EXIT, 1}};
  EXPECT_EQ(enabled, want_buttons);
  const std::map<int, int> want_pages{{id::PAGE_VOLUME, 1}, {id::PAGE_A, 1},    {id::PAGE_B, 1},   {id::PAGE_C, 1},
                                      {id::PAGE_D, 0},      {id::PAGE_NORM, 0}, {id::PAGE_DATA, 0}};
  EXPECT_EQ(pages, want_pages);
  EXPECT_EQ(shown, id::PAGE_VOLUME);
  EXPECT_EQ(label, "");
  EXPECT_EQ(at_start, (calls_t{"preferences_default", "1:write_tab_page", "init_main_graph", "plot_header"}));

  // Exit rewrote the settings with the folder the program was in.
  const std::vector<std::string> lines = read_lines(settings_path());
  // Must stop the test when it fails, since lines[3] would otherwise read past the end of a
  // shorter file.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], "  LastD = " + start_.string());
  EXPECT_TRUE(user.refused().empty());
}

// A settings file that is no plain file: a FIFO (a plain open would wait for
// a writer for good) and a link to /dev/zero (read without end). The program
// starts, says once that the file could not be read, and ends normally; the
// exit leaves the file as it was without a second word.
class NoPlainSettings : public ShellTest {
 protected:
  // Expects the odd file to be in place already, because the program reads its settings while it
  // starts. A start that hung on the file would reach neither the step that looks for the first
  // pane nor the Exit button. The box count is exact: one message at the start and a second at the
  // exit would make two and fail.
  void expect_passed_over() {
    int panes = 0;
    user.run([&] { panes = kit::core::find_window(nwin(1)) != nullptr ? 1 : 0; });
    user.toolbar(id::CMD_EXIT);
    ASSERT_TRUE(run_program());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(panes, 1) << "the main window opened";
    const std::string path = settings_path().string();
    // Said once, at the start: the exit leaves the file alone without a word.
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].request.text, " The setting file could not be read in " + path);
  }
};

TEST_F(NoPlainSettings, AFifo) {
  ASSERT_EQ(::mkfifo(settings_path().c_str(), 0600), 0);
  expect_passed_over();
  // Fails if the exit has put a plain settings file where the FIFO stood.
  EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(settings_path())));
}

TEST_F(NoPlainSettings, ALinkToDevZero) {
  fs::create_symlink("/dev/zero", settings_path());
  expect_passed_over();
  // The status is that of the path itself, not of what a link there points to. It turns into a
  // regular file if the exit replaces the link with newly written settings.
  EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(settings_path())));
}

// A plain file that is no text is not read either, and the exit does not
// write over what may be a file of the user's.
TEST_F(NoPlainSettings, AFileWithANulByteIsKeptAsItIs) {
  std::string bytes = "LastD = /tmp\n";
  // Appended as a single char, because a string literal is added only up to its first NUL and the
  // byte would be lost.
  bytes += '\0';
  bytes += " some binary\n";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the program opens the file.
  std::ofstream(settings_path(), std::ios::binary) << bytes;
  expect_passed_over();
  std::ifstream in(settings_path(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

// The kit, not the shell, turns these three actions away: one tab and two buttons give the three
// refusals counted below. The script goes on after a refusal, so the close request still ends the
// program.
TEST_F(ShellTest, TheDisabledPagesAndButtonsRefuseTheUser) {
  user.tab(id::DLG_MAIN_PANEL, id::TAB_MAIN, id::PAGE_DATA).toolbar(id::CMD_CLOSE_DATA).toolbar(id::CMD_SAVE);
  user.close_window(0);
  ASSERT_TRUE(run_program());
  EXPECT_EQ(user.refused().size(), 3u);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "write_data_dialog"), 0);
}

// One FieldChanged message with the state it meets. value1 is the field left and value2 the field
// entered; equal numbers mean that the field itself changed and the focus stayed. setup runs after
// the loop has put the defaults back, so it needs to name only what differs.
struct field_case {
  const char* name;
  std::function<void()> setup;
  int win, value1, value2;
  calls_t calls;
  int i_plot;  // afterwards
};

// Traces one message per case from the sending page to the handler and on to the redraw. For page
// EOS_V1 with 1046 in both values, replot on and kind 1 plotted, the tab's handler runs first and
// plotting_graph second. With 1052 and 1066 the focus has left a grid: the handler still runs, but
// no redraw follows. A change on a tab page also moves i_plot to that tab's kind, or to 0 if the
// kind is not plotted, while the other pages leave it alone.
TEST_F(ShellTest, FieldChangesCallTheHandlerOfTheSendingPageThenRedraw) {
  const field_case cases[] = {
      {"focus moved: ignored", [] { replot = true, plot_active(1) = true; }, id::PAGE_EOS_V1, 1046, 1047, {}, 2},
      // A grid of an EoS page left: its handler hears of it, and no redraw.
      {"EoS page's grid left", [] { replot = true, plot_active(1) = true; }, id::PAGE_EOS_V1, 1052, 1066,
       {"1:eos_page_changed"}, 2},
      {"EoS page's thermal grid left", [] { replot = true, plot_active(4) = true; }, id::PAGE_EOS_C2, 1263, 0,
       {"4:eos_page_changed"}, 2},
      {"EoS page, replot on", [] { replot = true, plot_active(1) = true; }, id::PAGE_EOS_V1, 1046, 1046,
       {"1:eos_page_changed", "plotting_graph"}, 2},
      {"EoS page, replot off", [] { plot_active(1) = true; }, id::PAGE_EOS_V2, 1046, 1046, {"1:eos_page_changed"}, 2},
      {"EoS page, nothing plotted", [] { replot = true; }, id::PAGE_EOS_B3, 1228, 1228, {"3:eos_page_changed"}, 2},
      {"V-CV page, replot on", [] { replot = true; }, id::PAGE_VCV_A, 1171, 1171,
       {"2:vcv_page_changed", "plotting_confidence"}, 2},
      {"V-CV page, replot off", [] {}, id::PAGE_VCV_D, 1291, 1291, {"5:vcv_page_changed"}, 2},
      {"tab page, plotted, V-CV shown", [] { plot_active(3) = true, neos_b = NEOS_VCV; }, id::PAGE_B, 1134, 1134,
       {"3:tab_page_changed", "plotting_confidence"}, 3},
      {"tab page, plotted, EoS shown", [] { plot_active(4) = true, neos_c = 2; }, id::PAGE_C, 1142, 1142,
       {"4:tab_page_changed", "plotting_graph"}, 4},
      {"tab page, nothing plotted", [] {}, id::PAGE_VOLUME, 1107, 1107, {"1:tab_page_changed", "plot_header"}, 0},
      {"Data page", [] {}, id::PAGE_DATA, 1034, 1034, {"e_fc_data"}, 2},
      {"Norm. Param page", [] {}, id::PAGE_NORM, 1042, 1042, {"e_fc_e", "plotting_graph"}, 2},
      {"isotherm dialog", [] {}, id::DLG_ISOTHERMS, 1201, 1201, {"e_fc_isothermals", "plotting_graph"}, 2},
      // Its grid left: the handler answers a cell that holds no number.
      {"isotherm dialog's grid left", [] {}, id::DLG_ISOTHERMS, 1201, 1202, {"e_fc_isothermals"}, 2},
      {"another dialog", [] {}, id::DLG_PREFERENCES, 1322, 1322, {}, 2},
  };
  open_main_window();
  for (const field_case& c : cases) {
    SCOPED_TRACE(c.name);
    plot_active.fill(false);
    replot = false;
    // A fixed start value that makes a change visible: cases expecting 2 say that the handler left
    // the plot kind alone, those expecting 3, 4 or 0 that it was set.
    i_plot = 2;
    // Puts both tabs on an EoS page, so that a confidence plot is expected just where a case's
    // setup asks for the V-CV page.
    neos_b = neos_c = 1;
    c.setup();
    calls.clear();
    message(kit::FieldChanged, c.win, c.value1, c.value2);
    evento_fieldchanged();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(i_plot, c.i_plot);
  }
}

// left and entered travel as value1 and value2 of the message. kind names the tab whose neos is
// looked at afterwards; the default 0 skips that check, as the cases for the Norm. Param and Data
// pages do.
struct tab_case {
  const char* name;
  std::function<void()> setup;
  int left, entered;
  calls_t calls;
  int i_plot;                 // afterwards
  int kind = 0, neos = 0;     // a tab's neos afterwards (kind 0: none checked)
};

// Entering a tab page makes its kind the one shown and takes neos from the inner tab: page a with
// its second EoS page in front gives i_plot 2 and neos 2. Entering an inner page sets neos but
// keeps i_plot, and the plot is redrawn if that kind or no kind is shown. On the way out of a V-CV
// page the data, plot and fit fields are switched back before the EoS page is written, and the fit
// fields get 1 only if dat.n is not 0.
TEST_F(ShellTest, TabChangesSetThePlotKindAndNeosWriteThePageAndRedraw) {
  // Brings an inner page to the front before the message is sent, since the handler is expected to
  // read neos from the inner tab and not from the message.
  auto inner = [](int page, int tab, int shown) {
    kit::WDialogSelect(page);
    kit::WDialogSetTab(tab, shown);
  };
  const tab_case cases[] = {
      {"tab page a, its EoS2 shown, plotted",
       [&] { inner(id::PAGE_A, id::TAB_INNER_A, id::PAGE_EOS_A2), plot_active(2) = true; }, id::PAGE_VOLUME,
       id::PAGE_A, {"2:write_tab_page", "plotting_graph"}, 2, 2, 2},
      {"tab page b, its V-CV shown", [&] { inner(id::PAGE_B, id::TAB_INNER_B, id::PAGE_VCV_B); }, id::PAGE_VOLUME,
       id::PAGE_B, {"3:write_tab_page", "plotting_confidence"}, 3, 3, NEOS_VCV},
      {"tab page c, nothing plotted", [&] { inner(id::PAGE_C, id::TAB_INNER_C, id::PAGE_EOS_C3); }, id::PAGE_B,
       id::PAGE_C, {"4:write_tab_page", "plot_header"}, 4, 4, 3},
      {"EoS page of the kind shown, nothing plotted", [] { i_plot = 3; }, id::PAGE_EOS_B1, id::PAGE_EOS_B3,
       {"3:write_eos_page(137)", "plot_header"}, 3, 3, 3},
      {"EoS page, no kind shown", [] { i_plot = 0; }, id::PAGE_EOS_A1, id::PAGE_EOS_A3,
       {"2:write_eos_page(131)", "plot_header"}, 0, 2, 3},
      {"EoS page of another kind", [] { i_plot = 1, plot_active(2) = true; }, id::PAGE_EOS_A1, id::PAGE_EOS_A2,
       {"2:write_eos_page(128)"}, 1, 2, 2},
      {"V-CV page c", [] { i_plot = 4; }, id::PAGE_EOS_C1, id::PAGE_VCV_C,
       {"4:show_data_fields(0)", "4:show_plot_fields(2)", "4:show_fit_fields(2)", "4:write_vcv_page",
        "plotting_confidence"},
       4, 4, NEOS_VCV},
      {"leaving V-CV d, no data", [] { i_plot = 5, plot_active(5) = true; }, id::PAGE_VCV_D, id::PAGE_EOS_D1,
       {"5:show_data_fields(1)", "5:show_plot_fields(1)", "5:show_fit_fields(0)", "5:write_eos_page(105)",
        "plotting_graph"},
       5, 5, 1},
      {"leaving V-CV d, data", [] { i_plot = 5, dat.n = 1; }, id::PAGE_VCV_D, id::PAGE_EOS_D2,
       {"5:show_data_fields(1)", "5:show_plot_fields(1)", "5:show_fit_fields(1)", "5:write_eos_page(122)",
        "plot_header"},
       5, 5, 2},
      {"Norm. Param, plotted", [] { plot_active(6) = true; }, id::PAGE_VOLUME, id::PAGE_NORM,
       {"write_e_dialog", "plotting_graph"}, 6},
      {"Norm. Param, nothing plotted", [] {}, id::PAGE_VOLUME, id::PAGE_NORM, {"write_e_dialog", "plot_header"}, 6},
      {"Data", [] { i_plot = 2, plot_active(2) = true; }, id::PAGE_A, id::PAGE_DATA, {"write_data_dialog"}, 2},
  };
  open_main_window();
  for (const tab_case& c : cases) {
    SCOPED_TRACE(c.name);
    plot_active.fill(false);
    i_plot = 1;
    dat.n = 0;
    // No case with a checked kind expects 0, so a neos that the handler failed to set cannot pass
    // by accident.
    neos_vol = neos_a = neos_b = neos_c = neos_d = 0;
    c.setup();
    calls.clear();
    // The window is the main panel for inner tabs too; what tells them apart is the pair of page
    // numbers.
    message(kit::TabChanged, id::DLG_MAIN_PANEL, c.left, c.entered);
    evento_tabchanged();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(i_plot, c.i_plot);
    if (c.kind != 0) {
      EXPECT_EQ(tab_state(c.kind).neos, c.neos);
    }
  }
}

// The expose redraw depends on the page in front, on i_plot, on whether that kind is plotted and
// on its neos. With kind 1 plotted, neos 3 gives the graph and NEOS_VCV the confidence plot; with
// kind 0 or a kind not plotted the header is drawn. Kind 6 is the exception: on its own page it is
// drawn even when not marked as plotted, and behind the volume page nothing is called.
TEST_F(ShellTest, ExposeRedrawsWhatThePageAndThePlotKindShow) {
  const struct {
    const char* name;
    int page, i_plot, neos;
    bool active;
    calls_t calls;
  } cases[] = {
      {"Data page over a kind on an EoS page", id::PAGE_DATA, 1, 1, true, {"plotting_graph"}},
      {"Data page over a kind on its V-CV page", id::PAGE_DATA, 1, NEOS_VCV, true, {"plotting_confidence"}},
      {"Data page over the normalised kind", id::PAGE_DATA, 6, 0, true, {"plotting_graph"}},
      {"Data page over a kind not plotted", id::PAGE_DATA, 1, 1, false, {"plot_header"}},
      {"Data page over nothing shown", id::PAGE_DATA, 0, 1, true, {"plot_header"}},
      {"Norm. Param page", id::PAGE_NORM, 6, 0, false, {"plotting_graph"}},
      {"nothing shown", id::PAGE_VOLUME, 0, 1, true, {"plot_header"}},
      {"kind not plotted", id::PAGE_VOLUME, 1, 1, false, {"plot_header"}},
      {"kind on an EoS page", id::PAGE_VOLUME, 1, 3, true, {"plotting_graph"}},
      {"kind on its V-CV page", id::PAGE_VOLUME, 1, NEOS_VCV, true, {"plotting_confidence"}},
      {"normalised kind off its page", id::PAGE_VOLUME, 6, 0, true, {}},
  };
  open_main_window();
  kit::WDialogSelect(id::DLG_MAIN_PANEL);
  // Both pages are disabled when the main window opens, so they are enabled before the loop brings
  // them to the front.
  for (int p : {id::PAGE_NORM, id::PAGE_DATA}) kit::WDialogTabState(id::TAB_MAIN, p, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // WDialogSetTab names no dialog, so the panel is selected again for each case in case a
    // handler has moved the selection.
    kit::WDialogSelect(id::DLG_MAIN_PANEL);
    kit::WDialogSetTab(id::TAB_MAIN, c.page);
    i_plot = c.i_plot;
    neos_vol = c.neos;
    plot_active.fill(c.active);
    calls.clear();
    message(kit::Expose, 0, 0, 0);
    evento_expose();
    EXPECT_EQ(calls, c.calls);
  }
}

// The exposes and resizes the kit reports reach the expose redraw, one
// redraw for each, of what the page and the kind show.
TEST_F(ShellTest, ExposeAndResizeInTheLoopRedrawWhatIsShown) {
  // The calls made at startup are not cleared when the whole program runs, so this remembers where
  // they end and the comparison begins behind them.
  std::size_t before = 0;
  user.run([&] {
    i_plot = 1;
    plot_active(1) = true;
    neos_vol = 1;
    before = calls.size();
  });
  user.expose(0);
  user.run([] { kit::core::user_expose(0, kit::Resize); });
  // Changed between two exposes while the loop is running, so the last redraw must read neos at
  // that moment: the first two are graphs, the third is the confidence plot.
  user.run([] { neos_vol = NEOS_VCV; });
  user.expose(nwin(2));
  calls_t redraws;
  // Taken before the close request, which keeps later calls out of the list.
  user.run([&] { redraws.assign(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end()); });
  user.close_window(0);
  ASSERT_TRUE(run_program());
  EXPECT_EQ(redraws, (calls_t{"plotting_graph", "plotting_graph", "plotting_confidence"}));
}

// The four corner pairs describe the same rectangle dragged in different directions, so the limits
// must come out sorted. With the recorder's units, gx from 0.2 to 0.6 becomes 2 to 6 and gy from
// 0.3 to 0.7 becomes 31 to 71. The two axes scale differently, so swapped axes would fail as well.
TEST_F(ShellTest, ARubberBandFromAnyCornerSetsTheLimitsOfTheKindShown) {
  struct corner {
    float x1, y1, x2, y2;
  };
  const corner corners[] = {{0.2f, 0.3f, 0.6f, 0.7f}, {0.6f, 0.7f, 0.2f, 0.3f}, {0.2f, 0.7f, 0.6f, 0.3f},
                            {0.6f, 0.3f, 0.2f, 0.7f}};
  open_main_window();
  for (const corner& c : corners) {
    genpref = {};
    i_plot = 2;
    calls.clear();
    // Scripted before the press, because the handler asks for the end of the band while it is
    // still dealing with the button.
    user.band_end(c.x2, c.y2);
    message(kit::MouseButDown, nwin(2), 1, 0);
    // Has to follow message(), which empties mensaje and would wipe the position of the press.
    mensaje.gx = c.x1;
    mensaje.gy = c.y1;
    evento_mouse();
    const PLOT_PREF_TYPE& g = genpref(2);
    EXPECT_TRUE(g.xscale_user_limits && g.yscale_user_limits);
    // Plot units are 10 gx and 100 gy + 1 here.
    EXPECT_NEAR(g.xscale_min, 2.0f, 1e-5f);
    EXPECT_NEAR(g.xscale_max, 6.0f, 1e-5f);
    EXPECT_NEAR(g.yscale_min, 31.0f, 1e-4f);
    EXPECT_NEAR(g.yscale_max, 71.0f, 1e-4f);
    // The neighbours of kind 2 on both sides, to catch an index that is off by one.
    EXPECT_FALSE(genpref(1).xscale_user_limits || genpref(3).xscale_user_limits);
    EXPECT_EQ(calls, calls_t{"plotting_graph"});
  }
}

// The limits are stored per plot kind, and a press acts on the kind shown. Button 3 drops the
// limits of kind 4 and leaves those of kind 3; with i_plot 0 no record may change, whether limits
// would be set or cleared.
TEST_F(ShellTest, ButtonThreeClearsTheLimitsAndNoKindOrNoBandKeepsThem) {
  open_main_window();
  auto limited = [] {
    for (int k = 1; k <= N_PLOT_KINDS; ++k) genpref(k).xscale_user_limits = genpref(k).yscale_user_limits = true;
  };
  // Empties calls first, so a later comparison speaks of the last press alone. The press is at
  // 0.5, 0.5, and a band ends where the script was told beforehand.
  auto press = [&](int button) {
    calls.clear();
    message(kit::MouseButDown, nwin(2), button, 0);
    mensaje.gx = 0.5f;
    mensaje.gy = 0.5f;
    evento_mouse();
  };
  limited();
  i_plot = 4;
  press(3);
  EXPECT_FALSE(genpref(4).xscale_user_limits || genpref(4).yscale_user_limits);
  EXPECT_TRUE(genpref(3).xscale_user_limits);
  EXPECT_EQ(calls, calls_t{"plotting_graph"});

  // No kind shown: neither a band nor button 3 touches any record.
  genpref = {};
  i_plot = 0;
  // A band with width and height, which would set limits if a kind were shown; the check therefore
  // rests on i_plot being 0.
  user.band_end(0.9f, 0.9f);
  press(1);
  for (int k = 1; k <= N_PLOT_KINDS; ++k) EXPECT_FALSE(genpref(k).xscale_user_limits) << k;
  limited();
  press(3);
  for (int k = 1; k <= N_PLOT_KINDS; ++k) EXPECT_TRUE(genpref(k).xscale_user_limits) << k;
  EXPECT_EQ(calls, calls_t{"plotting_graph"});

  // A cancelled band, and one without height, leave the limits alone.
  genpref = {};
  i_plot = 1;
  user.band_cancel();
  press(1);
  // Starts at 0.5, 0.5 and ends at 0.8, 0.5, so it has width but no height. Taken as limits, it
  // would give a y axis whose two ends are equal.
  user.band_end(0.8f, 0.5f);
  press(1);
  EXPECT_FALSE(genpref(1).xscale_user_limits);
  EXPECT_EQ(calls, calls_t{"plotting_graph"});
}

// State 0 is the start without data, state 1 enables the six buttons, and state -1 applies a list.
// In the list 1 enables, 0 disables and other numbers leave a button as it was. The entries do not
// line up with the buttons array: entry 1 drives Close and entry 4 Help, entry 0 changes nothing,
// and the calculator stays enabled. A list that has not exactly six entries, or one passed with
// state 2, is ignored.
TEST_F(ShellTest, MainToolbarStates) {
  using list = std::vector<int>;
  const std::array<int, 6> buttons{id::CMD_CLOSE_DATA, id::CMD_OPEN_DATA, id::CMD_SAVE, id::CMD_CALCULATOR,
                                   id::CMD_HELP, id::CMD_EXIT};
  const struct {
    const char* name;
    int start;  // control_toolbar_1 state first
    int state;
    std::optional<list> entries;
    std::array<int, 6> enabled;  // in the order of `buttons`
  } cases[] = {
      {"initial", 1, 0, std::nullopt, {0, 1, 0, 1, 1, 1}},
      {"all", 0, 1, std::nullopt, {1, 1, 1, 1, 1, 1}},
      {"Open's list enables Close", 0, -1, list{-1, 1, -1, -1, -1, -1}, {1, 1, 0, 1, 1, 1}},
      {"zeros disable all but the calculator", 1, -1, list{1, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0}},
      {"other values leave them", 1, -1, list{0, 2, -3, 7, 0, 1}, {1, 1, 1, 1, 0, 1}},
      {"five entries", 0, -1, list{1, 1, 1, 1, 1}, {0, 1, 0, 1, 1, 1}},
      {"seven entries", 0, -1, list{1, 1, 1, 1, 1, 1, 1}, {0, 1, 0, 1, 1, 1}},
      {"no list", 0, -1, std::nullopt, {0, 1, 0, 1, 1, 1}},
      {"another state", 0, 2, list{1, 1, 1, 1, 1, 1}, {0, 1, 0, 1, 1, 1}},
  };
  open_main_window();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives the buttons a known state first, since a list may leave some of them alone. Starting
    // from state 1, for example, the list 0, 2, -3, 7, 0, 1 disables Help and nothing else.
    control_toolbar_1(c.start);
    if (c.entries) control_toolbar_1(c.state, std::span<const int>(*c.entries));
    else control_toolbar_1(c.state);
    for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(button_enabled(buttons[i]), c.enabled[i]) << buttons[i];
  }
}

// The tick on the button, the MouseMove messages and the cursor shape must switch together. If
// MouseMove stayed enabled after the second press, the loop would go on receiving moves with the
// mode off.
TEST_F(ShellTest, MarkPointTogglesOnlyWhileSomethingIsPlotted) {
  open_main_window();
  const kit::core::kit_state& s = kit::core::state();
  auto press = [] {
    message(kit::MenuSelect, 0, id::CMD_MARK_POINT, 0);
    evento_menu();
  };
  press();
  EXPECT_EQ(button_ticked(id::CMD_MARK_POINT), 0);
  EXPECT_FALSE(s.enabled[kit::MouseMove]);
  // One plotted kind is enough, and the normalised kind counts like the others.
  plot_active(6) = true;
  press();
  EXPECT_EQ(button_ticked(id::CMD_MARK_POINT), 1);
  EXPECT_TRUE(s.enabled[kit::MouseMove]);
  EXPECT_EQ(s.cursor, 3);
  press();
  EXPECT_EQ(button_ticked(id::CMD_MARK_POINT), 0);
  EXPECT_FALSE(s.enabled[kit::MouseMove]);
  EXPECT_EQ(s.cursor, 0);
}

// The header is drawn before the page in front is written again: page C gives plot_header and then
// 4:write_tab_page. The Data page is not rewritten.
TEST_F(ShellTest, ResetPlotClearsThePlotStateAndRewritesAFitOrNormPageOnly) {
  const struct {
    int page;
    calls_t calls;
  } cases[] = {
      {id::PAGE_DATA, {"plot_header"}},
      {id::PAGE_C, {"plot_header", "4:write_tab_page"}},
      {id::PAGE_NORM, {"plot_header", "write_e_dialog"}},
  };
  open_main_window();
  kit::WDialogSelect(id::DLG_MAIN_PANEL);
  for (int p : {id::PAGE_NORM, id::PAGE_DATA}) kit::WDialogTabState(id::TAB_MAIN, p, 1);
  const kit::core::kit_state& s = kit::core::state();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    kit::WDialogSelect(id::DLG_MAIN_PANEL);
    kit::WDialogSetTab(id::TAB_MAIN, c.page);
    plot_data_v = 2;
    plot_eos_v = 1;
    plot_data_a = 3;
    i_plot = 3;
    // Needed before the Mark Point command below, which does nothing while no kind is plotted.
    plot_active.fill(true);
    norm_plot.fill(1);
    for (int k = 1; k <= N_PLOT_KINDS; ++k) genpref(k).xscale_user_limits = genpref(k).yscale_user_limits = true;
    // Turns marking on so that the reset has something to undo. The command is a toggle, so this
    // works in the next case only because the reset has switched marking off again.
    message(kit::MenuSelect, 0, id::CMD_MARK_POINT, 0);
    evento_menu();
    ASSERT_EQ(button_ticked(id::CMD_MARK_POINT), 1);
    calls.clear();
    message(kit::MenuSelect, 0, id::CMD_RESET_PLOT, 0);
    evento_menu();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(plot_data_v, 0);
    EXPECT_EQ(plot_eos_v, 0);
    // Keeps the 3 it was given, unlike plot_data_v and plot_eos_v, which go back to 0.
    EXPECT_EQ(plot_data_a, 3);
    EXPECT_EQ(i_plot, 0);
    for (int k = 1; k <= N_PLOT_KINDS; ++k) {
      EXPECT_FALSE(plot_active(k));
      EXPECT_FALSE(genpref(k).xscale_user_limits || genpref(k).yscale_user_limits) << k;
    }
    for (int q = 1; q <= 7; ++q) EXPECT_EQ(norm_plot(q), 0);
    EXPECT_FALSE(s.enabled[kit::MouseMove]);
    EXPECT_EQ(button_ticked(id::CMD_MARK_POINT), 0);
    EXPECT_EQ(s.cursor, 0);
  }
}

// The preferences dialog gets the plot kind shown, 0 included, and a redraw follows it. Kind 2
// takes its redraw from neos_a: NEOS_VCV gives the confidence plot and 3 the graph. Printing and
// exporting call the plot side without a redraw, while Save and the unknown command 40001 reach no
// recorder.
TEST_F(ShellTest, PreferencesPrintAndExportGoToThePlotSide) {
  const struct {
    int i_plot, neos_a;
    int command;
    calls_t calls;
  } cases[] = {
      {0, 1, id::CMD_PREFERENCES, {"dialog_plot_preferences(0)", "plot_header"}},
      {2, NEOS_VCV, id::CMD_PREFERENCES, {"dialog_plot_preferences(2)", "plotting_confidence"}},
      {2, 3, id::CMD_PREFERENCES, {"dialog_plot_preferences(2)", "plotting_graph"}},
      {6, 1, id::CMD_PREFERENCES, {"dialog_plot_preferences(6)", "plotting_graph"}},
      {1, 1, id::CMD_PRINT_PLOT, {"print_plot"}},
      {1, 1, id::CMD_EXPORT_PLOT, {"save_plot"}},
      {1, 1, id::CMD_SAVE, {}},
      {1, 1, 40001, {}},
  };
  open_main_window();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    i_plot = c.i_plot;
    neos_a = c.neos_a;
    calls.clear();
    message(kit::MenuSelect, 0, c.command, 0);
    evento_menu();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(exit_code, 0);
  }
}

TEST_F(ShellTest, AboutShowsTheVersionAnyNumberOfTimes) {
  std::vector<std::string> seen;
  // Runs while the dialog is open and copies its text, since the fields can no longer be read once
  // the dialog is closed.
  auto look = [&] {
    std::string v, d;
    kit::WDialogSelect(id::DLG_ABOUT);
    kit::WDialogGetString(id::ABOUT_VERSION, v);
    kit::WDialogGetString(id::ABOUT_DATE, d);
    seen.push_back(v + " / " + d);
  };
  int selected = 0;
  // Ends the dialog once with OK and once with its close box; after both ways it must open again
  // or be gone without a trace.
  user.toolbar(id::CMD_ABOUT).run(look).click(id::DLG_ABOUT, id::BTN_OK);
  user.toolbar(id::CMD_ABOUT).run(look).close(id::DLG_ABOUT);
  user.run([&] {
    // Once the dialog has gone the main panel must be the selected one again, or calls that name
    // no dialog would have nothing valid to work on.
    selected = kit::WInfoDialog(2);
    EXPECT_EQ(kit::core::find_dialog(id::DLG_ABOUT), nullptr);
  });
  user.close_window(0);
  ASSERT_TRUE(run_program());
  EXPECT_EQ(seen, (std::vector<std::string>(2, "Kalvor7-GUI Program (20211014) / October-2021")));
  EXPECT_EQ(selected, id::DLG_MAIN_PANEL);
  EXPECT_TRUE(user.refused().empty());
}

// The page is written first so that there is a file to open. Of the three keys F1 alone counts,
// and with the toolbar button that makes two openings of the same page.
TEST_F(ShellTest, F1AndHelpOpenTheMainPageOtherKeysNothing) {
  write_text(install_ / "Html" / "Kalvor7GUI.html", "<html></html>\n");
  user.key('a').key(kit::KeyF1 + 1).key(kit::KeyF1, 0).toolbar(id::CMD_HELP).close_window(0);
  ASSERT_TRUE(run_program());
  ASSERT_EQ(user.help().size(), 2u);
  for (const kit::headless::shown_help& h : user.help()) {
    EXPECT_EQ(h.file, (install_ / "Html" / "Kalvor7GUI.html").string());
    EXPECT_EQ(h.topic, 0);
  }
  EXPECT_TRUE(user.boxes().empty());
}

// Just the request for the main window may end the program. Closing the log must also clear its
// check box and set iwlog to -1, so that the page and the log state agree.
TEST_F(ShellTest, CloseRequestsOfTheLogAndTheDialogsKeepTheProgramRunning) {
  bool ticked_before = false;
  int ticked_after = -1;
  user.run([&] {
    i_plot = 2;
    kit::WDialogSelect(id::PAGE_A);
    kit::WDialogPutCheckBox(id::FLD_LOG_ON_WINDOW, 1);
    open_window_ref();
    ticked_before = iwlog >= 1;
    // Sends a request as the user would; the loop handles it after this step returns, which is why
    // the outcome is read in the next step.
    kit::core::user_close_window(iwlog);
  });
  user.run([&] {
    kit::WDialogSelect(id::PAGE_A);
    kit::WDialogGetCheckBox(id::FLD_LOG_ON_WINDOW, ticked_after);
    EXPECT_EQ(iwlog, -1);
    EXPECT_EQ(kit::core::find_window(0) != nullptr, true);
    // The isotherm dialog and another modeless dialog, by their close boxes.
    for (int d : {id::DLG_ISOTHERMS, id::DLG_DEFINE_V0}) {
      kit::WDialogLoad(d);
      kit::WDialogShow(-1, -1, 0, kit::Modeless);
    }
  });
  user.close(id::DLG_ISOTHERMS).close(id::DLG_DEFINE_V0);
  user.run([&] {
    EXPECT_EQ(kit::core::find_dialog(id::DLG_DEFINE_V0), nullptr);
    // The isotherm dialog is closed through its own procedure, a recorder here, whereas the other
    // modeless dialog must be gone from the kit itself.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "close_dialog_isothermals"), 1);
  });
  user.close_window(0);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(ticked_before);
  EXPECT_EQ(ticked_after, 0);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(fs::exists(settings_path()));
  EXPECT_TRUE(user.refused().empty());
}

// The first step runs when the loop first waits for input. One box by then, and still one at the
// end, means that the error was told during the start and not repeated at the exit.
TEST_F(ShellTest, ASettingsErrorIsToldOnceTheWindowIsUp) {
  write_text(settings_path(), "  T_ini =\n");
  std::size_t told_at_first_wait = 0;
  user.run([&] { told_at_first_wait = user.boxes().size(); }).close_window(0);
  ASSERT_TRUE(run_program());
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(told_at_first_wait, 1u);
  const std::vector<std::string> lines{"  T_ini ="};
  settings_values v;
  // The wording comes from the settings reader itself, given the same line, so the test does not
  // fix the text. If the reader found no error, the fallback would not match the box and the test
  // would fail.
  EXPECT_EQ(user.boxes()[0].request.text, read_settings_lines(lines, '/', v).value_or("none"));
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace fit_test
