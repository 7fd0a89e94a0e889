// A fit and an estimate on EoS1 of the Volume tab through the whole program:
// the main loop dispatches the user's clicks, choices and typing to the
// tab's own procedures. The data set is put in place as a load leaves it,
// or opened through the toolbar; a file that cannot be read, opened after
// a fit, leaves everything as it was. A value cell that holds no number is
// answered however the user leaves it, on every fit tab.
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "eos_datafile.h"
#include "files/file_headers.h"
#include "gfx/display_list.h"
#include "fitting/shell/main_loop_fixture.h"
#include "pelk_string_utilities.h"
#include "volume_tab_fixture.h"

namespace {

using namespace volume_test;
using kalvor7::edat;

class VolumeProgram : public FitProgram {
 protected:
  // Steps of the user: EoS1 shown, Active, Birch-Murnaghan 3rd, the starts
  // typed, and for a fit their boxes and sig_P ticked; the BM3 points put
  // in place first, unless a data file was opened.
  void set_up_bm3_on_eos1(bool to_refine, bool put_points = true) {
    if (put_points)
      user.run([] {
        load(bm3_points());
        kalvor7::datamode = kalvor7::DATAMODE_PV;
      });
    user.tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, ids::PAGE_EOS_V2).tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, PAGE1);
    user.tick(PAGE1, F.active).choose(PAGE1, F.model, 3).tick(PAGE1, F.order[1]);
    const char* starts[] = {"101", "150", "4.5"};
    for (int r = 1; r <= 3; ++r) user.cell(PAGE1, F.compression_grid, 1, r, starts[r - 1]);
    if (to_refine) {
      for (int r = 1; r <= 3; ++r) user.tick_cell(PAGE1, F.compression_grid, 2, r);
      user.tick(PAGE1, F.sig_p);
    }
    user.run([this] {
      as_read = edat.eos(1);
      kit::WDialogSelect(PAGE1);
      kalvor7::rd_eosv_values(1, as_read);
    });
  }

  // Steps of the user: EoS1 shown, Active, Birch-Murnaghan 3rd with
  // Berman, the starts typed (alph0 3), and V0, K0, K', alph0 and sig_P
  // ticked.
  void set_up_bm3_berman_on_eos1() {
    user.tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, ids::PAGE_EOS_V2).tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, PAGE1);
    user.tick(PAGE1, F.active).choose(PAGE1, F.model, 3).tick(PAGE1, F.order[1]).choose(PAGE1, F.thermal, 2);
    const char* starts[] = {"100.5", "150", "4.5"};
    for (int r = 1; r <= 3; ++r) user.cell(PAGE1, F.compression_grid, 1, r, starts[r - 1]);
    user.cell(PAGE1, F.thermal_grid, 1, 1, "3");
    for (int r = 1; r <= 3; ++r) user.tick_cell(PAGE1, F.compression_grid, 2, r);
    // The weight before the last grid edit, which reads it into the slot.
    user.tick(PAGE1, F.sig_p).tick_cell(PAGE1, F.thermal_grid, 2, 1);
  }

  // The values the page shows in its compression grid.
  static std::vector<float> grid_values() {
    std::vector<float> v;
    for (int r = 1; r <= 3; ++r) v.push_back(std::stof(field(PAGE1, F.compression_grid).grid.at(1, r).text));
    return v;
  }
  static const kit::core::field_state& field(int dialog, int f) {
    return *kit::core::find_dialog(dialog)->field(f);
  }

  EOS_TYPE as_read;
};

TEST_F(VolumeProgram, FitOnEoS1AndYes) {
  set_up_bm3_on_eos1(true);
  user.tick(PAGE1, F.fit).answer_box(1);
  EOS_TYPE fitted;
  std::vector<float> shown;
  user.run([&] {
    fitted = edat.eos(1);
    shown = grid_values();
  });
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();

  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.title, "Least-Squares Fitting Procedure");
  EXPECT_EQ(as_read.imodel, 2);
  EXPECT_EQ(as_read.iorder, 3);
  EXPECT_EQ(as_read.params(1), 101.0f);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(as_read.iref(i), 1) << i;
  EXPECT_EQ(as_read.iwt(1), 1);
  const EOS_TYPE expect = refined(as_read);
  EXPECT_EQ(fitted, expect);
  for (int i = 1; i <= 3; ++i)
    EXPECT_NEAR(shown[static_cast<std::size_t>(i - 1)], expect.params(i), 1e-4f * std::abs(expect.params(i))) << i;
}

