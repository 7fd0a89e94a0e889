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

void eos_to_vec(eos_real_vector& ev, const EOS_TYPE& eos) {
  ev = eos.params;
  if (!eos.linear) return;
  const float third = 1.0f / 3.0f;
  const float l0 = eos.params(1);
  ev(1) = l0 * l0 * l0;
  for (int i = 2; i <= 4; ++i) ev(i) = eos.params(i) * third;
  if (eos.icross == 1) ev(8) = eos.params(8) * third;
  if (eos.itherm >= 1 && eos.itherm <= 3) {
    for (int i = 10; i <= 12; ++i) ev(i) = 3.0f * eos.params(i);
  } else if (scales_slot10_only(eos.itherm)) {
    ev(10) = 3.0f * eos.params(10);
  }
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
