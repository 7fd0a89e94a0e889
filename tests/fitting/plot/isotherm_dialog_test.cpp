// The "Isotherm Dialog": its rows written from the shared state, each
// cell change as the main loop hands it on, the refusals with their boxes,
// the colour chooser, and the kind the dialog follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model.h"
#include "kit.h"
#include "fitting/shell/main_loop_fixture.h"
#include "state/vumo_ids.h"
#include "plot/vumo_isothermals.h"
#include "state/vumo_parameters.h"

namespace fit_test {
namespace {

using namespace kalvor7;
constexpr int DLG = ids::DLG_ISOTHERMS;
constexpr int GRID = ids::ISO_GRID;
enum { P = 1, TEMP, EOS, COLOUR, CHOOSE, STYLE, PITCH };

class IsothermDialog : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    open_main_window();
    restore_builtin_procedures();
    i_plot = 1;
    tab_state(1).iactive_eos.fill(0);
    tab_state(1).iactive_eos(1) = 1;
  }
  void TearDown() override {
    if (isothermals_kind_shown() != 0) close_dialog_isothermals();
    ShellTest::TearDown();
  }

  static const kit::core::grid_cell& cell(int column, int row) {
    const kit::core::dialog_state* d = kit::core::find_dialog(DLG);
    EXPECT_NE(d, nullptr);
    return d->field(GRID)->grid.at(column, row);
  }

  // A cell change as the main loop passes it to the dialog's handler.
  static void changed(int column, int row) {
    message(kit::FieldChanged, DLG, GRID, GRID);
    mensaje.cell1 = mensaje.cell2 = kit::WGridPack(column, row);
    e_fc_isothermals();
  }
  static void tick(int column, int row) {
    ASSERT_TRUE(kit::core::user_cell_tick(DLG, GRID, column, row));
    changed(column, row);
  }
  static void choose(int column, int row, int option) {
    ASSERT_TRUE(kit::core::user_cell_choose(DLG, GRID, column, row, option));
    changed(column, row);
  }
  static void type(int column, int row, const std::string& text) {
    ASSERT_TRUE(kit::core::user_cell_edit(DLG, GRID, column, row, text, true));
    changed(column, row);
  }

  std::vector<std::string> box_texts() const {
    std::vector<std::string> texts;
    for (const auto& b : user.boxes()) texts.push_back(b.request.text);
    return texts;
  }
};

TEST_F(IsothermDialog, FirstOpeningShowsFiveDefaultRowsModeless) {
  show_dialog_isothermals();
  const kit::core::dialog_state* d = kit::core::find_dialog(DLG);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->show_type, kit::Modeless);
  EXPECT_EQ(isothermals_kind_shown(), 1);
  const int colours[] = {0, 255, 65280, 16711935, 65535};
  for (int r = 1; r <= 5; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(cell(P, r).tick, 0);
    EXPECT_EQ(cell(TEMP, r).text.find("300.00") != std::string::npos, true) << cell(TEMP, r).text;
    EXPECT_EQ(cell(EOS, r).option, 1);
    EXPECT_EQ(cell(COLOUR, r).background, colours[r - 1]);
    EXPECT_EQ(cell(CHOOSE, r).tick, 0);
    EXPECT_EQ(cell(STYLE, r).option, 2);  // "Solid"
    EXPECT_EQ(cell(PITCH, r).option, 1);
  }
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(IsothermDialog, NoKindDoesNothingAndTheNormalisedPlotGetsItsBox) {
  i_plot = PLOT_NONE;
  show_dialog_isothermals();
  EXPECT_EQ(kit::core::find_dialog(DLG), nullptr);
  i_plot = 6;
  show_dialog_isothermals();
  EXPECT_EQ(kit::core::find_dialog(DLG), nullptr);
  EXPECT_EQ(box_texts(), std::vector<std::string>{"This option is not available for Normalization plots!"});
}

