// The Volume tab page: the checks of the chosen axes against the data and
// the active slots when a plot box is ticked or an axis chosen, the log box,
// the page refresh, and the fields hidden while the V-CV page is shown.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fit/kfit_fixtures.h"
#include "fit_tab/log_window.h"
#include "volume_tab_fixture.h"
#include "shell/vumo_procedures.h"

namespace volume_test {
namespace {

// Field ids of the controls on the Volume page itself, bound to the first row of FIT_MAIN.
// Controls on the inner EoS pages are addressed through F instead, so the two must not be mixed
// when a dialog is selected.
const ids::fit_main_ids& M = ids::FIT_MAIN[0];
constexpr int VCV = ids::PAGE_VCV_V;

// Fixture whose helpers act in two steps, as a real click would: the toolkit changes the field,
// then the matching message is handed to the page's handler. Tests then read the program's flags,
// the field states and the message boxes shown.
class VolumePage : public VolumeTab {
 protected:
  // The data and its column flags are in place before the dialog is written, because the refresh
  // sets the page from them. The V-CV test relies on neos_vol being 1 here and expects it back
  // after leaving that page.
  void SetUp() override {
    VolumeTab::SetUp();
    load(bm3_points());
    columns(true, true, true);
    kalvor7::neos_vol = 1;
    kalvor7::write_volume_dialog();
  }
  void TearDown() override {
    kalvor7::close_window_ref();
    VolumeTab::TearDown();
  }
  // Marks which of the T, P and V columns count as present. Only the flags change, the loaded
  // points stay, so a test can take a column away without loading new data.
  static void columns(bool t, bool p, bool v) {
    kalvor7::dat.icol(4) = t ? 1 : 0;
    kalvor7::dat.icol(6) = p ? 1 : 0;
    kalvor7::dat.icol(8) = v ? 1 : 0;
  }
  // Stores a record in slot n, counted from 1, and sets its active flag. Nothing is checked or
  // redrawn here; the effect shows at the next tick, axis choice or refresh.
  static void slot(int n, const EOS_TYPE& e, bool active = true) {
    kalvor7::edat.eos(n) = e;
    kalvor7::iactive_eosv(n) = active ? 1 : 0;
  }
  // The message is cleared first so nothing is left over from an earlier event, and both values
  // carry the same field id.
  static void send_main(int f) {
    kalvor7::mensaje = {};
    kalvor7::mensaje.win = ids::PAGE_VOLUME;
    kalvor7::mensaje.value1 = f;
    kalvor7::mensaje.value2 = f;
    kalvor7::e_fc_volume();
  }
  // Acts as a toggle: a second call on a ticked box takes the tick off, which the log test uses to
  // close the window. A failed ASSERT leaves only this helper, so the calling test runs on after
  // it.
  static void user_tick(int f) {
    ASSERT_TRUE(kit::core::user_tick(ids::PAGE_VOLUME, f)) << "field " << f << " is closed";
    send_main(f);
  }
  // Chooses the entry of an axis menu by its caption.
  static void user_choose(int f, const std::string& caption) {
    const auto& options = field(ids::PAGE_VOLUME, f).options;
    // Menu options count from 1, so a caption at options[0] gives k = 1, and 0 is free to mean
    // that it was not found.
    int k = 0;
    for (std::size_t i = 0; i < options.size(); ++i)
      if (options[i] == caption) k = static_cast<int>(i) + 1;
    ASSERT_NE(k, 0) << caption << " not offered";
    ASSERT_TRUE(kit::core::user_choose(ids::PAGE_VOLUME, f, k)) << "field " << f << " is closed";
    send_main(f);
  }
  // The texts of the boxes shown since the mark.
  std::vector<std::string> since(std::size_t mark) const {
    // Drops the boxes counted by an earlier mark(), so with 2 boxes at the mark and 4 now, the
    // last two texts are returned.
    std::vector<std::string> t = box_texts();
    t.erase(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(mark));
    return t;
  }
  std::size_t mark() const { return user.boxes().size(); }
  static int tick_of(int f) { return field(ids::PAGE_VOLUME, f).tick; }
  static int state_of(int f, int page = ids::PAGE_VOLUME) { return field(page, f).state; }
  // Reports a change of inner page to the handler directly; value1 is the page left and value2 the
  // page entered, so their order matters.
  static void tab_change(int left, int entered) {
    kalvor7::evento = kalvor7::EV_TAB_CHANGED;
    kalvor7::mensaje = {};
    kalvor7::mensaje.win = ids::PAGE_VOLUME;
    kalvor7::mensaje.value1 = left;
    kalvor7::mensaje.value2 = entered;
    kalvor7::evento_tabchanged();
  }
};

// A record with volumes in cm^3/mol, which the heat capacity cases need: records from make_eos are
// refused there with the scale message.
EOS_TYPE molar(int imodel, int itherm) {
  EOS_TYPE e = kalvor7_test::fit_record(imodel, itherm, 0, "GPa", "cm^3/mol");
  e.params(1) = 11.0f;
  return e;
}

constexpr const char* NO_MODEL = "An EoS is active with no model selected. No EoS can be plotted!";
constexpr const char* ORDER = "The order for active EoS Model was less than 3!";
constexpr const char* STRAIN = "Strain (f) cannot be used with actual active EoS Models!";

// The curve box ticked with X Pressure and two active slots without a model.
TEST_F(VolumePage, EachFailingSlotIsToldAndTheCurveBoxGoesOff) {
  // Slots 1 and 3 have model 0 and slot 2 has model 2. Two equal messages are expected, which
  // shows that the check goes on past the first failing slot and stays silent for the good one.
  slot(1, make_eos(0, 3, 0, 0, 100.0f));
  slot(2, make_eos(2, 3, 0, 0, 100.0f));
  slot(3, make_eos(0, 3, 0, 0, 100.0f));
  kalvor7::wd_plot_v();
  // Both plot boxes are still off here, so the choice raises no message; the check comes with the
  // tick below.
  user_choose(M.x_axis, "Pressure");
  user_tick(M.plot_eos);
  EXPECT_EQ(box_texts(), (std::vector<std::string>{NO_MODEL, NO_MODEL}));
  EXPECT_EQ(kalvor7::plot_eos_v, 0);
  EXPECT_EQ(tick_of(M.plot_eos), 0);
  EXPECT_FALSE(kalvor7::plot_active(1));
  EXPECT_EQ(kalvor7::c_axis_x, "Pressure");  // the choice itself stays
}

// The EoS checks of one axis choice against the active slots, as a table:
// the messages in order and whether the curve box stays ticked.
TEST_F(VolumePage, AxisChecksAgainstTheActiveSlots) {
  struct check_case {
    const char* name;
    std::vector<EOS_TYPE> slots;  // slots 1.., all active
    const char *x, *y;
    std::vector<std::string> messages;
  };
  const std::string HC_MODEL = "Heat capacity cannot be used with actual active EoS Model!";
  const std::string HC_SCALE = "Heat capacity cannot be calculated with current scale values!";
  // A slot that passes adds no message: in the first row slot 1 has thermal model 0 and fails
  // once, while slots 2 and 3 pass. An empty list means that the curve box must stay ticked, as
  // for K with an order 2 record, where Kp is refused.
  std::vector<check_case> cases = {
      {"Cp, first slot without thermal model", {molar(2, 0), molar(2, 7), molar(3, 7)}, "Pressure", "Cp", {HC_MODEL}},
      {"Cv, volumes not molar", {make_eos(2, 3, 7), make_eos(2, 3, 7)}, "Pressure", "Cv", {HC_SCALE}},
      {"Cp with molar MGD slots", {molar(2, 7), molar(3, 7)}, "Pressure", "Cp", {}},
      {"Kp with BM2", {make_eos(2, 2)}, "Pressure", "Kp", {ORDER}},
      {"Kpp with BM2 and BM3", {make_eos(2, 2), make_eos(2, 3)}, "Pressure", "Kpp", {ORDER}},
      {"K with BM2", {make_eos(2, 2)}, "Pressure", "K", {}},
      {"Temperature, no thermal model", {make_eos(2, 3)}, "Temperature", "Volume",
       {"An EoS is active with no thermal model selected. No EoS can be plotted!"}},
      {"Alpha, no thermal model", {make_eos(2, 3, 1), make_eos(2, 3)}, "Pressure", "Alpha",
       {"EoS Thermal model was not selected!"}},
      {"Norm. Press with Tait", {make_eos(5, 3)}, "Pressure", "Norm. Press", {"Incompatible EoS Model was selected!"}},
      {"Y Pressure, no model", {make_eos(0, 3)}, "Volume", "Pressure",
       {"Pressure cannot be used with actual active EoS Models!"}},
  };
  // Strain is accepted for models 2 to 4 only: m = 4 expects no message, m = 5 expects STRAIN. The
  // rows share one name, so the trace adds the model number.
  for (int m = 1; m <= 7; ++m)
    cases.push_back({"Strain", {make_eos(m, 3)}, "Strain", "Volume",
                     m >= 2 && m <= 4 ? std::vector<std::string>{} : std::vector<std::string>{STRAIN}});
  kalvor7::datamode = kalvor7::DATAMODE_PTV;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " model " + std::to_string(c.slots[0].imodel));
    // Slots beyond the row's own are made inactive, so that a record from an earlier row cannot
    // add messages. A row with one record leaves slots 2 and 3 off.
    for (int n = 1; n <= 3; ++n)
      if (n <= static_cast<int>(c.slots.size())) slot(n, c.slots[static_cast<std::size_t>(n - 1)]);
      else slot(n, make_eos(2, 3), false);
    // Both flags are cleared before wd_plot_v, so the axes are chosen unchecked and the tick below
    // turns the box on, even after a row that left it ticked.
    kalvor7::plot_eos_v = 0;
    kalvor7::plot_data_v = 0;
    kalvor7::wd_plot_v();
    user_choose(M.x_axis, c.x);
    user_choose(M.y_axis, c.y);
    const std::size_t m = mark();
    user_tick(M.plot_eos);
    EXPECT_EQ(since(m), c.messages);
    EXPECT_EQ(kalvor7::plot_eos_v, c.messages.empty() ? 1 : 0);
    EXPECT_EQ(tick_of(M.plot_eos), c.messages.empty() ? 1 : 0);
    // The data box is off throughout, so the plot is active exactly when the curve box survives
    // its check.
    EXPECT_EQ(kalvor7::plot_active(1), c.messages.empty());
  }
}

