// The thermal reference values and thermal pressure as the pressure and
// volume routines see them.
#include "eos_pressure_internal.h"

namespace pelk_eos {

namespace pi = pressure_internal;

namespace {
bool thermal_unavailable(const EOS_TYPE& eos) {
  if (eos.itherm == 0) return false;
  set_err_eos("Thermal models are not available yet in this build");
  return true;
}
}  // namespace

float pi::v0_t(float, const EOS_TYPE& eos) {
  thermal_unavailable(eos);
  return eos.params(1);
}

float pi::kpp0_t(float, const EOS_TYPE& eos) {
  thermal_unavailable(eos);
  return eos.params(4);
}

float pi::pth(float, float, const EOS_TYPE& eos) {
  thermal_unavailable(eos);
  return 0.0f;
}

}  // namespace pelk_eos