// Ticking "P" reads every row in order; a refused row stays off with its box
// while its tick stays in the grid.
TEST_F(IsothermDialog, APChangeReadsAllRowsAndRefusesTheBadOnes) {
  show_dialog_isothermals();
  type(TEMP, 1, "500");
  choose(STYLE, 1, 4);  // "Dashed"
  choose(PITCH, 1, 3);
  choose(EOS, 2, 2);    // EoS 2 is not active
  choose(STYLE, 3, 1);  // "----"
  type(TEMP, 4, "6000");  // beyond the column's 0-5000 K: no read
  for (int r : {2, 3, 4}) ASSERT_TRUE(kit::core::user_cell_tick(DLG, GRID, P, r));
  tick(P, 1);

  EXPECT_EQ(box_texts(), (std::vector<std::string>{
                             "Please, the EoS selection is not available!!",
                             "Please, select the Temperature and choices for Isothermal  3!!",
                             "Please, select the Temperature and choices for Isothermal  4!!",
                         }));
  const STYLE_TYPE& s1 = isopref(1).group_style(1);
  EXPECT_EQ(s1.line_on, 1);
  EXPECT_EQ(isoth_t(1, 1), 500.0f);
  EXPECT_EQ(isoth_e(1, 1), 1);
  EXPECT_EQ(s1.line_style, 2);
  EXPECT_EQ(s1.line_pitch, 3);
  for (int r : {2, 3, 4, 5}) {
    EXPECT_EQ(isopref(1).group_style(r).line_on, 0) << r;
    EXPECT_EQ(isoth_t(r, 1), 300.0f) << r;
  }
  for (int r : {2, 3, 4}) EXPECT_EQ(cell(P, r).tick, 1) << r;
  EXPECT_EQ(isoth_e(2, 1), 1);  // the refused row keeps its stored EoS
}

TEST_F(IsothermDialog, ATemperatureEditUnticksItsRowAndStoresNothing) {
  show_dialog_isothermals();
  tick(P, 1);
  ASSERT_EQ(isopref(1).group_style(1).line_on, 1);
  type(TEMP, 1, "700");
  EXPECT_EQ(cell(P, 1).tick, 0);
  EXPECT_EQ(isoth_t(1, 1), 300.0f);
  EXPECT_EQ(isopref(1).group_style(1).line_on, 1);  // drawn as before until "P" changes
  // The EoS, style and pitch menus alike wait for the next "P" change.
  choose(PITCH, 1, 2);
  EXPECT_EQ(isopref(1).group_style(1).line_pitch, 1);
}

// A temperature typed as no number is told at once, at Return or as the
// cell is left for another cell or out of the grid: one box naming the
// cell, which shows the temperature held again; its row's "P" stays, since
// nothing was taken. A number typed and left without Return is no edit.
TEST_F(IsothermDialog, ATemperatureThatIsNoNumberIsToldAndTheCellShowsTheTemperatureHeld) {
  show_dialog_isothermals();
  tick(P, 2);
  ASSERT_EQ(isopref(1).group_style(2).line_on, 1);
  struct way {
    const char* name;
    bool enter;
    int entered_column;  // 0: out of the grid, to the Exit button
  };
  const way ways[] = {{"Return", true, TEMP}, {"another cell", false, EOS}, {"out of the grid", false, 0}};
  for (const way& w : ways) {
    SCOPED_TRACE(w.name);
    const std::size_t before = user.boxes().size();
    ASSERT_TRUE(kit::core::user_cell_edit(DLG, GRID, TEMP, 2, "abc", w.enter));
    message(kit::FieldChanged, DLG, GRID, w.entered_column == 0 ? ids::ISO_EXIT : GRID);
    mensaje.cell1 = kit::WGridPack(TEMP, 2);
    mensaje.cell2 = w.entered_column == 0 ? 0 : kit::WGridPack(w.entered_column, 2);
    e_fc_isothermals();
    ASSERT_EQ(user.boxes().size(), before + 1);
    EXPECT_EQ(user.boxes()[before].request.text,
              "Not a number in \"Temp. (K)\" of isotherm 2: the previous value is kept.");
    EXPECT_EQ(user.boxes()[before].request.title, "Error Message");
    EXPECT_NE(cell(TEMP, 2).text.find("300.00"), std::string::npos) << cell(TEMP, 2).text;
    EXPECT_EQ(cell(P, 2).tick, 1);
    EXPECT_EQ(isoth_t(2, 1), 300.0f);
    EXPECT_EQ(isopref(1).group_style(2).line_on, 1);
  }
  // A number left for another cell: nothing told, nothing unticked.
  const std::size_t before = user.boxes().size();
  ASSERT_TRUE(kit::core::user_cell_edit(DLG, GRID, TEMP, 2, "450", false));
  message(kit::FieldChanged, DLG, GRID, GRID);
  mensaje.cell1 = kit::WGridPack(TEMP, 2);
  mensaje.cell2 = kit::WGridPack(EOS, 2);
  e_fc_isothermals();
  EXPECT_EQ(user.boxes().size(), before);
  EXPECT_EQ(cell(P, 2).tick, 1);
}