// Data checks while the data box is ticked; X is checked before Y.
TEST_F(VolumePage, DataChecksAndTheirOrder) {
  slot(1, make_eos(2, 2));
  kalvor7::datamode = kalvor7::DATAMODE_PTV;
  kalvor7::wd_plot_v();
  user_tick(M.plot_eos);
  user_tick(M.plot_data);
  ASSERT_TRUE(box_texts().empty());
  // The P column goes away after both boxes were accepted, and no refresh follows. The next axis
  // choice must therefore check X again, although only Y changes.
  columns(true, false, true);
  const std::size_t m = mark();
  user_choose(M.y_axis, "Kp");  // X "Pressure" without a P column, then the order refused
  EXPECT_EQ(since(m), (std::vector<std::string>{"Data for Pressure is not available!", ORDER}));
  EXPECT_EQ(kalvor7::plot_data_v, 0);
  EXPECT_EQ(tick_of(M.plot_data), 0);
  EXPECT_EQ(kalvor7::plot_eos_v, 0);
  // Each refusal switches off its own box, the data box for the missing column and the curve box
  // for the order; with both off the plot is no longer active.
  EXPECT_FALSE(kalvor7::plot_active(1));

  struct data_case {
    bool t, p, v, cell;
    const char *x, *y, *message;
  };
  // Each row gives the columns present, whether a cell is defined, the axes and the one message
  // expected, with nullptr for none. Rows two and three differ only in the cell, which is enough
  // to make Volume/Vo plottable without a V column.
  const data_case cases[] = {
      {false, true, true, false, "Temperature", "Volume", "Data for Temperature is not available!"},
      {true, true, false, false, "Volume/Vo", "Pressure", "Data for volume is not available!"},
      {true, true, false, true, "Volume/Vo", "Pressure", nullptr},  // volumes from the cells
      {true, true, false, false, "Pressure", "Norm. Press", "Data for calculate Normalized Pressure not available!"},
      {true, false, true, false, "Temperature", "P(obs-calc)", "Data for Pressure is not available!"},
      {false, true, true, false, "Pressure", "Alpha", "Data for Temperature is not available!"},
  };
  // With slot 1 inactive, the rows below test the data checks alone.
  slot(1, make_eos(2, 3), false);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " / " + c.y);
    columns(true, true, true);
    kalvor7::cell_defined = false;
    kalvor7::plot_data_v = 0;
    kalvor7::wd_plot_v();
    user_choose(M.x_axis, c.x);
    user_choose(M.y_axis, c.y);
    // The row's columns are set only after the axes are chosen with all columns present, so the
    // message comes from the tick and not from the choice.
    columns(c.t, c.p, c.v);
    kalvor7::cell_defined = c.cell;
    const std::size_t m = mark();
    user_tick(M.plot_data);
    EXPECT_EQ(since(m), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(kalvor7::plot_data_v, c.message ? 0 : 1);
  }
}

