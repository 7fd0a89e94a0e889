// What least-squares fitting needs from an EoS at one data point: the
// pressure the EoS predicts for the point's observable, and the derivatives
// of that pressure with respect to the parameters and to a group's scale.
//
// The data kind xtype of a point is 0 for a volume or length, 1 for an
// isothermal and 2 for an adiabatic modulus (datatype_names). Derivative
// vectors td hold dP/dparams(j) in pressure units per unit of the stored
// parameter; entries that are not differentiated read 0.
//
// Errors: get_pressure_x, get_pressure_k and get_property_x raise nothing of
// their own and clear nothing; what the routines they call raise stays in
// err_eos. The derivative routines clear both pairs on entry and turn failed
// evaluations into a kept value plus a warning (told per routine).
#ifndef PELK_EOS_DERIVS_H
#define PELK_EOS_DERIVS_H

#include <optional>
#include <string_view>

#include "eos_types.h"

namespace pelk_eos {

// Pressure at a point whose observable x is of kind xtype (a kind outside
// 0-2 counts as 0): get_pressure for a volume, get_pressure_k for a modulus,
// starting from pest when given.
float get_pressure_x(float x, float t, const EOS_TYPE& eos, int xtype, std::optional<float> pest = std::nullopt);

// Pressure at which the quantity of kind xtype (volume, isothermal or
// adiabatic modulus) reaches k at temperature t, by secant steps from pest
// (or from a linear estimate). Without convergence after 101 evaluations
// warn_eos is set ("Convergence failure in get_pressure_K") and the last
// pressure that improved the residual is returned.
float get_pressure_k(float k, float t, const EOS_TYPE& eos, int xtype, std::optional<float> pest = std::nullopt);

// The observable of kind xtype at (P, T): volume, isothermal modulus or
// adiabatic modulus K (1 + alpha gamma T); 0 for any other kind.
float get_property_x(float p, float t, const EOS_TYPE& eos, int xtype = 0);

// Five-point numerical dP/dparams(j) at a point of kind xtype, for every j
// with iref(j) = 1, or for all 59 when calc contains "ALL" (any case). The
// step starts at 1% of the parameter (or 0.01/factor(j) when larger) and is
// doubled, at most five times, until the estimate settles. An evaluation
// that fails keeps the previous pass's value and ends with warn_eos set
// ("Error calculating some derivatives in Least squares"); err_eos is set
// only for a kind outside 0-2 ("No type set for deriv_partial_p").
void deriv_partial_p_numeric(eos_real_vector& td, float x, float t, const EOS_TYPE& eos, int xtype = 0,
                             std::optional<std::string_view> calc = std::nullopt);
// The same on a record the caller lets it work on: each parameter is
// perturbed in place and put back, so no copy of the record is made. eos
// holds its own values again on return, and td is bit for bit what the
// const form gives (that form runs this one on its single copy).
void deriv_partial_p_numeric(eos_real_vector& td, float x, float t, EOS_TYPE& eos, int xtype = 0,
                             std::optional<std::string_view> calc = std::nullopt);

// Closed-form dP/dV0, dP/dK0, dP/dKp, dP/dKpp (slots 1-4) for the Murnaghan,
// Birch-Murnaghan, Vinet, natural-strain and Tait models, with the cross
// terms at T and the thermal expansion of V0 (slots 10-12 for Berman and
// Fei). Other models leave td zero. A volume ratio V/V0(T) <= 1e-5 sets
// err_eos with the strain message; the values are then those of zero strain.
// Without a usable V0(T) (a tabulated thermal model) td stays zero.
void deriv_partial_p_analytic(eos_real_vector& td, float v, float t, const EOS_TYPE& eos);

// Numerical derivatives with the analytic ones in slots 1-4 wherever the
// closed forms hold (volume data, no thermal pressure, no transition,
// models 1-5, a usable V0(T)). calc as for deriv_partial_p_numeric; "ref"
// when absent.
void deriv_partial_p(eos_real_vector& td, float v, float t, const EOS_TYPE& eos, int xtype = 0,
                     std::optional<std::string_view> calc = std::nullopt);

// dP/ds for the scale factor s = params(50 + ig) of data group ig (1-9) at a
// point whose scaled observable is x s; 0 when the group is out of range or
// its scale not refined. A failed evaluation sets warn_eos ("Error
// calculating some derivatives of scales in Least squares").
float deriv_partial_p_scales(float x, float t, const EOS_TYPE& eos, int xtype, int ig);

}  // namespace pelk_eos

#endif
