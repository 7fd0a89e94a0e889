// Absences against the structure-factor sum, multiplicities and equivalents
// against the orbit collected in a std::set, and the small routines against
// hand values and the geometry of the plane normal.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <set>
#include <tuple>

#include "float_compare.h"
#include "group_fixtures.h"
#include "pelk_reflections_utilities.h"

using namespace pelk_reflections_utilities;
using kalvor7_test::near_rel;

namespace {

ivec3 i3(int a, int b, int c) { return ivec3{{{a, b, c}}}; }
vec3 r3(float a, float b, float c) { return vec3{{{a, b, c}}}; }
using key = kalvor7_test::hkl_key;
using kalvor7_test::as_key;

// Turns a text such as "-y,x-y,z+1/4" into an operator record, using the parser of the fixtures so
// that both kinds of groups are built alike.
SYMMETRY_OPERATOR_TYPE op_of(const std::string& text) {
  const auto ops = kalvor7_test::groups_detail::parse_op(text);
  return kalvor7_test::groups_detail::to_record(ops);
}

// A group of the identity and one operator, listed as given.
SYMMETRY_GROUP_TYPE two_operators(const SYMMETRY_OPERATOR_TYPE& second, int reduced) {
  // The reduced count is chosen by the caller, apart from the operator count, which is 2. With 1,
  // the second operator counts as a repetition by pure translation.
  SYMMETRY_GROUP_TYPE g;
  g.reduced_count = reduced;
  g.operator_count = 2;
  g.operators.resize(2);
  g.operators(1) = op_of("x,y,z");
  g.operators(2) = second;
  return g;
}

// |sum_g exp(2 pi i h.(R_g x + t_g))| / N in double.
double structure_factor(const ivec3& h, const SYMMETRY_GROUP_TYPE& g, const double x[3]) {
  // Sums one point atom of unit weight over all operators. Dividing by the number of operators
  // makes 1 the largest possible value, so the same limits suit groups of any order. The records
  // count from 1 and x from 0.
  std::complex<double> f = 0.0;
  for (int i = 1; i <= g.operator_count; ++i) {
    const auto& op = g.operators(i);
    double phase = 0.0;
    for (int a = 1; a <= 3; ++a) {
      double xa = op.translation(a);
      for (int b = 1; b <= 3; ++b) xa += op.rotation(a, b) * x[b - 1];
      phase += h(a) * xa;
    }
    f += std::polar(1.0, 2.0 * M_PI * phase);
  }
  return std::abs(f) / g.operator_count;
}

class EveryGroup : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(EveryGroup, AbsencesFollowTheStructureFactor) {
  const SYMMETRY_GROUP_TYPE g = kalvor7_test::group_named(GetParam());
  // The fixed seed gives the same points in each run, so a failure can be repeated.
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  double x[3][3];
  for (auto& p : x)
    for (double& c : p) c = u(rng);
  EXPECT_FALSE(hkl_absenti(i3(0, 0, 0), g));
  int n_absent = 0;
  for (int h = -6; h <= 6; ++h)
    for (int k = -6; k <= 6; ++k)
      for (int l = -6; l <= 6; ++l) {
        const ivec3 hh = i3(h, k, l);
        const bool absent = hkl_absenti(hh, g);
        double largest = 0.0;
        // A present reflection may happen to have a small sum at one point, so the largest of
        // three decides. An absent one has to vanish at all three.
        for (const auto& p : x) largest = std::max(largest, structure_factor(hh, g, p));
        if (absent) {
          ++n_absent;
          // Translations such as 1/3 are rounded, so the sum of an absent reflection is small and
          // not exactly zero. The gap between the two limits keeps a borderline value from passing
          // as either.
          EXPECT_LT(largest, 1e-4) << h << " " << k << " " << l;
        } else {
          EXPECT_GT(largest, 1e-3) << h << " " << k << " " << l;
        }
        // The routine for real indices has to reach the same verdict on whole numbers.
        EXPECT_EQ(hkl_absentr(r3(static_cast<float>(h), static_cast<float>(k), static_cast<float>(l)), g), absent);
      }
  // Lists the fixtures without centring, glide or screw. "P2 " and "P2/m" are compared as
  // beginnings, which covers any axis setting behind them and still leaves P2_1/c among the groups
  // with absences.
  const bool centred_or_screwed = GetParam() != "P1" && GetParam() != "P-1" && GetParam().find("P2 ") != 0 &&
                                  GetParam().find("P2/m") != 0 && GetParam() != "P4/m" && GetParam() != "P-31m" &&
                                  GetParam() != "P-3m1" && GetParam() != "P6/m" && GetParam() != "Pm-3m";
  EXPECT_EQ(n_absent > 0, centred_or_screwed);
}

TEST_P(EveryGroup, MultiplicitiesAndListsAreTheOrbit) {
  const SYMMETRY_GROUP_TYPE g = kalvor7_test::group_named(GetParam());
  // Shared by all calls on purpose: each one meets the triples of the call before and must not
  // leave any of them behind.
  pelk::array1<ivec3> list;
  for (int h = -3; h <= 3; ++h)
    for (int k = -3; k <= 3; ++k)
      for (int l = -3; l <= 3; ++l) {
        if (h == 0 && k == 0 && l == 0) continue;
        const ivec3 hh = i3(h, k, l);
        for (bool friedel : {false, true}) {
          SCOPED_TRACE(::testing::Message() << h << " " << k << " " << l << " friedel " << friedel);
          // The orbit collected in a set is the independent reference: duplicates vanish by
          // themselves, and its size is the multiplicity.
          const std::set<key> s = kalvor7_test::rotation_orbit(hh, g, friedel);
          EXPECT_EQ(hkl_multi(hh, g, friedel), static_cast<int>(s.size()));
          EXPECT_EQ(hkl_multr(r3(float(h), float(k), float(l)), g, friedel), static_cast<int>(s.size()));
          // An impossible value, so a call that does not set the result is noticed.
          int mult = -1;
          hkl_equiv_listi(hh, g, friedel, mult, list);
          // Fatal, since the loops below use mult as their limit when reading the list.
          ASSERT_EQ(mult, static_cast<int>(s.size()));
          std::set<key> listed;
          for (int j = 1; j <= mult; ++j) listed.insert(as_key(list(j)));
          EXPECT_EQ(listed, s);  // and so no triple twice
          for (int j = mult + 1; j <= list.size(); ++j) EXPECT_EQ(list(j), i3(0, 0, 0));
          // Equivalence of every member of a small box (for the inner
          // triples only, which keeps the test short under the sanitizers).
          if (std::abs(h) > 2 || std::abs(k) > 2 || std::abs(l) > 2) continue;
          for (int a = -2; a <= 2; ++a)
            for (int b = -2; b <= 2; ++b)
              for (int c = -2; c <= 2; ++c)
                EXPECT_EQ(hkl_equivi(hh, i3(a, b, c), g, friedel), s.count({a, b, c}) == 1);
        }
      }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EveryGroup, ::testing::ValuesIn(kalvor7_test::fixture_names()),
                         kalvor7_test::fixture_test_name<::testing::TestParamInfo<std::string>>);

TEST(ReflectionKernel, PhaseLimitsOfTheAbsenceTest) {
  struct row {
    float phase;
    bool absent;
  };
  // These rows bracket the tolerance on the phase between 0.0002 and 0.0003. It is measured from
  // the nearest integer: 0.9999 is only 0.0001 away from 1 and does not make the reflection
  // absent.
  const row rows[] = {{0.5f, true}, {0.0003f, true}, {0.0002f, false}, {0.9999f, false}, {0.0f, false}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.phase);
    SYMMETRY_OPERATOR_TYPE t = op_of("x,y,z");
    t.translation(1) = r.phase;
    // The second operator is the identity with a shift along a, so (1,0,0) maps on itself with
    // exactly the phase of the row.
    const SYMMETRY_GROUP_TYPE g = two_operators(t, 1);
    EXPECT_EQ(hkl_absenti(i3(1, 0, 0), g), r.absent);
    EXPECT_FALSE(hkl_absenti(i3(0, 0, 0), g));
    // The index 0.0001 is within the tolerance of real indices, and with no shift along b it adds
    // nothing to the phase.
    EXPECT_EQ(hkl_absentr(r3(1.0f, 0.0001f, 0.0f), g), r.absent);
  }
}