TEST_F(VolumePage, WithBothBoxesOffChoicesAreStoredUnchecked) {
  slot(1, make_eos(2, 2));
  std::vector<point> pts = bm3_points();
  // A second group is needed because the group boxes are disabled when there is only one, and
  // user_tick would then fail.
  pts[0].group = 2;
  load(pts);
  kalvor7::grp_active(1) = kalvor7::grp_active(2) = 1;
  kalvor7::write_volume_dialog();
  // These values are planted so that their clearing can be seen. A new Y axis must drop the Y
  // titles and Y limits.
  kalvor7::genpref(1).ylabel_text = "My title";
  kalvor7::genpref(1).yscale_user_limits = true;
  kalvor7::genpref(1).xscale_user_limits = true;
  kalvor7::g_label_y = "old";
  // Kp is refused for this order 2 record when the curve box is ticked; with both boxes off it is
  // stored without a message.
  user_choose(M.y_axis, "Kp");
  user_tick(M.groups[0]);
  EXPECT_TRUE(box_texts().empty());
  EXPECT_EQ(kalvor7::i_axis_y, 2);
  EXPECT_EQ(kalvor7::c_axis_y, "Kp");
  EXPECT_TRUE(kalvor7::g_label_y.blank());
  EXPECT_TRUE(kalvor7::genpref(1).ylabel_text.blank());
  EXPECT_FALSE(kalvor7::genpref(1).yscale_user_limits);
  EXPECT_TRUE(kalvor7::genpref(1).xscale_user_limits);  // the other axis keeps its zoom
  // The group tick is stored too, but it does not make the plot active by itself.
  EXPECT_EQ(kalvor7::dat_grp(1, 1), 1);
  EXPECT_FALSE(kalvor7::plot_active(1));
}

