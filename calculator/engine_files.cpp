// The engine's file reader and writer and its parameter and unit checks, as
// the calculator's Load and Save call them.
#include "engine_files.h"

namespace vumocalc {

void read_eos(const std::string& path, pelk_eos::EOS_TYPE& eos, std::vector<pelk_eos::eos_index_reset>& resets) {
  pelk_eos::read_eos_file(path, eos, resets);
}

void check_eos_params(pelk_eos::EOS_TYPE& eos) { pelk_eos::eosparams_check(eos); }

void check_eos_scales(const pelk_eos::EOS_TYPE& eos) { pelk_eos::check_scales(eos); }

bool write_eos(const pelk_eos::EOS_TYPE& eos, std::ostream& out) {
  pelk_eos::write_eos_file(eos, out);
  return static_cast<bool>(out);
}

}  // namespace vumocalc