// The Quick start's file fitted from the page's own starts (V0 1, K0 10),
// every box ticked: the refinement resets K0 and stops, and the question
// has No as its default, so that a Return keeps the page as it was. The
// same page from the README's starts converges and has Yes.
TEST_F(VolumeProgram, AFitThatResetsK0IsOfferedWithNoAndOneThatConvergesWithYes) {
  const std::string path = std::string(KALVOR7_TEST_DATA) + "/fitting/ptv_three_isotherms.dat";
  user.toolbar(ids::CMD_OPEN_DATA).answer_file(path);
  user.tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, ids::PAGE_EOS_V2).tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, PAGE1);
  user.tick(PAGE1, F.active).choose(PAGE1, F.model, 3).tick(PAGE1, F.order[1]);
  user.choose(PAGE1, F.thermal, 2).choose(PAGE1, F.cross, 2);
  for (int r = 1; r <= 3; ++r) user.tick_cell(PAGE1, F.compression_grid, 2, r);
  for (int r = 1; r <= 3; ++r) user.tick_cell(PAGE1, F.thermal_grid, 2, r);
  user.tick(PAGE1, F.sig_p);
  EOS_TYPE before, after_no, after_yes;
  std::vector<float> shown_before, shown_after_no;
  user.run([&] {
    before = edat.eos(1);
    kit::WDialogSelect(PAGE1);
    kalvor7::rd_eosv_values(1, before);  // the page as the fit reads it
    shown_before = grid_values();
  });
  user.tick(PAGE1, F.fit).answer_box(2);  // the default's answer: what a Return gives
  user.run([&] {
    after_no = edat.eos(1);
    shown_after_no = grid_values();
  });
  const char* starts[] = {"100.5", "150", "4.5"};
  for (int r = 1; r <= 3; ++r) user.cell(PAGE1, F.compression_grid, 1, r, starts[r - 1]);
  user.tick(PAGE1, F.fit).answer_box(1);
  user.run([&] { after_yes = edat.eos(1); });
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();

  ASSERT_EQ(user.boxes().size(), 2u);
  const kit::core::message_box_request& failed = user.boxes()[0].request;
  EXPECT_EQ(failed.title, "Least-Squares Fitting Procedure");
  EXPECT_EQ(failed.text.rfind("K0 was < 0. Not allowed! Reset to 10.0", 0), 0u) << failed.text;
  EXPECT_EQ(failed.default_button, 2);
  EXPECT_EQ(before.params(1), 1.0f);
  EXPECT_EQ(before.params(2), 10.0f);
  for (int i : {1, 2, 3, 8, 10, 11}) EXPECT_EQ(before.iref(i), 1) << i;
  EXPECT_EQ(after_no, before);
  EXPECT_EQ(shown_after_no, shown_before);

  const kit::core::message_box_request& converged = user.boxes()[1].request;
  EXPECT_EQ(converged.text.rfind("Least Squares converged", 0), 0u) << converged.text;
  EXPECT_EQ(converged.default_button, 1);
  EXPECT_NEAR(after_yes.params(1), 100.0f, 0.01f);
}

// A text that is no number typed into a value cell and confirmed with
// Return is answered at once, as when the cell is left: one box naming the
// parameter, the cell showing the value held again; Save then writes that
// value without a further word, and Fit starts from it. K0 of the
// compression grid and alph0 of the thermal grid (shown times its print
// factor).
TEST_F(VolumeProgram, ATextThatIsNoNumberInAGridIsToldOnceAndTheValueHeldIsUsed) {
  struct typo_case {
    const char* name;
    int grid, row, slot;
    const char* typed;
  };
  const typo_case cases[] = {
      {"K0", F.compression_grid, 2, 2, "17l.3"},
      {"alph0", F.thermal_grid, 1, 10, "2.9x"},
  };
  user.run([] {
    load_ptv();
    kalvor7::datamode = kalvor7::DATAMODE_PTV;
  });
  set_up_bm3_berman_on_eos1();

  struct seen {
    float held = 0.0f;          // the slot's value before the typo
    std::string shown_typed;    // the cell after Return
    std::size_t boxes_before = 0, boxes_after_return = 0, boxes_after_save = 0, boxes_after_fit = 0;
    float saved = 0.0f, fitted_from = 0.0f;
  };
  std::vector<seen> got(std::size(cases));
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const typo_case& c = cases[k];
    seen& g = got[k];
    const std::string file = (start_ / (std::string(c.name) + ".eos")).string();
    user.run([&g, &c, this] {
      g.held = edat.eos(1).params(c.slot) * edat.eos(1).factor(c.slot);
      g.boxes_before = user.boxes().size();
    });
    user.cell(PAGE1, c.grid, 1, c.row, c.typed).answer_box(1);
    user.run([&g, &c, this] {
      g.shown_typed = field(PAGE1, c.grid).grid.at(1, c.row).text;
      g.boxes_after_return = user.boxes().size();
    });
    user.click(PAGE1, F.save).answer_file(file);
    user.run([&, file] {
      g.boxes_after_save = user.boxes().size();
      EOS_TYPE from_file;
      pelk_eos::read_eos_file(file, from_file);
      g.saved = from_file.params(c.slot) * from_file.factor(c.slot);
    });
    // Again, then Fit, answered No: the slot stays as the fit read the page.
    user.cell(PAGE1, c.grid, 1, c.row, c.typed).answer_box(1);
    user.tick(PAGE1, F.fit).answer_box(2);
    user.run([this, &g, &c] {
      g.boxes_after_fit = user.boxes().size();
      g.fitted_from = edat.eos(1).params(c.slot) * edat.eos(1).factor(c.slot);
    });
  }
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();

  std::vector<std::string> texts;
  for (const auto& b : user.boxes()) texts.push_back(b.request.title + ": " + b.request.text);
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const typo_case& c = cases[k];
    const seen& g = got[k];
    SCOPED_TRACE(c.name);
    const std::string told =
        std::string("Error Message: Not a number in \"") + c.name + "\": the previous value is kept.";
    const std::size_t at = g.boxes_before;
    ASSERT_EQ(g.boxes_after_return, at + 1) << "one box at Return";
    EXPECT_EQ(texts[at], told);
    EXPECT_NEAR(std::stof(g.shown_typed), g.held, 1e-5f * std::abs(g.held)) << g.shown_typed;
    EXPECT_EQ(g.boxes_after_save, at + 1) << "Save says nothing more";
    EXPECT_NEAR(g.saved, g.held, 1e-5f * std::abs(g.held)) << "Save wrote the value held";
    ASSERT_EQ(g.boxes_after_fit, at + 3) << "one box at Return, then the fit's question";
    EXPECT_EQ(texts[at + 1], told);
    EXPECT_EQ(texts[at + 2].rfind("Least-Squares Fitting Procedure: ", 0), 0u) << texts[at + 2];
    EXPECT_NEAR(g.fitted_from, g.held, 1e-5f * std::abs(g.held)) << "the fit read the value held";
  }
}

