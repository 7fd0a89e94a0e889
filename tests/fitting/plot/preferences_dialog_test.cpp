// The "Preferences" dialog run through its own loop by a scripted user: the
// menus' codes, the snapping position lists, the user limits and their
// refusals, the style rows, the key grid and the colour chooser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model.h"
#include "kit.h"
#include "fitting/shell/main_loop_fixture.h"
#include "pelk_string_utilities.h"
#include "plot/preferences_dialog.h"
#include "state/procedure_tables.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"

namespace fit_test {
namespace {

using namespace kalvor7;
namespace codes = kalvor7::pref_codes;

// The kit treats the dialog and each of its pages as dialogs of their own, so a scripted step
// names the page first, then the grid on it, then column and row.
constexpr int DLG = ids::DLG_PREFERENCES;
constexpr int LEG = ids::PAGE_PREF_LEGENDS;
constexpr int STY = ids::PAGE_PREF_STYLES;
constexpr int LEGENDS = ids::PREF_LEGENDS;
constexpr int SCALES = ids::PREF_SCALES;

// The menus number their options from 1, while the records hold codes that start elsewhere, so
// both directions are walked for each pair: text style 2 gives option 3, and option 3 gives 2
// back.
TEST(PreferenceCodes, RecordCodesAndMenuOptionsRoundTrip) {
  struct pair_case {
    const char* what;
    int (*option)(int);
    int (*code)(int);
    std::vector<std::pair<int, int>> pairs;  // record value, option
    // Font 7, for example, is no known font. It shows as option 1, and reading that option back
    // yields 101, so an unknown code is replaced as soon as its menu is read.
    int other_value, other_option_value;     // a value outside -> option 1 -> this value
  };
  const pair_case cases[] = {
      {"font", codes::font_option, codes::font_code, {{101, 1}, {102, 2}, {103, 3}}, 7, 101},
      {"text style", codes::text_style_option, codes::text_style_code, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 9, 0},
      {"line style", codes::line_style_option, codes::line_style_code,
       {{-1, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 5}}, 4, -1},
  };
  for (const pair_case& c : cases) {
    for (const auto& [value, option] : c.pairs) {
      EXPECT_EQ(c.option(value), option) << c.what << " " << value;
      EXPECT_EQ(c.code(option), value) << c.what << " option " << option;
    }
    EXPECT_EQ(c.option(c.other_value), 1) << c.what;
    EXPECT_EQ(c.code(1), c.other_option_value) << c.what;
  }
  // Marker codes follow no order, so they cannot be computed from the option: type 14 is option 2
  // while type 2 is option 5.
  const std::pair<int, int> markers[] = {{-1, 1}, {14, 2}, {4, 3}, {3, 4}, {2, 5}};
  for (const auto& [type, option] : markers) {
    EXPECT_EQ(codes::marker_type_option(type), option);
    // The second argument is the value to fall back on. With 99 there, a match shows that options
    // 1 to 5 each have a code of their own and never use the fallback.
    EXPECT_EQ(codes::marker_type_code(option, 99), type);
  }
  EXPECT_EQ(codes::marker_type_option(7), 1);
  EXPECT_EQ(codes::marker_type_code(6, 14), 14);  // the groups' empty option keeps the type

  // The codes run through T, C and B, each with V, R and 9, and take the options from 6 up. CR
  // stands at index 4 and is therefore option 10.
  const char* y_codes[] = {"TV", "TR", "T9", "CV", "CR", "C9", "BV", "BR", "B9"};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(codes::y_position_option(y_codes[i]), 6 + i) << y_codes[i];
    EXPECT_EQ(codes::y_position_code(6 + i), y_codes[i]);
  }
  // A lone T is accepted when reading and lands on option 6, whose code is TV, so a record holding
  // the short form comes back in the long one.
  EXPECT_EQ(codes::y_position_option("T "), 6);
  EXPECT_EQ(codes::y_position_option("  "), 1);
  // Option 5 is below the first two-letter code and gives blanks, the same as having no position.
  EXPECT_EQ(codes::y_position_code(5), "  ");
  // A title in one line has just four choices, and its codes are padded to two characters, so the
  // comparison includes the trailing blank.
  const std::pair<const char*, int> titles[] = {{"L ", 2}, {"C ", 3}, {"R ", 4}, {"  ", 1}};
  for (const auto& [code, option] : titles) {
    EXPECT_EQ(codes::title_position_option(code), option) << code;
    EXPECT_EQ(codes::title_position_code(option), code);
  }
  EXPECT_EQ(codes::title_position_option(" r"), 4);  // left-adjusted, either case
  EXPECT_EQ(codes::title_position_option("X "), 1);
}

class PreferencesDialog : public ShellTest {
 protected:
  // The tests read and write program-wide records, so each one starts from records reset here. The
  // base set-up has to run before the main window is opened and the built-in procedures are
  // restored.
  void SetUp() override {
    ShellTest::SetUp();
    open_main_window();
    restore_builtin_procedures();
    // These flags remember an earlier good entry of limits and decide whether a missing limit is
    // told or passed over, so a value left by another test would change the number of boxes.
    give_xlimits = give_ylimits = false;
    for (int k = 1; k <= N_PLOT_KINDS; ++k) {
      PLOT_PREF_TYPE p;
      // Colour 255 and size 7 are marks that tests look for later, to show that a cancelled choice
      // or an unrelated edit left the record alone.
      p.title_colour = 255;
      p.title_size = 7;
      for (int g = 1; g <= N_GROUPS; ++g) p.group_style(g).line_pitch = 1;
      genpref(k) = p;
    }
    iactive_key.fill(0);
    grp_active.fill(0);
  }

