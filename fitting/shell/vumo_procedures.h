// Start-up, the main window, the event loop, its handlers and the toolbar
// commands of the fitting program.
//
// run() is the whole program in its order: flush-to-zero, the kit, the main
// variables, the default plot preferences, the settings file (which may move
// the current folder), the main window, the loop, the settings file again,
// and the window closed. Every handler reads evento and mensaje and reaches
// the fit tabs and the plot engine through the procedure tables only. Tests
// drive it through the kit's headless backend.
//
// The procedures sit one header per source file; this header gathers them
// under the program's module name.
#ifndef KALVOR7_VUMO_PROCEDURES_H
#define KALVOR7_VUMO_PROCEDURES_H

#include "data/data_loading.h"
#include "shell/calculator_launch.h"
#include "shell/main_procedure.h"
#include "shell/push_buttons.h"
#include "shell/toolbar_commands.h"
#include "shell/vumo_init.h"

#endif
