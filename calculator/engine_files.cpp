// The parameter check and the unit check are not in the engine yet: until
// they are, both only clear the engine's flags, so every readable file is
// taken as it stands.
#include "engine_files.h"

namespace vumocalc {

void read_eos(const std::string& path, pelk_eos::EOS_TYPE& eos) { pelk_eos::read_eos_file(path, eos); }

void check_eos_params(pelk_eos::EOS_TYPE& /*eos*/) { pelk_eos::init_err_eos(); }

void check_eos_scales(const pelk_eos::EOS_TYPE& /*eos*/) { pelk_eos::init_err_eos(); }

bool write_eos(const pelk_eos::EOS_TYPE& eos, std::ostream& out) {
  pelk_eos::write_eos_file(eos, out);
  return static_cast<bool>(out);
}

}  // namespace vumocalc
