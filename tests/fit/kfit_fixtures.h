// EoS records for the refinement tests, set up as the fit tabs set them: the
// models chosen, then names, use flags and implied values.
#ifndef KALVOR7_TESTS_FITTING_KFIT_FIXTURES_H
#define KALVOR7_TESTS_FITTING_KFIT_FIXTURES_H

#include <string_view>

#include "pelk_eos.h"

namespace kalvor7_test {

// Compression model imodel (third order) with thermal model itherm and
// cross-term model icross, in the given units, every parameter at the
// defaults of its model.
inline pelk_eos::EOS_TYPE fit_record(int imodel, int itherm, int icross, std::string_view pscale = "GPa",
                                     std::string_view vscale = "A^3") {
  pelk_eos::EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.pscale_name = pscale;
  e.vscale_name = vscale;
  e.imodel = imodel;
  e.iorder = 3;
  e.itherm = itherm;
  pelk_eos::init_eos_thermal(e);
  e.icross = icross;
  pelk_eos::init_eos_cross(e);
  pelk_eos::set_eos_names(e);
  pelk_eos::set_eos_use(e);
  return e;
}

}  // namespace kalvor7_test

#endif
