// Finite strain and normalised pressure: the strain formulas in double, the
// f-F and f-V round trips for every model with a strain, data points of the
// EoS lying on its own F(f) curve, standard deviations against a numerical
// propagation in double, and the error paths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "float_compare.h"
#include "pelk_eos.h"
#include "pelk_string_utilities.h"
#include "pressure_fixtures.h"

namespace {

using kalvor7_test::compression_case;
using kalvor7_test::compression_cases;
using kalvor7_test::make_compression_eos;
using kalvor7_test::make_thermal_eos;
using kalvor7_test::near_rel;
using pelk_eos::EOS_TYPE;
using pelk_eos::err_eos;
using pelk_eos::err_eos_mess;

using StrainTest = kalvor7_test::EosFlagsTest;

// Trailing blanks are cut so that a message can be compared with a plain literal.
std::string err_text() { return pelk_string_utilities::rtrim(err_eos_mess); }

// These are the models for which strain_d and normpressure_d below have a formula. For the others
// the tests expect exact zeros, so the range and the two switches must change together.
bool has_strain(int imodel) { return imodel >= 2 && imodel <= 4; }

// f and F of volume ratio x and pressure p, in double.
double strain_d(int imodel, double x) {
  // x is always V/V0, never a length ratio. Strain is positive in compression, zero at x = 1 and
  // negative above it. For x = 0.8 the three models give 0.0802, 0.0717 and 0.0744.
  switch (imodel) {
    case 2: return (std::pow(x, -2.0 / 3.0) - 1.0) / 2.0;
    case 3: return 1.0 - std::cbrt(x);
    case 4: return -std::log(x) / 3.0;
    default: return 0.0;
  }
}
double normpressure_d(int imodel, double x, double p) {
  // Each F formula divides by f, which is zero at x = 1, so callers must pass a ratio other than 1
  // for models 2 to 4.
  const double f = strain_d(imodel, x);
  switch (imodel) {
    case 2: return p / (3.0 * f * std::pow(1.0 + 2.0 * f, 2.5));
    case 3: return p * (1.0 - f) * (1.0 - f) / (3.0 * f);
    case 4: return p * std::exp(-3.0 * f) / (3.0 * f);
    default: return 0.0;
  }
}

TEST_F(StrainTest, StrainAndRoundTripsOfEveryModel) {
  for (const compression_case& c : compression_cases) {
    SCOPED_TRACE(c.name);
    for (bool linear : {false, true}) {
      if (linear && c.imodel == 6) continue;
      SCOPED_TRACE(linear ? "linear" : "volume");
      for (int itherm : {0, 1}) {
        SCOPED_TRACE(itherm);
        const EOS_TYPE e = itherm == 0 ? make_compression_eos(c, linear) : make_thermal_eos(c, itherm, linear);
        // At 700 K the thermal model has moved the zero-pressure volume away from params(1), so
        // the checks below also cover the choice of reference volume.
        const float t = itherm == 0 ? 298.0f : 700.0f;
        for (float ratio : {0.8f, 0.95f, 1.05f}) {
          SCOPED_TRACE(ratio);
          pelk_eos::init_err_eos();
          // A linear EoS is handed a length ratio, while the formulas in double want a volume
          // ratio: a length ratio of 0.8 becomes x = 0.512.
          const double x = linear ? std::pow(ratio, 3.0) : ratio;
          const float f = pelk_eos::strain(ratio, e);
          EXPECT_TRUE(near_rel(f, strain_d(c.imodel, x), 2e-5, 1e-7));
          // Scaling the zero-pressure volume at the same T means strain_eos has to recover this
          // ratio, and with it the strain f found without any temperature.
          const float v = ratio * pelk_eos::get_volume(0.0f, t, e);
          const float fs = pelk_eos::strain_eos(v, t, e);
          if (!has_strain(c.imodel)) {
            EXPECT_EQ(f, 0.0f);
            EXPECT_EQ(fs, 0.0f);
            // With no strain there is no volume to recover, so zero is expected here and the round
            // trips below are skipped.
            EXPECT_EQ(pelk_eos::get_volume_s(fs, t, e), 0.0f);
            continue;
          }
          EXPECT_TRUE(near_rel(fs, f, 2e-5, 1e-7));
          EXPECT_TRUE(near_rel(pelk_eos::get_volume_s(fs, t, e), v, 2e-6));
          // The pressure 12.5 need not belong to this EoS at this volume: normpressure_p and
          // pressure_f are inverse to each other at a fixed f for any pressure. The ratio 1.05,
          // where f is negative, is left to the strain and volume checks above.
          if (ratio < 1.0f) {
            const float ff = pelk_eos::normpressure_p(f, 12.5f, c.imodel);
            EXPECT_TRUE(near_rel(ff, normpressure_d(c.imodel, x, 12.5), 2e-5));
            EXPECT_TRUE(near_rel(pelk_eos::pressure_f(ff, f, e), 12.5, 2e-6));
          }
          EXPECT_FALSE(err_eos) << err_eos_mess;
        }
      }
    }
  }
}

// Points (V(P), P) of the EoS itself lie on its F(f) curve: for the three
// strain models F(f) is exactly K (1 + a1 f + a2 f^2) or K exp(1.5 (K' - 1) f).
TEST_F(StrainTest, DataOfTheEoSLieOnItsNormalisedPressureCurve) {
  for (const compression_case& c : compression_cases) {
    if (!has_strain(c.imodel)) continue;
    SCOPED_TRACE(c.name);
    for (bool linear : {false, true}) {
      SCOPED_TRACE(linear ? "linear" : "volume");
      // Hellfrich-Conn with delta' moves K' with T as well as K.
      EOS_TYPE hc = make_thermal_eos(c, 1, linear);
      hc.icross = 2;
      hc.params(8) = 5.0f;
      hc.params(9) = 1.5f;
      // The braced list holds copies of both EoS and lives as long as the loop, so the reference e
      // stays valid. The first runs at 298 K without a thermal model, the second at 900 K.
      for (const EOS_TYPE& e : {make_compression_eos(c, linear), hc}) {
        const float t = e.itherm == 0 ? 298.0f : 900.0f;
        const float v0 = pelk_eos::get_volume(0.0f, t, e);
        // The intercept at f = 0 is K at P = 0.
        EXPECT_TRUE(near_rel(pelk_eos::normpressure_eos(0.0f, t, e), pelk_eos::get_k(0.0f, t, e) / (linear ? 3 : 1),
                             2e-5));
        for (float p : {3.0f, 30.0f}) {
          SCOPED_TRACE(p);
          pelk_eos::init_err_eos();
          const float v = pelk_eos::get_volume(p, t, e);
          float ff = 0.0f, f = 0.0f;
          // The pair is built here as for measured data, from V, V0 and P. The curve then gets F
          // from f and the parameters alone, and ffcal_eos gets both from P and T, so three routes
          // must meet.
          pelk_eos::ffcal_dat(v, v0, p, e, &ff, &f);
          // F is P divided by a term in f, and f is a small difference from V/V0 = 1, so rounding
          // in V weighs more here than in the volume itself. That is why the tolerance is wider
          // than in a volume round trip.
          EXPECT_TRUE(near_rel(pelk_eos::normpressure_eos(f, t, e), ff, 1e-4));
          float ffe = 0.0f, fe = 0.0f;
          pelk_eos::ffcal_eos(p, t, e, ffe, fe);
          EXPECT_TRUE(near_rel(fe, f, 1e-5));
          EXPECT_TRUE(near_rel(ffe, ff, 1e-4));
          EXPECT_FALSE(err_eos) << err_eos_mess;
        }
      }
    }
  }
}

TEST_F(StrainTest, ModelsWithoutStrainAndTheReferenceVolume) {
  for (const compression_case& c : compression_cases) {
    SCOPED_TRACE(c.name);
    const EOS_TYPE e = make_compression_eos(c);
    // Neither start value is a valid result, so a zero found below must have been written by the
    // call.
    float ff = -1.0f, f = -1.0f;
    pelk_eos::ffcal_dat(0.9f * e.params(1), e.params(1), 5.0f, e, &ff, &f);
    if (!has_strain(c.imodel)) {
      EXPECT_EQ(f, 0.0f);
      EXPECT_EQ(ff, 0.0f);
      EXPECT_EQ(pelk_eos::normpressure_eos(0.05f, 298.0f, e), 0.0f);
      EXPECT_EQ(pelk_eos::pressure_f(100.0f, 0.05f, e), 0.0f);
    }
    // At V = V0 there is no strain and no F.
    pelk_eos::ffcal_dat(e.params(1), e.params(1), 0.0f, e, &ff, &f);
    // The formula for F would be 0/0 here, so zero has to come from a separate branch and not from
    // the arithmetic.
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(ff, 0.0f);
    // This f is below the smallest normal float, about 1.2e-38. Dividing 5 by 3e-39 would give
    // 1.7e39, beyond the float range, so such a strain must count as zero.
    EXPECT_EQ(pelk_eos::normpressure_p(1.0e-39f, 5.0f, c.imodel), 0.0f);
  }
  EXPECT_FALSE(err_eos) << err_eos_mess;
}

// f and F of a data point in double, as functions of V, V0 and P.
struct point {
  // For a linear EoS v and v0 are lengths. The same struct also carries the three standard
  // deviations.
  double v, v0, p;
};
double f_of(int imodel, bool linear, const point& q) {
  const double r = q.v / q.v0;
  return strain_d(imodel, linear ? r * r * r : r);
}
double ff_of(int imodel, bool linear, const point& q) {
  const double r = q.v / q.v0;
  return normpressure_d(imodel, linear ? r * r * r : r, q.p);
}

// sqrt of the sum of (dg/dq_i sigma_i)^2 by central differences in double.
template <class G>
double propagated(G g, const point& q, const point& sig) {
  // The errors of V, V0 and P are taken as independent, so there are no cross terms. Each pass
  // shifts one quantity both ways and leaves the other two at q.
  double s = 0.0;
  for (int i = 0; i < 3; ++i) {
    point a = q, b = q;
    double* pa = i == 0 ? &a.v : i == 1 ? &a.v0 : &a.p;
    double* pb = i == 0 ? &b.v : i == 1 ? &b.v0 : &b.p;
    // V and V0 share a step scaled by V0, 4e-5 for V0 = 40. The pressure step scales with |P|, so
    // P must not be zero, or the quotient becomes 0/0.
    const double h = 1e-6 * (i == 2 ? std::fabs(q.p) : q.v0);
    *pa -= h;
    *pb += h;
    const double d = (g(b) - g(a)) / (2 * h) * (i == 0 ? sig.v : i == 1 ? sig.v0 : sig.p);
    s += d * d;
  }
  return std::sqrt(s);
}

TEST_F(StrainTest, StandardDeviationsMatchANumericalPropagation) {
  for (const compression_case& c : compression_cases) {
    if (!has_strain(c.imodel)) continue;
    SCOPED_TRACE(c.name);
    for (bool linear : {false, true}) {
      SCOPED_TRACE(linear ? "linear" : "volume");
      const EOS_TYPE e = make_compression_eos(c, linear);
      const double l0 = e.params(1);
      // Both ratios stay clear of 1, where F has no finite value.
      for (double ratio : {0.97, 0.85}) {
        SCOPED_TRACE(ratio);
        const point q{ratio * l0, l0, 8.0}, sig{0.002 * l0, 0.001 * l0, 0.05};
        float ff = 0, sff = 0, f = 0, sf = 0;
        // Results come back in the order F, its esd, f, its esd.
        pelk_eos::ffcal_dat_esd(static_cast<float>(q.v), static_cast<float>(sig.v), static_cast<float>(q.v0),
                                static_cast<float>(sig.v0), static_cast<float>(q.p), static_cast<float>(sig.p), e, ff,
                                sff, f, sf);
        EXPECT_TRUE(near_rel(f, f_of(c.imodel, linear, q), 2e-5));
        EXPECT_TRUE(near_rel(ff, ff_of(c.imodel, linear, q), 5e-5));
        // f does not depend on P, so the pressure term of this sum is zero and just the errors of
        // V and V0 count.
        EXPECT_TRUE(near_rel(sf, propagated([&](const point& a) { return f_of(c.imodel, linear, a); }, q, sig), 1e-3));
        EXPECT_TRUE(
            near_rel(sff, propagated([&](const point& a) { return ff_of(c.imodel, linear, a); }, q, sig), 1e-3));
      }
    }
  }
  EXPECT_FALSE(err_eos) << err_eos_mess;
}

TEST_F(StrainTest, PressureErrorEntersOnlyAboveItsThreshold) {
  const EOS_TYPE e = make_compression_eos(compression_cases[2]);
  float ff = 0, sff_with = 0, sff_without = 0, f = 0, sf = 0;
  const float v = 0.9f * e.params(1);
  // At P = 5e-5 a pressure error of 1 would swamp the other terms if it entered. Exact equality
  // with the second call, whose error is 0, shows that it is left out.
  pelk_eos::ffcal_dat_esd(v, 0.01f, e.params(1), 0.01f, 5.0e-5f, 1.0f, e, ff, sff_with, f, sf);
  pelk_eos::ffcal_dat_esd(v, 0.01f, e.params(1), 0.01f, 5.0e-5f, 0.0f, e, ff, sff_without, f, sf);
  EXPECT_EQ(sff_with, sff_without);
  // A negative F (a point below zero pressure) still has a positive esd.
  pelk_eos::ffcal_dat_esd(v, 0.01f, e.params(1), 0.01f, -2.0f, 0.1f, e, ff, sff_with, f, sf);
  // f is positive at 0.9 V0, so F takes the sign of P.
  EXPECT_LT(ff, 0.0f);
  EXPECT_GT(sff_with, 0.0f);
}

TEST_F(StrainTest, ErrorsLeaveZeroStrain) {
  const EOS_TYPE e = make_compression_eos(compression_cases[2]);
  // A zero ratio would make the power and the logarithm in the strain formulas infinite.
  EXPECT_EQ(pelk_eos::strain(0.0f, e), 0.0f);
  EXPECT_EQ(err_text(), "Strain calculation called with invalid V/V0 =< 0: strain set zero");
  pelk_eos::init_err_eos();
  EXPECT_EQ(pelk_eos::strain_eos(-1.0f, 298.0f, e), 0.0f);
  EXPECT_EQ(err_text(), "Strain calculation called with invalid V =< 0: strain set zero");

  pelk_eos::init_err_eos();
  float ff = 1, f = 1;
  pelk_eos::ffcal_dat(30.0f, 0.0f, 5.0f, e, &ff, &f);
  EXPECT_EQ(err_text(), "V0 is zero - No strain can be calculated!");
  EXPECT_EQ(ff, 0.0f);
  EXPECT_EQ(f, 0.0f);

  pelk_eos::init_err_eos();
  float sff = 1, sf = 1;
  // The call before has set both to zero, so they are raised again to show that this one writes
  // them too.
  ff = f = 1;
  pelk_eos::ffcal_dat_esd(30.0f, 0.1f, 0.0f, 0.1f, 5.0f, 0.1f, e, ff, sff, f, sf);
  EXPECT_EQ(err_text(), "V0 is zero - No strain can be calculated!");
  EXPECT_EQ(ff + sff + f + sf, 0.0f);

  pelk_eos::init_err_eos();
  pelk_eos::ffcal_dat_esd(0.0f, 0.1f, 40.0f, 0.1f, 5.0f, 0.1f, e, ff, sff, f, sf);
  EXPECT_TRUE(err_eos);
  EXPECT_EQ(ff + sff + f + sf, 0.0f);
}

}  // namespace
