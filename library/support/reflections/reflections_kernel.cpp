// Miller indices under the operators of a group: images, phases, absences,
// equivalence and multiplicities. Integer and real indices share one body;
// they differ only in how two triples are compared.
#include <cmath>
#include <vector>

#include "math_swap.h"
#include "reflections_internal.h"
#include "reflections_kernel.h"

namespace pelk_reflections_utilities {
namespace {

// Applies symmetry operators to Miller indices and derives absences, equivalence, multiplicities,
// phases and normals from the images. The templates in the unnamed namespace hold the shared
// bodies, and the exported functions after them bind these to integer or real triples and choose
// how many operators to run through. Most results start from image(), which same() then compares
// with h or with another triple. The operator order matters: the reduced set must come first, with
// operator 1 as the identity. Nothing is kept between calls except the error flag and message that
// init_err_refl resets.
constexpr float index_tolerance = 0.0002f;

bool same(const ivec3& a, const ivec3& b) { return a == b; }
bool same(const vec3& a, const vec3& b) {
  for (int i = 1; i <= 3; ++i)
    if (std::fabs(a(i) - b(i)) > index_tolerance) return false;
  return true;
}

template <class V>
V minus(const V& a) {
  V r;
  for (int i = 1; i <= 3; ++i) r(i) = -a(i);
  return r;
}

// h.R: component j is sum_i h_i R(i,j).
template <class V>
V image(const V& h, const SYMMETRY_OPERATOR_TYPE& op) {
  V r;
  // The indices act as a row vector, so component j runs down column j of R. With rows (0,-1,0),
  // (1,0,0), (0,0,1), the triple (1,2,3) becomes (2,-1,3); running along the rows would give
  // (-2,1,3) instead.
  for (int j = 1; j <= 3; ++j) r(j) = h(1) * op.rotation(1, j) + h(2) * op.rotation(2, j) + h(3) * op.rotation(3, j);
  return r;
}

// h.t in cycles, in 4-byte arithmetic.
template <class V>
float phase_of(const V& h, const vec3& t) {
  return static_cast<float>(h(1)) * t(1) + static_cast<float>(h(2)) * t(2) + static_cast<float>(h(3)) * t(3);
}

// The same tolerance serves phases and real indices: 0.9999 counts as integral, 0.5 does not.
bool integral(float phase) { return std::fabs(phase - static_cast<float>(pelk::nint(phase))) <= index_tolerance; }

// An operator that maps h onto itself ties the structure factor to itself times a phase factor, so
// a fractional h.t forces it to zero. For (-x, y+1/2, -z), (0,3,0) is fixed with phase 1.5 and is
// absent, while (0,2,0) has phase 1 and stays.
template <class V>
bool absent(const V& h, const pelk::array1<SYMMETRY_OPERATOR_TYPE>& ops, int count) {
  for (int i = 1; i <= count; ++i) {
    const SYMMETRY_OPERATOR_TYPE& op = ops(i);
    if (!same(image(h, op), h)) continue;
    if (!integral(phase_of(h, op.translation))) return true;
  }
  return false;
}

// Testing h.R against -k is the same as testing -h.R against k, so k is negated once instead of
// negating each image.
template <class V>
bool equivalent(const V& h, const V& k, const pelk::array1<SYMMETRY_OPERATOR_TYPE>& ops, int count, bool mates) {
  const V mk = minus(k);
  for (int i = 1; i <= count; ++i) {
    const V hr = image(h, ops(i));
    if (same(hr, k) || (mates && same(hr, mk))) return true;
  }
  return false;
}

// The distinct images h.R of operators 1..count (h first), an image whose
// negation is already there merged when mates is true.
template <class V>
std::vector<V> distinct_images(const V& h, const pelk::array1<SYMMETRY_OPERATOR_TYPE>& ops, int count, bool mates) {
  // h itself stands for operator 1, which is why the loop starts at 2. A count of 0 or 1 gives
  // just h.
  std::vector<V> seen{h};
  for (int i = 2; i <= count; ++i) {
    const V hr = image(h, ops(i));
    const V mhr = minus(hr);
    bool present = false;
    for (const V& s : seen)
      if (same(s, hr) || (mates && same(s, mhr))) {
        present = true;
        break;
      }
    if (!present) seen.push_back(hr);
  }
  return seen;
}

// With mates each kept image stands for a pair, hence the doubling. For centre_code 2 and a
// reduced set of identity and twofold axis along b, (1,2,3) has images (1,2,3) and (-1,2,-3) and
// gives 4; (0,2,0) has one image and gives 2.
template <class V>
int multiplicity(const V& h, const SYMMETRY_GROUP_TYPE& g, bool friedel) {
  const bool mates = friedel || g.centre_code == 2;
  const int n = static_cast<int>(distinct_images(h, g.operators, g.reduced_count, mates).size());
  return mates ? 2 * n : n;
}

template <class V>
void equiv_list(const V& h, const SYMMETRY_GROUP_TYPE& g, bool friedel, int& mult, pelk::array1<V>& list) {
  const int room = std::max(2 * g.reduced_count, 1);
  if (list.size() < room) list.resize(room);
  // Clears the whole list, which may be longer than needed, so no entry of an earlier call
  // survives beyond mult.
  for (V& v : list) v = V{};
  const bool mates = friedel || g.centre_code == 2;
  const std::vector<V> seen = distinct_images(h, g.operators, g.reduced_count, mates);
  const int n = static_cast<int>(seen.size());
  for (int j = 1; j <= n; ++j) list(j) = seen[static_cast<std::size_t>(j - 1)];
  mult = n;
  if (mates) {
    // Reached only when reduced_count is below 1: h alone is then listed, but it and its mate need
    // two places.
    if (list.size() < 2 * n) list.v.resize(static_cast<std::size_t>(2 * n));
    for (int j = 1; j <= n; ++j) list(n + j) = minus(list(j));
    mult = 2 * n;
  }
}

// k is written before h is read again for the phase, so the two must be different objects.
template <class V>
void phase_shift(const V& h, float phase, const SYMMETRY_OPERATOR_TYPE& op, V& k, float& new_phase) {
  k = image(h, op);
  // fmod keeps the sign of its argument, so ten turns are added first to lift negative sums. A
  // phase of 30 with h.t = 0.5 gives 3450, and from that 210.
  new_phase = std::fmod(phase - 360.0f * phase_of(h, op.translation) + 3600.0f, 360.0f);
}

// The reciprocal metric turns h into components along the direct cell axes, and Cr_Orth_cel turns
// those into Cartesian ones, which are then scaled to length 1.
template <class V>
vec3 unit_normal(const V& h, const CELL_METRIC_TYPE& cell) {
  vec3 v{}, c{};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) v(i) += cell.GR(i, j) * static_cast<float>(h(j));
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) c(i) += cell.Cr_Orth_cel(i, j) * v(j);
  const float len = std::sqrt(c(1) * c(1) + c(2) * c(2) + c(3) * c(3));
  if (len <= 0.0f) return vec3{};
  for (int i = 1; i <= 3; ++i) c(i) /= len;
  return c;
}