// The Quick start's fit, with its matrix, and then a cell left as the fit
// wrote it: Return in K0 as it stands, Return in dK/dT (the cross term's
// row), Tab out of alph1 after its own text typed again. Every parameter
// and the whole matrix stay as the fit left them, not as the cells round
// them (K' 4.99934 shows as 4.9993), and the Save after each writes the
// file of a Save before, byte for byte. A value typed in is taken: K0's
// keeps the matrix, dK/dT's sets the cross term up afresh without its
// rows of the matrix, as a page read did before.
TEST_F(VolumeProgram, ACellLeftAsItStandsKeepsTheValueAndTheMatrixTheFitGave) {
  kalvor7::program_clock = [] { return kit::os::clock_reading{2026, 12, 15, 20, 45, 30}; };
  const std::string path = std::string(KALVOR7_TEST_DATA) + "/fitting/ptv_three_isotherms.dat";
  user.toolbar(ids::CMD_OPEN_DATA).answer_file(path);
  user.tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, ids::PAGE_EOS_V2).tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, PAGE1);
  user.tick(PAGE1, F.active).choose(PAGE1, F.model, 3).tick(PAGE1, F.order[1]);
  user.choose(PAGE1, F.thermal, 2).choose(PAGE1, F.cross, 2);
  const char* starts[] = {"100.5", "150", "4.5"};
  for (int r = 1; r <= 3; ++r) user.cell(PAGE1, F.compression_grid, 1, r, starts[r - 1]);
  for (int r = 1; r <= 3; ++r) user.tick_cell(PAGE1, F.compression_grid, 2, r);
  user.tick(PAGE1, F.sig_p);
  for (int r = 1; r <= 3; ++r) user.tick_cell(PAGE1, F.thermal_grid, 2, r);
  user.tick(PAGE1, F.fit).answer_box(1);

  EOS_TYPE fitted;
  std::size_t boxes_fitted = 0;
  const std::string first = (start_ / "fitted.eos").string();
  user.run([&] {
    fitted = edat.eos(1);
    boxes_fitted = user.boxes().size();
  });
  user.click(PAGE1, F.save).answer_file(first);

  // The user's Return or Tab on a cell's text as the fit left it, typed at
  // the time the step runs.
  const auto again = [](int grid, int row, bool enter) {
    return [grid, row, enter] {
      const std::string text = field(PAGE1, grid).grid.at(1, row).text;
      ASSERT_TRUE(kit::core::user_cell_edit(PAGE1, grid, 1, row, text, enter));
    };
  };
  struct way {
    const char* name;
    std::function<void()> act;
    bool tab;
  };
  const way ways[] = {
      {"Return in K0", again(F.compression_grid, 2, true), false},
      {"Return in dK/dT", again(F.thermal_grid, 3, true), false},
      {"Tab out of alph1, its text typed again", again(F.thermal_grid, 2, false), true},
  };
  struct seen {
    EOS_TYPE slot;
    std::size_t boxes_before = 0, boxes_after = 0;
    std::string file;
  };
  std::vector<seen> got(std::size(ways));
  for (std::size_t k = 0; k < std::size(ways); ++k) {
    seen& g = got[k];
    g.file = (start_ / ("way" + std::to_string(k) + ".eos")).string();
    user.run([&g, this] { g.boxes_before = user.boxes().size(); }).run(ways[k].act);
    if (ways[k].tab) user.leave(PAGE1, F.thermal_grid);
    user.run([&g] { g.slot = edat.eos(1); });
    user.click(PAGE1, F.save).answer_file(g.file);
    user.run([&g, this] { g.boxes_after = user.boxes().size(); });
  }
  // Values typed in: K0 takes its value and keeps the matrix; dK/dT takes
  // its value and the cross term is set up afresh, without its rows.
  EOS_TYPE k0_typed, dkdt_typed;
  user.cell(PAGE1, F.compression_grid, 1, 2, "161").run([&] { k0_typed = edat.eos(1); });
  user.cell(PAGE1, F.thermal_grid, 1, 3, "-0.021").run([&] { dkdt_typed = edat.eos(1); });
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  kalvor7::program_clock = kit::os::read_clock;
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();

  ASSERT_EQ(user.boxes().size(), boxes_fitted);
  ASSERT_GT(fitted.vcv(8, 8), 0.0f) << "dK/dT refined, with its variance";
  const std::string saved = fit_test::read_text(first);
  for (std::size_t k = 0; k < std::size(ways); ++k) {
    const seen& g = got[k];
    SCOPED_TRACE(ways[k].name);
    for (int i = 1; i <= pelk_eos::n_eos_params; ++i) EXPECT_EQ(g.slot.params(i), fitted.params(i)) << i;
    EXPECT_EQ(g.slot.vcv, fitted.vcv) << "the whole matrix";
    EOS_TYPE slot = g.slot;
    slot.savedate = fitted.savedate;  // Save's own stamp
    EXPECT_EQ(slot, fitted) << "and everything else";
    EXPECT_EQ(g.boxes_after, g.boxes_before) << "no word";
    EXPECT_EQ(fit_test::read_text(g.file), saved);
  }
  EXPECT_EQ(k0_typed.params(2), 161.0f);
  EXPECT_EQ(k0_typed.vcv, fitted.vcv);
  EXPECT_EQ(dkdt_typed.params(8), -0.021f);
  EXPECT_EQ(dkdt_typed.params(2), 161.0f);
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i) {
    for (int j = 1; j <= pelk_eos::n_eos_params; ++j) {
      const bool cross = i == 8 || i == 9 || j == 8 || j == 9;
      EXPECT_EQ(dkdt_typed.vcv(i, j), cross ? 0.0f : fitted.vcv(i, j)) << i << " " << j;
    }
  }
}

