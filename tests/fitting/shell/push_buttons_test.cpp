// The push buttons of the panel's pages and the isotherm dialog through
// evento_pushbutton, with recorders in the procedure tables: which slot an
// Export means, the export-conditions dialog by data mode, the actions that
// keep the sender, the reference-value buttons and the context help.
#include <filesystem>
#include <sstream>

#include "core/model.h"
#include "fitting/files/eos_files_fixture.h"
#include "shell/help.h"
#include "shell/settings.h"
#include "files/vumo_export_dialogs.h"
#include "shell/vumo_procedures.h"

namespace fit_test {
namespace {

using namespace kalvor7;
namespace id = kalvor7::ids;

// Sends button presses from the panel's pages and dialogs to evento_pushbutton and checks the
// files written, the procedures called and the dialog left selected. Dialogs and file prompts that
// a press opens are answered by steps queued beforehand in user, so the steps must be in place
// before the press. The help tests fetch their message through the kit, as the loop does, because
// the window it names is part of what they check. field_of expects the dialog to be loaded and the
// field to exist in it.
const kit::core::field_state& field_of(int dialog, int field) {
  return *kit::core::find_dialog(dialog)->field(field);
}

class PushButtonTest : public EosFileTest {
 protected:
  // Sets up the message of a button on the given page and handles it at once, without the loop.
  // The call returns after the dialogs that the button opened have been answered.
  void press(int dialog, int button) {
    from_page(dialog, button);
    evento_pushbutton();
  }
  int selected() const { return kit::WInfoDialog(2); }
};

// ---- Export ---------------------------------------------------------------------------

TEST_F(PushButtonTest, ExportTakesTheSlotOfTheSendingPageAndKeepsIt) {
  // The slots run in threes per tab, in the order of the kinds: page B2 is the second page of kind
  // 3 and gives 2 * 3 + 2 = 8, D3 gives 4 * 3 + 3 = 15, and V1 gives 1.
  const struct {
    int page;
    int slot;
  } rows[] = {{id::PAGE_EOS_B2, 8}, {id::PAGE_EOS_D3, 15}, {id::PAGE_EOS_V1, 1}};
  datamode = DATAMODE_PV;
  // Fills all the slots with titles of their own, so that the title in the file shows which slot
  // was exported.
  for (int s = 1; s <= N_SLOTS; ++s) edat.eos(s) = eos_of(2, 0, "slot " + std::to_string(s));
  for (const auto& r : rows) {
    SCOPED_TRACE(r.page);
    const ids::page_place p = ids::place_of(r.page);
    const std::string path = (start_ / ("export" + std::to_string(r.slot) + ".cal")).string();
    // Two answers in the order they are asked for: first the conditions, then the file name.
    user.click(id::DLG_EXPORT_CONDITIONS, id::BTN_OK).answer_file(path);
    press(r.page, ids::FIT_EOS[static_cast<std::size_t>(p.kind - 1)].export_eos);
    EXPECT_NE(read_text(path).find("Title: slot " + std::to_string(r.slot) + "\n"), std::string::npos);
    // The dialogs shown in between change the selection, so the handler has to select the sending
    // page again.
    EXPECT_EQ(selected(), r.page);
    EXPECT_FALSE(kit::core::find_dialog(id::DLG_EXPORT_CONDITIONS));
  }
}

// Cancel and the close box must both stop before a file name is asked for. No steps left over
// proves that the dialog did open and used up its answer both times.
TEST_F(PushButtonTest, ACancelledExportWritesNothing) {
  datamode = DATAMODE_PTV;
  edat.eos(1) = eos_of(2, 1, "P-T-V");
  for (bool close_box : {false, true}) {
    if (close_box) user.close(id::DLG_EXPORT_CONDITIONS);
    else user.click(id::DLG_EXPORT_CONDITIONS, id::BTN_CANCEL);
    press(id::PAGE_EOS_V1, ids::FIT_EOS[0].export_eos);
  }
  EXPECT_TRUE(user.files().empty());
  EXPECT_EQ(user.steps_left(), 0u);
}

TEST_F(PushButtonTest, WithoutADataModeExportDoesNothing) {
  datamode = DATAMODE_UNKNOWN;
  press(id::PAGE_EOS_V1, ids::FIT_EOS[0].export_eos);  // no dialog: the script has no step for one
  EXPECT_TRUE(user.files().empty());
  EXPECT_TRUE(user.boxes().empty());
}

// With T-V data the pressure fields are shown disabled and at zero, and the temperature fields
// carry 100 to 300 in steps of 5. The file then has (300 - 100) / 5 + 1 = 41 rows, their pressure
// being the 0.5 set as pref of slot 4, the slot of page A1.
TEST_F(PushButtonTest, TvDataProposeTemperaturesAndHandThemOnAsTheOnlyRange) {
  datamode = DATAMODE_TV;
  edat.eos(4) = eos_of(0, 1, "thermal a axis");
  edat.eos(4).pref = 0.5f;
  const std::string path = (start_ / "tv.cal").string();
  std::vector<std::string> shown;
  std::vector<int> states;
  // Runs while the conditions dialog is open, before the OK that follows removes it.
  user.run([&] {
        for (int f : {id::EXP_PMIN, id::EXP_PMAX, id::EXP_PSTEP, id::EXP_TMIN, id::EXP_TMAX, id::EXP_TSTEP}) {
          shown.push_back(field_of(id::DLG_EXPORT_CONDITIONS, f).text);
          states.push_back(field_of(id::DLG_EXPORT_CONDITIONS, f).state);
        }
      })
      .click(id::DLG_EXPORT_CONDITIONS, id::BTN_OK)
      .answer_file(path);
  press(id::PAGE_EOS_A1, ids::FIT_EOS[1].export_eos);
  EXPECT_EQ(shown, (std::vector<std::string>{"     0.000", "     0.000", "    0.0000", "    100.00", "    300.00",
                                            "     5.000"}));
  EXPECT_EQ(states, (std::vector<int>{0, 0, 0, 1, 1, 1}));
  std::vector<double> temperatures;
  for (const std::string& line : split_lines(read_text(path))) {
    std::istringstream in(line);
    double p = 0, t = 0;
    // Skips the title and heading lines, which do not start with two numbers, and leaves the table
    // rows.
    if (!(in >> p >> t)) continue;
    EXPECT_NEAR(p, 0.5, 1e-6);
    temperatures.push_back(t);
  }
  ASSERT_EQ(temperatures.size(), 41u);
  EXPECT_NEAR(temperatures.front(), 100.0, 1e-3);
  EXPECT_NEAR(temperatures[1], 105.0, 1e-3);
  EXPECT_NEAR(temperatures.back(), 300.0, 1e-3);
}

// ---- The two dialogs -------------------------------------------------------------------

struct six {
  // In the order of the parameters of export_conditions; the tables fill it by position, so moving
  // a member would shift their values.
  float pmin, pmax, pstep, tmin, tmax, tstep;
};

// The data mode decides which of the two ranges is touched: P-V the pressures, T-V the
// temperatures, P-T-V both. OK reads the range back from the fields, while Cancel and the close
// box set it to 0, 0 and a step of -1, by which a caller can tell that the user gave up. Without a
// data mode the six values come back as they were passed, even after Cancel.
TEST_F(PushButtonTest, ExportConditionsGivesBackWhatItsDataModeReads) {
  // These carry more digits than the fields show, so a value read back is recognised by its
  // rounding: 1.23456 returns as 1.235 if it went through its field, and unchanged if it did not.
  const six passed{1.23456f, 9.87654f, 0.12345f, 123.456f, 654.321f, 2.34567f};
  const struct {
    const char* name;
    int mode;
    int end;  // 1 OK, 2 Cancel, 3 close box
    six expected;
  } cases[] = {
      {"P-T-V, OK without edits", DATAMODE_PTV, 1, {1.235f, 9.877f, 0.1235f, 123.46f, 654.32f, 2.346f}},
      {"P-V, OK", DATAMODE_PV, 1, {1.235f, 9.877f, 0.1235f, 123.456f, 654.321f, 2.34567f}},
      {"T-V, OK", DATAMODE_TV, 1, {1.23456f, 9.87654f, 0.12345f, 123.46f, 654.32f, 2.346f}},
      {"P-V, Cancel", DATAMODE_PV, 2, {0, 0, -1, 123.456f, 654.321f, 2.34567f}},
      {"T-V, close box", DATAMODE_TV, 3, {1.23456f, 9.87654f, 0.12345f, 0, 0, -1}},
      {"P-T-V, Cancel", DATAMODE_PTV, 2, {0, 0, -1, 0, 0, -1}},
      {"no data mode, Cancel", DATAMODE_UNKNOWN, 2, passed},
      {"no data mode, OK", DATAMODE_UNKNOWN, 1, passed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    datamode = c.mode;
    if (c.end == 3) user.close(id::DLG_EXPORT_CONDITIONS);
    else user.click(id::DLG_EXPORT_CONDITIONS, c.end == 1 ? id::BTN_OK : id::BTN_CANCEL);
    six v = passed;
    export_conditions(v.pmin, v.pmax, v.pstep, v.tmin, v.tmax, v.tstep);
    EXPECT_FLOAT_EQ(v.pmin, c.expected.pmin);
    EXPECT_FLOAT_EQ(v.pmax, c.expected.pmax);
    EXPECT_FLOAT_EQ(v.pstep, c.expected.pstep);
    EXPECT_FLOAT_EQ(v.tmin, c.expected.tmin);
    EXPECT_FLOAT_EQ(v.tmax, c.expected.tmax);
    EXPECT_FLOAT_EQ(v.tstep, c.expected.tstep);
    EXPECT_FALSE(kit::core::find_dialog(id::DLG_EXPORT_CONDITIONS));
  }
  // Confirms that the scripted clicks and closes were accepted, so the results do not come from a
  // dialog that was never answered.
  EXPECT_TRUE(user.refused().empty());
}

// Typed text that is a number replaces the value, and text that is not leaves the one passed in:
// "20" gives 20, while "ten" keeps the step of 5. A field nobody typed in comes back through its
// text, here 0.1 without loss.
TEST_F(PushButtonTest, ExportConditionsReadsTypedValuesAndKeepsWhatIsNoNumber) {
  datamode = DATAMODE_PTV;
  user.type_only(id::DLG_EXPORT_CONDITIONS, id::EXP_PMAX, "20")
      .type_only(id::DLG_EXPORT_CONDITIONS, id::EXP_TSTEP, "ten")
      .click(id::DLG_EXPORT_CONDITIONS, id::BTN_OK);
  six v{0, 10, 0.1f, 100, 300, 5};
  export_conditions(v.pmin, v.pmax, v.pstep, v.tmin, v.tmax, v.tstep);
  EXPECT_FLOAT_EQ(v.pmax, 20.0f);
  EXPECT_FLOAT_EQ(v.tstep, 5.0f);
  EXPECT_FLOAT_EQ(v.pstep, 0.1f);
}

// Returns 0 when the dialog is closed without a choice, otherwise the axis number, with b as 2.
// The third call shows that the choice of b is not remembered by the next dialog.
TEST_F(PushButtonTest, DefineLinearEosGivesTheChosenAxis) {
  user.close(id::DLG_EOS_IMPORT);
  EXPECT_EQ(define_linear_eos(), 0);
  user.tick(id::DLG_EOS_IMPORT, id::IMP_AXIS_B).click(id::DLG_EOS_IMPORT, id::BTN_OK);
  EXPECT_EQ(define_linear_eos(), 2);
  user.click(id::DLG_EOS_IMPORT, id::BTN_OK);
  EXPECT_EQ(define_linear_eos(), 1);  // "a" is chosen at first
  EXPECT_FALSE(kit::core::find_dialog(id::DLG_EOS_IMPORT));
}

// ---- Load, Save and the tab pages' buttons ------------------------------------------------

// The plot shows what was loaded at once: the pane hears of no change.
TEST_F(PushButtonTest, LoadRewritesTheSendingPageItsAxisListsAndThePlot) {
  // Page C2 is the second page of kind 4, so the file must land in slot 3 * 3 + 2 = 11. The page
  // and the axis lists are written before the redraw: the header if no kind is shown, the graph
  // for kind 4 with neos_c at 2.
  const struct {
    int shown;  // i_plot
    const char* redraw;
  } rows[] = {{PLOT_NONE, "plot_header"}, {4, "plotting_graph"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.redraw);
    i_plot = r.shown;
    neos_c = 2;
    calls.clear();
    user.answer_file(put_eos_file("pv.eos", eos_of(2, 0, "loaded")));
    press(id::PAGE_EOS_C2, ids::FIT_EOS[3].load);
    EXPECT_EQ(edat.eos(11).title, "loaded");
    EXPECT_EQ(calls, (calls_t{"4:write_eos_page(" + std::to_string(id::PAGE_EOS_C2) + ")", "4:write_axis_lists",
                              r.redraw}));
    EXPECT_EQ(selected(), id::PAGE_EOS_C2);
  }
}

// Slot 5 is the second slot of kind 2, the one page A2 stands for. Writing a file changes nothing
// on screen, so no procedure may be called.
TEST_F(PushButtonTest, SaveDoesNotRedraw) {
  edat.eos(5) = eos_of(2, 0, "a slot 5");
  const std::string path = (start_ / "a5.eos").string();
  user.answer_file(path);
  press(id::PAGE_EOS_A2, ids::FIT_EOS[1].save);
  EXPECT_NE(read_text(path).find("Title =a slot 5"), std::string::npos);
  EXPECT_TRUE(calls.empty());
}

TEST_F(PushButtonTest, DialogButtonsKeepTheSender) {
  // The recorders select another dialog, as the real dialogs do.
  plot_side().show_dialog_isothermals = [this] {
    calls.push_back("show_dialog_isothermals");
    kit::WDialogSelect(id::DLG_MAIN_PANEL);
  };
  plot_side().dialog_plot_preferences = [this](int k) {
    calls.push_back("dialog_plot_preferences(" + std::to_string(k) + ")");
    kit::WDialogSelect(id::DLG_MAIN_PANEL);
  };
  const struct {
    int page, button;
    const char* call;
  } rows[] = {
      {id::PAGE_VOLUME, 1415, "show_dialog_isothermals"}, {id::PAGE_D, 1254, "show_dialog_isothermals"},
      {id::PAGE_VOLUME, 1416, "dialog_plot_preferences(1)"}, {id::PAGE_A, 1418, "dialog_plot_preferences(2)"},
      {id::PAGE_B, 1223, "dialog_plot_preferences(3)"},      {id::PAGE_C, 1248, "dialog_plot_preferences(4)"},
      {id::PAGE_D, 1255, "dialog_plot_preferences(5)"},      {id::PAGE_NORM, 1102, "dialog_plot_preferences(6)"},
  };
  // The preferences may have changed the plot: it is drawn again, as the
  // kind shown asks (on the b tab's V-CV page, its confidence plot).
  i_plot = 3;
  // Kind 3 stays the one shown whichever page the button is on, so the redraw follows the plot and
  // not the sender.
  neos_b = NEOS_VCV;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.button);
    calls.clear();
    press(r.page, r.button);
    const std::string call = r.call;
    // A prefix test that separates the two sorts of button: the preferences are followed by a
    // redraw, the isotherm dialog is not.
    if (call.rfind("dialog_plot_preferences", 0) == 0) EXPECT_EQ(calls, (calls_t{r.call, "plotting_confidence"}));
    else EXPECT_EQ(calls, calls_t{r.call});
    EXPECT_EQ(selected(), r.page);
  }
  // The same button with other plots behind it: the number handed to the dialog is the page's
  // kind, 1, and only the redraw follows i_plot.
  for (const auto& [shown, redraw] : {std::pair{PLOT_NONE, "plot_header"}, std::pair{1, "plotting_graph"}}) {
    i_plot = shown;
    neos_vol = 1;
    calls.clear();
    press(id::PAGE_VOLUME, 1416);
    EXPECT_EQ(calls, (calls_t{"dialog_plot_preferences(1)", redraw}));
  }
  calls.clear();
  press(id::DLG_ISOTHERMS, id::ISO_EXIT);
  EXPECT_EQ(calls, calls_t{"close_dialog_isothermals"});
}

// The button decides which reference value is set, and on the Norm. Param page several buttons
// share one sender: 1072 means kind 1, 1075 kind 4, and both 1077 and 1086 open the d0 dialog. A
// redraw follows in every row, and the sending page is selected afterwards.
TEST_F(PushButtonTest, ReferenceButtonsRunTheirDialogAndRefresh) {
  const struct {
    int page, button;
    const char* call;
    int selected_after;
  } rows[] = {
      {id::PAGE_VOLUME, 1308, "setting_v0_dialog(1)", id::PAGE_VOLUME},
      {id::PAGE_A, 1316, "setting_v0_dialog(2)", id::PAGE_A},
      {id::PAGE_B, 1317, "setting_v0_dialog(3)", id::PAGE_B},
      {id::PAGE_C, 1318, "setting_v0_dialog(4)", id::PAGE_C},
      {id::PAGE_D, 1328, "setting_d0_dialog", id::PAGE_D},
      {id::PAGE_NORM, 1072, "setting_v0_dialog(1)", id::PAGE_NORM},
      {id::PAGE_NORM, 1075, "setting_v0_dialog(4)", id::PAGE_NORM},
      {id::PAGE_NORM, 1077, "setting_d0_dialog", id::PAGE_NORM},
      {id::PAGE_NORM, 1086, "setting_d0_dialog", id::PAGE_NORM},
  };
  // Moves the selection away as it records, so the check of the selected dialog shows that the
  // handler puts the sender back.
  data_side().setting_v0_dialog = [this](int k) {
    calls.push_back("setting_v0_dialog(" + std::to_string(k) + ")");
    kit::WDialogSelect(id::DLG_DEFINE_V0);
  };
  // Loaded once before the loop, so that the recorder above has a dialog to select.
  kit::WDialogLoad(id::DLG_DEFINE_V0);
  for (int plotted : {PLOT_NONE, 1}) {
    for (const auto& r : rows) {
      SCOPED_TRACE(std::to_string(r.button) + (plotted ? " with a plot" : " with nothing plotted"));
      i_plot = plotted;
      calls.clear();
      press(r.page, r.button);
      EXPECT_EQ(calls, (calls_t{r.call, plotted ? "plotting_graph" : "plot_header"}));
      EXPECT_EQ(selected(), r.selected_after);
    }
  }
}

// Two presses of the same button give two calls, so the handler keeps no memory of the last one.
// The unknown number 4242 and the active field of an EoS page, which is not a command, must add
// nothing to the list.
TEST_F(PushButtonTest, DataPageButtonsAndOthers) {
  press(id::PAGE_DATA, id::DATA_SHOW_ALL);
  press(id::PAGE_DATA, id::DATA_SHOW_ALL);
  press(id::PAGE_DATA, id::DATA_SET_GROUP);
  press(id::PAGE_VOLUME, 4242);
  press(id::PAGE_EOS_V1, ids::FIT_EOS[0].active);
  EXPECT_EQ(calls, (calls_t{"show_all", "show_all", "set_group"}));
}

// ---- Context help ----------------------------------------------------------------------

class ContextHelpTest : public PushButtonTest {
 protected:
  // Three different pages exist on disk, so the name of the file opened tells which one was
  // chosen.
  void SetUp() override {
    PushButtonTest::SetUp();
    for (const char* page : {"Kalvor7GUI.html", "Kalvoranddisplay.html", "Datainputandcontrol.html"})
      write_text(install_ / "Html" / page, "<html></html>\n");
    load_settings();
  }
  // The help key in a field of `dialog`, and the message it sends handled
  // as the loop handles it.
  void help_key_in(int dialog) {
    user.help(dialog);
    // Fetches the message from the kit into the same globals that the loop fills. The help key
    // arrives as a PushButton event, so evento_pushbutton has to tell it from real buttons.
    kit::WMessage(evento, mensaje);
    ASSERT_EQ(evento, kit::PushButton);
    evento_pushbutton();
  }
  std::string page_opened() const {
    // Looks at the last page opened, so a test that presses the key several times must check after
    // each press.
    return user.help().empty() ? "" : fs::path(user.help().back().file).filename().string();
  }
};

// For the panel's pages the message names the main panel and not the page the key was pressed in,
// so the handler has to find out which tab is in front. The isotherm dialog comes as its own
// window and gets the main help page. Three presses open three pages, without a message box.
TEST_F(ContextHelpTest, TheHelpKeyOpensThePageOfWhatIsShown) {
  kit::WDialogSelect(id::DLG_MAIN_PANEL);
  // The Data page is disabled when the panel opens and has to be enabled before it can be brought
  // to the front.
  kit::WDialogTabState(id::TAB_MAIN, id::PAGE_DATA, 1);
  kit::WDialogSetTab(id::TAB_MAIN, id::PAGE_DATA);
  help_key_in(id::PAGE_DATA);
  EXPECT_EQ(mensaje.win, id::DLG_MAIN_PANEL);
  EXPECT_EQ(mensaje.value1, kit::HelpButton);
  EXPECT_EQ(page_opened(), "Datainputandcontrol.html");

  kit::WDialogSelect(id::DLG_MAIN_PANEL);
  kit::WDialogSetTab(id::TAB_MAIN, id::PAGE_VOLUME);
  help_key_in(id::PAGE_EOS_V1);
  EXPECT_EQ(mensaje.win, id::DLG_MAIN_PANEL);
  EXPECT_EQ(page_opened(), "Kalvoranddisplay.html");

  kit::WDialogLoad(id::DLG_ISOTHERMS);
  kit::WDialogShow(-1, -1, 0, kit::Modeless);
  help_key_in(id::DLG_ISOTHERMS);
  EXPECT_EQ(mensaje.win, id::DLG_ISOTHERMS);
  EXPECT_EQ(page_opened(), "Kalvor7GUI.html");
  EXPECT_EQ(user.help().size(), 3u);
  EXPECT_TRUE(user.boxes().empty());
}

// The key is turned away while the export conditions are open and must not count as an answer. The
// step of -1 proves that the dialog lived on until Cancel, which in P-V mode marks the pressure
// range.
TEST_F(ContextHelpTest, TheHelpKeyNeverEndsAModalDialog) {
  datamode = DATAMODE_PV;
  user.help(id::DLG_EXPORT_CONDITIONS).click(id::DLG_EXPORT_CONDITIONS, id::BTN_CANCEL);
  float a = 0, b = 10, c = 0.1f, d = 0, e = 0, f = 0;
  export_conditions(a, b, c, d, e, f);
  EXPECT_FLOAT_EQ(c, -1.0f);  // ended by Cancel, not by the help key
  EXPECT_EQ(user.refused().size(), 1u);
  int type = -1;
  kit::message m;
  // A type of 0 means that nothing waits in the queue, so the loop will not find a late help
  // message once the dialog has closed.
  kit::WMessagePeek(type, m);
  EXPECT_EQ(type, 0);
}

}  // namespace
}  // namespace fit_test
