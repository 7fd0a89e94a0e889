// Until the engine's file module and checks are in, a file cannot be read or
// written: the reader reports it and the writer writes nothing.
#include "engine_files.h"

namespace vumocalc {

void read_eos(const std::string& /*path*/, pelk_eos::EOS_TYPE& eos) {
  pelk_eos::init_err_eos();
  pelk_eos::init_eos_type(eos);
  pelk_eos::set_err_eos("Reading EoS files is not available in this build");
}

void check_eos_params(pelk_eos::EOS_TYPE& /*eos*/) { pelk_eos::init_err_eos(); }

void check_eos_scales(const pelk_eos::EOS_TYPE& /*eos*/) { pelk_eos::init_err_eos(); }

bool write_eos(const pelk_eos::EOS_TYPE& /*eos*/, std::ostream& /*out*/) { return false; }

}  // namespace vumocalc