// What a page holds, field by field: texts, boxes, menus, states, colours
// and every cell of its grids, so that two readings show any change.
std::vector<std::string> page_picture(int page) {
  std::vector<std::string> lines;
  for (const kit::core::field_state& f : kit::core::find_dialog(page)->fields) {
    std::ostringstream line;
    line << f.id << ": \"" << f.text << "\" tick " << f.tick << " option " << f.option << " state " << f.state
         << " colours " << f.foreground << "/" << f.background << (f.edited ? " edited" : "");
    for (int r = 1; r <= f.grid.rows; ++r) {
      line << " | " << f.grid.row_labels[static_cast<std::size_t>(r - 1)];
      for (int c = 1; c <= f.grid.column_count(); ++c) {
        const kit::core::grid_cell& cell = f.grid.at(c, r);
        line << " [" << cell.text << " " << cell.tick << " " << cell.state << " " << cell.foreground
             << (cell.edited ? " edited" : "") << "]";
      }
    }
    lines.push_back(line.str());
  }
  return lines;
}

// K0 of EoS1 typed over with "17l.3" and left in each way a user leaves a
// cell: by Tab (after Return, or without it), for another field of the
// page, for another EoS page's tab or another tab of the panel, for Fit,
// Save or Export EoS. Each time one box names K0, at Return when the typo
// was confirmed, else as the cell is left; the cell shows the value held
// again, the page is as it was in every other field and cell, the slot
// holds what it held, and the action the user went to follows.
TEST_F(VolumeProgram, EveryWayOutOfACellThatHoldsNoNumberTellsOnceAndLeavesThePageAsItWas) {
  // Opened, so that the panel's other tabs take the user.
  user.toolbar(ids::CMD_OPEN_DATA).answer_file(std::string(KALVOR7_TEST_DATA) + "/fitting/ptv_three_isotherms.dat");
  set_up_bm3_berman_on_eos1();

  using step = std::function<void(kit::headless::user&)>;
  struct typing {
    step act;
    bool with_return;
  };
  const typing typed_with_return{[](kit::headless::user& u) { u.cell(PAGE1, F.compression_grid, 1, 2, "17l.3"); },
                                 true};
  const typing typed_only{[](kit::headless::user& u) { u.cell_only(PAGE1, F.compression_grid, 1, 2, "17l.3"); },
                          false};
  const step none = [](kit::headless::user&) {};
  struct way {
    const char* name;
    typing typed;
    step leave;
    std::vector<std::string> then;  // the titles of the action's own boxes
    step back;                      // to EoS1 again, after the page was read
  };
  const std::string saved = (start_ / "held.eos").string();
  const way ways[] = {
      {"Return, then Tab", typed_with_return, [](auto& u) { u.leave(PAGE1, F.compression_grid); }, {}, none},
      {"Tab without Return", typed_only, [](auto& u) { u.leave(PAGE1, F.compression_grid); }, {}, none},
      {"a click into Temp. ref", typed_with_return, [](auto& u) { u.focus(PAGE1, F.tref); }, {}, none},
      {"the group list, left on its entry", typed_with_return, [](auto& u) { u.choose(PAGE1, F.group, 1); }, {}, none},
      {"the EoS2 tab", typed_with_return,
       [](auto& u) { u.tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, ids::PAGE_EOS_V2); }, {},
       [](auto& u) { u.tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, PAGE1); }},
      {"the Data tab", typed_only, [](auto& u) { u.tab(ids::DLG_MAIN_PANEL, ids::TAB_MAIN, ids::PAGE_DATA); }, {},
       [](auto& u) { u.tab(ids::DLG_MAIN_PANEL, ids::TAB_MAIN, ids::PAGE_VOLUME); }},
      {"Fit, its question answered No", typed_with_return,
       [](auto& u) { u.tick(PAGE1, F.fit).answer_box(2); }, {"Least-Squares Fitting Procedure"}, none},
      {"Save", typed_with_return, [saved](auto& u) { u.click(PAGE1, F.save).answer_file(saved); }, {},
       none},
      {"Export EoS, its ranges cancelled", typed_with_return,
       [](auto& u) {
         u.click(PAGE1, F.export_eos).click(ids::DLG_EXPORT_CONDITIONS, ids::BTN_CANCEL);
       },
       {}, none},
  };
  struct seen {
    std::vector<std::string> page_before, page_after;
    EOS_TYPE slot_before, slot_after;
    std::string held_text, shown_typed;
    std::size_t boxes_before = 0, boxes_typed = 0, boxes_after = 0;
    int active = -1;
  };
  std::vector<seen> got(std::size(ways));
  for (std::size_t k = 0; k < std::size(ways); ++k) {
    seen& g = got[k];
    user.run([&g, this] {
      g.page_before = page_picture(PAGE1);
      g.slot_before = edat.eos(1);
      g.held_text = field(PAGE1, F.compression_grid).grid.at(1, 2).text;
      g.boxes_before = user.boxes().size();
    });
    ways[k].typed.act(user);
    user.run([&g, this] {
      g.shown_typed = field(PAGE1, F.compression_grid).grid.at(1, 2).text;
      g.boxes_typed = user.boxes().size();
    });
    user.answer_box(1);  // the box of Return or of the leaving, before the action's own
    ways[k].leave(user);
    user.run([&g, this] {
      g.page_after = page_picture(PAGE1);
      g.slot_after = edat.eos(1);
      g.boxes_after = user.boxes().size();
      g.active = kalvor7::iactive_eosv(1);
    });
    ways[k].back(user);
  }
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();

  const std::string told = "Error Message: Not a number in \"K0\": the previous value is kept.";
  for (std::size_t k = 0; k < std::size(ways); ++k) {
    const way& w = ways[k];
    const seen& g = got[k];
    SCOPED_TRACE(w.name);
    if (w.typed.with_return) {
      EXPECT_EQ(g.boxes_typed, g.boxes_before + 1) << "the box at Return";
      EXPECT_EQ(g.shown_typed, g.held_text);
    } else {
      EXPECT_EQ(g.boxes_typed, g.boxes_before) << "no word before the cell is left";
      EXPECT_EQ(g.shown_typed, "17l.3");
    }
    std::vector<std::string> boxes;
    for (std::size_t b = g.boxes_before; b < g.boxes_after; ++b)
      boxes.push_back(user.boxes()[b].request.title + (b == g.boxes_before ? ": " + user.boxes()[b].request.text : ""));
    std::vector<std::string> want{told};
    want.insert(want.end(), w.then.begin(), w.then.end());
    EXPECT_EQ(boxes, want) << "one box naming K0, before the action's own";
    ASSERT_EQ(g.page_after.size(), g.page_before.size());
    for (std::size_t i = 0; i < g.page_before.size(); ++i) EXPECT_EQ(g.page_after[i], g.page_before[i]);
    EOS_TYPE after = g.slot_after;
    after.savedate = g.slot_before.savedate;  // Save's own stamp
    EXPECT_EQ(after, g.slot_before) << "the slot keeps its value";
    EXPECT_EQ(g.active, 1);
  }
  // What the Save after the box wrote: K0 as held.
  EOS_TYPE from_file;
  pelk_eos::read_eos_file(saved, from_file);
  EXPECT_EQ(from_file.params(2), got[0].slot_before.params(2));
}

