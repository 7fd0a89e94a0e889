// Finite strain f and normalised pressure F of the Birch-Murnaghan
// (Eulerian strain), Vinet and natural-strain EoS, for data points with their
// standard deviations and for the EoS curve, and the conversions back from f
// to a volume and from (F, f) to a pressure. The other compression models
// have f = 0 and F = 0 here.
//
// In volume terms, with x = V/V0:
//   Birch-Murnaghan  f = (x^(-2/3) - 1)/2   F = P / (3f (1 + 2f)^(5/2))
//   Vinet            f = 1 - x^(1/3)        F = P (1 - f)^2 / (3f)
//   natural strain   f = -ln(x)/3           F = P exp(-3f) / (3f)
// F is 0 for f at or below the smallest normal float. A linear EoS takes and
// returns lengths; its ratio is cubed first and F is in volume-modulus terms
// (M/3).
//
// Errors go to err_eos/err_eos_mess and leave f = 0 and F = 0; nothing here
// clears a flag.
#ifndef PELK_EOS_STRAIN_H
#define PELK_EOS_STRAIN_H

#include "eos_types.h"

namespace pelk_eos {

// f at the ratio vv0 = V/V0 (L/L0 for a linear EoS).
float strain(float vv0, const EOS_TYPE& eos);

// f of volume (length) v relative to the volume at P = 0 and the same t.
float strain_eos(float v, float t, const EOS_TYPE& eos);

// The volume (length) whose strain at t is s; 0 for a model without strain.
float get_volume_s(float s, float t, const EOS_TYPE& eos);

// F from strain f and pressure p for compression model imodel.
float normpressure_p(float f, float p, int imodel);

// P from F and f: the inverse of normpressure_p.
float pressure_f(float ff, float f, const EOS_TYPE& eos);

// F and f of a data point (v, p) relative to its reference volume v0; either
// output may be left out.
void ffcal_dat(float v, float v0, float p, const EOS_TYPE& eos, float* ff = nullptr, float* f = nullptr);

// F, f and their standard deviations from those of V, V0 and P.
void ffcal_dat_esd(float v, float sigv, float v0, float sigv0, float p, float sigp, const EOS_TYPE& eos, float& ff,
                   float& sigff, float& f, float& sigf);

// F and f of the EoS curve at (p, t).
void ffcal_eos(float p, float t, const EOS_TYPE& eos, float& ff, float& f);

// F of the EoS at strain f and temperature t: K (1 + a1 f + a2 f^2) for
// Birch-Murnaghan and natural strain, K exp(1.5 (K' - 1) f) for Vinet, with K,
// K', K'' of the EoS at P = 0 and t.
float normpressure_eos(float f, float t, const EOS_TYPE& eos);

}  // namespace pelk_eos

#endif