  // The reference points into the loaded dialog. Call this from inside a scripted run step and
  // copy the value out, because the dialog is unloaded by the time run_dialog returns.
  static const kit::core::field_state& field(int dialog, int id) {
    const kit::core::dialog_state* d = kit::core::find_dialog(dialog);
    EXPECT_NE(d, nullptr) << dialog;
    return *d->field(id);
  }
  static const kit::core::grid_cell& cell(int dialog, int grid, int column, int row) {
    return field(dialog, grid).grid.at(column, row);
  }
  // Runs the dialog on kind with the script so far, then "Exit".
  void run_dialog(int kind) {
    // The click on Exit has to be queued last, since the dialog's own loop plays the script and
    // returns only when the dialog is left. No steps left over then proves that the whole script
    // was played.
    user.click(DLG, ids::PREF_EXIT);
    dialog_plot_preferences(kind);
    EXPECT_EQ(user.steps_left(), 0u);
    EXPECT_EQ(kit::core::find_dialog(DLG), nullptr) << "unloaded on Exit";
  }
  // Boxes add up over the whole test and are never cleared between runs, so a later phase compares
  // the count or looks at the last text.
  std::vector<std::string> box_texts() const {
    std::vector<std::string> texts;
    for (const auto& b : user.boxes()) texts.push_back(b.request.text);
    return texts;
  }
};

TEST_F(PreferencesDialog, TakesAllInputAndNormalizationHasNoDataPage) {
  // Both start at values the checks do not accept, so a step that never ran, or a tab control
  // without the styles page, fails the test.
  int tab_states = -1, show_type = 0;
  user.run([&] {
    const auto& tab = field(DLG, ids::TAB_PREFERENCES).tab;
    // The pages and their states are parallel lists, so the index found for the page is used to
    // read its state.
    for (std::size_t i = 0; i < tab.pages.size(); ++i)
      if (tab.pages[i] == STY) tab_states = tab.states[i];
    show_type = kit::core::find_dialog(DLG)->show_type;
  });
  run_dialog(6);
  EXPECT_EQ(tab_states, 0);
  EXPECT_EQ(show_type, kit::SemiModeless);
}

// Escape leaves the dialog as "Exit" does (it has no close box); an edit is
// kept, as every edit takes effect at once.
TEST_F(PreferencesDialog, EscapeLeavesAsExitDoes) {
  // The loop is called directly here, because run_dialog would queue a click on Exit that nobody
  // plays after Escape, and the count of steps left would not be zero.
  user.cell(LEG, LEGENDS, 1, 1, "Run 8").escape(DLG);
  dialog_plot_preferences(1);
  EXPECT_EQ(user.steps_left(), 0u);
  EXPECT_EQ(kit::core::find_dialog(DLG), nullptr) << "unloaded on Escape";
  EXPECT_EQ(genpref(1).title_text, "Run 8");
  EXPECT_TRUE(user.refused().empty());
}

TEST_F(PreferencesDialog, PositionListsSnapToWhatEachTitleTakes) {
  // Starting from CV makes it visible that the TV expected below comes from the edit and is not a
  // value that was there before.
  genpref(1).ylabel_pos = "CV";
  user.choose_cell(LEG, LEGENDS, 4, 1, 6)  // "Top/Vert" for the title
      .choose_cell(LEG, LEGENDS, 4, 3, 1)  // "- None -" for the Y axis
      .choose_cell(LEG, LEGENDS, 4, 2, 3);  // "Centre" for the X axis
  int title_option = 0, y_option = 0;
  // The options are read while the dialog is still up, to show that the cell itself is corrected
  // as well as the record: the title's 6 becomes 4, and the Y axis's 1 becomes 6.
  user.run([&] {
    title_option = cell(LEG, LEGENDS, 4, 1).option;
    y_option = cell(LEG, LEGENDS, 4, 3).option;
  });
  run_dialog(1);
  EXPECT_EQ(title_option, 4);
  EXPECT_EQ(y_option, 6);
  EXPECT_EQ(genpref(1).title_pos, "R ");
  EXPECT_EQ(genpref(1).ylabel_pos, "TV");
  EXPECT_EQ(genpref(1).xlabel_pos, "C ");
  // The size set in SetUp has to survive, since an edit of one cell must not disturb the other
  // columns of its row.
  EXPECT_EQ(genpref(1).title_size, 7);
}

TEST_F(PreferencesDialog, SetDefaultValuesRewritesThePagesShown) {
  // The hook changes every kind, but the dialog is opened on kind 3. The cell must show the text
  // of that kind, and kind 5 must be changed although it was never shown.
  plot_side().preferences_default = [] {
    for (int k = 1; k <= N_PLOT_KINDS; ++k) genpref(k).title_text = "Default " + std::to_string(k);
  };
  std::string shown;
  user.click(DLG, ids::PREF_DEFAULTS).run([&] { shown = cell(LEG, LEGENDS, 1, 1).text; });
  run_dialog(3);
  EXPECT_EQ(shown, "Default 3");
  EXPECT_EQ(genpref(5).title_text, "Default 5");
}

// "Apply" and "Set Default Values" show their effect on the plot behind the
// dialog at once; an edit alone waits for the redraw after "Exit".
TEST_F(PreferencesDialog, ApplyAndSetDefaultValuesRedrawThePlotShown) {
  std::vector<std::string> drawn;
  // The title is noted at the moment of drawing, which shows whether the record was already up to
  // date when the redraw was asked for. Blanks are trimmed before it is compared.
  plot_side().plotting_graph = [&] { drawn.push_back("graph: " + pelk_string_utilities::trim(genpref(i_plot).title_text.str())); };
  // This hook is installed to show that it is not called here: the exact lists compared below hold
  // no such entry.
  plot_side().plotting_confidence = [&] { drawn.push_back("confidence"); };
  plot_side().plot_header = [&] { drawn.push_back("header"); };
  plot_side().preferences_default = [] { genpref(2).title_text = "Default"; };
  i_plot = 2;
  neos_a = 1;
  std::vector<std::string> after_edit;
  // The copy is taken between the edit and Apply, so an empty list proves that typing alone draws
  // nothing.
  user.cell(LEG, LEGENDS, 1, 1, "Run 7").run([&] { after_edit = drawn; }).click(DLG, ids::PREF_APPLY);
  user.click(DLG, ids::PREF_DEFAULTS);
  run_dialog(2);
  EXPECT_TRUE(after_edit.empty());
  // The first entry shows that Apply reads the cells before it draws, the second that the defaults
  // are in the record before the plot is drawn again.
  EXPECT_EQ(drawn, (std::vector<std::string>{"graph: Run 7", "graph: Default"}));

  drawn.clear();
  // With no plot chosen, Apply has no graph to redraw and only the header is drawn.
  i_plot = PLOT_NONE;
  user.click(DLG, ids::PREF_APPLY);
  run_dialog(1);
  EXPECT_EQ(drawn, std::vector<std::string>{"header"});
}

// The phases build on each other: each run opens the dialog on what the run before left in record
// 1, and the tick steps toggle the box from that state.
TEST_F(PreferencesDialog, UserLimitsAreReadCheckedAndRefused) {
  // Two numbers: the limits are on.
  user.tick_cell(LEG, SCALES, 8, 1).cell(LEG, SCALES, 9, 1, "-3").cell(LEG, SCALES, 10, 1, "1200.5");
  run_dialog(1);
  EXPECT_TRUE(genpref(1).xscale_user_limits);
  // Both numbers are exact in a float, so plain equality holds and any loss through the cell's
  // text would show.
  EXPECT_EQ(genpref(1).xscale_min, -3.0f);
  EXPECT_EQ(genpref(1).xscale_max, 1200.5f);  // too wide for F8.4, still written so that it reads back
  EXPECT_TRUE(user.boxes().empty());

  // The next visit reads the cells back on the first edit: unchanged.
  user.cell(LEG, LEGENDS, 1, 1, "Run 7");
  run_dialog(1);
  EXPECT_EQ(genpref(1).xscale_max, 1200.5f);
  EXPECT_EQ(genpref(1).title_text, "Run 7");

  // Lim unticked (cells cleared), ticked again after that good edit: the box.
  user.tick_cell(LEG, SCALES, 8, 1).tick_cell(LEG, SCALES, 8, 1);
  run_dialog(1);
  EXPECT_EQ(box_texts(), std::vector<std::string>{"No user limits was defined for ScaleX!"});
  EXPECT_FALSE(genpref(1).xscale_user_limits);
  // The maximum of 1200.5 does not linger behind the cleared cells: it goes back to zero together
  // with the switch.
  EXPECT_EQ(genpref(1).xscale_max, 0.0f);

  // Without a good edit before: silently off.
  give_ylimits = false;
  user.tick_cell(LEG, SCALES, 8, 2);
  run_dialog(1);
  // The one box counted is that of the X scale from the phase before, so the Y scale added none.
  EXPECT_EQ(user.boxes().size(), 1u);
  EXPECT_FALSE(genpref(1).yscale_user_limits);

  // Min not below Max: refused and switched off, the box unticked.
  int ticked = -1;
  // Equal values are the edge of the rule: 5 and 5 are refused because Min has to be strictly
  // below Max.
  user.tick_cell(LEG, SCALES, 8, 2).cell(LEG, SCALES, 9, 2, "5").cell(LEG, SCALES, 10, 2, "5").run([&] {
    ticked = cell(LEG, SCALES, 8, 2).tick;
  });
  run_dialog(1);
  EXPECT_EQ(box_texts().back(), "ScaleY: Min must be below Max!");
  EXPECT_FALSE(genpref(1).yscale_user_limits);
  EXPECT_EQ(ticked, 0);
}

// A Decimals or key-place cell typed as no number is told at once, at
// Return or as the cell is left: one box naming the cell, which shows the
// value held again, and the record keeps it.
TEST_F(PreferencesDialog, ACellThatHoldsNoNumberIsToldOnceAndShowsTheValueHeld) {
  // The two scales hold different values, so the text shown afterwards also tells that each row
  // was restored from its own field.
  genpref(1).xscale_decimals = 2;
  genpref(1).yscale_decimals = 3;
  grp_active(1) = 1;
  iactive_key(1) = 1;
  keypref(1, 1).key_x = 0.25f;
  std::vector<std::string> shown;
  std::vector<std::size_t> boxes;
  const auto note = [&](int page, int grid, int column, int row) {
    // The step runs later, inside the dialog's loop, when the arguments of this call are gone.
    // They are therefore captured by value, while the two lists outlive the script and are
    // captured by reference.
    return [&, page, grid, column, row] {
      shown.push_back(pelk_string_utilities::trim(cell(page, grid, column, row).text));
      boxes.push_back(user.boxes().size());
    };
  };
  user.cell(LEG, SCALES, 3, 1, "abc").run(note(LEG, SCALES, 3, 1));
  // This cell is left by moving the focus to a neighbour, the second way in which an entry is
  // taken.
  user.cell_only(LEG, SCALES, 3, 2, "x4").focus_cell(LEG, SCALES, 4, 2).run(note(LEG, SCALES, 3, 2));
  user.tab(DLG, ids::TAB_PREFERENCES, STY)
      .cell(STY, ids::PREF_KEY, 2, 1, "0.3q")
      .run(note(STY, ids::PREF_KEY, 2, 1));
  run_dialog(1);
  EXPECT_EQ(box_texts(), (std::vector<std::string>{
                             "Not a number in \"Decimals\" of Scale X: the previous value is kept.",
                             "Not a number in \"Decimals\" of Scale Y: the previous value is kept.",
                             "Not a number in \"X-Pos\" of Group 1: the previous value is kept.",
                         }));
  // The counts after the entries are 1, 2 and 3, so each box comes before the next step and
  // leaving a cell does not repeat it.
  EXPECT_EQ(boxes, (std::vector<std::size_t>{1, 2, 3})) << "each told at once";
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "3", "0.250"}));
  EXPECT_EQ(genpref(1).xscale_decimals, 2);
  EXPECT_EQ(genpref(1).yscale_decimals, 3);
  EXPECT_EQ(keypref(1, 1).key_x, 0.25f);
}

