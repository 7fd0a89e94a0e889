// The Volume tab's axis menus by data mode, the Plot frame's field states,
// and the axis titles of the volume plot.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "volume_tab_fixture.h"

namespace volume_test {
namespace {

// The field ids come from the first FIT_MAIN entry, and main_field pairs them with PAGE_VOLUME, so
// both must describe the same page.
const ids::fit_main_ids& M = ids::FIT_MAIN[0];

class VolumeAxes : public VolumeTab {
 protected:
  static const kit::core::field_state& main_field(int f) { return field(ids::PAGE_VOLUME, f); }
  // Puts the caption where the legend code looks for it, rebuilds the legends and reads back the x
  // title. The result also depends on neos_vol and that slot's EoS, so a test sets those first.
  // The caption stays in c_axis_x after the call.
  static std::string title_x(const char* x) {
    kalvor7::c_axis_x = x;
    kalvor7::preparing_legends_v();
    return kalvor7::g_label_x.str();
  }
  static std::string title_y(const char* y) {
    kalvor7::c_axis_y = y;
    kalvor7::preparing_legends_v();
    return kalvor7::g_label_y.str();
  }
};

using texts = std::vector<std::string>;

// Draws the Plot frame for four data modes and checks the result in three places: the menus, the
// shared axis positions and the stored label lists. The default y position differs by mode because
// it follows "Volume", which is seventh in the P-V and P-V-T lists but fifth in the T-V list.
TEST_F(VolumeAxes, MenusByDataMode) {
  const texts pv_x{"Pressure", "Strain", "Volume", "Volume/Vo", "Num. Data"};
  const texts tv_x{"Temperature", "Strain", "Volume", "Volume/Vo", "Num. Data"};
  const texts ptv_x{"Pressure", "Temperature", "Strain", "Volume", "Volume/Vo", "Num. Data"};
  const texts pv_y{"K", "Kp", "Kpp", "Pressure", "Norm. Press", "P(obs-calc)", "Volume", "Volume/Vo", "Alpha"};
  const texts tv_y{"K", "Kp", "Kpp", "Norm. Press", "Volume", "Volume/Vo", "Alpha", "V(obs-calc)"};
  const texts ptv_y{"K",      "Kp",        "Kpp",   "Pressure",    "Norm. Press", "P(obs-calc)",
                    "Volume", "Volume/Vo", "Alpha", "V(obs-calc)", "Cp",          "Cv"};
  // The lists are held by reference, so the texts above must outlive the cases. y_default counts
  // from 1, like the menu positions.
  struct menu_case {
    int datamode;
    const texts &x, &y;
    int y_default;
  };
  const menu_case cases[] = {
      {kalvor7::DATAMODE_PV, pv_x, pv_y, 7},
      {kalvor7::DATAMODE_TV, tv_x, tv_y, 5},
      {kalvor7::DATAMODE_PTV, ptv_x, ptv_y, 7},
      {kalvor7::DATAMODE_UNKNOWN, ptv_x, ptv_y, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.datamode);
    kalvor7::datamode = c.datamode;
    // Zero stands for no choice yet, which lets wd_plot_v fill in its defaults. Without this reset
    // the positions left by the previous case would be kept.
    kalvor7::i_axis_x = 0;
    kalvor7::i_axis_y = 0;
    kalvor7::wd_plot_v();
    EXPECT_EQ(main_field(M.x_axis).options, c.x);
    EXPECT_EQ(main_field(M.y_axis).options, c.y);
    EXPECT_EQ(main_field(M.x_axis).option, 1);
    EXPECT_EQ(main_field(M.y_axis).option, c.y_default);
    EXPECT_EQ(kalvor7::i_axis_x, 1);
    EXPECT_EQ(kalvor7::i_axis_y, c.y_default);
    const kalvor7::axis_lists& l = kalvor7::axis_lists_of(*kalvor7::fit_tab_descriptor(1));
    EXPECT_EQ(l.nlab_x_p, static_cast<int>(c.x.size()));
    EXPECT_EQ(l.nlab_y_p, static_cast<int>(c.y.size()));
    // Entries past the count must be blank. The T-V case follows P-V and has eight y entries
    // against nine, so a leftover "Alpha" at index 8 would show here.
    for (std::size_t k = c.y.size(); k < l.lab_y_p.size(); ++k) EXPECT_TRUE(l.lab_y_p[k].blank());
    EXPECT_EQ(l.lab_x_p[5].blank(), c.x.size() == 5);
  }
}

// Position 10 is inside the twelve P-V-T entries, so drawing the page leaves it alone instead of
// going back to the default 7. It is index 9 of the options, which count from 0.
TEST_F(VolumeAxes, APositionChosenOnAnotherTabIsKept) {
  kalvor7::datamode = kalvor7::DATAMODE_PTV;
  kalvor7::i_axis_x = 2;
  kalvor7::i_axis_y = 10;
  kalvor7::wd_plot_v();
  EXPECT_EQ(main_field(M.y_axis).option, 10);
  EXPECT_EQ(main_field(M.y_axis).options[9], "V(obs-calc)");
  EXPECT_EQ(main_field(M.x_axis).options[1], "Temperature");
  EXPECT_EQ(kalvor7::i_axis_y, 10);
}

TEST_F(VolumeAxes, PlotFieldStates) {
  using kit::core::field_state;
  // Looks the field up again on each call, so it gives the state after the latest wd_plot_v.
  auto st = [](int f) { return main_field(f).state; };
  constexpr int ON = 1, OFF = 0;

  // No data, no EoS: everything off, both boxes unticked.
  kalvor7::plot_data_v = 1;
  // Both plot flags are on and the data box is ticked beforehand, so the unticked boxes below are
  // the work of the draw and not their starting state.
  kalvor7::plot_eos_v = 1;
  kit::WDialogSelect(ids::PAGE_VOLUME);
  kit::WDialogPutCheckBox(M.plot_data, 1);
  kalvor7::wd_plot_v();
  for (int f : {M.x_axis, M.y_axis, M.plot_data, M.plot_eos, M.isotherms, M.preferences}) EXPECT_EQ(st(f), OFF) << f;
  EXPECT_EQ(main_field(M.plot_data).tick, 0);
  EXPECT_EQ(main_field(M.plot_eos).tick, 0);

  // Data without EoS: menus, Preferences and the data box (showing plot_data_v).
  load(bm3_points());
  kalvor7::wd_plot_v();
  for (int f : {M.x_axis, M.y_axis, M.plot_data, M.preferences}) EXPECT_EQ(st(f), ON) << f;
  for (int f : {M.plot_eos, M.isotherms}) EXPECT_EQ(st(f), OFF) << f;
  EXPECT_EQ(main_field(M.plot_data).tick, 1);
  EXPECT_EQ(main_field(M.plot_eos).tick, 0);

  // An active BM slot without a thermal model beside an inactive Vinet slot with one.
  kalvor7::edat.eos(1) = make_eos(2, 3, 0, 0, 100.0f);
  kalvor7::iactive_eosv(1) = 1;
  kalvor7::edat.eos(2) = make_eos(3, 3, 1, 0, 100.0f);
  kalvor7::wd_plot_v();
  // Isotherms open although the one active slot has no thermal model: the inactive slot 2 supplies
  // it. Plotting the EoS needs the active slot.
  for (int f : {M.plot_eos, M.isotherms}) EXPECT_EQ(st(f), ON) << f;
  EXPECT_EQ(main_field(M.plot_eos).tick, 1);
  // Without the Vinet slot's thermal model no isotherm can be drawn.
  kalvor7::edat.eos(2) = make_eos(3, 3, 0, 0, 100.0f);
  kalvor7::wd_plot_v();
  EXPECT_EQ(st(M.isotherms), OFF);
}

// Titles depend on the caption and, for strain, normalized pressure and volume, also on the EoS of
// the slot neos_vol points to.
TEST_F(VolumeAxes, Titles) {
  kalvor7::neos_vol = 1;
  kalvor7::edat.eos(1) = make_eos(1, 3, 0, 0, 100.0f);  // Murnaghan
  EXPECT_EQ(title_x("Strain"), "");
  EXPECT_EQ(title_y("Norm. Press"), "");
  kalvor7::edat.eos(1) = make_eos(3, 3, 0, 0, 100.0f);  // Vinet
  EXPECT_EQ(title_x("Strain"), "Strain (f)");
  EXPECT_EQ(title_y("Norm. Press"), "Normalized Pressure (F)");
  // The V-CV page shown: no current EoS.
  kalvor7::neos_vol = kalvor7::NEOS_VCV;
  EXPECT_EQ(title_x("Strain"), "");
  kalvor7::neos_vol = 1;

  const std::string volume = "Volume (\xC3\x85\xC2\xB3)";  // A-ring and superscript 3 in UTF-8
  struct title_case {
    const char *caption, *x, *y;
  };
  // An empty string means the caption has no title on that axis. The last rows show that leading
  // blanks and case are ignored, while a caption holding two names matches neither and clears the
  // title left by the row before.
  const title_case cases[] = {
      {"Pressure", "Pressure", "Pressure"}, {"Temperature", "Temperature", ""},
      {"Volume/Vo", "V/Vo", "V/Vo"},        {"Num. Data", "Num. Data", ""},
      {"K", "", "K"},                       {"Kp", "", "Kp"},
      {"Kpp", "", "Kpp"},                   {"P(obs-calc)", "", "P(obs-calc)"},
      {"Alpha", "", "Alpha"},               {"V(obs-calc)", "", "V(obs-calc)"},
      {"Cp", "", "Heat capacity Cp"},       {"Cv", "", "Heat capacity Cv"},
      {"  kpp", "", "Kpp"},                 {"Cp, Cv", "", ""},
      {"Something", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(title_x(c.caption), c.x);
    EXPECT_EQ(title_y(c.caption), c.y);
  }
  EXPECT_EQ(title_x("Volume"), volume);
  EXPECT_EQ(title_y("Volume"), volume);
  // Eight bytes for "Volume (", two each for the A-ring and the superscript, one for the closing
  // bracket: 8 + 2 + 2 + 1 = 13.
  EXPECT_EQ(volume.size(), 13u);  // eleven characters, two of them two bytes

  // The Mie-Gruneisen-Debye model fixes molar volumes; Berman leaves Å³.
  // Only the current page's EoS counts.
  for (const auto& [itherm, title] : {std::pair<int, std::string>{7, "Volume (cm^3/mol)"}, {1, volume}}) {
    SCOPED_TRACE(itherm);
    kalvor7::edat.eos(1) = make_eos(2, 3, itherm, 0, 100.0f);
    EXPECT_EQ(title_x("Volume"), title);
    EXPECT_EQ(title_y("Volume"), title);
    // The ratio has no unit, so its title is the same under both models.
    EXPECT_EQ(title_y("Volume/Vo"), "V/Vo");
  }
  // Slot 1 still holds the Berman model from the last pass and slot 2 now holds model 7, so
  // changing neos_vol alone switches the unit.
  kalvor7::edat.eos(2) = make_eos(2, 3, 7, 0, 100.0f);
  kalvor7::neos_vol = 2;
  EXPECT_EQ(title_y("Volume"), "Volume (cm^3/mol)");
  kalvor7::neos_vol = 1;
  EXPECT_EQ(title_y("Volume"), volume);
}

}  // namespace
}  // namespace volume_test