TEST(ReflectionKernel, LatticeAbsence) {
  struct row {
    std::vector<std::array<float, 3>> columns;
    ivec3 h;
    bool absent;
  };
  // The products with h decide: a reflection is absent when one of them is not an integer. For the
  // second list (1,0,0) gives 2/3 and is absent, (1,1,0) gives 1 and is present.
  const std::vector<std::array<float, 3>> c{{0, 0, 0}, {0.5f, 0.5f, 0}};
  const std::vector<std::array<float, 3>> r{{0, 0, 0}, {2 / 3.f, 1 / 3.f, 1 / 3.f}};
  const std::vector<std::array<float, 3>> f{{0, 0, 0}, {0, 0.5f, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0.5f, 0}};
  // The row (2,1,1) for the four columns tests that the search goes on: the second column gives 1,
  // and only the third gives 1.5.
  const row rows[] = {{{{0, 0, 0}}, i3(1, 0, 0), false}, {{{0, 0, 0}}, i3(1, 2, 3), false},
                      {c, i3(1, 0, 0), true},            {c, i3(1, 1, 0), false},
                      {c, i3(-1, 0, 5), true},           {r, i3(1, 0, 0), true},
                      {r, i3(1, 1, 0), false},           {f, i3(2, 1, 1), true},
                      {f, i3(2, 2, 0), false},           {f, i3(1, 1, 1), false}};
  for (const row& x : rows) {
    SCOPED_TRACE(::testing::Message() << x.h(1) << " " << x.h(2) << " " << x.h(3) << " columns " << x.columns.size());
    // One translation per column, with indices from 1, while the vectors in the row count from 0.
    pelk::matrix1<float> t(3, static_cast<int>(x.columns.size()));
    for (int j = 1; j <= t.cols(); ++j)
      for (int i = 1; i <= 3; ++i) t(i, j) = x.columns[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(hkl_lat_absent(x.h, t, t.cols()), x.absent);
  }
  pelk::matrix1<float> t(3, 2);
  t(1, 2) = 0.5f;
  EXPECT_FALSE(hkl_lat_absent(i3(1, 0, 0), t, 1));  // only the null column counted
}

TEST(ReflectionKernel, MagneticAbsenceByType) {
  // The half translation along c reverses the moments here, so magnetic scattering needs odd l and
  // nuclear scattering even l. The steps below change m one field at a time, and each builds on
  // the one before.
  MAGNETIC_GROUP_TYPE m = kalvor7_test::magnetic_type4();
  EXPECT_FALSE(mhkl_absent(i3(0, 0, 1), m));
  EXPECT_TRUE(mhkl_absent(i3(0, 0, 2), m));
  EXPECT_FALSE(mhkl_absent(i3(3, 1, -1), m));
  EXPECT_TRUE(hkl_absent_sh(i3(0, 0, 1), m));  // nuclear: the translation c/2
  EXPECT_FALSE(hkl_absent_sh(i3(0, 0, 2), m));
  m.anti_count = 0;
  EXPECT_TRUE(mhkl_absent(i3(0, 0, 1), m));
  m.magnetic_type = 2;
  // Type 2 makes every magnetic reflection absent, whatever its indices; the type 0 set next makes
  // none absent.
  EXPECT_TRUE(mhkl_absent(i3(1, 2, 3), m));
  m.magnetic_type = 0;
  EXPECT_FALSE(mhkl_absent(i3(1, 2, 3), m));
  // Type 1: identity and the translation c/2 acting on moments as the
  // identity: the traces 3 and -3 cancel for odd l.
  MAGNETIC_GROUP_TYPE t1;
  t1.magnetic_type = 1;
  t1.operator_count = t1.reduced_count = 2;
  t1.operators.resize(2);
  t1.magnetic_operators.resize(2);
  t1.operators(1) = op_of("x,y,z");
  t1.operators(2) = op_of("x,y,z+1/2");
  // The matrices that act on the moments are separate from the operators. With ones on the
  // diagonal each has the trace 3.
  for (int i = 1; i <= 2; ++i)
    for (int k = 1; k <= 3; ++k) t1.magnetic_operators(i).moment_rotation(k, k) = 1;
  EXPECT_TRUE(mhkl_absent(i3(0, 0, 1), t1));
  EXPECT_FALSE(mhkl_absent(i3(0, 0, 2), t1));
  t1.operator_count = 0;
  // Without operators the sum is empty, and a zero sum counts as absent.
  EXPECT_TRUE(mhkl_absent(i3(0, 0, 2), t1));
  // Primed mirrors and axes: (0,0,l) is fixed by 1, 2z, m_x', m_y' whose
  // moment traces 3, -1, 1, 1 do not cancel.
  EXPECT_FALSE(mhkl_absent(i3(0, 0, 1), kalvor7_test::magnetic_primed()));
}

TEST(ReflectionKernel, MultiplicityOfSmallGroups) {
  SYMMETRY_GROUP_TYPE e = two_operators(op_of("x,y,z"), 1);
  // Lowering the count hides the second operator and leaves the identity alone.
  e.operator_count = 1;
  EXPECT_EQ(hkl_multi(i3(1, 2, 3), e, false), 1);
  EXPECT_EQ(hkl_multi(i3(1, 2, 3), e, true), 2);
  // Leaving out the last argument means the same as false: mates are not equivalent.
  EXPECT_FALSE(hkl_equivi(i3(1, 2, 3), i3(-1, -2, -3), e));
  EXPECT_FALSE(hkl_equivi(i3(1, 2, 3), i3(-1, -2, -3), e, false));
  EXPECT_TRUE(hkl_equivi(i3(1, 2, 3), i3(-1, -2, -3), e, true));
  e.centre_code = 2;
  // The inversion centre supplies the mate by itself, even when Friedel's law is not asked for.
  EXPECT_EQ(hkl_multi(i3(1, 2, 3), e, false), 2);
  // The two-fold axis maps (1,0,1) on its mate: two reflections without
  // Friedel's law, and two with it.
  const SYMMETRY_GROUP_TYPE p2 = kalvor7_test::group_named("P2 b");
  EXPECT_EQ(hkl_multi(i3(1, 0, 1), p2, false), 2);
  // The axis takes (1,2,1) to (-1,2,-1), which is not its mate, so Friedel's law doubles the
  // number to 4.
  EXPECT_EQ(hkl_multi(i3(1, 2, 1), p2, false), 2);
  EXPECT_EQ(hkl_multi(i3(1, 2, 1), p2, true), 4);
  int mult = 0;
  pelk::array1<ivec3> list;
  // Two of the four images of (1,0,1) repeat earlier ones and are dropped. The list begins with
  // the reflection itself.
  hkl_equiv_listi(i3(1, 0, 1), kalvor7_test::group_named("P2/m b"), false, mult, list);
  EXPECT_EQ(mult, 2);
  EXPECT_EQ(list(1), i3(1, 0, 1));
  EXPECT_EQ(list(2), i3(-1, 0, -1));
  // Magnetic twins always count the mates.
  const MAGNETIC_GROUP_TYPE m = kalvor7_test::magnetic_primed();
  // The operators give four sign combinations of (1,2,3) and the mates four more. (1,0,0) has only
  // itself and its mate.
  EXPECT_EQ(hkl_mult_sh(i3(1, 2, 3), m), 8);
  EXPECT_EQ(hkl_mult_sh(i3(1, 0, 0), m), 2);
  EXPECT_TRUE(hkl_equiv_sh(i3(1, 2, 3), i3(1, -2, 3), m));
  EXPECT_FALSE(hkl_equiv_sh(i3(1, 2, 3), i3(2, 1, 3), m));
  MAGNETIC_GROUP_TYPE none;
  // Even a group without operators counts the reflection and its mate.
  EXPECT_EQ(hkl_mult_sh(i3(1, 2, 3), none), 2);
  const SYMMETRY_GROUP_TYPE m3m = kalvor7_test::group_named("Pm-3m");
  // The numbers follow from permutations and signs: (1,1,0) has 3 places for the zero and 4 sign
  // choices, 12; (2,1,1) has 3 times 8, 24; (3,2,1) has 6 times 8, 48.
  const std::pair<ivec3, int> cubic[] = {{i3(1, 0, 0), 6},  {i3(1, 1, 0), 12}, {i3(1, 1, 1), 8},
                                         {i3(2, 1, 0), 24}, {i3(2, 1, 1), 24}, {i3(3, 2, 1), 48}};
  for (const auto& [h, n] : cubic) EXPECT_EQ(hkl_multi(h, m3m, false), n);
}

TEST(ReflectionKernel, ImagesAndPhases) {
  // The rotation is not symmetric, so a product formed as R.h instead of h.R would give a
  // different triple and be noticed.
  const SYMMETRY_OPERATOR_TYPE op = op_of("-y,x-y,z+1/4");
  // h.R: (h,k,l) -> (k, -h-k, l) for this three-fold axis.
  EXPECT_EQ(hr_i(i3(1, 2, 3), op), i3(2, -3, 3));
  const vec3 r = hr_r(r3(0.5f, 1.0f, 2.0f), op);
  EXPECT_TRUE(hkl_equalr(r, r3(1.0f, -1.5f, 2.0f)));
  // The tolerance of real indices lies between the differences tried here, 0.0001 and 0.0004.
  EXPECT_TRUE(hkl_equalr(r3(1.0f, 2.0f, 3.0f), r3(1.0001f, 1.9999f, 3.0f)));
  EXPECT_FALSE(hkl_equalr(r3(1.0f, 2.0f, 3.0f), r3(1.0004f, 2.0f, 3.0f)));
  EXPECT_TRUE(hkl_equali(i3(1, 2, 3), i3(1, 2, 3)));
  EXPECT_FALSE(hkl_equali(i3(1, 2, 3), i3(1, 2, -3)));
  ivec3 k;
  float phi = -1;
  hkl_rpi(i3(0, 0, 1), 30.0f, op, k, phi);  // h.t = 0.25
  EXPECT_EQ(k, i3(0, 0, 1));
  // The phase is 30 - 360*0.25 = -60, brought into the range from 0 to 360 as 300.
  EXPECT_TRUE(near_rel(phi, 300.0));
  // With h = (1,0,0) the shift along c has no part in h.t, and the phase comes back as an exact
  // zero.
  hkl_rpi(i3(1, 0, 0), 0.0f, op, k, phi);
  EXPECT_EQ(phi, 0.0f);
  vec3 kr;
  hkl_rpr(r3(0, 0, 3), 100.0f, op, kr, phi);  // 100 - 270 + 3600 mod 360
  EXPECT_TRUE(near_rel(phi, 190.0));
}

TEST(ReflectionKernel, MetricRoutines) {
  CELL_METRIC_TYPE cell;
  // No angle is 90 degrees, so an omitted cross term in the metric changes the results.
  pelk_crystal_metrics::set_crystal_cell(r3(5.1f, 7.3f, 9.2f), r3(82.5f, 101.3f, 95.7f), cell);
  const int hs[][3] = {{1, 0, 0}, {1, 2, 3}, {-2, 1, 4}, {0, -3, 1}};
  for (const auto& h : hs) {
    const ivec3 hi = i3(h[0], h[1], h[2]);
    const vec3 hr = r3(float(h[0]), float(h[1]), float(h[2]));
    EXPECT_TRUE(near_rel(hs_r(hr, cell), pelk_crystal_metrics::hs_i(hi, cell)));
    // The normal is a unit vector perpendicular to two lattice vectors of the
    // plane (d with h.d = 0), both made Cartesian.
    const vec3 u = unit_cart_hkli(hi, cell);
    EXPECT_TRUE(near_rel(std::hypot(u(1), u(2), u(3)), 1.0));
    // h.d vanishes by construction: h*k - k*h for the first and h*l - l*h for the second.
    const int d[2][3] = {{h[1], -h[0], 0}, {h[2], 0, -h[0]}};
    for (const auto& dv : d) {
      // For a triple (0,0,l) the first vector would be zero and the quotient below undefined.
      if (dv[0] == 0 && dv[1] == 0 && dv[2] == 0) continue;
      double dot = 0, len = 0;
      for (int i = 1; i <= 3; ++i) {
        double ci = 0;
        for (int j = 1; j <= 3; ++j) ci += cell.Cr_Orth_cel(i, j) * dv[j - 1];
        dot += ci * u(i);
        len += ci * ci;
      }
      // Divided by the length, the product is the cosine of the angle with the normal, so one
      // limit serves long and short vectors.
      EXPECT_LT(std::fabs(dot) / std::sqrt(len), 2e-5);
    }
    const vec3 ur = unit_cart_hklr(hr, cell);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(near_rel(ur(i), u(i)));
  }
  // The origin has no plane and so no normal; the result is the zero vector and not a division by
  // zero.
  EXPECT_EQ(unit_cart_hkli(i3(0, 0, 0), cell), vec3{});
  EXPECT_EQ(unit_cart_hklr(r3(0, 0, 0), cell), vec3{});
}

TEST(ReflectionKernel, ReflectionCountEstimate) {
  EXPECT_EQ(get_maxnumref(0.5f, 100.0f), 439);
  // The lower limit removes an inner sphere of (0.25/0.5)^3 = 1/8 of the volume, and the count
  // falls by about that share.
  EXPECT_EQ(get_maxnumref(0.5f, 100.0f, 0.25f), 387);
  // The last argument divides the count: 878/4 = 219.5 is cut to 219. Without it the divisor is 2,
  // which gives the 439 above.
  EXPECT_EQ(get_maxnumref(0.5f, 100.0f, std::nullopt, 4), 219);
  // Twice the limit gives 8 times the sphere, the cell is 2.5 times as large and the divisor 4
  // times the default: about 5 times 439.
  EXPECT_EQ(get_maxnumref(1.0f, 250.0f, std::nullopt, 8), 2199);
  // A divisor of zero or less is treated as 1, so there is no division by zero and no negative
  // count.
  EXPECT_EQ(get_maxnumref(0.5f, 100.0f, std::nullopt, 0), 878);
  EXPECT_EQ(get_maxnumref(0.5f, 100.0f, std::nullopt, -3), 878);
}

TEST(ReflectionKernel, ErrorPairReset) {
  // Both values are made wrong first, so the checks cannot pass on what an earlier test left. The
  // message resets to 150 blanks and not to an empty string.
  err_refl = true;
  err_refl_mess = std::string(20, 'x');
  init_err_refl();
  EXPECT_FALSE(err_refl);
  EXPECT_EQ(err_refl_mess, std::string(150, ' '));
}
