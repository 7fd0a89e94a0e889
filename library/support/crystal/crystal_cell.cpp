// The cell record: volume, reciprocal cell, metric tensors, orthogonalisation
// and Busing-Levy matrices, and the first-order volume esd; lengths under a
// metric: sin(theta)/lambda of a reflection and the length of an integer
// lattice vector.
#include <algorithm>
#include <cmath>

#include "crystal_internal.h"
#include "pelk_crystal_metrics.h"
#include "pelk_math_3d.h"
#include "pelk_math_general.h"
#include "pelk_string_utilities.h"

namespace pelk_crystal_metrics {

namespace crystal_internal {

// Turns three lengths and three angles into a full cell record. set_crystal_cell drives the work:
// it checks that the cell is real, then fills volume, reciprocal cell, orthogonalisation matrices,
// volume esd, metric tensors and B matrix in an order where later results read earlier ones. hs_i
// then works from the stored reciprocal metric, while norm_i takes whichever metric it is given.
// Failures go to the shared err_crys and err_crys_mess, which stay raised until init_err_crys
// clears them.
std::string frame_code(std::string_view cartype, bool& valid) {
  valid = true;
  std::string code = pelk_string_utilities::u_case(pelk_string_utilities::ltrim(cartype)).substr(0, 2);
  // Only a full pair can be invalid: "XY" clears valid and falls back to "CA". A single letter, or
  // one followed by a blank, goes to the switch below and stays valid, so "b" gives "BC".
  if (code.size() == 2 && code[1] != ' ') {
    if (code == "CA" || code == "AC" || code == "BC" || code == "BA" || code == "CB") return code;
    valid = false;
    return "CA";
  }
  if (code.empty()) return "CA";
  switch (code[0]) {
    case 'A': return "AC";
    case 'B': return "BC";
    default: return "CA";
  }
}

bool volume_and_esd(const vec3& lengths, const vec3& angles, const vec3& sig_lengths, const vec3& sig_angles,
                    float& v, float& sigv) {
  v = 0.0f;
  sigv = 0.0f;
  const angle_trig t = trig_of(angles);
  const float q = volume_radicand(t);
  // Written as a negated test so that a NaN radicand is refused too; v and sigv are then already
  // 0.
  if (!(q > 0.0f)) return false;
  const float d = std::sqrt(q);
  const float a = lengths(1), b = lengths(2), c = lengths(3);
  v = a * b * c * d;

  const float len_sum = std::fabs(sig_lengths(1)) + std::fabs(sig_lengths(2)) + std::fabs(sig_lengths(3));
  const float ang_sum = std::fabs(sig_angles(1)) + std::fabs(sig_angles(2)) + std::fabs(sig_angles(3));
  if (len_sum < esd_floor && ang_sum < esd_floor) return true;

  // Each entry is dV/d(length) times that length's esd. The six esds are added in squares as
  // independent errors: a right-angled 10 x 10 x 10 cell with length esds of 0.01 has three terms
  // of 1 and sigv of about 1.73, its angle terms vanishing with the cosines.
  const float tl[3] = {sig_lengths(1) * b * c * d, sig_lengths(2) * a * c * d, sig_lengths(3) * a * b * d};
  double sum = 0.0;
  for (float x : tl) sum += static_cast<double>(x) * x;
  // dV/d(angle i) = abc sin_i (cos_i - cos_j cos_k)/D
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    const double term = static_cast<double>(a) * b * c * t.s[i] *
                        (static_cast<double>(t.c[i]) - static_cast<double>(t.c[j]) * t.c[k]) / d *
                        sig_angles(i + 1) * deg_to_rad;
    sum += term * term;
  }
  sigv = std::sqrt(static_cast<float>(sum));
  return true;
}

}  // namespace crystal_internal

namespace {

using namespace crystal_internal;
using pelk_math_general::acosd_sp;
using pelk_math_general::cosd_sp;
using pelk_math_general::sind_sp;

const char* const bad_cell = " Bad cell parameters ";

void fail(const char* text) {
  err_crys = true;
  err_crys_mess = text;
}

}  // namespace

void init_err_crys() {
  err_crys = false;
  err_crys_mess.clear();
}

