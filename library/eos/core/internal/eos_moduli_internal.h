// Pieces the moduli, expansion and heat-capacity routines share; not for
// callers outside the engine.
#ifndef PELK_EOS_MODULI_INTERNAL_H
#define PELK_EOS_MODULI_INTERNAL_H

#include <cmath>

#include "eos_eval_internal.h"
#include "eos_types.h"

namespace pelk_eos::moduli_internal {

// Thermal models whose thermal pressure comes from vibrational modes.
inline bool mode_model(int itherm) { return itherm == 7 || itherm == 8; }

// Finite strain of compression model imodel at the volume ratio x: Eulerian
// (Birch-Murnaghan), Vinet and natural strain; 0 for the other models.
inline float finite_strain(int imodel, float x) {
  switch (imodel) {
    case 2: return (std::pow(x, -2.0f / 3.0f) - 1.0f) / 2.0f;
    case 3: return 1.0f - std::pow(x, 0.33333334f);
    case 4: return -std::log(x) / 3.0f;
    default: return 0.0f;
  }
}

// Five-point central difference of samples g(-2h), g(-h), g(0), g(h), g(2h).
inline float central_difference(const float (&g)[5], float h) {
  return (g[0] + 8.0f * (g[3] - g[1]) - g[4]) / (12.0f * h);
}

// The step of a five-point difference in temperature at (p, t), reduced to
// |Ttr - t| * shrink where a point would cross a Landau transition in T.
float step_inside_phase(float p, float t, float dt, const EOS_TYPE& eos, float shrink);

// Lowers tu towards t by a tenth of the gap per trial until the EoS has a
// positive modulus without error at (p, tu); false when a bounded number of
// trials finds none (true at once when tu is below t already). Failed trials
// leave no flag; flags set before are kept.
bool positive_modulus_temperature(eval_internal::evaluation& ev, float p, float t, float& tu);

}  // namespace pelk_eos::moduli_internal

#endif
