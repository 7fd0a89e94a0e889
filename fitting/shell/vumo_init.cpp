// The main window, the main panel's "no data" state and the About dialog.
#include "shell/vumo_init.h"

#include <array>
#include <string>

#include "resources/kalvor7_resources.h"
#include "kit.h"
#include "pelk_string_utilities.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"
#include "shell/vumo_procedures.h"

namespace kalvor7 {

namespace su = pelk_string_utilities;

// Builds the split window and stores its pane handles in nwin, then covers the panel's empty state
// and the About box. It must run before anything selects nwin(1) or nwin(2), as control_toolbar_1
// does.
void main_window() {
  kit::window_options w;
  w.flags = MAIN_WINDOW_FLAGS;
  w.x = 20;
  w.y = 20;
  w.width = 1000;
  w.height = 680;
  w.title = MAIN_WINDOW_TITLE;
  w.menu = 0;
  w.toolbar = ids::TOOLBAR_MAIN;
  kit::WindowOpen(w);

  kit::pane_options panel;
  panel.title = "    ";
  panel.dialog = ids::DLG_MAIN_PANEL;
  kit::pane_options plot;
  plot.title = "Plot";
  plot.toolbar = ids::TOOLBAR_PLOT;
  plot.sized_height = PLOT_PANE_SIZED_HEIGHT;
  std::array<int, 2> handles{};
  kit::WindowSplit(kit::SplitSideBySide, panel, plot, handles);
  nwin(1) = handles[0];
  nwin(2) = handles[1];

  // The status-bar call below names no window, so the pane has to be selected first.
  kit::WindowSelect(nwin(2));
  kit::IGrColourModel(24);
  const int widths[] = {-1};
  kit::WindowStatusBarParts(1, widths);
}

void initial_dialogs_conditions() {
  kit::WDialogSelect(ids::DLG_MAIN_PANEL);
  kit::WDialogClearField(ids::FLD_DATA_FILE);
  // Volume, a, b and c are left untouched here; no_data_state enables them before it calls this.
  for (int page : {ids::PAGE_D, ids::PAGE_NORM, ids::PAGE_DATA}) kit::WDialogTabState(ids::TAB_MAIN, page, 0);
}

void about() {
  kit::WDialogLoad(ids::DLG_ABOUT);
  kit::WDialogPutString(ids::ABOUT_VERSION, su::trim(version));
  kit::WDialogPutString(ids::ABOUT_DATE, su::trim(mmaa));
  // Modal, so this returns only once the dialog has ended: the texts must be set before it and the
  // unload must follow.
  kit::WDialogShow(-1, -1, 0, kit::Modal);
  kit::WDialogUnload(ids::DLG_ABOUT);
}

}  // namespace kalvor7
