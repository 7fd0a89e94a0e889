// Two-fold axes of a lattice: short direct vectors that lie along the normal
// of a lattice plane whose indices make a product of 1 or 2 with theirs.
#include <cmath>
#include <cstdlib>

#include "crystal_internal.h"
#include "math3d_algebra.h"
#include "pelk_crystal_metrics.h"
#include "pelk_math_general.h"

namespace pelk_crystal_metrics {
namespace {

using crystal_internal::column;
using crystal_internal::dot;
using crystal_internal::lattice_vector;

// A vector has a common factor when every component is even (the zero
// vector included).
bool all_even(const ivec3& v) { return !pelk_math_general::co_prime(v.v, 2); }

}  // namespace

void get_twofold_axes(const CELL_METRIC_TYPE& cell, float tolerance, TWOFOLD_SET_TYPE& axes) {
  axes = TWOFOLD_SET_TYPE{};
  const vec3 a = column(cell.Cr_Orth_cel, 1), b = column(cell.Cr_Orth_cel, 2), c = column(cell.Cr_Orth_cel, 3);
  axes.cart_a = a;
  axes.cart_b = b;
  axes.cart_c = c;
  using pelk_math_3d::cross_product_sp;
  vec3 as = cross_product_sp(b, c), bs = cross_product_sp(c, a), cs = cross_product_sp(a, b);
  for (int k = 1; k <= 3; ++k) {
    as(k) /= cell.volume;
    bs(k) /= cell.volume;
    cs(k) /= cell.volume;
  }

  // Any three vectors not in one plane with every [u v w] pair of the search
  // would do for the repeat test; their determinant with a stored direction
  // vanishes only for a parallel or antiparallel one.
  const ivec3 probe{{17, 41, 71}};
  int found = 0;
  struct stored_axis {
    ivec3 uvw, hkl;
    vec3 t;
    float len, dev;
    int d;
  } list[twofold_capacity];

  for (int u = 2; u >= 0 && found < twofold_capacity; --u)
    for (int v = 2; v >= -2 && found < twofold_capacity; --v)
      for (int w = 2; w >= -2 && found < twofold_capacity; --w) {
        const ivec3 uvw{{u, v, w}};
        if (all_even(uvw)) continue;
        const vec3 t = lattice_vector(uvw, a, b, c);
        for (int h = 2; h >= 0 && found < twofold_capacity; --h)
          for (int k = 2; k >= -2 && found < twofold_capacity; --k)
            for (int l = 2; l >= -2 && found < twofold_capacity; --l) {
              const ivec3 hkl{{h, k, l}};
              if (all_even(hkl)) continue;
              const int d = std::abs(u * h + v * k + w * l);
              if (d != 1 && d != 2) continue;
              const vec3 r = lattice_vector(hkl, as, bs, cs);
              const vec3 x = cross_product_sp(t, r);
              const float dev = pelk_math_general::atand_sp(std::sqrt(dot(x, x)) / static_cast<float>(d));
              if (!(std::fabs(dev) <= tolerance)) continue;
              bool known = false;
              for (int n = 0; n < found && !known; ++n)
                known = pelk_math_3d::determ_v_i(probe, uvw, list[n].uvw) == 0;
              if (known) continue;
              list[found++] = stored_axis{uvw, hkl, t, std::sqrt(dot(t, t)), dev, d};
            }
      }

  pelk::array1<float> lengths(found);
  for (int n = 1; n <= found; ++n) lengths(n) = list[n - 1].len;
  pelk::array1<int> order(found);
  pelk_math_general::sort_r(lengths, found, order);
  for (int n = 1; n <= found; ++n) {
    const stored_axis& s = list[order(n) - 1];
    for (int k = 1; k <= 3; ++k) {
      axes.cart_axis(k, n) = s.t(k);
      axes.dir_index(k, n) = s.uvw(k);
      axes.rec_index(k, n) = s.hkl(k);
    }
    axes.index_dot(n) = s.d;
    axes.axis_dev(n) = s.dev;
    axes.axis_len(n) = s.len;
  }
  axes.axis_count = found;
  axes.ang_tol = tolerance;
}

}  // namespace pelk_crystal_metrics
