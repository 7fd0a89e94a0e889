// Landau transitions: the spontaneous strain on either side of the
// transition line, and the transition pressure and temperature.
#include <cmath>

#include "eos_pressure.h"
#include "eos_pressure_internal.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {

namespace {

// Ttr of Landau PVT at P: Ttr0 + uP + vP^2.
float pvt_transition_temperature(float p, const EOS_TYPE& eos) {
  return (eos.params(23) * p + eos.params(22)) * p + eos.params(21);
}

}  // namespace

float get_transition_strain(float p, float t, const EOS_TYPE& eos) {
  float x = 0.0f, xtr = 0.0f;
  switch (eos.itran) {
    case 1: x = p; xtr = eos.params(21); break;
    case 2: x = t; xtr = eos.params(21); break;
    case 3: x = t; xtr = pvt_transition_temperature(p, eos); break;
    default: return 0.0f;
  }
  bool low = x < xtr;
  if (eos.params(20) < 0.0f) low = !low;
  const float d = std::fabs(xtr - x);
  return low ? eos.params(24) * std::pow(d, eos.params(25)) : eos.params(26) * std::pow(d, eos.params(27));
}

float get_transition_pressure(float t, const EOS_TYPE& eos) {
  switch (eos.itran) {
    case 1: return eos.params(21);
    case 2: return 0.0f;
    case 3: break;
    default: return 0.0f;
  }
  // v P^2 + u P + (Ttr0 - T) = 0, taking the root that tends to (T - Ttr0)/u
  // as v -> 0, in the form without cancellation for either sign of u.
  const float ttr0 = eos.params(21), u = eos.params(22), v = eos.params(23);
  const float c = t - ttr0;
  const float d = u * u - 4.0f * v * (ttr0 - t);
  if (std::fabs(v) < pelk::tiny) {
    if (std::fabs(u) >= pelk::tiny) return c / u;
  } else if (d > pelk::tiny) {
    const float q = u >= 0.0f ? u + std::sqrt(d) : u - std::sqrt(d);
    return 2.0f * c / q;
  } else if (d > -pelk::tiny) {
    // Double root -u/(2v); with u = 0 as well the line touches T at P = 0.
    return std::fabs(u) >= pelk::tiny ? 2.0f * c / u : 0.0f;
  }
  set_err_eos("No real solution for Ptr at T = " + pelk_string_utilities::fortran_f(t, 8, 3) +
                               "K");
  return 0.0f;
}

float get_transition_temperature(float p, const EOS_TYPE& eos) {
  switch (eos.itran) {
    case 1: return 0.0f;
    case 2: return eos.params(21);
    case 3: return pvt_transition_temperature(p, eos);
    default: return 0.0f;
  }
}

}  // namespace pelk_eos
