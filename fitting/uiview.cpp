// kalvor7_uiview: shows the fitting program's dialogs and pages from its
// tables in real windows and prints every message it gets, one line each
// ("message <type> win <dialog> value1 <v1> value2 <v2> cell1 <c1> cell2 <c2>").
//
//   kalvor7_uiview          the main panel in the dialog pane beside the
//                           graphics pane, with both toolbars, as the program
//                           opens its window
//   kalvor7_uiview <id>     that dialog or page alone: a page fills the window,
//                           a popup is shown over it
//
// The window is titled "Kalvor7-GUI resources". Closing it, or the popup,
// ends the program.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "resources/kalvor7_resources.h"
#include "kit.h"
#include "kit_motif.h"
#include "state/vumo_ids.h"

namespace {

using namespace kit;
namespace ids = kalvor7::ids;

void trace(int type, const message& m) {
  std::printf("message %d win %d value1 %d value2 %d cell1 %d cell2 %d\n", type, m.win, m.value1, m.value2, m.cell1,
              m.cell2);
  std::fflush(stdout);
}

// The dialog named on the command line: 0 for none, -1 when it is not one
// the tables can show.
int chosen_dialog(int argc, char** argv) {
  if (argc < 2) return 0;
  char* end = nullptr;
  const long id = std::strtol(argv[1], &end, 10);
  if (end == argv[1] || *end != '\0') return -1;
  const res::dialog_def* d = res::find_dialog(static_cast<int>(id));
  if (d == nullptr || d->style == res::dialog_style::grid_template) return -1;
  return static_cast<int>(id);
}

void open_main_window() {
  window_options w;
  w.title = "Kalvor7-GUI resources";
  w.width = 1000;
  w.height = 680;
  w.toolbar = ids::TOOLBAR_MAIN;
  WindowOpen(w);
  pane_options dialogs;
  dialogs.title = "    ";
  dialogs.dialog = ids::DLG_MAIN_PANEL;
  pane_options graphics;
  graphics.title = "Plot";
  graphics.toolbar = ids::TOOLBAR_PLOT;
  std::array<int, 2> panes{};
  WindowSplit(SplitSideBySide, dialogs, graphics, panes);
  const int widths[] = {-1};
  WindowStatusBarParts(1, widths);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  if (!kit::motif::use(argc, argv, error)) {
    std::fprintf(stderr, "kalvor7_uiview: %s\n", error.c_str());
    return 1;
  }
  kit::IOsSetArguments(argc, argv);
  res::install(&kalvor7::resources());
  const int id = chosen_dialog(argc, argv);
  if (id < 0) {
    std::fprintf(stderr, "kalvor7_uiview: %s is no dialog or page of the tables\n", argv[1]);
    return 2;
  }
  WInitialise();
  const res::dialog_def* d = res::find_dialog(id);
  if (id == 0 || id == ids::DLG_MAIN_PANEL) {
    open_main_window();
  } else if (d->style == res::dialog_style::child) {
    window_options w;
    w.title = "Kalvor7-GUI resources";
    w.flags |= WinSizeToDialog;
    w.dialog = id;
    WindowOpen(w);
  } else {
    window_options w;
    w.title = "Kalvor7-GUI resources";
    w.width = 400;
    w.height = 300;
    WindowOpen(w);
    WDialogLoad(id);
    WDialogShow(-1, -1, 0, Modeless);
  }
  WMessageEnable(FieldChanged, 1);
  WMessageEnable(TabChanged, 1);
  for (;;) {
    int type = 0;
    message m;
    WMessage(type, m);
    trace(type, m);
    if (type == CloseRequest && (m.win == 0 || m.win == id)) break;
  }
  WindowClose();
  return 0;
}