// The same typo on EoS1 of every fit tab (cubic cells open the a, b, c and
// UVW/hkl tabs), confirmed by Return and then typed without it and left by
// Tab: each page names its own row 2 once each time, at Return or as the
// cell is left, and shows the value it holds again.
TEST_F(VolumeProgram, OnEveryFitTabACellThatHoldsNoNumberIsToldOnceAtReturnOrByTab) {
  std::string text = "Title BM3 cubic cells\nFormat P SIGP A B C ALPHA BETA GAMMA\n";
  for (const point& p : bm3_points()) {
    const double a = std::cbrt(static_cast<double>(p.v));
    char line[128];
    std::snprintf(line, sizeof line, "%.4f %.2f %.7f %.7f %.7f 90 90 90\n", p.p, p.sigp, a, a, a);
    text += line;
  }
  const std::filesystem::path path = start_ / "cubic.dat";
  fit_test::write_text(path, text);
  user.toolbar(ids::CMD_OPEN_DATA).answer_file(path.string());
  struct seen {
    std::string label, held, shown_return, shown_typed, shown_left;
    std::size_t boxes_before = 0, boxes_return = 0, boxes_typed = 0, boxes_after = 0;
  };
  std::vector<seen> got(ids::FIT_TABS);
  for (int k = 1; k <= ids::FIT_TABS; ++k) {
    const ids::page_row& row = ids::fit_tab_row(k);
    const ids::eos_page_ids& f = ids::FIT_EOS[static_cast<std::size_t>(k - 1)];
    const int page = row.eos_pages[0];
    seen& g = got[static_cast<std::size_t>(k - 1)];
    const auto k0_cell = [&f, page] { return field(page, f.compression_grid).grid.at(1, 2).text; };
    user.tab(ids::DLG_MAIN_PANEL, ids::TAB_MAIN, row.page);
    user.tab(row.page, row.inner_tabs, row.eos_pages[1]).tab(row.page, row.inner_tabs, page);
    user.tick(page, f.active).choose(page, f.model, 3).tick(page, f.order[1]);
    user.run([&g, &f, page, this] {
      const kit::core::grid_state& grid = field(page, f.compression_grid).grid;
      g.label = grid.row_labels[1];
      g.held = grid.at(1, 2).text;
      g.boxes_before = user.boxes().size();
    });
    user.cell(page, f.compression_grid, 1, 2, "17l.3").answer_box(1);
    user.run([&g, k0_cell, this] {
      g.shown_return = k0_cell();
      g.boxes_return = user.boxes().size();
    });
    user.cell_only(page, f.compression_grid, 1, 2, "17l.3").answer_box(1);
    user.run([&g, k0_cell, this] {
      g.shown_typed = k0_cell();
      g.boxes_typed = user.boxes().size();
    });
    user.leave(page, f.compression_grid);
    user.run([&g, k0_cell, this] {
      g.shown_left = k0_cell();
      g.boxes_after = user.boxes().size();
    });
  }
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();

  for (int k = 1; k <= ids::FIT_TABS; ++k) {
    const seen& g = got[static_cast<std::size_t>(k - 1)];
    SCOPED_TRACE("fit tab " + std::to_string(k) + ", row " + g.label);
    EXPECT_FALSE(g.label.empty());
    const std::string told = "Not a number in \"" + g.label + "\": the previous value is kept.";
    ASSERT_EQ(g.boxes_return, g.boxes_before + 1) << "at Return";
    EXPECT_EQ(user.boxes()[g.boxes_before].request.text, told);
    EXPECT_EQ(g.shown_return, g.held);
    EXPECT_EQ(g.boxes_typed, g.boxes_return) << "no word before the cell is left";
    EXPECT_EQ(g.shown_typed, "17l.3");
    ASSERT_EQ(g.boxes_after, g.boxes_typed + 1) << "by Tab";
    EXPECT_EQ(user.boxes()[g.boxes_typed].request.text, told);
    EXPECT_EQ(g.shown_left, g.held);
  }
}