// Nearest integer of a cosine taken in double and narrowed to 4 bytes.
int phase_factor(float phase) {
  // Yields 1 for a whole phase, -1 for a half and 0 for a quarter, so callers can work in
  // integers.
  const double c = std::cos(6.283185307179586 * static_cast<double>(phase));
  return pelk::nint(static_cast<float>(c));
}

}  // namespace

void init_err_refl() {
  err_refl = false;
  err_refl_mess.assign(150, ' ');
}

ivec3 hr_i(const ivec3& h, const SYMMETRY_OPERATOR_TYPE& op) { return image(h, op); }
vec3 hr_r(const vec3& h, const SYMMETRY_OPERATOR_TYPE& op) { return image(h, op); }

bool hkl_equali(const ivec3& h, const ivec3& k) { return same(h, k); }
bool hkl_equalr(const vec3& h, const vec3& k) { return same(h, k); }

bool hkl_absenti(const ivec3& h, const SYMMETRY_GROUP_TYPE& g) { return absent(h, g.operators, g.operator_count); }
bool hkl_absentr(const vec3& h, const SYMMETRY_GROUP_TYPE& g) { return absent(h, g.operators, g.operator_count); }
bool hkl_absent_sh(const ivec3& h, const MAGNETIC_GROUP_TYPE& g) {
  return absent(h, g.operators, g.operator_count);
}

bool hkl_lat_absent(const ivec3& h, const pelk::matrix1<float>& t, int n) {
  for (int c = 2; c <= n; ++c) {
    const float r = static_cast<float>(h(1)) * t(1, c) + static_cast<float>(h(2)) * t(2, c) +
                    static_cast<float>(h(3)) * t(3, c);
    // A centring phase of 1/3 or 2/3 doubles to 0.67 or 1.33 and rounds to 1, as 1/2 does. The
    // test is against 0 because % gives -1 for negative odd numbers.
    if (pelk::nint(2.0f * r) % 2 != 0) return true;
  }
  return false;
}

