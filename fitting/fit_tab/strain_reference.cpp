/*
 * Sets v0 from get_volume or params(1), and leaves it set even when returning false.
 */
#include "fit_tab/strain_reference.h"

#include <cmath>

namespace kalvor7 {

bool strain_reference(const pelk_eos::EOS_TYPE& e, float t, float& v0) {
  v0 = strain_reference_moves(e, t) ? pelk_eos::get_volume(0.0f, t, e) : e.params(1);
  return v0 > 0.0f && std::isfinite(v0);
}

}  // namespace kalvor7