TEST_F(VolumeProgram, EstimateOnEoS1) {
  set_up_bm3_on_eos1(false);
  user.tick(PAGE1, F.estimate);
  EOS_TYPE estimated;
  std::vector<int> ticks;
  user.run([&] {
    estimated = edat.eos(1);
    for (int r = 1; r <= 3; ++r) ticks.push_back(field(PAGE1, F.compression_grid).grid.at(2, r).tick);
    ticks.push_back(field(PAGE1, F.estimate).tick);
  });
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();
  EXPECT_TRUE(user.boxes().empty());
  EXPECT_EQ(ticks, (std::vector<int>{0, 0, 0, 0}));
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i) EXPECT_EQ(estimated.iref(i), 0) << i;
  EXPECT_NE(estimated.params(2), 150.0f);
  EXPECT_EQ(kit::core::find_dialog(ids::DLG_WORKING), nullptr);
}

// The tab page through the loop, after a fit of a second-order
// Birch-Murnaghan EoS on EoS1: "Kp" with the curves refused and the box
// unticked, a residual against the datum number chosen, and the V-CV page
// entered (the Plot frame and the log box hidden, the group row disabled,
// EoS1 chosen with V0 and K0 on the axes) and left again.
TEST_F(VolumeProgram, TabPageAndVcvPageThroughTheLoop) {
  const ids::fit_main_ids& m = ids::FIT_MAIN[0];
  const ids::vcv_page_ids& c = ids::FIT_VCV[0];
  user.run([] {
    std::vector<point> pts = bm3_points();
    pts[10].group = 2;
    load(pts);
    kalvor7::dat.icol(6) = kalvor7::dat.icol(8) = 1;
    kalvor7::grp_active(1) = kalvor7::grp_active(2) = 1;
    kalvor7::datamode = kalvor7::DATAMODE_PV;
  });
  user.tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, ids::PAGE_EOS_V2).tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, PAGE1);
  user.tick(PAGE1, F.active).choose(PAGE1, F.model, 3).tick(PAGE1, F.order[0]);
  user.cell(PAGE1, F.compression_grid, 1, 1, "101").cell(PAGE1, F.compression_grid, 1, 2, "150");
  user.tick_cell(PAGE1, F.compression_grid, 2, 1).tick_cell(PAGE1, F.compression_grid, 2, 2).tick(PAGE1, F.sig_p);
  user.tick(PAGE1, F.fit).answer_box(1);

  user.choose(ids::PAGE_VOLUME, m.y_axis, 2).tick(ids::PAGE_VOLUME, m.plot_eos);
  int curve_tick = -1, curves = -1;
  user.run([&] {
    curve_tick = field(ids::PAGE_VOLUME, m.plot_eos).tick;
    curves = kalvor7::plot_eos_v;
  });
  user.choose(ids::PAGE_VOLUME, m.x_axis, 5).choose(ids::PAGE_VOLUME, m.y_axis, 6);
  std::string x_caption, y_caption;
  user.run([&] {
    x_caption = kalvor7::c_axis_x.str();
    y_caption = kalvor7::c_axis_y.str();
  });

  std::vector<int> hidden, shown;
  const std::vector<int> frame{m.plot_box, m.x_axis, m.y_axis, m.plot_data, m.plot_eos, m.log_on_window};
  std::vector<int> vcv_boxes;
  std::string vcv_x, vcv_y;
  user.tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, c.page);
  user.run([&] {
    for (int f : frame) hidden.push_back(field(ids::PAGE_VOLUME, f).state);
    hidden.push_back(field(ids::PAGE_VOLUME, m.groups[0]).state);
    for (int f : c.eos) vcv_boxes.push_back(field(c.page, f).tick);
    vcv_x = kalvor7::g_label_x.str();
    vcv_y = kalvor7::g_label_y.str();
  });
  user.tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, PAGE1);
  user.run([&] {
    for (int f : frame) shown.push_back(field(ids::PAGE_VOLUME, f).state);
    shown.push_back(field(ids::PAGE_VOLUME, m.groups[0]).state);
  });
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();

  ASSERT_EQ(user.boxes().size(), 2u);
  EXPECT_EQ(user.boxes()[1].request.text, "The order for active EoS Model was less than 3!");
  EXPECT_EQ(curve_tick, 0);
  EXPECT_EQ(curves, 0);
  EXPECT_EQ(x_caption, "Num. Data");
  EXPECT_EQ(y_caption, "P(obs-calc)");
  EXPECT_EQ(hidden, (std::vector<int>{3, 3, 3, 3, 3, 3, 0}));
  EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(vcv_boxes, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(vcv_x, edat.eos(1).parname(1));
  EXPECT_EQ(vcv_y, edat.eos(1).parname(2));
}

