// The trial-vector layout of the estimations: which parameter slot each
// element of the annealer's vector stands for.
#include "eos_anneal.h"

namespace kalvor7 {

// Maps the annealer's 1-based trial vector onto parameter slots picked by the model, thermal and
// cross-term settings. Packing, unpacking and the length each rebuild the map, so those settings
// must stay fixed while a vector is in use. With imodel 2, itherm 2 and icross 1 the slots run 1,
// 2, 3, 10, 11, 12, 8.
sa_layout sa_vector_layout(const pelk_eos::EOS_TYPE& eos) {
  sa_layout lay;
  auto add = [&lay](int slot) { lay.slot(++lay.n) = slot; };

  add(1);
  if (eos.imodel >= 1) {
    add(2);
    add(3);
  }
  lay.n_compression = lay.n;

  switch (eos.itherm) {
    case 2:
      add(10);
      add(11);
      add(12);
      break;
    case 7:
    case 8:
      add(11);
      add(18);
      break;
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
      add(10);
      add(11);
      break;
    default: break;
  }

  if (eos.icross == 1) {
    add(8);
  } else if (eos.icross == 2) {
    add(8);
    add(9);
  }
  return lay;
}

int sa_vector_length(const pelk_eos::EOS_TYPE& eos) { return sa_vector_layout(eos).n; }

void sa_vector_to_eos(const sa_vector& x, pelk_eos::EOS_TYPE& eos) {
  const sa_layout lay = sa_vector_layout(eos);
  for (int i = 1; i <= lay.n_compression; ++i) eos.params(lay.slot(i)) = x(i);
  // Runs before the thermal and cross elements are written, so those overwrite anything derived
  // here in their slots.
  pelk_eos::set_eos_implied_values(eos);
  for (int i = lay.n_compression + 1; i <= lay.n; ++i) eos.params(lay.slot(i)) = x(i);
  pelk_eos::set_eos_implied_values(eos);
}

sa_vector sa_vector_from_eos(const pelk_eos::EOS_TYPE& eos) {
  const sa_layout lay = sa_vector_layout(eos);
  sa_vector x{};
  for (int i = 1; i <= lay.n; ++i) x(i) = eos.params(lay.slot(i));
  return x;
}

}  // namespace kalvor7
