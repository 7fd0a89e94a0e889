// The "Norm. Param" page under its module name (vumo_dialog_e); the page
// itself is plot/norm_page.h and norm_page.cpp.
#ifndef KALVOR7_VUMO_DIALOG_E_H
#define KALVOR7_VUMO_DIALOG_E_H

#include "plot/norm_page.h"

#endif
