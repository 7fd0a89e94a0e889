// The plot preferences under their module name (vumo_preferences); the codes
// and defaults are plot/plot_preferences.h and plot_preferences.cpp.
#ifndef KALVOR7_VUMO_PREFERENCES_H
#define KALVOR7_VUMO_PREFERENCES_H

#include "plot/plot_preferences.h"

#endif
