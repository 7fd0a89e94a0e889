/*
 * Infers the data mode from the models of one EoS while no points are loaded, and clears both
 * models when they contradict the mode already in force.
 */
#include "data/data_mode_check.h"

#include "pelk_io_messages.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"

namespace kalvor7 {

void check_datamode(pelk_eos::EOS_TYPE& eos) {
  if (dat.n != 0) return;
  int mode = DATAMODE_UNKNOWN;
  if (eos.imodel != 0) mode = eos.itherm != 0 ? DATAMODE_PTV : DATAMODE_PV;
  else if (eos.itherm != 0) mode = DATAMODE_TV;
  else return;

  int active = 0;
  // The flags are summed, so the count holds only while each is 0 or 1.
  for (int k = 1; k <= ids::FIT_TABS; ++k)
    for (int flag : tab_state(k).iactive_eos) active += flag;
  if (active <= 1) {
    datamode = mode;
  } else if (mode != datamode) {
    pelk_io_messages::error_message(datamode_mismatch_text);
    eos.imodel = 0;
    eos.itherm = 0;
  }
}

}  // namespace kalvor7
