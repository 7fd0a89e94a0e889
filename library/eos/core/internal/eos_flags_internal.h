// Keeping the engine's error and warning pair across trial evaluations: a
// routine that tries states until one works must neither report the failures
// of its rejected trials nor lose a flag its caller had set before.
#ifndef PELK_EOS_FLAGS_INTERNAL_H
#define PELK_EOS_FLAGS_INTERNAL_H

#include <string>
#include <utility>

#include "eos_types.h"

namespace pelk_eos::flags_internal {

class flag_state {
 public:
  // Takes the current flags and leaves both pairs clear.
  flag_state()
      : err_(err_eos), err_mess_(std::move(err_eos_mess)), warn_(warn_eos), warn_mess_(std::move(warn_eos_mess)) {
    init_err_eos();
  }
  flag_state(const flag_state&) = delete;
  flag_state& operator=(const flag_state&) = delete;

  // Drops what was raised since the state was taken (or since the last
  // reject) and clears both pairs for the next trial.
  void reject() { init_err_eos(); }

  // Ends the trials: the flags raised by the accepted evaluation stay, and
  // the saved ones come back where that evaluation raised none.
  void accept() {
    if (!err_eos && err_) {
      err_eos = true;
      err_eos_mess = err_mess_;
    }
    if (!warn_eos && warn_) {
      warn_eos = true;
      warn_eos_mess = warn_mess_;
    }
  }

 private:
  bool err_;
  std::string err_mess_;
  bool warn_;
  std::string warn_mess_;
};

// Runs f with err_eos clear, so that only this evaluation's failure shows in
// the flag afterwards, and then puts back a flag that was set before.
template <class F>
auto isolated(F&& f) {
  const bool before = err_eos;
  err_eos = false;
  auto r = f();
  err_eos = err_eos || before;
  return r;
}

}  // namespace pelk_eos::flags_internal

#endif