// What a page shows: every field's text, tick, choice and state, and every
// grid cell's text and tick.
std::string page_shows(int dialog) {
  std::ostringstream out;
  for (const kit::core::field_state& f : kit::core::find_dialog(dialog)->fields) {
    out << f.id << " '" << f.text << "' " << f.tick << " " << f.option << " " << f.state << "\n";
    for (const kit::core::grid_cell& c : f.grid.cells) out << "  '" << c.text << "' " << c.tick << "\n";
  }
  return out.str();
}

// Everything a refused Open must leave alone.
struct program_state {
  pelk_eos::EOS_DATA_LIST_TYPE data;
  std::vector<EOS_TYPE> slots;
  std::vector<int> active;
  std::vector<std::string> pages;
  std::string label, plot, file;
  int mode = 0, nlog = 0;
  bool operator==(const program_state&) const = default;
};
program_state now() {
  program_state s;
  s.data = kalvor7::dat;
  for (int n = 1; n <= 3; ++n) {
    s.slots.push_back(edat.eos(n));
    s.active.push_back(kalvor7::iactive_eosv(n));
  }
  for (int page : {ids::PAGE_VOLUME, ids::PAGE_EOS_V1, ids::PAGE_EOS_V2, ids::PAGE_EOS_V3, ids::PAGE_DATA})
    s.pages.push_back(page_shows(page));
  s.label = kit::core::find_dialog(ids::DLG_MAIN_PANEL)->field(ids::FLD_DATA_FILE)->text;
  s.plot = kit::gfx::dump(kit::headless::graphics(kalvor7::nwin(2)));
  s.file = kalvor7::filedat;
  s.mode = kalvor7::datamode;
  s.nlog = kalvor7::nlogline;
  return s;
}

// A file that cannot be read, opened after a fit: the data, the three EoS
// pages and their slots, the plot, the label and the log stay as they were,
// and the reader's message is shown.
TEST_F(VolumeProgram, ARefusedOpenAfterAFitLeavesEverythingAsItWas) {
  std::string text = "Title BM3 points\nFormat P SIGP V\n";
  for (const point& p : bm3_points()) {
    char line[80];
    std::snprintf(line, sizeof line, "%.4f %.2f %.5f\n", p.p, p.sigp, p.v);
    text += line;
  }
  const std::filesystem::path good = start_ / "bm3.dat", bad = start_ / "bad.dat";
  fit_test::write_text(good, text);
  fit_test::write_text(bad, "Title broken\nFormat P V\n1.0 99.0\n2.0 zz\n");
  const ids::fit_main_ids& m = ids::FIT_MAIN[0];

  user.toolbar(ids::CMD_OPEN_DATA).answer_file(good.string());
  user.tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, ids::PAGE_EOS_V2).tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, PAGE1);
  user.tick(PAGE1, F.active).choose(PAGE1, F.model, 3).tick(PAGE1, F.order[1]);
  const char* starts[] = {"101", "150", "4.5"};
  for (int r = 1; r <= 3; ++r) user.cell(PAGE1, F.compression_grid, 1, r, starts[r - 1]);
  for (int r = 1; r <= 3; ++r) user.tick_cell(PAGE1, F.compression_grid, 2, r);
  user.tick(PAGE1, F.sig_p).tick(PAGE1, F.fit).answer_box(1);
  // EoS2 active with a model of its own; EoS3 left as it is.
  user.tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, ids::PAGE_EOS_V2);
  user.tick(ids::PAGE_EOS_V2, F.active).choose(ids::PAGE_EOS_V2, F.model, 3).tick(ids::PAGE_EOS_V2, F.order[0]);
  user.cell(ids::PAGE_EOS_V2, F.compression_grid, 1, 1, "100.5").cell(ids::PAGE_EOS_V2, F.compression_grid, 1, 2, "155");
  user.tab(ids::PAGE_VOLUME, ids::TAB_INNER_V, PAGE1);
  user.tick(ids::PAGE_VOLUME, m.plot_data).tick(ids::PAGE_VOLUME, m.plot_eos);
  program_state before, after;
  user.run([&] { before = now(); });
  user.toolbar(ids::CMD_OPEN_DATA).answer_file(bad.string());
  user.run([&] { after = now(); });
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();

  ASSERT_EQ(user.boxes().size(), 2u);
  EXPECT_EQ(user.boxes()[0].request.title, "Least-Squares Fitting Procedure");
  EXPECT_EQ(user.boxes()[1].request.title, "Error Message");
  pelk_eos::EOS_DATA_LIST_TYPE direct;
  pelk_eos::read_eos_datafile(bad.string(), direct);
  EXPECT_EQ(user.boxes()[1].request.text,
            pelk_string_utilities::trim(pelk_eos::err_eos_mess) + " (data file " + bad.string() + ")");
  pelk_eos::init_err_eos();

  ASSERT_EQ(before.data.n, 11);
  EXPECT_EQ(before.active, (std::vector<int>{1, 1, 0}));
  EXPECT_GT(before.slots[0].esd(2), 0.0f) << "EoS1 was fitted";
  EXPECT_NE(before.plot.find("markers "), std::string::npos) << "the points were drawn";
  EXPECT_NE(before.label, "");
  EXPECT_EQ(after.data, before.data);
  EXPECT_EQ(after.slots, before.slots);
  EXPECT_EQ(after.active, before.active);
  for (std::size_t i = 0; i < before.pages.size(); ++i) EXPECT_EQ(after.pages[i], before.pages[i]) << "page " << i;
  EXPECT_EQ(after.label, before.label);
  EXPECT_EQ(after.plot, before.plot);
  EXPECT_EQ(after.file, before.file);
  EXPECT_EQ(after.mode, before.mode);
  EXPECT_EQ(after.nlog, before.nlog) << "the log kept";
  EXPECT_EQ(status, 0) << "the program ran on and ended normally";
}