TEST_F(PreferencesDialog, BlankTitlesTakeTheAutomaticOnesOfTheKindPlottedOnly) {
  i_plot = 1;
  g_label_x = "Pressure";
  // The dialog is on kind 2 while kind 1 is plotted, so the axis text belongs to another plot and
  // the title has to stay blank.
  run_dialog(2);
  EXPECT_TRUE(genpref(2).xlabel_text.blank());
  run_dialog(1);
  EXPECT_EQ(genpref(1).xlabel_text, "Pressure");
}

TEST_F(PreferencesDialog, AStyleRowUntickedIsReadOnlyAndKeepsItsStyle) {
  // The reference stays bound to the record itself, so the checks after the run see what the
  // dialog wrote there.
  STYLE_TYPE& s = genpref(1).group_style(2);
  s.line_on = 1;
  s.line_style = 2;
  s.line_pitch = 3;
  s.line_colour = 65280;
  std::vector<int> states;
  // The row starts ticked because its line is on, so this one tick switches it off.
  user.tab(DLG, ids::TAB_PREFERENCES, STY).tick_cell(STY, ids::PREF_DATA_STYLES, 1, 2).run([&] {
    for (int c = 2; c <= 5; ++c) states.push_back(cell(STY, ids::PREF_DATA_STYLES, c, 2).state);
  });
  run_dialog(1);
  EXPECT_EQ(states, (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(s.line_on, 0);
  EXPECT_EQ(s.line_style, 2);
  EXPECT_EQ(s.line_pitch, 3);
  EXPECT_EQ(s.line_colour, 65280);
}

TEST_F(PreferencesDialog, ActiveFillsTheKeyGridWithTheRowsInUse) {
  grp_active(1) = 1;
  // Every EoS of the tab is cleared first, so that EoS 1 is the only one in use and EoS 2 can
  // serve as the inactive row.
  tab_state(1).iactive_eos.fill(0);
  tab_state(1).iactive_eos(1) = 1;
  keypref(1, 1).key_text = "Run A";
  keypref(1, 1).key_x = 0.83f;
  keypref(1, 1).key_size = 2;
  // Rows 1 to 5 of the key grid are the groups and rows 6 to 8 the EoS, so index 6 is the key of
  // EoS 1.
  keypref(6, 1).key_text = "BM3";
  int state_before = -1;
  std::vector<int> row_states;
  std::string text;
  user.tab(DLG, ids::TAB_PREFERENCES, STY)
      .run([&] { state_before = field(STY, ids::PREF_KEY).state; })
      .tick(STY, ids::PREF_KEY_ACTIVE)
      .run([&] {
        for (int r : {1, 3, 6, 7}) row_states.push_back(cell(STY, ids::PREF_KEY, 1, r).state);
        text = cell(STY, ids::PREF_KEY, 1, 1).text;
      });
  run_dialog(1);
  EXPECT_EQ(state_before, 0);
  EXPECT_EQ(row_states, (std::vector<int>{1, 2, 1, 2}));  // group 1, missing group 3, EoS 1, inactive EoS 2
  EXPECT_EQ(text, "Run A");
  EXPECT_EQ(iactive_key(1), 1);
  EXPECT_EQ(keypref(1, 1).key_text, "Run A");
  // The place passes through the text of a cell and 0.83 has no exact float, hence the comparison
  // with a tolerance.
  EXPECT_FLOAT_EQ(keypref(1, 1).key_x, 0.83f);
}

TEST_F(PreferencesDialog, TheColourChooserStoresOrLeavesTheColour) {
  int swatch = 0, box = -1;
  // The chooser's answers are queued ahead of the ticks that open it and are used in order: the
  // first tick meets the cancel, the second the green.
  user.cancel_colour()
      .tick_cell(LEG, LEGENDS, 3, 1)
      .answer_colour(0x00ff00)
      .tick_cell(LEG, SCALES, 2, 2)
      .run([&] {
        swatch = cell(LEG, SCALES, 1, 2).background;
        box = cell(LEG, SCALES, 2, 2).tick;
      });
  run_dialog(1);
  EXPECT_EQ(genpref(1).title_colour, 255);
  EXPECT_EQ(genpref(1).yscale_colour, 0x00ff00);
  EXPECT_EQ(swatch, 0x00ff00);
  // The box that opens the chooser works like a button and has to be unticked again, ready for the
  // next use.
  EXPECT_EQ(box, 0);
}

TEST_F(PreferencesDialog, RadiosSwitchTheKindAndApplyReadsIntoTheRadiosKind) {
  // Leaving a kind by its radio must first read the cells into that kind and then fill them from
  // the new one. In the other order the text typed for kind 1 would be lost or end up in kind 2.
  user.cell(LEG, LEGENDS, 1, 1, "Volume plot")
      .tick(DLG, ids::PREF_KINDS[1])  // "a"
      .cell(LEG, LEGENDS, 1, 1, "a plot")
      .tick(DLG, ids::PREF_KINDS[5]);  // "Normalization"
  int data_page = -1;
  user.run([&] {
    const auto& tab = field(DLG, ids::TAB_PREFERENCES).tab;
    for (std::size_t i = 0; i < tab.pages.size(); ++i)
      if (tab.pages[i] == STY) data_page = tab.states[i];
  });
  run_dialog(1);
  EXPECT_EQ(genpref(1).title_text, "Volume plot");
  EXPECT_EQ(genpref(2).title_text, "a plot");
  // Nothing was typed for the last kind, so a text here would mean that the cells of kind 2 were
  // written to it on the switch.
  EXPECT_TRUE(genpref(6).title_text.blank());
  EXPECT_EQ(data_page, 0);
}

}  // namespace
}  // namespace fit_test
