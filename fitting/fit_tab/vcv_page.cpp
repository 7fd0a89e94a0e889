// The V-CV page of a fit tab: which of the tab's EoS show their confidence
// ellipses, the two refined parameters on the axes and the confidence level.
#include <string>

#include "fit_tab/fit_tab_internal.h"
#include "kit.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"

namespace kalvor7 {

using namespace fit_tab_internal;

namespace {

constexpr std::string_view same_parameter = "You are selecting the same EoS parameter for X and Y axes";

// Position of a name in vclab(1..nlab); 0 when it is not there.
int position_in_list(std::string_view name) {
  for (int k = 1; k <= nlab; ++k)
    if (vclab(k) == name) return k;
  return 0;
}

std::string vclab_text(int k) { return k >= 1 && k <= nlab ? vclab(k).str() : std::string(); }

// The list into the menu with `position` selected; the selection read back
// into position and title.
void put_parameter_menu(int field, int& position, fixed_text<80>& title) {
  std::vector<std::string> list;
  for (int k = 1; k <= nlab; ++k) list.push_back(vclab(k).str());
  kit::WDialogPutMenu(field, list, nlab, position);
  std::string text;
  kit::WDialogGetMenu(field, position, text);
  title = pelk_string_utilities::trim(text);
}

// The refined parameters of slot s, in parameter order.
std::vector<int> refined(const pelk_eos::EOS_TYPE& e) {
  std::vector<int> r;
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i)
    if (e.iref(i) != 0) r.push_back(i);
  return r;
}

}  // namespace

void write_dialog_eosc(const fit_tab_desc& tab) {
  const ids::vcv_page_ids& f = tab.vcv;
  kit::WDialogSelect(f.page);
  std::array<bool, 3> matrix{};
  for (int k = 1; k <= 3; ++k) {
    matrix[static_cast<std::size_t>(k - 1)] = has_vcv(edat.eos(tab.slot(k)));
    kit::WDialogFieldState(f.eos[static_cast<std::size_t>(k - 1)], matrix[static_cast<std::size_t>(k - 1)] ? ENABLED : DISABLED);
  }
  if (eos_conf(1) == 0 && eos_conf(2) == 0 && eos_conf(3) == 0) {
    for (int k = 1; k <= 3; ++k)
      if (matrix[static_cast<std::size_t>(k - 1)]) {
        eos_conf(k) = 1;
        break;
      }
  }
  for (int k = 1; k <= 3; ++k) kit::WDialogPutCheckBox(f.eos[static_cast<std::size_t>(k - 1)], eos_conf(k) != 0 ? 1 : 0);

  // Every parameter refined in a chosen slot, once, named by the first such slot.
  vclab.fill("");
  nlab = 0;
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i)
    for (int k = 1; k <= 3; ++k) {
      const pelk_eos::EOS_TYPE& e = edat.eos(tab.slot(k));
      if (eos_conf(k) == 0 || e.iref(i) == 0) continue;
      vclab(++nlab) = e.parname(i);
      break;
    }

  // A position the rebuilt list does not have takes the default.
  if (i_axis_cx < 0 || i_axis_cx > nlab) i_axis_cx = 0;
  if (i_axis_cy < 0 || i_axis_cy > nlab) i_axis_cy = 0;

  if (i_axis_cx == 0) {
    for (int k = 1; k <= 3; ++k) {
      if (eos_conf(k) == 0) continue;
      const pelk_eos::EOS_TYPE& e = edat.eos(tab.slot(k));
      const std::vector<int> r = refined(e);
      if (r.empty() || fixed_text<5>(e.parname(r.front())).blank()) continue;
      i_axis_cx = position_in_list(fixed_text<5>(e.parname(r.front())));
      break;
    }
  }
  put_parameter_menu(f.x_axis, i_axis_cx, g_label_x);

  // Y: the first parameter of the list other than X's; none without one.
  if (i_axis_cy == 0)
    for (int k = 1; k <= nlab && i_axis_cy == 0; ++k)
      if (k != i_axis_cx) i_axis_cy = k;
  put_parameter_menu(f.y_axis, i_axis_cy, g_label_y);
}

void e_fc_eosc(const fit_tab_desc& tab) {
  const ids::vcv_page_ids& f = tab.vcv;
  replot = false;
  kit::WDialogSelect(mensaje.win);
  const int field = mensaje.value2;
  for (int k = 1; k <= 3; ++k)
    if (field == f.eos[static_cast<std::size_t>(k - 1)]) {
      eos_conf(k) = ticked(field) ? 1 : 0;
      replot = true;
      return;
    }
  if (field == f.x_axis || field == f.y_axis) {
    const bool x = field == f.x_axis;
    int& mine = x ? i_axis_cx : i_axis_cy;
    const int other = x ? i_axis_cy : i_axis_cx;
    fixed_text<80>& title = x ? g_label_x : g_label_y;
    int j = 0;
    std::string text;
    kit::WDialogGetMenu(field, j, text);
    if (j == other) {
      pelk_io_messages::info_message(same_parameter);
      kit::WDialogSelect(f.page);
      kit::WDialogPutOption(field, mine >= 0 && mine <= nlab ? mine : 0);
      title = vclab_text(mine);
      return;
    }
    mine = j;
    title = fixed_text<5>(pelk_string_utilities::trim(text)).str();
    replot = true;
    return;
  }
  if (field == f.level) kit::WDialogGetMenu(field, level_conf);
  // Every change but a refused axis redraws.
  replot = true;
}

void read_dialog_eosc(const fit_tab_desc& tab) {
  const ids::vcv_page_ids& f = tab.vcv;
  kit::WDialogSelect(f.page);
  for (int k = 1; k <= 3; ++k) eos_conf(k) = ticked(f.eos[static_cast<std::size_t>(k - 1)]) ? 1 : 0;
  std::string text;
  kit::WDialogGetMenu(f.x_axis, i_axis_cx, text);
  g_label_x = pelk_string_utilities::trim(text);
  kit::WDialogGetMenu(f.y_axis, i_axis_cy, text);
  g_label_y = pelk_string_utilities::trim(text);
  kit::WDialogGetMenu(f.level, level_conf);
}

}  // namespace kalvor7