// Cubic cells of the BM3 points without a V column, the cell angles of the
// fourth 150 degrees, which close no cell: Open takes the set and names the
// file and the point in a warning. That point has no volume (0): the Volume
// fit leaves it out, says so, and gives the refinement of the other ten;
// switched off on the Data tab, the point is simply not used and the fit
// gives the same without a word.
TEST_F(VolumeProgram, APointWithoutACellIsNamedAtOpenAndTheFitGoesOnWithoutIt) {
  std::string text = "Title BM3 cells, one of them no cell\nFormat P SIGP A B C ALPHA BETA GAMMA\n";
  int k = 0;
  for (const point& p : bm3_points()) {
    const double a = std::cbrt(static_cast<double>(p.v));
    const int angle = ++k == 4 ? 150 : 90;
    char line[128];
    std::snprintf(line, sizeof line, "%.4f %.2f %.7f %.7f %.7f %d %d %d\n", p.p, p.sigp, a, a, a, angle, angle, angle);
    text += line;
  }
  const std::filesystem::path path = start_ / "cells.dat";
  fit_test::write_text(path, text);

  user.toolbar(ids::CMD_OPEN_DATA).answer_file(path.string()).answer_box(1);
  float v4 = -1.0f;
  user.run([&] { v4 = kalvor7::dat.eosd(4).v; });
  set_up_bm3_on_eos1(true, false);
  user.tick(PAGE1, F.fit).answer_box(1).answer_box(1);
  EOS_TYPE with_point_on, with_point_off, expect;
  user.run([&] { with_point_on = edat.eos(1); });
  // Point 4 switched off in the Data tab's grid (rows in file order), then
  // the page's starts again and Fit.
  user.tab(ids::DLG_MAIN_PANEL, ids::TAB_MAIN, ids::PAGE_DATA).tick_cell(ids::PAGE_DATA, ids::DATA_GRID, 1, 4);
  user.tab(ids::DLG_MAIN_PANEL, ids::TAB_MAIN, ids::PAGE_VOLUME);
  const char* starts[] = {"101", "150", "4.5"};
  for (int r = 1; r <= 3; ++r) user.cell(PAGE1, F.compression_grid, 1, r, starts[r - 1]);
  int use4 = -1;
  user.run([&] {
    use4 = kalvor7::dat.eosd(4).iuse;
    expect = refined(as_read);
  });
  user.tick(PAGE1, F.fit).answer_box(1);
  user.run([&] { with_point_off = edat.eos(1); });
  user.toolbar(ids::CMD_EXIT);
  ASSERT_TRUE(run_program());
  EXPECT_TRUE(user.refused().empty()) << user.refused().front();

  ASSERT_EQ(user.boxes().size(), 4u);
  EXPECT_EQ(user.boxes()[0].request.title, "Warning Message");
  EXPECT_EQ(user.boxes()[0].request.text, "The cell angles of data point 4 give no real cell: its volume is 0 (data file " +
                                              path.string() + ")");
  EXPECT_EQ(v4, 0.0f) << "the set was taken, the point without a volume";
  EXPECT_EQ(user.boxes()[1].request.text, "1 data point(s) without a volume left out.");
  EXPECT_EQ(user.boxes()[2].request.title, "Least-Squares Fitting Procedure");
  EXPECT_EQ(user.boxes()[3].request.title, "Least-Squares Fitting Procedure");
  EXPECT_EQ(use4, 0);
  EXPECT_EQ(with_point_on, expect) << "the refinement of the ten points with a cell";
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(with_point_off.params(i), expect.params(i), 1e-5f * std::abs(expect.params(i))) << i;
  }
  EXPECT_NEAR(expect.params(1), 100.0f, 0.05f);
  EXPECT_NEAR(expect.params(2), 160.0f, 2.0f);
}

}  // namespace