TEST_F(VolumePage, LogBoxOpensAndClosesTheLogWindow) {
  // The lines are written before the window exists, so opening it must bring in the log collected
  // so far.
  kalvor7::append_log_line("first line of the log");
  kalvor7::append_log_line("second line");
  ASSERT_EQ(state_of(M.log_on_window), 1);
  user_tick(M.log_on_window);
  // iwlog holds the window's handle while it is open; a value below 1 means closed.
  ASSERT_GE(kalvor7::iwlog, 1);
  const std::string shown = kit::WEditGetText(kalvor7::iwlog);
  EXPECT_NE(shown.find("first line of the log"), std::string::npos);
  EXPECT_NE(shown.find("second line"), std::string::npos);
  kalvor7::write_volume_dialog();
  EXPECT_EQ(tick_of(M.log_on_window), 1);  // the refresh shows it open
  user_tick(M.log_on_window);
  EXPECT_LT(kalvor7::iwlog, 1);

  // A refresh without data closes an open window and the box cannot be ticked.
  user_tick(M.log_on_window);
  ASSERT_GE(kalvor7::iwlog, 1);
  // A list of length 0 leaves no data, which the refresh must answer by closing the window as well
  // as disabling its box.
  pelk_eos::allocate_eos_data_list(0, kalvor7::dat);
  kalvor7::write_volume_dialog();
  EXPECT_LT(kalvor7::iwlog, 1);
  EXPECT_EQ(tick_of(M.log_on_window), 0);
  EXPECT_EQ(state_of(M.log_on_window), 0);
}

