// Conventional cells from the two-fold axes of a lattice, and primitive cells
// of centred ones.
#include <cmath>
#include <cstdio>
#include <string>

#include "crystal_internal.h"
#include "math3d_algebra.h"
#include "pelk_crystal_metrics.h"
#include "pelk_math_general.h"
#include "pelk_string_utilities.h"

namespace pelk_crystal_metrics {
namespace {

using crystal_internal::dot;
using crystal_internal::lattice_vector;
using crystal_internal::unit;
using pelk_math_general::acosd_sp;

// The monoclinic search keeps at most this many vectors perpendicular to the
// two-fold axis.
constexpr int kept_capacity = 48;

// A centring test: the vector has all components divisible by 2 or all by 3
// (the zero vector included).
bool common_factor(const ivec3& v) { return !pelk_math_general::co_prime(v.v, 3); }

// Angle in degrees between two vectors of any non-zero length, so it can be compared directly with
// the tolerance ang_tol.
float angle(const vec3& x, const vec3& y) { return acosd_sp(dot(unit(x), unit(y))); }

// Axis n is a column of dir_index, numbered from 1. Its three integers are the components on the
// basis cart_a, cart_b, cart_c.
ivec3 index_of(const TWOFOLD_SET_TYPE& axes, int n) {
  return ivec3{{axes.dir_index(1, n), axes.dir_index(2, n), axes.dir_index(3, n)}};
}

vec3 axis_vector(const TWOFOLD_SET_TYPE& axes, int n) {
  return vec3{{axes.cart_axis(1, n), axes.cart_axis(2, n), axes.cart_axis(3, n)}};
}

ivec3 row(const imat3& t, int i) { return ivec3{{t(i, 1), t(i, 2), t(i, 3)}}; }

void set_row(imat3& t, int i, const ivec3& v) {
  for (int j = 1; j <= 3; ++j) t(i, j) = v(j);
}

ivec3 sum(const ivec3& x, const ivec3& y) { return ivec3{{x(1) + y(1), x(2) + y(2), x(3) + y(3)}}; }

// The argument is taken by value, so the caller's vector keeps its sign until the result is
// assigned back.
vec3 negated(vec3 v) {
  for (float& x : v) x = -x;
  return v;
}

ivec3 negated(ivec3 v) {
  for (int& x : v) x = -x;
  return v;
}

float length(const vec3& v) { return std::sqrt(dot(v, v)); }

// The three chosen vectors of a branch: rows of the transformation, their
// Cartesian vectors and their lengths.
struct choice {
  // A reference to the caller's trans: every row chosen shows there at once, even if the branch
  // fails later.
  imat3& t;
  vec3 v[3]{};
  float len[3]{};

