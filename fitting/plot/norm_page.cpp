/*
 * Carries the choices for the normalised plot between the page's boxes and the shared flags
 * norm_plot, norm_grp and norm_eos, indexed by quantity 1 to 7. write_e_dialog settles the X axis
 * and then writes section by section, read_e_dialog goes the other way, and e_fc_e handles the one
 * field a message names. The writers also change flags: they choose a missing group and take the
 * EoS ticks back into norm_eos. The wd_ and rd_ functions do not select the page, so their caller
 * has to do it first.
 */
#include "plot/norm_page.h"

#include <array>
#include <string>

#include "kit.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"
#include "state/procedure_tables.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"

namespace kalvor7 {

namespace {

constexpr int PAGE = ids::PAGE_NORM;
constexpr int OFF = 0, ON = 1;
constexpr int D_SLOTS = 3;

// Columns of the data set by their place in icol: T, P and the measured
// quantities V, a, b, c.
constexpr int COL_T = 4, COL_P = 6;

// A V, a, b or c section: its quantity, the data column that makes it
// plottable (or a cell for every point), and the tab whose EoS it draws.
struct section {
  int q;
  int column;
  int kind;
};
// Entry q - 1 must hold quantity q: the wd_ and rd_ functions and e_fc_e pick entries by position.
constexpr std::array<section, 4> VABC{{{1, 8, 1}, {2, 10, 2}, {3, 12, 3}, {4, 14, 4}}};

const ids::norm_section_ids& ids_of(int q) { return ids::NORM_SECTIONS[static_cast<std::size_t>(q - 1)]; }

bool has_column(int c) { return dat.icol(c) != 0; }

int ticked(int field) {
  int state = 0;
  kit::WDialogGetCheckBox(field, state);
  return state;
}

void clear_and_state(int field, int state) {
  kit::WDialogClearField(field);
  kit::WDialogFieldState(field, state);
}

// The first existing group, when the quantity has none chosen.
void first_group_when_none(int q) {
  // A chosen group counts even when it is not active, and then nothing changes. If groups 2 and 3
  // are active and none is chosen, group 2 gets the flag; with no active group the flags stay 0.
  for (int g = 1; g <= N_GROUPS; ++g)
    if (norm_grp(q, g) != 0) return;
  for (int g = 1; g <= N_GROUPS; ++g)
    if (grp_active(g) != 0) {
      norm_grp(q, g) = 1;
      return;
    }
}

// The group boxes of section q from grp_active and norm_grp.
void write_groups(int q) {
  const auto& f = ids_of(q);
  for (int g = 1; g <= N_GROUPS; ++g) {
    const int box = f.groups[static_cast<std::size_t>(g - 1)];
    kit::WDialogFieldState(box, grp_active(g) != 0 ? ON : OFF);
    kit::WDialogPutCheckBox(box, norm_grp(q, g));
  }
}

void read_groups(int q) {
  const auto& f = ids_of(q);
  for (int g = 1; g <= N_GROUPS; ++g) norm_grp(q, g) = ticked(f.groups[static_cast<std::size_t>(g - 1)]);
}

// A section that cannot be plotted now: everything cleared and disabled.
void section_off(int q, bool plot_box_too) {
  // Only boxes change here; norm_grp keeps its values, so write_groups can restore the ticks
  // later. An EoS id of 0 stands for a box the section does not have.
  const auto& f = ids_of(q);
  if (plot_box_too) kit::WDialogFieldState(f.plot, OFF);
  for (int box : f.groups) clear_and_state(box, OFF);
  kit::WDialogFieldState(f.reference, OFF);
  for (int box : f.eos)
    if (box != 0) clear_and_state(box, OFF);
}

void write_section(const section& s) {
  const auto& f = ids_of(s.q);
  kit::WDialogClearField(f.plot);
  kit::WDialogFieldState(f.plot, has_column(s.column) || cell_defined ? ON : OFF);
  if (norm_plot(s.q) == 0) {
    section_off(s.q, false);
    return;
  }
  kit::WDialogPutCheckBox(f.plot, norm_plot(s.q));
  first_group_when_none(s.q);
  write_groups(s.q);
  kit::WDialogFieldState(f.reference, ON);
  const auto& active = tab_state(s.kind).iactive_eos;
  for (int k = 1; k <= 3; ++k) {
    const int box = f.eos[static_cast<std::size_t>(k - 1)];
    kit::WDialogFieldState(box, active(k) > 0 ? ON : OFF);
    // The flag can therefore be 1 for a slot without an active EoS, which is why e_eos_plot tests
    // the slot as well.
    norm_eos(s.q, k) = ticked(box);  // a disabled box keeps its tick
  }
  // A single group leaves nothing to choose, so its box keeps its tick but is locked. This must
  // follow write_groups, which enables the boxes of active groups.
  if (n_grp == 1)
    for (int box : f.groups) kit::WDialogFieldState(box, OFF);
}

void read_section(const section& s) {
  const auto& f = ids_of(s.q);
  norm_plot(s.q) = ticked(f.plot);
  for (int k = 1; k <= 3; ++k) norm_eos(s.q, k) = ticked(f.eos[static_cast<std::size_t>(k - 1)]);
  read_groups(s.q);
  // Runs after read_groups, which would overwrite its choice: a plotted section with no group
  // ticked gets the first active one, in the flag but not in the box.
  if (norm_plot(s.q) == 1) first_group_when_none(s.q);
}

bool d_slot_available(int k) {
  return iactive_eosd(k) != 0 && (uvw(1, k) != 0 || uvw(2, k) != 0 || uvw(3, k) != 0);
}

void d_caption(int k, const std::string& text) { kit::WDialogPutString(ids_of(4 + k).box, text); }

void update_plot_active() {
  int sum = 0;
  for (int q = 1; q <= 7; ++q) sum += norm_plot(q);
  plot_active(N_PLOT_KINDS) = sum > 0;
}

// The section whose Plot box, group box or EoS box is `field`: its quantity
// and what the box is.
enum class box_role { none, plot, group, eos };
struct box_place {
  int q = 0;
  box_role role = box_role::none;
  int index = 0;  // group 1-5 or EoS 1-3
};
box_place place_of(int field) {
  for (int q = 1; q <= 7; ++q) {
    const auto& f = ids_of(q);
    if (f.plot == field) return {q, box_role::plot, 0};
    for (int g = 1; g <= N_GROUPS; ++g)
      if (f.groups[static_cast<std::size_t>(g - 1)] == field) return {q, box_role::group, g};
    // A d section uses one EoS box, and it stands for the EoS with the slot's own number: a hit in
    // section 6 gives index 2, so e_fc_e sets norm_eos(6, 2). Ids of 0 mark absent boxes and must
    // not match a field of 0.
    for (int k = 1; k <= 3; ++k)
      if (f.eos[static_cast<std::size_t>(k - 1)] == field && field != 0) return {q, box_role::eos, q > 4 ? q - 4 : k};
  }
  return {};
}

}  // namespace

void wd_vvo() { write_section(VABC[0]); }
void wd_aao() { write_section(VABC[1]); }
void wd_bbo() { write_section(VABC[2]); }
void wd_cco() { write_section(VABC[3]); }
void rd_vvo() { read_section(VABC[0]); }
void rd_aao() { read_section(VABC[1]); }
void rd_bbo() { read_section(VABC[2]); }
void rd_cco() { read_section(VABC[3]); }

void wd_ddo() {
  for (int k = 1; k <= D_SLOTS; ++k) kit::WDialogClearField(ids_of(4 + k).plot);
  if (!cell_defined) {
    for (int k = 1; k <= D_SLOTS; ++k) {
      norm_plot(4 + k) = 0;
      d_caption(k, "d/do");
      section_off(4 + k, true);
    }
    return;
  }
  // The d slots share the first slot's groups.
  first_group_when_none(5);
  // The copy overwrites what slots 2 and 3 had, so it comes after slot 1 got its default group and
  // before write_groups shows the flags.
  for (int q = 6; q <= 7; ++q)
    for (int g = 1; g <= N_GROUPS; ++g) norm_grp(q, g) = norm_grp(5, g);
  for (int k = 1; k <= D_SLOTS; ++k) {
    if (d_slot_available(k)) continue;
    norm_plot(4 + k) = 0;
    d_caption(k, "d/do");
    section_off(4 + k, true);
  }
  for (int k = 1; k <= D_SLOTS; ++k) {
    if (!d_slot_available(k)) continue;
    const int q = 4 + k;
    const auto& f = ids_of(q);
    d_caption(k, "d/do:" + pelk_string_utilities::trim(c_uvw(k)));
    kit::WDialogPutCheckBox(f.plot, norm_plot(q));
    kit::WDialogFieldState(f.plot, ON);
    if (norm_plot(q) == 0) {
      for (int box : f.groups) kit::WDialogFieldState(box, OFF);
      kit::WDialogFieldState(f.reference, OFF);
      kit::WDialogFieldState(f.eos[0], OFF);
      continue;
    }
    write_groups(q);
    kit::WDialogFieldState(f.reference, ON);
    kit::WDialogFieldState(f.eos[0], ON);
    norm_eos(q, k) = ticked(f.eos[0]);
  }
  if (n_grp <= 1)
    for (int q = 5; q <= 7; ++q)
      for (int box : ids_of(q).groups) kit::WDialogFieldState(box, OFF);
}

void rd_ddo() {
  if (!cell_defined) return;
  for (int k = 1; k <= D_SLOTS; ++k) {
    const int q = 4 + k;
    const auto& f = ids_of(q);
    norm_plot(q) = ticked(f.plot);
    read_groups(q);
    norm_eos(q, k) = ticked(f.eos[0]);
    if (norm_plot(q) == 1) first_group_when_none(q);
  }
}

void write_e_dialog() {
  kit::WDialogSelect(PAGE);
  const bool p = has_column(COL_P), t = has_column(COL_T);
  kit::WDialogFieldState(ids::NORM_X_PRESSURE, p ? ON : OFF);
  kit::WDialogFieldState(ids::NORM_X_TEMPERATURE, t ? ON : OFF);
  // An X axis the data lack is chosen again.
  if ((i_axis_ex == 1 && !p) || (i_axis_ex == 2 && !t)) i_axis_ex = 0;
  // Pressure wins when both columns exist; with temperature alone the axis becomes 2. With neither
  // it stays 0, the message appears and the sections are still written.
  if (i_axis_ex == 0) i_axis_ex = p ? 1 : t ? 2 : 0;
  if (i_axis_ex == 1) kit::WDialogPutRadioButton(ids::NORM_X_PRESSURE);
  else if (i_axis_ex == 2) kit::WDialogPutRadioButton(ids::NORM_X_TEMPERATURE);
  else pelk_io_messages::error_message("Aparently you haven't Pressure or Temperature data!");
  wd_vvo();
  wd_aao();
  wd_bbo();
  wd_cco();
  wd_ddo();
}

void read_e_dialog() {
  kit::WDialogSelect(PAGE);
  int position = 0;
  kit::WDialogGetRadioButton(ids::NORM_X_PRESSURE, position);
  // The radio's position in its group is used directly as i_axis_ex, so pressure must stay first
  // and temperature second.
  i_axis_ex = position;
  rd_vvo();
  rd_aao();
  rd_bbo();
  rd_cco();
  rd_ddo();
  update_plot_active();
}

void e_fc_e() {
  kit::WDialogSelect(PAGE);
  const int field = mensaje.value2;
  if (field == ids::NORM_X_PRESSURE || field == ids::NORM_X_TEMPERATURE) {
    // The reference spacings are recomputed for the new axis before the page is read.
    // read_e_dialog then sets i_axis_ex from the radios and updates plot_active itself, hence the
    // early return.
    data_side().define_d0_uvw(field == ids::NORM_X_PRESSURE ? 'P' : 'T');
    read_e_dialog();
    return;
  }
  const box_place at = place_of(field);
  switch (at.role) {
    case box_role::plot:
      // The tick has to reach norm_plot before the section is rewritten, since the writers clear
      // the Plot box and restore it from the flag.
      norm_plot(at.q) = ticked(field);
      if (at.q <= 4) write_section(VABC[static_cast<std::size_t>(at.q - 1)]);
      else wd_ddo();
      break;
    case box_role::group: norm_grp(at.q, at.index) = ticked(field); break;
    case box_role::eos: norm_eos(at.q, at.index) = ticked(field); break;
    case box_role::none: break;
  }
  update_plot_active();
}

void clear_dialog_e() {
  kit::WDialogSelect(PAGE);
  for (int q = 1; q <= 7; ++q) {
    const auto& f = ids_of(q);
    kit::WDialogClearField(f.plot);
    for (int box : f.groups) kit::WDialogClearField(box);
    for (int box : f.eos)
      if (box != 0) kit::WDialogClearField(box);
  }
  for (int k = 1; k <= D_SLOTS; ++k) d_caption(k, "d/do");
  norm_plot.fill(0);
  norm_grp.fill(0);
  norm_eos.fill(0);
}

}  // namespace kalvor7