TEST_F(VolumePage, RefreshShowsTheStateOfThePage) {
  // One group: the five boxes disabled; the boxes show the plot flags.
  slot(1, make_eos(2, 3, 1));
  kalvor7::plot_data_v = 1;
  kalvor7::plot_eos_v = 1;
  kalvor7::dat_grp(1, 1) = 1;
  kalvor7::grp_active(1) = 1;
  kalvor7::write_volume_dialog();
  // Disabled does not mean cleared: the first box still shows the tick from dat_grp.
  for (int f : M.groups) EXPECT_EQ(state_of(f), 0);
  EXPECT_EQ(tick_of(M.groups[0]), 1);
  EXPECT_EQ(tick_of(M.plot_data), 1);
  EXPECT_EQ(tick_of(M.plot_eos), 1);
  EXPECT_EQ(state_of(M.set_reference), 1);
  EXPECT_EQ(state_of(M.isotherms), 1);
  EXPECT_EQ(kalvor7::c_axis_x, "Pressure");
  EXPECT_EQ(kalvor7::c_axis_y, "Volume");
  EXPECT_EQ(kalvor7::i_axis_y, 7);

  // Two groups: the boxes follow grp_active.
  std::vector<point> pts = bm3_points();
  // The groups are now 1 and 3, so the first and third boxes open and the middle one stays
  // disabled; groups[k] belongs to group k + 1.
  pts[3].group = 3;
  load(pts);
  kalvor7::grp_active(3) = 1;
  kalvor7::write_volume_dialog();
  EXPECT_EQ(state_of(M.groups[0]), 1);
  EXPECT_EQ(state_of(M.groups[1]), 0);
  EXPECT_EQ(state_of(M.groups[2]), 1);

  // The V-CV page's tab opens once a slot has a variance-covariance matrix.
  const auto vcv_state = [] {
    const auto& t = field(ids::PAGE_VOLUME, ids::TAB_INNER_V).tab;
    for (std::size_t k = 0; k < t.pages.size(); ++k)
      if (t.pages[k] == VCV) return t.states[k];
    return -1;
  };
  EXPECT_EQ(vcv_state(), 0);
  // The two values enclose the limit for a matrix to count: 2.4e-38 opens the tab, while
  // 1.1754944e-38, the smallest normal float, does not, although it is above zero.
  kalvor7::edat.eos(3).vcv(2, 2) = 2.4e-38f;
  kalvor7::write_volume_dialog();
  EXPECT_EQ(vcv_state(), 1);
  kalvor7::edat.eos(3).vcv(2, 2) = 1.1754944e-38f;
  kalvor7::write_volume_dialog();
  EXPECT_EQ(vcv_state(), 0);
}