// The columns of matrix are the cell axes in Cartesian components. The first letter of the code
// names the direct axis laid on its own Cartesian axis, the second the reciprocal one: "CA" puts c
// on z and a* on x. Each column keeps the length of its axis, a quick check after changing an
// entry. The angles must already form a real cell, and an invalid code still fills the matrix.
void get_cryst_orthog_matrix(const vec3& cellv, const vec3& angl, mat3& matrix, std::string_view cartype) {
  bool valid = true;
  const std::string code = frame_code(cartype, valid);
  if (!valid) fail("Invalid CarType in call to Get_Cryst_Orthog_Matrix. Reset to default");

  const angle_trig t = trig_of(angl);
  float rc[3];
  recip_cosines(t, rc);
  const float rs[3] = {sine_from_cosine(rc[0]), sine_from_cosine(rc[1]), sine_from_cosine(rc[2])};
  const float a = cellv(1), b = cellv(2), c = cellv(3);
  const float ca = t.c[0], cb = t.c[1], cg = t.c[2], sa = t.s[0], sb = t.s[1], sg = t.s[2];

  if (code == "AC") {
    set_rows(matrix, {{a, b * cg, c * cb}, {0.0f, b * sg, -c * sb * rc[0]}, {0.0f, 0.0f, c * sb * rs[0]}});
  } else if (code == "BC") {
    set_rows(matrix, {{a * sg, 0.0f, -c * sa * rc[1]}, {a * cg, b, c * ca}, {0.0f, 0.0f, c * sa * rs[1]}});
  } else if (code == "BA") {
    set_rows(matrix, {{a * sg * rs[1], 0.0f, 0.0f}, {a * cg, b, c * ca}, {-a * sg * rc[1], 0.0f, c * sa}});
  } else if (code == "CB") {
    set_rows(matrix, {{a * sb, -b * sa * rc[2], 0.0f}, {0.0f, b * sa * rs[2], 0.0f}, {a * cb, b * ca, c}});
  } else {
    set_rows(matrix, {{a * sb * rs[2], 0.0f, 0.0f}, {-a * sb * rc[2], b * sa, 0.0f}, {a * cb, b * ca, c}});
  }
}

void volume_sigma_from_cell(const vec3& lengths, const vec3& angles, const vec3& sig_lengths,
                            const vec3& sig_angles, float& v, float& sigv) {
  // Angles that do not close up into a cell: no volume rather than NaN, as
  // the values come straight from data files.
  if (!volume_and_esd(lengths, angles, sig_lengths, sig_angles, v, sigv))
    fail(" The cell angles give no real cell: volume and esd set to 0 ");
}

