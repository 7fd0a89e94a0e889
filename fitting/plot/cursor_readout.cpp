#include "plot/cursor_readout.h"

#include <string_view>

#include "eos_strain.h"
#include "kit.h"
#include "pelk_string_utilities.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"

namespace kalvor7 {

namespace {

using pelk_string_utilities::fortran_f;
using pelk_string_utilities::rtrim;

constexpr std::size_t NAME_WIDTH = 40;  // each axis name and the pressure text
constexpr std::size_t LINE_WIDTH = 80;

std::string cut(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

struct axis_names {
  std::string x, y;
};

std::string menu_text(int field) {
  int option = 0;
  std::string text;
  kit::WDialogGetMenu(field, option, text);
  return text;
}

// The Y name of the normalised plot: by how many of its sections are drawn.
std::string norm_y_name() {
  static constexpr std::string_view single[] = {"V/Vo", "a/ao", "b/bo", "c/co", "d/do", "d/do", "d/do"};
  int on = 0, which = 0;
  for (int q = 1; q <= 7; ++q)
    if (norm_plot(q) != 0) {
      ++on;
      which = q;
    }
  if (on >= 2) return "Norm. Params";
  if (on == 1) return std::string(single[which - 1]);
  return "";
}

// The names of the axes of what the current page of the main panel plots.
axis_names current_axis_names() {
  kit::WDialogSelect(ids::DLG_MAIN_PANEL);
  int page = 0;
  kit::WDialogGetTab(ids::TAB_MAIN, page);
  kit::WDialogSelect(page);
  axis_names names;
  const ids::page_row* row = ids::page_row_of(page);
  if (row != nullptr && row->kind >= 1 && row->kind <= ids::FIT_TABS) {
    const auto k = static_cast<std::size_t>(row->kind - 1);
    int inner = 0;
    kit::WDialogGetTab(row->inner_tabs, inner);
    if (inner == row->vcv_page) {
      kit::WDialogSelect(inner);
      names.x = menu_text(ids::FIT_VCV[k].x_axis);
      names.y = menu_text(ids::FIT_VCV[k].y_axis);
    } else {
      names.x = menu_text(ids::FIT_MAIN[k].x_axis);
      names.y = menu_text(ids::FIT_MAIN[k].y_axis);
    }
  } else if (page == ids::PAGE_NORM) {
    int position = 0;
    kit::WDialogGetRadioButton(ids::NORM_X_PRESSURE, position);
    names.x = position == 1 ? "Pressure" : "Temperature";
    names.y = norm_y_name();
  }
  return names;
}

// "Pressure: " and P(F = y, f = x) of the EoS on the current page of the
// plotted tab; blank when no EoS page of a fit tab is current.
std::string pressure_text(float x, float y) {
  if (i_plot < 1 || i_plot > ids::FIT_TABS) return "";
  const int n = tab_state(i_plot).neos;
  if (n < 1 || n > 3) return "";
  const int slot = ids::fit_tab_row(i_plot).slots[static_cast<std::size_t>(n - 1)];
  if (slot > edat.eos.size()) return "";
  const float p = pelk_eos::pressure_f(y, x, edat.eos(slot));
  return "Pressure: " + fortran_f(p, 8, 2);
}

}  // namespace

std::string cursor_line(float x, float y) {
  const axis_names names = current_axis_names();
  const std::string xname = cut(rtrim(names.x) + ":", NAME_WIDTH);
  const std::string yname = cut(rtrim(names.y) + ":", NAME_WIDTH);
  std::string ptext;
  if (xname.find("Strain") != std::string::npos || yname.find("Strain") != std::string::npos)
    ptext = cut(pressure_text(x, y), NAME_WIDTH);
  const std::string line =
      rtrim(ptext) + "  " + xname + fortran_f(x, 10, 3) + "     " + yname + fortran_f(y, 10, 3);
  return rtrim(cut(line, LINE_WIDTH));
}

void show_cursor_values() {
  // The units are those of the graphics pane, whichever window the message
  // left selected.
  kit::WindowSelect(nwin(2));
  float x = 0.0f, y = 0.0f;
  kit::IPgUnitsFromGrUnits(mensaje.gx, mensaje.gy, x, y);
  if (x < g_lim_x(1) || x > g_lim_x(2) || y < g_lim_y(1) || y > g_lim_y(2)) {
    clear_cursor_values();
    return;
  }
  kit::WindowOutStatusBar(1, cursor_line(x, y));
}

void clear_cursor_values() { kit::WindowOutStatusBar(1, " "); }

}  // namespace kalvor7