// Entering the V-CV page hides the Plot frame and the log box and disables
// the group row; leaving it restores them.
TEST_F(VolumePage, VcvPageHidesThePlotFrame) {
  slot(1, make_eos(2, 3));
  std::vector<point> pts = bm3_points();
  pts[3].group = 2;
  load(pts);
  kalvor7::grp_active(1) = kalvor7::grp_active(2) = 1;
  kalvor7::write_volume_dialog();
  const std::vector<int> frame{M.plot_box, M.x_label, M.x_axis, M.y_label, M.y_axis,
                               M.plot_data, M.plot_eos, M.preferences};
  // State 3 is hidden, 0 disabled and 1 enabled. The frame and log box disappear, while the group
  // row and the reference button stay visible but closed.
  tab_change(PAGE1, VCV);
  for (int f : frame) EXPECT_EQ(state_of(f), 3) << f;
  EXPECT_EQ(state_of(M.log_on_window), 3);
  EXPECT_EQ(state_of(M.groups[0]), 0);
  EXPECT_EQ(state_of(M.set_reference), 0);
  // While the V-CV page is shown neos_vol holds NEOS_VCV in place of a slot number; going back to
  // PAGE1 must restore 1.
  EXPECT_EQ(kalvor7::neos_vol, kalvor7::NEOS_VCV);

  tab_change(VCV, PAGE1);
  for (int f : frame) EXPECT_EQ(state_of(f), 1) << f;
  EXPECT_EQ(state_of(M.log_on_window), 1);
  EXPECT_EQ(state_of(M.groups[0]), 1);
  EXPECT_EQ(state_of(M.groups[1]), 1);
  EXPECT_EQ(state_of(M.set_reference), 1);
  EXPECT_EQ(kalvor7::neos_vol, 1);

  // Without data the log box comes back disabled.
  pelk_eos::allocate_eos_data_list(0, kalvor7::dat);
  tab_change(PAGE1, VCV);
  tab_change(VCV, PAGE1);
  EXPECT_EQ(state_of(M.log_on_window), 0);
}

TEST_F(VolumePage, ResetOnOpenAndClose) {
  slot(1, make_eos(2, 3, 1));
  // The pages are first given settings that differ from the defaults, so the reset has something
  // to undo. WDialogSelect decides which dialog the following puts act on, hence the switch
  // between PAGE1 for F and PAGE_VOLUME for M.
  kalvor7::wd_eosv(PAGE1);
  kit::WDialogSelect(PAGE1);
  kit::WDialogPutCheckBox(F.active, 1);
  kit::WDialogPutCheckBox(F.sig_p, 1);
  kit::WDialogSelect(ids::PAGE_VOLUME);
  kit::WDialogPutCheckBox(M.groups[0], 1);
  kit::WDialogPutCheckBox(M.log_on_window, 1);
  kit::WDialogPutCheckBox(M.plot_eos, 1);
  kalvor7::clearopt_dialog_v();
  EXPECT_EQ(tick_of(M.groups[0]), 0);
  EXPECT_EQ(tick_of(M.log_on_window), 0);
  EXPECT_EQ(tick_of(M.plot_eos), 0);
  // The defaults are checked on every EoS page of the row, not just the one altered. The menus
  // return to their first entry, and the first order box is ticked rather than cleared.
  for (int page : ids::fit_tab_row(1).eos_pages) {
    SCOPED_TRACE(page);
    EXPECT_EQ(field(page, F.active).tick, 0);
    EXPECT_EQ(field(page, F.model).option, 1);
    EXPECT_EQ(field(page, F.thermal).option, 1);
    EXPECT_EQ(field(page, F.order[0]).tick, 1);
    EXPECT_EQ(field(page, F.sig_p).tick, 0);
  }
}

}  // namespace
}  // namespace volume_test