void set_crystal_cell(const vec3& cellv, const vec3& angl, CELL_METRIC_TYPE& celda,
                      std::optional<std::string_view> cartype, const vec3* scell, const vec3* sangl) {
  init_err_crys();
  celda = CELL_METRIC_TYPE{};
  // Esds are taken only as a pair; one pointer without the other is ignored.
  if (scell && sangl) {
    celda.cell_esd = *scell;
    celda.ang_esd = *sangl;
  }
  celda.cell = cellv;
  // A missing angle (0 or negative) means a right angle; every derived
  // quantity uses the stored value.
  for (int i = 1; i <= 3; ++i) celda.ang(i) = stored_angle(angl(i));
  if (cartype) {
    celda.CarType = std::string(cartype->substr(0, 2));
    celda.CarType.resize(2, ' ');
  }

  const vec3& len = celda.cell;
  const vec3& ang = celda.ang;
  const angle_trig t = trig_of(ang);
  const float q = volume_radicand(t);
  // Angles that close up into no cell would give reciprocal cosines beyond 1
  // and NaN matrices; a length of 0 or less divisions by a zero volume.
  if (!(q > 0.0f && len(1) > 0.0f && len(2) > 0.0f && len(3) > 0.0f)) {
    fail(bad_cell);
    return;
  }
  const float v = len(1) * len(2) * len(3) * std::sqrt(q);
  celda.volume = v;
  celda.recip_volume = 1.0f / v;

  // Reciprocal lengths carry no factor of 2 pi. For 10, 10, 10 and 90, 90, 120 the volume is about
  // 866, so a* is 100 / 866 = 0.1155 and c* is 86.6 / 866 = 0.1.
  celda.recip_cell(1) = len(2) * len(3) * t.s[0] / v;
  celda.recip_cell(2) = len(3) * len(1) * t.s[1] / v;
  celda.recip_cell(3) = len(1) * len(2) * t.s[2] / v;
  float rc[3];
  recip_cosines(t, rc);
  for (int i = 1; i <= 3; ++i) celda.recip_ang(i) = acosd_sp(rc[i - 1]);

  // An invalid cartype raises err_crys here but does not stop the set-up, so the flag can be up
  // with a complete record.
  get_cryst_orthog_matrix(len, ang, celda.Cr_Orth_cel, cartype.value_or("CA"));

  int ifail = 0;
  pelk_math_3d::matrix_inverse(celda.Cr_Orth_cel, celda.Orth_Cr_cel, ifail);
  if (ifail != 0) {
    fail(bad_cell);
    return;
  }

  // Only the esd is wanted from this call; the volume stored above is kept.
  float v_unused = 0.0f;
  volume_sigma_from_cell(len, ang, celda.cell_esd, celda.ang_esd, v_unused, celda.volume_esd);

  celda.GD = metric(len, t.c);
  const float rcos[3] = {cosd_sp(celda.recip_ang(1)), cosd_sp(celda.recip_ang(2)), cosd_sp(celda.recip_ang(3))};
  celda.GR = metric(celda.recip_cell, rcos);

  if (celda.CarType == "CA") {
    // Indices transform by the inverse transpose of the matrix that transforms coordinates, so in
    // this frame B and its inverse follow from the pair above without another inversion.
    celda.BL_M = transposed(celda.Orth_Cr_cel);
    celda.BL_Minv = transposed(celda.Cr_Orth_cel);
    return;
  }
  // The B matrix in the frame x along a*, y in the a*b* plane, z along c.
  const vec3& rl = celda.recip_cell;
  const vec3& ra = celda.recip_ang;
  // This frame is the same for every CarType that reaches it, so CarType describes Cr_Orth_cel and
  // not BL_M.
  set_rows(celda.BL_M, {{rl(1), rl(2) * cosd_sp(ra(3)), rl(3) * cosd_sp(ra(2))},
                        {0.0f, rl(2) * sind_sp(ra(3)), -rl(3) * sind_sp(ra(2)) * t.c[0]},
                        {0.0f, 0.0f, 1.0f / len(3)}});
  pelk_math_3d::matrix_inverse(celda.BL_M, celda.BL_Minv, ifail);
  if (ifail != 0) fail(bad_cell);
}

// ---- Lengths under a metric ------------------------------------------------------

float hs_i(const ivec3& h, const CELL_METRIC_TYPE& celda) {
  const mat3& g = celda.GR;
  const int h1 = h(1), h2 = h(2), h3 = h(3);
  // Squares in integers; only the upper triangle off the diagonal.
  const float s = static_cast<float>(h1 * h1) * g(1, 1) + static_cast<float>(h2 * h2) * g(2, 2) +
                  static_cast<float>(h3 * h3) * g(3, 3) +
                  2.0f * (h1 * (h2 * g(1, 2) + h3 * g(1, 3)) + h2 * h3 * g(2, 3));
  return 0.5f * std::sqrt(s);
}

// The metric decides the meaning: GD gives a direct-space length, GR gives 1/d, twice what hs_i
// returns.
float norm_i(const ivec3& x, const mat3& g) { return std::sqrt(pelk_math_general::scalar_i(x.v, x.v, g)); }

float norm_i(const pelk::array1<int>& x, const pelk::matrix1<float>& g) {
  const int n = x.size();
  // A metric of the wrong shape is answered with pelk::tiny and leaves err_crys untouched, so
  // callers have only the value to go by.
  if (g.rows() != n || g.cols() != n) return pelk::tiny;
  return std::sqrt(pelk_math_general::scalar_i(x.v, x.v, g));
}

}  // namespace pelk_crystal_metrics
