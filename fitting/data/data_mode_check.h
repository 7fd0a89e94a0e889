// The data mode that a chosen pair of compression and thermal models implies
// while no data set is loaded, kept in step with the other active EoS.
// No command calls it: with data loaded the mode comes from the data.
#ifndef KALVOR7_DATA_MODE_CHECK_H
#define KALVOR7_DATA_MODE_CHECK_H

#include "pelk_eos.h"

namespace kalvor7 {

// The message of a model pair that does not fit the other active EoS.
inline constexpr const char* datamode_mismatch_text =
    "The selected model and thermal type do not fit the data mode of the other active EoS: both were reset to "
    "none!";

// With points loaded: nothing. Otherwise, from the models of eos: a
// compression model with a thermal model gives DATAMODE_PTV, a compression
// model alone DATAMODE_PV, a thermal model alone DATAMODE_TV, neither
// nothing. With at most one of the 15 slots active, datamode takes that
// mode; with more, a mode other than datamode shows an error box and sets
// both models of eos to 0.
void check_datamode(pelk_eos::EOS_TYPE& eos);

}  // namespace kalvor7

#endif