  // i is the 1-based row number, while v and len count from 0. Row, vector and length must be set
  // together, because handed reads the row and build reads the other two.
  void take(int i, const ivec3& index, const vec3& vec, float l) {
    set_row(t, i, index);
    v[i - 1] = vec;
    len[i - 1] = l;
  }
  void take_axis(int i, const TWOFOLD_SET_TYPE& axes, int n) {
    take(i, index_of(axes, n), axis_vector(axes, n), axes.axis_len(n));
  }
  // Right-handed: a negative determinant turns row i and its vector.
  int handed(int i) {
    // The absolute determinant is returned: the number of lattice points per chosen cell, if the
    // axes are indexed on a primitive basis. With D = -2, row i is turned and 2 comes back; 0
    // means coplanar rows and changes nothing. The length needs no update, since a sign does not
    // alter it.
    const int d = pelk_math_3d::determ_a_i(t);
    if (d >= 0) return d;
    set_row(t, i, negated(row(t, i)));
    v[i - 1] = negated(v[i - 1]);
    return -d;
  }
  // Needs all three vectors taken. The angles follow the usual order: alpha between vectors 2 and
  // 3, beta between 1 and 3, gamma between 1 and 2.
  void build(CELL_METRIC_TYPE& cell) const {
    const vec3 ang{{angle(v[1], v[2]), angle(v[0], v[2]), angle(v[0], v[1])}};
    set_crystal_cell(vec3{{len[0], len[1], len[2]}}, ang, cell);
  }
};

// The centring of a determinant-2 cell: the first of the tests A (rows 2 +
// 3), I (1 + 2 + 3), C (1 + 2) and, where the system has it, B (1 + 3) whose
// sum has a common factor; the message is system + ", X-centred cell".
void name_centring(const imat3& t, const char* system, bool with_b, std::string& message) {
  const ivec3 r1 = row(t, 1), r2 = row(t, 2), r3 = row(t, 3);
  struct test {
    char letter;
    ivec3 s;
  };
  const test tests[4] = {{'A', sum(r2, r3)}, {'I', sum(sum(r1, r2), r3)}, {'C', sum(r1, r2)}, {'B', sum(r1, r3)}};
  for (int k = 0; k < (with_b ? 4 : 3); ++k)
    if (common_factor(tests[k].s)) {
      message = std::string(system) + ", " + tests[k].letter + "-centred cell";
      return;
    }
}

// Looks for three mutually perpendicular axes of equal length among the nine. The return value
// tells the caller whether to build the cell; ok carries the verdict.
bool cubic(const TWOFOLD_SET_TYPE& axes, float tau, float lambda, choice& ch, std::string& message, bool& ok) {
  const char* too_small = "Pseudo-cubic but tolerance too small ... ";
  int found[3] = {0, 0, 0};
  auto at_right_angles = [&](int m, int n) {
    return std::fabs(angle(axis_vector(axes, m), axis_vector(axes, n)) - 90.0f) < tau &&
           std::fabs(axes.axis_len(m) - axes.axis_len(n)) < lambda;
  };
  // found[0] doubles as the stop flag of all three loops, so the first triple in index order wins.
  // Axis numbers start at 1, which leaves 0 free for "none".
  for (int i = 1; i <= 7 && !found[0]; ++i)
    for (int j = i + 1; j <= 8 && !found[0]; ++j)
      for (int k = j + 1; k <= 9 && !found[0]; ++k)
        if (at_right_angles(i, j) && at_right_angles(i, k) && at_right_angles(j, k)) {
          found[0] = i;
          found[1] = j;
          found[2] = k;
        }
  if (!found[0]) {
    message = too_small;
    ok = false;
    return false;
  }
  for (int r = 1; r <= 3; ++r) ch.take_axis(r, axes, found[r - 1]);
  const int d = ch.handed(3);
  if (d == 0) {
    message = too_small;
    ok = false;
    return false;
  }
  if (d == 1)
    message = "Cubic, Primitive cell";
  else if (d == 2)
    name_centring(ch.t, "Cubic", true, message);
  else
    message = "Cubic, F-centred cell";
  return true;
}

// Takes a and b as the first pair of equal axes at 120 degrees, then c as an axis perpendicular to
// both.
bool hexagonal(const TWOFOLD_SET_TYPE& axes, float tau, float lambda, choice& ch, std::string& message, bool& ok) {
  auto e = [&](int n) { return axis_vector(axes, n); };
  int pi = 0, pj = 0;
  for (int i = 1; i <= 6 && !pi; ++i)
    for (int j = i + 1; j <= 7 && !pi; ++j)
      if (std::fabs(angle(e(i), e(j)) - 120.0f) < tau && std::fabs(axes.axis_len(i) - axes.axis_len(j)) < lambda) {
        pi = i;
        pj = j;
      }
  if (!pi) {
    ok = false;
    return false;
  }
  int pc = 0;
  // Neither a nor b can be picked again: each makes about 0 degrees with itself, far from 90 for a
  // small tolerance.
  for (int k = 1; k <= 7 && !pc; ++k)
    if (std::fabs(angle(e(k), e(pi)) - 90.0f) < tau && std::fabs(angle(e(k), e(pj)) - 90.0f) < tau) pc = k;
  if (!pc) {
    message = "The c-axis of a hexagonal cell was not found!";
    ok = false;
    return false;
  }
  ch.take_axis(1, axes, pi);
  ch.take_axis(2, axes, pj);
  ch.take_axis(3, axes, pc);
  const int d = ch.handed(3);
  if (d == 1)
    message = "Hexagonal, Primitive cell";
  else if (d >= 2)
    message = "Hexagonal, centred cell? possible mistake";
  return true;
}

bool tetragonal(const TWOFOLD_SET_TYPE& axes, float tau, choice& ch, std::string& message, bool& ok) {
  auto e = [&](int n) { return axis_vector(axes, n); };
  // Indexed by axis number 1 to 5; element 0 is unused.
  bool paired[6] = {false, false, false, false, false, false};
  int slot[2] = {0, 0};
  for (int i = 1; i <= 4; ++i)
    for (int j = i + 1; j <= 5; ++j) {
      // An axis has no preferred sign, so 45 and 135 degrees describe the same relation between
      // two of them.
      const float ang = angle(e(i), e(j));
      if (!(std::fabs(ang - 45.0f) < tau || std::fabs(ang - 135.0f) < tau)) continue;
      paired[i] = paired[j] = true;
      const int shorter = axes.axis_len(i) <= axes.axis_len(j) ? i : j;
      // The first hit fills slot 0 and every later one overwrites slot 1. With a, a+b, b, a-b as
      // axes 1 to 4, the pairs (1,2), (1,4), (2,3), (3,4) give 1, 1, 3, 3, and the slots end as 1
      // and 3.
      slot[slot[0] ? 1 : 0] = shorter;
    }
  int pc = 0;
  // The four axes in the basal plane all take part in a 45-degree pair, so the one left unpaired
  // is c.
  for (int k = 1; k <= 5 && !pc; ++k)
    if (!paired[k]) pc = k;
  if (!slot[0] || !slot[1]) {
    message = "Basis vectors a-b not found!";
    ok = false;
    return false;
  }
  if (!pc) {
    message = "The c-axis of a tetragonal cell was not found!";
    ok = false;
    return false;
  }
  ch.take_axis(1, axes, slot[0]);
  ch.take_axis(2, axes, slot[1]);
  ch.take_axis(3, axes, pc);
  const int d = ch.handed(3);
  if (d == 1) {
    message = "Tetragonal, Primitive cell";
  } else if (d == 2) {
    // The shorter axis of each pair was taken for a and b, so a doubled cell is put down to body
    // centring without testing the row sums.
    message = "Tetragonal, I-centred cell";
  } else if (d >= 3) {
    message = "Error in tetragonal cell";
    ok = false;
    return false;
  }
  return true;
}

// The first lattice vector [i j k] (i, j = -3..3, k = 0..3, no common
// factor) passing test, or false.
template <class Test>
bool search_box(const TWOFOLD_SET_TYPE& axes, Test test) {
  // The order of the loops decides which vector is found first: [-3 -3 0] is skipped for its
  // common factor 3, so [-3 -3 1] is the first one tested. Negative k is left out because a vector
  // and its opposite give the same direction. A test that keeps returning false sees the whole
  // box.
  for (int i = -3; i <= 3; ++i)
    for (int j = -3; j <= 3; ++j)
      for (int k = 0; k <= 3; ++k) {
        const ivec3 idx{{i, j, k}};
        if (common_factor(idx)) continue;
        if (test(idx, lattice_vector(idx, axes.cart_a, axes.cart_b, axes.cart_c))) return true;
      }
  return false;
}

bool three_axes(const TWOFOLD_SET_TYPE& axes, float tau, float s_tau, choice& ch, std::string& message, bool& ok) {
  // a the shortest, c the longest (the first of equals), b the remaining one.
  int ia = 1, ic = 1;
  for (int n = 2; n <= 3; ++n) {
    if (axes.axis_len(n) < axes.axis_len(ia)) ia = n;
    if (axes.axis_len(n) > axes.axis_len(ic)) ic = n;
  }
  // The axis numbers add up to 6, so ia = 3 and ic = 1 leave ib = 2.
  int ib = 6 - ia - ic;
  // Equal indices mean three equal lengths: neither strict comparison ever fired, both stayed 1,
  // and ib came out as 4, which is no axis.
  if (ia == ic) {
    ia = 1;
    ib = 2;
    ic = 3;
  }
  ch.take_axis(1, axes, ia);
  ch.take_axis(2, axes, ib);
  ch.take_axis(3, axes, ic);
  const vec3 ua = unit(ch.v[0]), ub = unit(ch.v[1]), uc = unit(ch.v[2]);
  // Entry k belongs to the angle opposite axis k: alpha, beta, gamma. The tables first and second
  // below rely on this order.
  const float cosines[3] = {dot(ub, uc), dot(uc, ua), dot(ua, ub)};

  if (std::fabs(cosines[0]) < s_tau && std::fabs(cosines[1]) < s_tau && std::fabs(cosines[2]) < s_tau) {
    const int d = ch.handed(3);
    if (d == 1)
      message = "Orthorhombic, Primitive cell";
    else if (d == 2)
      name_centring(ch.t, "Orthorhombic", true, message);
    else if (d >= 3)
      message = "Orthorhombic, F-centred cell";
    return true;
  }

  const char* failed = "Trigonal/Rhombohedral test failed! Supply only one two-fold axis";
  const float angles[3] = {acosd_sp(cosines[0]), acosd_sp(cosines[1]), acosd_sp(cosines[2])};
  // All three angles are tried at 120 degrees before any is tried at 60. A 60-degree pair becomes
  // a 120-degree one when one vector is turned, which is what sigma = -1 records.
  int pair = -1, sigma = 1;
  for (int k = 0; k < 3 && pair < 0; ++k)
    if (std::fabs(angles[k] - 120.0f) < tau) pair = k;
  if (pair < 0) {
    sigma = -1;
    for (int k = 0; k < 3 && pair < 0; ++k)
      if (std::fabs(angles[k] - 60.0f) < tau) pair = k;
  }
  if (pair < 0) {
    message = failed;
    ok = false;
    return false;
  }
  // The pair spans the hexagonal plane: (b, c) gives a = b, b = sigma c;
  // (c, a) gives a = a, b = sigma c; (a, b) gives a = a, b = sigma b.
  const int first[3] = {ib, ia, ia}, second[3] = {ic, ic, ib};
  const ivec3 i1 = index_of(axes, first[pair]);
  ivec3 i2 = index_of(axes, second[pair]);
  vec3 v2 = axis_vector(axes, second[pair]);
  if (sigma < 0) {
    i2 = negated(i2);
    v2 = negated(v2);
  }
  const vec3 v1 = axis_vector(axes, first[pair]);
  ch.take(1, i1, v1, length(v1));
  ch.take(2, i2, v2, length(v2));

  const vec3 u1 = unit(v1), u2 = unit(v2);
  ivec3 c_index{};
  // Takes the first vector of the box within the tolerance of being perpendicular to both plane
  // vectors. This becomes c, and its index leaves the lambda through the captured c_index.
  const bool found = search_box(axes, [&](const ivec3& idx, const vec3& t) {
    const vec3 ut = unit(t);
    if (!(std::fabs(dot(ut, u1)) < s_tau && std::fabs(dot(ut, u2)) < s_tau)) return false;
    c_index = idx;
    return true;
  });
  if (!found) {
    message = failed;
    ok = false;
    return false;
  }
  // The row has to be in place before the determinant, which is taken from ch.t.
  set_row(ch.t, 3, c_index);
  int d = pelk_math_3d::determ_a_i(ch.t);
  if (d < 0) {
    set_row(ch.t, 3, negated(c_index));
    d = -d;
  }
  // The Cartesian vector is rebuilt from the final row, so it follows a change of sign made just
  // above.
  const vec3 v3 = lattice_vector(row(ch.t, 3), axes.cart_a, axes.cart_b, axes.cart_c);
  ch.take(3, row(ch.t, 3), v3, length(v3));
  if (d == 1) {
    message = "Primitive hexagonal cell";
  } else if (d == 3) {
    // Tests 2a + b + c, three times the obverse centring vector (2/3 1/3 1/3). Rows (1 -1 0), (0 1
    // -1), (1 1 1) have D = 3 and give (3 0 0), divisible by 3, hence obverse.
    const ivec3 s = sum(sum(sum(row(ch.t, 1), row(ch.t, 1)), row(ch.t, 2)), row(ch.t, 3));
    message = common_factor(s) ? "Rhombohedral, obverse setting cell" : "Rhombohedral, reverse setting cell";
  }
  return true;
}

// The single two-fold axis becomes b. The two shortest non-parallel lattice vectors found
// perpendicular to it become a and c.
bool monoclinic(const TWOFOLD_SET_TYPE& axes, float s_tau, choice& ch, std::string& message, bool& ok) {
  ch.take_axis(2, axes, 1);
  const vec3 u = unit(ch.v[1]);

  struct kept_vector {
    ivec3 index;
    vec3 t;
    float len;
  };
  kept_vector kept[kept_capacity];
  int count = 0, shortest = -1;
  search_box(axes, [&](const ivec3& idx, const vec3& t) {
    if (!(std::fabs(dot(unit(t), u)) < s_tau)) return false;
    // Vectors along a direction already kept are dropped, so that a and c cannot end up parallel.
    for (int n = 0; n < count; ++n)
      if (pelk_math_general::co_linear_i(idx.v, kept[n].index.v, 3)) return false;
    const float l = length(t);
    kept[count] = kept_vector{idx, t, l};
    if (shortest < 0 || l < kept[shortest].len) {
      shortest = count;
      set_row(ch.t, 1, idx);
    }
    ++count;
    return count == kept_capacity;  // a full list ends the search
  });
  int second = -1;
  // Excluding the shortest leaves second at -1 when fewer than two vectors were kept, and the
  // check below catches that.
  for (int n = 0; n < count; ++n)
    if (n != shortest && (second < 0 || kept[n].len < kept[second].len)) second = n;
  if (second < 0) {
    message = "Monoclinic basis vectors not found!";
    ok = false;
    return false;
  }
  ch.take(1, kept[shortest].index, kept[shortest].t, kept[shortest].len);
  ch.take(3, kept[second].index, kept[second].t, kept[second].len);
  // Turning b mends the handedness without touching the angle between a and c.
  int d = ch.handed(2);
  // beta of 90 degrees or more: rows 2 and 3 turn together, D keeps its sign.
  if (dot(unit(ch.v[0]), unit(ch.v[2])) > 0.0f) {
    // A positive cosine means an acute beta. Turning c alone would make it obtuse, 80 degrees
    // becoming 100, but would also reverse the handedness, so b turns with it.
    for (int i = 2; i <= 3; ++i) {
      set_row(ch.t, i, negated(row(ch.t, i)));
      ch.v[i - 1] = negated(ch.v[i - 1]);
    }
  }
  if (d == 1) {
    message = "Monoclinic, primitive cell";
  } else if (d == 2) {
    name_centring(ch.t, "Monoclinic", false, message);
  } else if (d >= 3) {
    message = "Error in monoclinic cell";
    ok = false;
  }
  return true;
}

}  // namespace

void get_conventional_cell(const TWOFOLD_SET_TYPE& axes, CELL_METRIC_TYPE& cell, imat3& trans, std::string& message,
                           bool& ok, float length_tolerance) {
  ok = true;
  // The identity is what the caller gets for an unsupported axis count, where no branch writes a
  // row.
  trans = imat3{{{1, 0, 0, 0, 1, 0, 0, 0, 1}}};
  const float tau = axes.ang_tol;
  // This equals sin(tau), so |cos| < s_tau means within tau of 90 degrees, and the branches can
  // test a dot product without an arc cosine.
  const float s_tau = pelk_math_general::cosd_sp(90.0f - tau);
  choice ch{trans};
  bool built = false;
  switch (axes.axis_count) {
    case 9: built = cubic(axes, tau, length_tolerance, ch, message, ok); break;
    case 7: built = hexagonal(axes, tau, length_tolerance, ch, message, ok); break;
    case 5: built = tetragonal(axes, tau, ch, message, ok); break;
    case 3: built = three_axes(axes, tau, s_tau, ch, message, ok); break;
    case 1: built = monoclinic(axes, s_tau, ch, message, ok); break;
    default: {
      char text[40];
      std::snprintf(text, sizeof text, "Wrong number of two-fold axes! %3d", axes.axis_count);
      message = text;
      ok = false;
      return;
    }
  }
  // When no cell was built, cell keeps its previous contents, while trans may already hold some
  // chosen rows.
  if (built) ch.build(cell);
}

void get_primitive_cell(std::string_view lattice_type, const CELL_METRIC_TYPE& centred, CELL_METRIC_TYPE& primitive,
                        mat3& trans) {
  // Only the first non-blank character counts, in either case; a blank argument leaves the string
  // empty.
  const std::string letter = pelk_string_utilities::u_case(pelk_string_utilities::ltrim(lattice_type)).substr(0, 1);
  constexpr float h = 0.5f, t1 = 1.0f / 3.0f, t2 = 2.0f / 3.0f;
  struct centring {
    char letter;
    float rows[3][3];
  };
  // Each row is a primitive vector in fractions of the centred axes. The determinants are 1/2 for
  // A, B, C and I, 1/4 for F and 1/3 for R, the ratio of primitive to centred volume, and all are
  // positive, so handedness is kept.
  static constexpr centring table[] = {
      {'A', {{1, 0, 0}, {0, h, h}, {0, -h, h}}},
      {'B', {{h, 0, h}, {0, 1, 0}, {-h, 0, h}}},
      {'C', {{h, h, 0}, {-h, h, 0}, {0, 0, 1}}},
      {'F', {{h, 0, h}, {h, h, 0}, {0, h, h}}},
      {'I', {{1, 0, 0}, {0, 1, 0}, {h, h, h}}},
      {'R', {{t2, t1, t1}, {-t1, t1, t1}, {-t1, -t2, t1}}},
  };
  const centring* c = nullptr;
  for (const centring& x : table)
    if (!letter.empty() && x.letter == letter[0]) c = &x;
  // P and any letter outside the table end here with a plain copy.
  if (!c) {
    primitive = centred;
    trans = identity;
    return;
  }
  crystal_internal::set_rows(trans, c->rows);
  vec3 p[3];
  // Columns 1 to 3 of Cr_Orth_cel are a, b, c in Cartesian components, so that matrix must already
  // be filled in centred.
  for (int i = 0; i < 3; ++i)
    for (int k = 1; k <= 3; ++k)
      p[i](k) = c->rows[i][0] * centred.Cr_Orth_cel(k, 1) + c->rows[i][1] * centred.Cr_Orth_cel(k, 2) +
                c->rows[i][2] * centred.Cr_Orth_cel(k, 3);
  const vec3 l{{length(p[0]), length(p[1]), length(p[2])}};
  const vec3 ang{{acosd_sp(dot(p[1], p[2]) / (l(2) * l(3))), acosd_sp(dot(p[0], p[2]) / (l(1) * l(3))),
                  acosd_sp(dot(p[0], p[1]) / (l(1) * l(2)))}};
  // All that is needed from centred has been read by now, so primitive may be the same object
  // although it is reset here.
  set_crystal_cell(l, ang, primitive);
}

}  // namespace pelk_crystal_metrics
