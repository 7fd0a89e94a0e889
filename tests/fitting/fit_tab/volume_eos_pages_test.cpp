// The Volume tab's EoS pages: what a page reads into its slot, how it draws
// a slot for each model, and the group menu.
#include <functional>

#include "pelk_string_utilities.h"

#include "volume_tab_fixture.h"

namespace {

using namespace volume_test;
using kalvor7::edat;

// ---- Reading a page ---------------------------------------------------------------

struct order_case {
  const char* name;
  // Counts from 1 with "None" first, so the slot's imodel is this minus 1.
  int model_option;  // of the model menu
  int radio;         // 1 "2nd", 2 "3rd", 3 "4th"
  int order;         // what the slot takes
};

// The radio is only a request. Vinet accepts 2nd but brings 4th down to 3, Murnaghan and Kumar
// take 3 whichever is set, Birch-Murnaghan and Natural Strain follow the radio in the cases here,
// and "None" gives order 0.
TEST_F(VolumeTab, TheOrderAModelTakesFromTheRadios) {
  load(bm3_points());
  const order_case cases[] = {
      {"Vinet with 4th", 4, 3, 3},        {"Vinet with 2nd", 4, 1, 2},   {"Murnaghan with 2nd", 2, 1, 3},
      {"Murnaghan with 4th", 2, 3, 3},    {"Kumar with 2nd", 8, 1, 3},   {"Kumar with 4th", 8, 3, 3},
      {"Birch-Murnaghan 4th", 3, 3, 4},   {"Natural Strain 2nd", 5, 1, 2}, {"None", 1, 2, 0},
  };
  for (const order_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts again from the same third-order slot, so the order read cannot come from
    // the case before.
    put_slot(1, make_eos(2, 3));
    kit::WDialogSelect(PAGE1);
    kit::WDialogPutOption(F.model, c.model_option);
    // The radio number counts from 1 and F.order from 0: "4th" is radio 3 and F.order[2].
    kit::WDialogPutRadioButton(F.order[static_cast<std::size_t>(c.radio - 1)]);
    kalvor7::rd_eosv_values(1, edat.eos(1));
    EXPECT_EQ(edat.eos(1).imodel, c.model_option - 1);
    EXPECT_EQ(edat.eos(1).iorder, c.order);
  }
}

TEST_F(VolumeTab, ChoosingAplGivesTheElectronCountOne) {
  load(bm3_points());
  put_slot(1, make_eos(0, 0));
  choose(F.model, 7);
  EXPECT_EQ(edat.eos(1).imodel, 6);
  // The slot began without a model, and choosing APL filled in 1. The 26 below survives the same
  // choice, so the default goes only where no count was given.
  EXPECT_EQ(edat.eos(1).params(5), 1.0f);
  EXPECT_EQ(label(F.compression_grid, 5), "Z");
  // A count the user gave is kept when the model is chosen again.
  EOS_TYPE e = make_eos(0, 0);
  e.params(5) = 26.0f;
  put_slot(1, e);
  choose(F.model, 7);
  EXPECT_EQ(edat.eos(1).params(5), 26.0f);
}

// Changing the thermal model throws away the old model's values, its refine flags and whatever
// stands in the grid, because the same grid row can mean another parameter under the new model.
// The compression part of the page is still read.
TEST_F(VolumeTab, ANewThermalModelStartsFromItsDefaultsAndIgnoresTheGrid) {
  load_ptv();
  EOS_TYPE e = make_eos(2, 3, 1, 1);
  e.params(10) = 3.0e-5f;
  e.params(11) = 1.0e-8f;
  e.params(8) = -0.02f;
  // Flags are set beforehand so that the check for zeros over 8 to 19 below has something to find
  // if they are not cleared.
  for (int s : {8, 10, 11}) e.iref(s) = 1;
  put_slot(1, e);
  type_cell(F.thermal_grid, 1, "9.5");  // shown x1e5: 9.5e-5 in the slot
  EXPECT_NEAR(edat.eos(1).params(10), 9.5e-5f, 1e-10f);
  EXPECT_EQ(edat.eos(1).iref(10), 1);

  kit::WDialogSelect(PAGE1);
  // Put straight into the cell with no edit event, so the slot has not seen it. Read through the
  // 1e5 factor it would give 7.0e-5 in params(10), which the comparison with the fresh defaults
  // would catch.
  kit::WGridPutCellReal(F.thermal_grid, 1, 1, 7.0f);  // seen only by the old model
  choose(F.thermal, 3);                                // Fei 1995
  EOS_TYPE fresh = make_eos(2, 3, 2);
  const EOS_TYPE& s = edat.eos(1);
  EXPECT_EQ(s.itherm, 2);
  for (int i = 10; i <= 12; ++i) EXPECT_EQ(s.params(i), fresh.params(i)) << i;
  for (int i = 8; i <= 19; ++i) EXPECT_EQ(s.iref(i), 0) << i;
  EXPECT_EQ(s.params(1), e.params(1)) << "the compression part is read as before";
  // Under Berman with dK/dT the third row belongs to the cross term, so this label shows that the
  // grid was redrawn for the new model.
  EXPECT_EQ(label(F.thermal_grid, 3), "alph2");
}

// A thermal-pressure choice is refused while the slot's imodel is 0. The test goes through the
// reader alone and then through the handler, because the two leave the menu in different places.
TEST_F(VolumeTab, ThermalPressureNeedsACompressionModel) {
  load_ptv();
  EOS_TYPE e = make_eos(0, 0, 1, 0, 100.0f);
  put_slot(1, e);
  const EOS_TYPE before = edat.eos(1);

  kit::WDialogSelect(PAGE1);
  kit::WDialogPutOption(F.thermal, 7);  // "HP 2011"
  kalvor7::rd_eosv_values(1, edat.eos(1));
  EXPECT_EQ(box_texts(), std::vector<std::string>{"PThermal can be selected only with an EoS Model!!"});
  // The reader resets the menu but leaves the slot's itherm at 1, so page and slot disagree until
  // the page is redrawn.
  EXPECT_EQ(page_field(F.thermal).option, 1) << "the menu goes back to None";
  EXPECT_EQ(edat.eos(1).itherm, 1);

  choose(F.thermal, 7);  // and through the handler: the redraw shows the slot's model again
  EXPECT_EQ(user.boxes().size(), 2u);
  EXPECT_EQ(edat.eos(1).itherm, before.itherm);
  EXPECT_EQ(edat.eos(1).params, before.params);
  // Option 2 is itherm 1 plus 1, since the menu counts from "None". The second box in the count
  // above comes from this second attempt.
  EXPECT_EQ(page_field(F.thermal).option, 2);
}

TEST_F(VolumeTab, MieGruneisenDebyeWarnsAboutItsUnits) {
  load_ptv();
  EOS_TYPE e = make_eos(2, 3);
  // Starts from another pressure unit so that the change to GPa made by the choice is visible.
  e.pscale_name = "kbar";
  put_slot(1, e);
  choose(F.thermal, 8);
  ASSERT_EQ(user.boxes().size(), 1u);
  const auto& box = user.boxes()[0].request;
  EXPECT_EQ(box.title, "Warning Message");
  EXPECT_EQ(box.text.size(), 132u);
  // The exact text is compared, including its doubled blanks and the CR LF pairs that break the
  // lines in the box.
  EXPECT_EQ(box.text,
            "Volumes in dataset and Vo in Eos must be in cm^3/mol,\r\nand pressures  in the  dataset  and the units "
            "of bulk \r\nmoduli must be in GPa");
  EXPECT_EQ(edat.eos(1).itherm, 7);
  EXPECT_EQ(pelk_string_utilities::trim(edat.eos(1).pscale_name), "GPa");
  EXPECT_EQ(pelk_string_utilities::trim(edat.eos(1).vscale_name), "cm^3/mol");
  choose(F.thermal, 2);  // another model: no warning
  EXPECT_EQ(user.boxes().size(), 1u);
}

TEST_F(VolumeTab, AnUnreadableCellKeepsItsValueAndRefineFlag) {
  load(bm3_points());
  EOS_TYPE e = make_eos(2, 3, 0, 0, 100.0f);
  e.params(2) = 150.0f;
  e.iref(2) = 1;
  put_slot(1, e);
  kit::WDialogSelect(PAGE1);
  // The box is cleared together with the bad number. The row is taken as a whole or not at all, so
  // the flag must stay 1 as well as the value 150.
  kit::WGridPutCellCheckBox(F.compression_grid, 2, 2, 0);
  // A decimal comma makes the text unreadable as a number. A reader that stopped at the comma
  // would store 1 instead of keeping 150.
  type_cell(F.compression_grid, 2, "1,5e2");
  EXPECT_EQ(edat.eos(1).params(2), 150.0f);
  EXPECT_EQ(edat.eos(1).iref(2), 1);
  EXPECT_EQ(kit::WInfoError(1), 0) << "no error left behind";
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_EQ(box_texts()[0], "Not a number in \"" + pelk_string_utilities::trim(edat.eos(1).parname(2)) +
                                "\": the previous value is kept.");
  EXPECT_EQ(std::stof(cell(F.compression_grid, 1, 2).text), 150.0f) << "the cell shows the value kept";
  kit::WDialogSelect(PAGE1);
  kit::WGridPutCellCheckBox(F.compression_grid, 2, 2, 0);  // the redraw ticked it again from the slot
  type_cell(F.compression_grid, 2, "155.5");
  EXPECT_EQ(edat.eos(1).params(2), 155.5f);
  EXPECT_EQ(edat.eos(1).iref(2), 0) << "a readable row takes its box";
}

TEST_F(VolumeTab, WeightsComeFromTheBoxes) {
  load(bm3_points());
  put_slot(1, make_eos(2, 3));
  tick(F.sig_p);
  kit::WDialogSelect(PAGE1);
  kalvor7::rd_eosv_values(1, edat.eos(1));
  // iwt(1) is the weight that the sigma(P) box controls.
  EXPECT_EQ(edat.eos(1).iwt(1), 1);
  EXPECT_EQ(edat.eos(1).iwt(2), 0);
  EXPECT_EQ(edat.eos(1).iwt(3), 0);
  EXPECT_EQ(page_field(F.sig_v).state, 0) << "no sigma(V) in the data";
}

// ---- Drawing a page ------------------------------------------------------------

std::string rows_code(const kit::core::field_state& grid, int rows) {
  std::string s;
  // One code per row, in order, so character r - 1 of the result describes row r.
  for (int r = 1; r <= rows; ++r) s += row_code(grid, r);
  return s;
}

struct page_case {
  const char* name;
  // The first four go to make_eos in this order. datamode is written straight to the global, where
  // 0 is P-V and 1 is T-V data.
  int imodel, iorder, itherm, icross, datamode;
  std::vector<std::string> compression_labels;  // rows 1-5
  std::string compression;                      // rows 1-5 by row_code
  // The length of this list is also the number of rows the grid must have: four in most cases,
  // five for Fei with its cross term.
  std::vector<std::string> thermal_labels;      // every row of the grid
  std::string thermal;                          // by row_code; empty: grid disabled
  int q_compromise_state;
  int cross_state, tref_state, model_state;
};

// One row per kind of page. Comparing rows shows the rules: BM2 loses the Kp box that BM3 has, APL
// gains a fifth compression row, P-V data close the thermal menu, and T-V data close the
// compression model and leave V0 alone in that grid.
TEST_F(VolumeTab, PagesAsEachModelDrawsThem) {
  const page_case cases[] = {
      {"BM3, P-V data", 2, 3, 0, 0, 0, {"V0", "K0", "Kp", "Kpp", ""}, "RRR--", {"", "", "", ""}, "", 3, 0, 0, 1},
      {"BM2, P-V data", 2, 2, 0, 0, 0, {"V0", "K0", "Kp", "Kpp", ""}, "RR---", {"", "", "", ""}, "", 3, 0, 0, 1},
      {"BM4", 2, 4, 0, 0, 2, {"V0", "K0", "Kp", "Kpp", ""}, "RRRR-", {"", "", "", ""}, "", 3, 0, 0, 1},
      {"APL", 6, 3, 0, 0, 2, {"V0", "K0", "Kp", "Kpp", "Z"}, "RRR-F", {"", "", "", ""}, "", 3, 0, 0, 1},
      {"BM3 + Berman, dK/dT", 2, 3, 1, 1, 2, {"V0", "K0", "Kp", "Kpp", ""}, "RRR--",
       {"alph0", "alph1", "dK/dT", ""}, "RRR-", 3, 1, 1, 1},
      {"BM3 + Fei, Hellfrich-Conn", 2, 3, 2, 2, 2, {"V0", "K0", "Kp", "Kpp", ""}, "RRR--",
       {"alph0", "alph1", "alph2", "delta", "delPr"}, "RRRRF", 3, 1, 1, 1},
      {"BM3 + HP 2011", 2, 3, 6, 0, 2, {"V0", "K0", "Kp", "Kpp", ""}, "RRR--",
       {"alph0", "Th_E", "Natom", ""}, "RRF-", 0, 0, 1, 1},
      {"BM3 + MGD", 2, 3, 7, 0, 2, {"V0", "K0", "Kp", "Kpp", ""}, "RRR--",
       {"ThMGD", "Natom", "Gamm0", "q"}, "RFRR", 1, 0, 1, 1},
      {"Berman alone, T-V data", 0, 0, 1, 0, 1, {"V0", "", "", "", ""}, "R----", {"alph0", "alph1", "", ""}, "RR--",
       3, 0, 1, 0},
  };
  load(berman_points());
  for (const page_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set after the one load of the data, so each case draws in its own mode with the same points.
    // It must come before put_slot, whose drawing the checks read.
    kalvor7::datamode = c.datamode;
    EOS_TYPE e = make_eos(c.imodel, c.iorder, c.itherm, c.icross);
    e.params(1) = 100.0f;
    put_slot(1, e);
    const auto& cg = page_field(F.compression_grid);
    const auto& tg = page_field(F.thermal_grid);
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(label(F.compression_grid, r), c.compression_labels[r - 1]) << r;
    EXPECT_EQ(rows_code(cg, 5), c.compression);
    EXPECT_EQ(tg.grid.rows, static_cast<int>(c.thermal_labels.size()));
    for (int r = 1; r <= tg.grid.rows; ++r) EXPECT_EQ(label(F.thermal_grid, r), c.thermal_labels[r - 1]) << r;
    if (c.thermal.empty()) {
      EXPECT_EQ(tg.state, 0);
    } else {
      EXPECT_EQ(tg.state, 1);
      EXPECT_EQ(rows_code(tg, tg.grid.rows), c.thermal);
    }
    EXPECT_EQ(page_field(F.q_compromise).state, c.q_compromise_state);
    EXPECT_EQ(page_field(F.cross).state, c.cross_state);
    EXPECT_EQ(page_field(F.tref).state, c.tref_state);
    EXPECT_EQ(page_field(F.model).state, c.model_state);
    // The order radios are open exactly when the model menu is. Only zero against nonzero is
    // compared.
    for (int radio : F.order) EXPECT_EQ(page_field(radio).state == 0, c.model_state == 0) << radio;
    // With P-V data the menu shows "None", its first option, and cannot be changed.
    if (c.datamode == 0) {
      EXPECT_EQ(page_field(F.thermal).option, 1);
      EXPECT_EQ(page_field(F.thermal).state, 0);
    }
    // The values: compression as stored, thermal times their print factor.
    EXPECT_EQ(cell(F.compression_grid, 1, 1).text.find("100.0000") != std::string::npos, true)
        << cell(F.compression_grid, 1, 1).text;
  }
}

// The box is a view of params(14): 1 is ticked and 0 is not. Each tick flips it, so two of them
// bring back the starting value.
TEST_F(VolumeTab, QCompromiseBoxFollowsItsParameter) {
  load_ptv();
  EOS_TYPE e = make_eos(2, 3, 7);
  e.params(14) = 1.0f;
  put_slot(1, e);
  EXPECT_EQ(page_field(F.q_compromise).tick, 1);
  tick(F.q_compromise);
  EXPECT_EQ(edat.eos(1).params(14), 0.0f);
  EXPECT_EQ(page_field(F.q_compromise).tick, 0);
  tick(F.q_compromise);
  EXPECT_EQ(edat.eos(1).params(14), 1.0f);
}

TEST_F(VolumeTab, WithoutDataNothingCanBeRefined) {
  EOS_TYPE e = make_eos(2, 3, 0, 0, 100.0f);
  // Refine flags are already set in the slot, yet without data they open neither the row boxes nor
  // Fit.
  e.iref(1) = e.iref(2) = 1;
  put_slot(1, e);
  const auto& cg = page_field(F.compression_grid);
  EXPECT_EQ(rows_code(cg, 5), "DDD--");  // every box read-only, default colour
  EXPECT_EQ(page_field(F.estimate).state, 0);
  EXPECT_EQ(page_field(F.fit).state, 0);
  for (int w : {F.sig_p, F.sig_v, F.sig_t}) EXPECT_EQ(page_field(w).state, 0) << w;
  EXPECT_EQ(page_field(F.group).state, 0);

  // A Fit click (the box is closed, so straight to the handler) fits nothing
  // but leaves the slot active.
  kalvor7::iactive_eosv(1) = 0;
  kit::WDialogSelect(PAGE1);
  kit::WDialogPutCheckBox(F.active, 1);
  kit::WDialogPutCheckBox(F.fit, 1);
  // Sends the message directly, which a closed field would not do for a user. The handler must
  // still read the Active box, untick Fit again and write nothing to the log buffer.
  send(PAGE1, F.fit);
  EXPECT_EQ(kalvor7::iactive_eosv(1), 1);
  EXPECT_TRUE(user.boxes().empty());
  EXPECT_EQ(page_field(F.fit).tick, 0);
  EXPECT_EQ(kalvor7::nlogline, 0);
}

// Active is the way back in: ticking it opens the model menu and the estimate and asks for a new
// plot.
TEST_F(VolumeTab, AnInactivePageOffersOnlyActiveAndLoad) {
  load(bm3_points());
  put_slot(1, make_eos(2, 3), false);
  for (int f : {F.group, F.save, F.export_eos, F.model, F.tref, F.thermal, F.cross, F.compression_grid,
                F.thermal_grid, F.estimate, F.fit, F.sig_p, F.sig_v, F.sig_t})
    EXPECT_EQ(page_field(f).state, 0) << f;
  EXPECT_EQ(page_field(F.load).state, 1);
  EXPECT_EQ(page_field(F.active).state, 1);
  tick(F.active);
  EXPECT_EQ(kalvor7::iactive_eosv(1), 1);
  EXPECT_EQ(page_field(F.model).state, 1);
  EXPECT_EQ(page_field(F.estimate).state, 1);
  EXPECT_TRUE(kalvor7::replot);
}

TEST_F(VolumeTab, SaveAndExportNeedAVolumeAboveOneHalf) {
  load(bm3_points());
  struct save_case {
    float v0;
    int model;
    int state;
  };
  // The limit itself is excluded, so 0.5 keeps both closed and 0.6 opens them. The last case has a
  // large volume but no compression model, which closes them as well.
  const save_case cases[] = {{0.5f, 2, 0}, {0.6f, 2, 1}, {100.0f, 0, 0}};
  for (const save_case& c : cases) {
    SCOPED_TRACE(c.v0);
    EOS_TYPE e = make_eos(c.model, 3);
    e.params(1) = c.v0;
    put_slot(1, e);
    EXPECT_EQ(page_field(F.save).state, c.state);
    EXPECT_EQ(page_field(F.export_eos).state, c.state);
  }
  // A grid edit applies the same rule.
  EOS_TYPE e = make_eos(2, 3, 0, 0, 100.0f);
  put_slot(1, e);
  type_cell(F.compression_grid, 1, "0.5");
  EXPECT_EQ(page_field(F.save).state, 0);
  type_cell(F.compression_grid, 1, "0.6");
  EXPECT_EQ(page_field(F.save).state, 1);
}

// Fit needs at least one ticked refine box. A weight box also needs its sigma in the data: here
// sigma(P) and sigma(T) are present and sigma(V) is not.
TEST_F(VolumeTab, FitAndWeightsFollowTheRefineBoxes) {
  std::vector<point> pts = bm3_points();
  load(pts);
  kalvor7::dat.eosd(3).sigt = 1.0f;  // an unused point counts too
  kalvor7::dat.eosd(3).iuse = 0;
  EOS_TYPE e = make_eos(2, 3, 0, 0, 100.0f);
  put_slot(1, e);
  EXPECT_EQ(page_field(F.fit).state, 0);
  // Row 2 is K0. tick_cell flips the box, so the same call further down unticks it and leaves
  // nothing to refine.
  tick_cell(F.compression_grid, 2);
  EXPECT_EQ(page_field(F.fit).state, 1);
  EXPECT_EQ(page_field(F.sig_p).state, 1);
  EXPECT_EQ(page_field(F.sig_t).state, 1);
  EXPECT_EQ(page_field(F.sig_v).state, 0);
  tick_cell(F.compression_grid, 2);  // nothing ticked: Fit and every weight closed
  for (int f : {F.fit, F.sig_p, F.sig_v, F.sig_t}) EXPECT_EQ(page_field(f).state, 0) << f;
  kalvor7::wd_eosv(PAGE1);  // the redraw opens the weights the data hold again
  EXPECT_EQ(page_field(F.sig_p).state, 1);
  EXPECT_EQ(page_field(F.sig_t).state, 1);
}

// ---- The group menu --------------------------------------------------------------

TEST_F(VolumeTab, TheGroupMenuNamesTheSlotsGroup) {
  std::vector<point> pts = bm3_points();
  // The first six points keep group 1 and the rest become 3, so menu positions and group numbers
  // differ: option 2 stands for group 3.
  for (std::size_t k = 6; k < pts.size(); ++k) pts[k].group = 3;
  load(pts);  // groups "1", "3", "All"
  put_slot(1, make_eos(2, 3));
  EXPECT_EQ(page_field(F.group).options, (std::vector<std::string>{"1", "3", "All"}));
  EXPECT_EQ(page_field(F.group).option, 3) << "a slot never read shows All once active";
  choose(F.group, 2);
  EXPECT_EQ(kalvor7::eos_grp(1), 3);
  EXPECT_FALSE(kalvor7::replot);
  choose(F.group, 3);
  // "All" is stored as -1, not as its menu position 3.
  EXPECT_EQ(kalvor7::eos_grp(1), -1);
  choose(F.group, 1);
  EXPECT_EQ(kalvor7::eos_grp(1), 1);

  // A group that is gone: the page shows the first entry and the slot takes its group.
  kalvor7::eos_grp(1) = 5;
  kalvor7::wd_eosv(PAGE1);
  EXPECT_EQ(page_field(F.group).option, 1);
  EXPECT_EQ(kalvor7::eos_grp(1), 1);
}

TEST_F(VolumeTab, ASingleGroupIsTheSlotsGroup) {
  std::vector<point> pts = bm3_points();
  for (point& p : pts) p.group = 2;
  load(pts);  // the menu holds "2" alone
  // Slot 1 starts with a group the data do not have. With a single group there is no "All" entry,
  // so drawing the page must replace the 4 by 2.
  kalvor7::eos_grp(1) = 4;
  put_slot(1, make_eos(2, 3));
  EXPECT_EQ(page_field(F.group).option, 1);
  EXPECT_EQ(kalvor7::eos_grp(1), 2) << "page and slot agree";
  EXPECT_EQ(page_field(F.group).state, 1) << "enabled on an active page with data";
  kit::WDialogSelect(PAGE1);
  // Reading the page back must give the same group, otherwise the slot would change again at the
  // next edit.
  kalvor7::rd_eosv_values(1, edat.eos(1));
  EXPECT_EQ(kalvor7::eos_grp(1), 2);
}

}  // namespace
