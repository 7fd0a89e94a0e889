// Conversion between a record's parameters and the volume-like vector.
#include <cmath>

#include "eos_vec.h"

namespace pelk_eos {

namespace {

// Thermal models whose slot 10 is an expansion coefficient while slot 11 is a
// temperature; the same set serves both directions so a round trip restores it.
bool scales_slot10_only(int itherm) {
  return itherm == 4 || itherm == 5 || itherm == 6 || itherm == 8;
}

}  // namespace

float eos_vec_slot(const EOS_TYPE& eos, int i) {
  const float p = eos.params(i);
  if (!eos.linear) return p;
  const float third = 1.0f / 3.0f;
  if (i == 1) return p * p * p;
  if (i >= 2 && i <= 4) return p * third;
  if (i == 8 && eos.icross == 1) return p * third;
  if (eos.itherm >= 1 && eos.itherm <= 3) {
    if (i >= 10 && i <= 12) return 3.0f * p;
  } else if (scales_slot10_only(eos.itherm) && i == 10) {
    return 3.0f * p;
  }
  return p;
}

void eos_to_vec(eos_real_vector& ev, const EOS_TYPE& eos) {
  ev = eos.params;
  if (!eos.linear) return;
  for (int i = 1; i <= n_eos_params; ++i) ev(i) = eos_vec_slot(eos, i);
}

void vec_to_eos(const eos_real_vector& ev, EOS_TYPE& eos) {
  eos.params = ev;
  if (!eos.linear) return;
  eos.params(1) = std::cbrt(ev(1));
  for (int i = 2; i <= 4; ++i) eos.params(i) = 3.0f * ev(i);
  if (eos.icross == 1) eos.params(8) = 3.0f * ev(8);
  if (eos.itherm >= 1 && eos.itherm <= 3) {
    for (int i = 10; i <= 12; ++i) eos.params(i) = ev(i) / 3.0f;
  } else if (scales_slot10_only(eos.itherm)) {
    eos.params(10) = ev(10) / 3.0f;
  }
}

}  // namespace pelk_eos