TEST_F(IsothermDialog, TheColourChooserStoresAtOnceAndUnticksItsBox) {
  show_dialog_isothermals();
  user.answer_colour(0x336699);
  tick(CHOOSE, 2);
  EXPECT_EQ(user.colours(), std::vector<int>{255});  // it starts from the row's colour
  EXPECT_EQ(isopref(1).group_style(2).line_colour, 0x336699);
  EXPECT_EQ(cell(COLOUR, 2).background, 0x336699);
  EXPECT_EQ(cell(CHOOSE, 2).tick, 0);
  // Cancelled: the colour stays.
  user.cancel_colour();
  tick(CHOOSE, 2);
  EXPECT_EQ(isopref(1).group_style(2).line_colour, 0x336699);
}

// The dialog follows the fit tab entered and writes the kind it shows;
// opening it on a kind without isotherms leaves the other kinds' alone.
TEST_F(IsothermDialog, FollowsTheFitTabsAndKeepsTheOtherKindsIsotherms) {
  show_dialog_isothermals();
  tick(P, 1);
  ASSERT_EQ(isopref(1).group_style(1).line_on, 1);

  i_plot = 2;
  tab_state(2).iactive_eos(1) = 1;
  isothermals_follow_page(ids::PAGE_A);
  EXPECT_EQ(isothermals_kind_shown(), 2);
  EXPECT_EQ(cell(P, 1).tick, 0);  // kind 2's rows
  close_dialog_isothermals();
  show_dialog_isothermals();       // kind 2 has none on: only its styles reset
  EXPECT_EQ(isopref(1).group_style(1).line_on, 1);
  tick(P, 3);
  EXPECT_EQ(isopref(2).group_style(3).line_on, 1);
  EXPECT_EQ(isopref(1).group_style(3).line_on, 0);

  isothermals_follow_page(ids::PAGE_DATA);
  EXPECT_EQ(isothermals_kind_shown(), 0);
  EXPECT_EQ(kit::core::find_dialog(DLG), nullptr);
}

TEST_F(IsothermDialog, DefaultsResetEveryKindsStylesButNotTheirTemperatures) {
  isopref(3).group_style(4).line_on = 1;
  isopref(3).group_style(4).line_colour = 123;
  isoth_t(4, 3) = 900.0f;
  pref_isothermals_default();
  for (int k = 1; k <= 5; ++k)
    for (int j = 1; j <= 5; ++j) {
      const STYLE_TYPE& s = isopref(k).group_style(j);
      EXPECT_EQ(s.line_on, 0);
      EXPECT_EQ(s.line_style, 0);
      EXPECT_EQ(s.line_pitch, 1);
      EXPECT_EQ(s.marker_on, 0);
    }
  EXPECT_EQ(isopref(3).group_style(4).line_colour, 16711935);
  EXPECT_EQ(isoth_t(4, 3), 900.0f);
}

}  // namespace
}  // namespace fit_test
