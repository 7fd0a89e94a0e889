// The module's RANMAR generator.
#include "eos_anneal.h"

namespace kalvor7 {

void rmarin(int ij, int kl) { ranmar_gen = ranmar_seeded(ij, kl, ranmar_gen); }

float ranmar() { return ranmar_next(ranmar_gen); }

}  // namespace kalvor7
