/*
 * Raises and clears the calling thread's error and warning pairs; a new message replaces the old
 * one, and raising one pair leaves the other untouched.
 */
#include "eos_types.h"

namespace pelk_eos {

namespace {
constexpr std::size_t mess_width = 256;
}

void init_err_eos() {
  err_eos = false;
  warn_eos = false;
  err_eos_mess.clear();
  warn_eos_mess.clear();
}

void set_err_eos(std::string_view text) {
  err_eos = true;
  err_eos_mess.assign(text.substr(0, mess_width));
}

void set_warn_eos(std::string_view text) {
  warn_eos = true;
  warn_eos_mess.assign(text.substr(0, mess_width));
}

}  // namespace pelk_eos
