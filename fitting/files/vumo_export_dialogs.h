// Two small modal dialogs: the ranges of an exported P-T table ("Export
// Conditions") and the cell axis a linear EoS belongs to ("EoS Import
// File"). Each is loaded, shown and unloaded within one call.
#ifndef KALVOR7_VUMO_EXPORT_DIALOGS_H
#define KALVOR7_VUMO_EXPORT_DIALOGS_H

namespace kalvor7 {

// Shows the six values (pressure from, to, step; temperature from, to,
// step) for editing, the pressure fields disabled for T-V data and the
// temperature fields for P-V data. "OK" reads back the fields of the data
// mode (P-V the pressures, T-V the temperatures, P-T-V all six; as shown,
// so rounded to their decimals); a field that does not read as a number
// keeps the value passed in. Cancel or the close box give the mode's ranges
// 0 to 0 with step -1, which stops the export. Another data mode changes
// nothing.
void export_conditions(float& pmin, float& pmax, float& pstep, float& tmin, float& tmax, float& tstep);

// 1 "a", 2 "b", 3 "c" as chosen with "OK"; 0 when the dialog is closed.
int define_linear_eos();

}  // namespace kalvor7

#endif
