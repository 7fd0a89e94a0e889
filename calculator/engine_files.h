// The EoS engine's file reader and writer and its two checks, as the
// calculator calls them.
#ifndef VUMOCALC_ENGINE_FILES_H
#define VUMOCALC_ENGINE_FILES_H

#include <ostream>
#include <string>
#include <vector>

#include "pelk_eos.h"

namespace vumocalc {

// Each clears the engine's flags first and leaves them as its routine does.
// read_eos also gives the model indices that the reader reset.
void read_eos(const std::string& path, pelk_eos::EOS_TYPE& eos, std::vector<pelk_eos::eos_index_reset>& resets);
void check_eos_params(pelk_eos::EOS_TYPE& eos);
void check_eos_scales(const pelk_eos::EOS_TYPE& eos);
// False when nothing could be written.
bool write_eos(const pelk_eos::EOS_TYPE& eos, std::ostream& out);

}  // namespace vumocalc

#endif
