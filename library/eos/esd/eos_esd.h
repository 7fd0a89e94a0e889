// Uncertainties of quantities derived from an EoS, propagated from its
// variance-covariance matrix vcv, and confidence ellipses of two parameters.
//
// Esds are in the units of the quantity; the expansion esd is unscaled, like
// alpha_cal. Only the refined parameters (iref) carry variance.
#ifndef PELK_EOS_ESD_H
#define PELK_EOS_ESD_H

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "eos_types.h"
#include "pelk_numeric.h"

namespace pelk_eos {

// V, K, K', K'', dK/dT and alpha, in that order.
using eos_property_vector = pelk::fixed_array<float, 1, 6>;

// Every esd pass steps only the parameters that carry variance (a row of vcv
// that is not all zero): the others add nothing. A parameter is stepped by
// 1% of its value or half its esd (the square root of its variance),
// whichever is larger, so that a value small against its esd (0, or a K''
// or dK/dT near 0) is stepped by enough to move the quantities clear of
// their float rounding, and every esd is continuous through 0. Wide steps
// are ten times the value's and four times the esd's.

// Esd of P at (V, T) from the derivatives of deriv_partial_p under "ALL",
// over every parameter that carries variance, each from the step above,
// through the whole matrix. Flags as deriv_partial_p_numeric leaves them.
float get_pressure_esd(float v, float t, const EOS_TYPE& eos);

// Esds at (P, T) of V (slot 1), K (2), K' (3), K'' (4), dK/dT (5) and alpha
// (10), by five-point differences in every refined parameter in use (iuse
// = 1) that carries variance, thermal, transition and oscillator slots
// included; every other slot is 0. The esd of alpha is derived_esd's of
// alpha at (P, T) in wide steps. A perturbed EoS that fails physical_check,
// or whose properties cannot be evaluated, is tried again with the steps of
// derived_esd, ten times smaller up to three times; where the smallest fails
// too, the derivative in that parameter is dropped and err_eos is left set
// with the first failure's text. A state the EoS itself cannot give has no
// esds (all 0, its text in err_eos). An error set before the call stays.
void transform_esd(eos_real_vector& esd, float p, float t, const EOS_TYPE& eos);

// The six properties at (P, T); all 0, with err_eos set, when the EoS fails
// physical_check there.
void eos_cal(eos_property_vector& vals, float p, float t, const EOS_TYPE& eos);

// Their esds, from transform_esd.
void eos_cal_esd(eos_property_vector& esd, float p, float t, const EOS_TYPE& eos);

// Esds of quantities a caller derives from the EoS, each with whatever the
// caller holds fixed held exact. quantities(e, out) writes the values into
// out (as many as esd holds) for the record e: eos with one parameter
// stepped. Five-point differences in every refined parameter in use (iuse
// = 1) that carries variance, with the steps above, through the
// variance-covariance matrix over the refined parameters (iref),
// covariances included. Where
// quantities leaves err_eos set for a stepped record, the step is made ten
// times smaller, up to three times; when it fails at the smallest too, the
// derivatives in that parameter are dropped and err_eos is left set with the
// first failure's text. An error set before the call stays. An esd whose
// variance is not above tiny is 0.
//
// With esd_steps::wide every parameter is stepped as the expansion
// coefficients always are, by a tenth of its value or twice its esd,
// whichever is larger: for a quantity that is itself a difference (the thermal
// expansion, dV/dT over V), the change a 1% step of K0, K' or dK/dT makes
// is of the order of the float rounding of the quantity, and the
// derivative would be lost in it. The esd of alpha is taken so everywhere.
using derived_quantities = std::function<void(const EOS_TYPE&, std::span<float>)>;
enum class esd_steps { standard, wide };
void derived_esd(std::span<float> esd, const EOS_TYPE& eos, const derived_quantities& quantities,
                 esd_steps steps = esd_steps::standard);

// What a program says of esds that a pass could not find (their passes
// failed, and a parameter left out would make them look smaller than they
// are): "Esd of V could not be found: " or "Esds of V, K and K' could not be
// found: " before why. Empty when no name is given.
std::string esds_not_found(std::span<const std::string> names, std::string_view why);

// Points of the confidence ellipse of params(ix) and params(iy) at level
// isig (1-6, delchi_levels): column k of xyy (at least 3 rows) holds x, the
// upper y and the lower y of point k; n points. The first and last points
// close the ellipse (equal upper and lower y). A level out of range, an
// index outside 1-59 or a covariance that is not positive definite give
// n = 0 and err_eos; running out of columns sets err_eos with n = the
// columns filled.
void calc_conlev(const EOS_TYPE& eos, int ix, int iy, int isig, pelk::matrix1<float>& xyy, int& n);

}  // namespace pelk_eos

#endif