// For types 1 and 3 the traces of the moment rotations are summed over the operators fixing h,
// each weighted by its phase factor. The identity gives 3; a translation with an identity moment
// rotation and factor -1 gives -3, so the two cancel and h is absent.
bool mhkl_absent(const ivec3& h, const MAGNETIC_GROUP_TYPE& g) {
  switch (g.magnetic_type) {
    case 1:
    case 3: {
      int sum = 0;
      for (int i = 1; i <= g.operator_count; ++i) {
        const SYMMETRY_OPERATOR_TYPE& op = g.operators(i);
        if (image(h, op) != h) continue;
        const int p = phase_factor(phase_of(h, op.translation));
        // A copy, so the scaling below leaves the group's own matrix unchanged.
        imat3 m = g.magnetic_operators(i).moment_rotation;
        for (int& x : m.v) x *= p;
        sum += pelk_math_general::trace_i(m);
      }
      return sum == 0;
    }
    case 2:
      return true;
    case 4: {
      if (g.anti_count < 1) return true;
      for (int j = 1; j <= g.anti_count; ++j) {
        const vec3 t{{{g.anti_translations(1, j), g.anti_translations(2, j), g.anti_translations(3, j)}}};
        // With an anti-translation (0,0,1/2), (0,0,1) has factor -1 and carries intensity, while
        // (0,0,2) has factor 1 and does not.
        if (phase_factor(phase_of(h, t)) == -1) return false;
      }
      return true;
    }
    default:
      return false;
  }
}

bool hkl_equivi(const ivec3& h, const ivec3& k, const SYMMETRY_GROUP_TYPE& g, std::optional<bool> friedel) {
  // For centre_code 2 this runs over twice the reduced set, so the inverted operators must follow
  // it directly. The maximum keeps the reduced set in use when centre_code is 0.
  return equivalent(h, k, g.operators, g.reduced_count * std::max(1, g.centre_code), friedel.value_or(false));
}
bool hkl_equivr(const vec3& h, const vec3& k, const SYMMETRY_GROUP_TYPE& g, std::optional<bool> friedel) {
  return equivalent(h, k, g.operators, g.reduced_count * std::max(1, g.centre_code), friedel.value_or(false));
}
bool hkl_equiv_sh(const ivec3& h, const ivec3& k, const MAGNETIC_GROUP_TYPE& g) {
  return equivalent(h, k, g.operators, g.reduced_count, true);
}

int hkl_multi(const ivec3& h, const SYMMETRY_GROUP_TYPE& g, bool friedel) { return multiplicity(h, g, friedel); }
int hkl_multr(const vec3& h, const SYMMETRY_GROUP_TYPE& g, bool friedel) { return multiplicity(h, g, friedel); }
int hkl_mult_sh(const ivec3& h, const MAGNETIC_GROUP_TYPE& g) {
  return 2 * static_cast<int>(distinct_images(h, g.operators, g.reduced_count, true).size());
}

void hkl_equiv_listi(const ivec3& h, const SYMMETRY_GROUP_TYPE& g, bool friedel, int& mult,
                     pelk::array1<ivec3>& list) {
  equiv_list(h, g, friedel, mult, list);
}
void hkl_equiv_listr(const vec3& h, const SYMMETRY_GROUP_TYPE& g, bool friedel, int& mult,
                     pelk::array1<vec3>& list) {
  equiv_list(h, g, friedel, mult, list);
}

void hkl_rpi(const ivec3& h, float phase, const SYMMETRY_OPERATOR_TYPE& op, ivec3& k, float& new_phase) {
  phase_shift(h, phase, op, k, new_phase);
}
void hkl_rpr(const vec3& h, float phase, const SYMMETRY_OPERATOR_TYPE& op, vec3& k, float& new_phase) {
  phase_shift(h, phase, op, k, new_phase);
}

float hs_r(const vec3& h, const CELL_METRIC_TYPE& cell) {
  const mat3& gr = cell.GR;
  // Each off-diagonal term is read once and doubled, so GR must be symmetric; its lower triangle
  // is not used.
  const float q = h(1) * (gr(1, 1) * h(1) + 2.0f * (gr(1, 2) * h(2) + gr(1, 3) * h(3))) +
                  h(2) * (gr(2, 2) * h(2) + 2.0f * gr(2, 3) * h(3)) + gr(3, 3) * h(3) * h(3);
  return 0.5f * std::sqrt(q);
}

vec3 unit_cart_hkli(const ivec3& h, const CELL_METRIC_TYPE& cell) { return unit_normal(h, cell); }
vec3 unit_cart_hklr(const vec3& h, const CELL_METRIC_TYPE& cell) { return unit_normal(h, cell); }

int get_maxnumref(float smax, float volume, std::optional<float> smin, std::optional<int> mult) {
  // The reciprocal sphere has radius 2s, hence 8 s cubed. For smax 0.5 and volume 1000 the
  // estimate is 4398, and a mult of 4 turns it into 2199.
  float v = 8.0f * smax * smax * smax * 1.05f;
  if (smin) v -= 8.0f * *smin * *smin * *smin;
  int n = static_cast<int>(static_cast<double>(v) * 12.566370614359172 * static_cast<double>(volume) / 3.0);
  if (mult) n = (2 * n) / std::max(*mult, 1);
  return n;
}

}  // namespace pelk_reflections_utilities
