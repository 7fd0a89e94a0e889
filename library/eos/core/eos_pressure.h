// Pressure from volume and volume from pressure of an EoS record, the
// building blocks they share (Tait coefficients, APL factors, Landau
// transition strain), and the answers for an EoS given as a P-T-V table.
//
// Units are those of the record (pscale_name, vscale_name); temperatures in
// kelvin. A linear EoS takes and returns lengths: its ratio L/L0 is cubed and
// its moduli divided by 3 before the volume formulas are applied.
//
// Errors: every routine here reports through err_eos/err_eos_mess (and the
// table routines through warn_eos/warn_eos_mess). They never clear a flag
// that was set before the call: a caller runs init_err_eos first and tests
// the flags after the call whose result it wants.
#ifndef PELK_EOS_PRESSURE_H
#define PELK_EOS_PRESSURE_H

#include <string_view>

#include "eos_types.h"
#include "pelk_numeric.h"

namespace pelk_eos {

// ---- Pressure from volume ----------------------------------------------------

// P(V, T). V is a length for a linear EoS. Compression model, thermal model
// (through V0(T), the cross terms or an added thermal pressure) and Landau
// transition (by iterating the spontaneous strain). On failure err_eos is set
// and the result is 0, or the pressure of the last transition pass; only
// failures raised during this call end it early.
float get_pressure(float v, float t, const EOS_TYPE& eos);

// Tait coefficients (a, b, c) at T; all zero unless imodel is Tait.
void get_tait(pelk::fixed_array<float, 1, 3>& abc, float t, const EOS_TYPE& eos);

// APL factor matrix at vv0 = V/V0: row r is the (r-1)th derivative with
// respect to eta = vv0^0.333333 of the three factors whose product, times
// 3*K0, is the pressure. v0 is the reference volume (at T), z the number of
// electrons in V0; the series is truncated by iorder.
void get_apl(pelk::fixed_matrix<float, 3, 3>& a, float vv0, float v0, float k0, float kp, float kpp,
             float z, int iorder);

// ---- Landau transitions ------------------------------------------------------

// Spontaneous strain s at (P, T): the observed volume (length) is the
// transition-free one times 1 + s. 0 without a transition model.
float get_transition_strain(float p, float t, const EOS_TYPE& eos);

// Transition pressure at T; 0 where the model defines none. Landau PVT with no
// real root at T sets err_eos.
float get_transition_pressure(float t, const EOS_TYPE& eos);

// Transition temperature at P; 0 where the model defines none.
float get_transition_temperature(float p, const EOS_TYPE& eos);

// ---- Volume from pressure ----------------------------------------------------

// V(P, T), the inverse of get_pressure (a length for a linear EoS). Closed
// forms for Murnaghan, Tait and Kumar (not under the Mie-Gruneisen-Debye and
// Einstein thermal models), otherwise a stepped search on get_pressure ended
// by a 30-point spline. With err_eos set on return the value is not a volume
// to use; an error raised inside (by V0(T), by get_pressure) is kept.
float get_volume(float p, float t, const EOS_TYPE& eos);

// ---- P-T-V table -------------------------------------------------------------
//
// Layout of eos.table.ptv: (i, j, 1) pressure, (i, j, 2) temperature, (i, j, 3)
// V/params(1) of grid point (i, j); i = 1..np with rising pressure, j = 1..nt
// with rising temperature, the same pressures in every column and the same
// temperatures in every row. At least 5 pressures and 3 temperatures.

// Property of a table EoS (imodel -1) at a state. cpar (left-adjusted, any
// case) selects "V" (volume at P, T), "P" (pressure at V, T), "K" (bulk
// modulus at P, T), "KP" (its pressure derivative) or "AL" (thermal expansion
// at P, T). Requests unused arguments may be 0. Requests outside the table set
// warn_eos and extrapolate; a record that is not a table, a table too small or
// absent, or an unknown request set err_eos and give 0.
float get_props_ptvtable(float p, float t, float v, const EOS_TYPE& eos, std::string_view cpar);

// Local Murnaghan EoS at grid row i of column j: V0 the tabulated V/V0 of the
// row, K0 and K' from central differences of the column. With an index
// outside the table, or no usable table, err_eos is set and the returned EoS
// is a Murnaghan with V0 1, K0 10, K' 4.
EOS_TYPE murn_ptv_table(int i, int j, const EOS_TYPE& eos);

// V/V0 at P from a Murnaghan through rows max(i-2,1)..+2 of column j. An index
// or table that cannot serve sets err_eos and gives 0.
float murn_interpolate_ptv_table(int i, int j, float p, const EOS_TYPE& eos);

}  // namespace pelk_eos

#endif
