// A labelled listing of one EoS record, for a developer who wants to see what
// a slot holds at some point. No command of the program writes it.
#ifndef KALVOR7_EOS_DUMP_H
#define KALVOR7_EOS_DUMP_H

#include <ostream>

#include "eos_types.h"

namespace kalvor7 {

// Writes the record's names, texts, flags, reference values, parameters,
// esds, weights, refinement flags and factors, one item a line, texts
// trimmed. The vcv, the angle polynomials, the P-T-V table and the
// least-squares results are not listed; of the 20 comment lines only the
// first 10 are.
void check_tipo(const pelk_eos::EOS_TYPE& eos, std::ostream& out);

}  // namespace kalvor7

#endif
