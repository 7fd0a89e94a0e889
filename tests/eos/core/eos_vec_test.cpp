// The volume-like parameter vector of volume and linear EoS, both directions.
#include <gtest/gtest.h>

#include "float_compare.h"
#include "pelk_eos.h"

using namespace pelk_eos;
using kalvor7_test::near_rel;

// Without the linear flag the vector is the parameter list itself, so all comparisons are exact,
// with no tolerance for rounding.
TEST(EosVec, VolumeEosIsCopiedExactly) {
  EOS_TYPE eos;
  init_eos_type(eos, std::nullopt, 2, std::nullopt, std::nullopt, 1);
  // Every slot gets its own non-zero value, 0.47, 0.57 and so on, so a swapped or skipped slot
  // shows up.
  for (int i = 1; i <= n_eos_params; ++i) eos.params(i) = 0.1f * static_cast<float>(i) + 0.37f;
  eos_real_vector ev;
  ev.fill(-1.0f);
  eos_to_vec(ev, eos);
  EXPECT_EQ(ev, eos.params);
  const EOS_TYPE before = eos;
  vec_to_eos(ev, eos);
  // Comparing the whole EoS also shows that the way back touches nothing besides the parameters.
  EXPECT_EQ(eos, before);
}

TEST(EosVec, LinearConversion) {
  EOS_TYPE eos;
  init_eos_type(eos, "linear", 1, std::nullopt, std::nullopt, 1);
  eos.params(1) = 2.0f;
  eos.params(2) = 30.0f;
  eos.params(3) = 12.0f;
  eos.params(4) = -0.6f;
  eos.params(8) = -0.03f;
  eos.params(10) = 1.0e-5f;
  eos.params(11) = 2.0e-8f;
  eos.params(12) = 3.0f;
  eos.params(13) = 5.0f;
  eos_real_vector ev;
  eos_to_vec(ev, eos);
  // The length 2 is cubed to the volume 8. Moduli and their derivatives are divided by 3,
  // expansion terms multiplied by 3.
  EXPECT_TRUE(near_rel(ev(1), 8.0));
  EXPECT_TRUE(near_rel(ev(2), 10.0));
  EXPECT_TRUE(near_rel(ev(3), 4.0));
  EXPECT_TRUE(near_rel(ev(4), -0.2));
  EXPECT_TRUE(near_rel(ev(8), -0.01));
  // The absolute tolerance is 0 so that values this small are judged by their relative error
  // alone.
  EXPECT_TRUE(near_rel(ev(10), 3.0e-5, 1e-5, 0));
  EXPECT_TRUE(near_rel(ev(11), 6.0e-8, 1e-5, 0));
  EXPECT_TRUE(near_rel(ev(12), 9.0));
  EXPECT_EQ(ev(13), 5.0f);
}

TEST(EosVec, CharacteristicTemperatureIsNotScaled) {
  for (int itherm : {4, 5, 6, 8}) {
    SCOPED_TRACE(itherm);
    EOS_TYPE eos;
    init_eos_type(eos, "linear", itherm);
    eos.params(10) = 2.0e-5f;
    eos.params(11) = 450.0f;
    eos_real_vector ev;
    eos_to_vec(ev, eos);
    EXPECT_TRUE(near_rel(ev(10), 6.0e-5, 1e-5, 0));
    // In these models slot 11 holds a temperature, which is the same for a length and a volume.
    EXPECT_EQ(ev(11), 450.0f);
  }
  // MGD has no expansion coefficient in slot 10.
  EOS_TYPE eos;
  init_eos_type(eos, "linear", 7);
  eos.params(10) = 2.0f;
  eos_real_vector ev;
  eos_to_vec(ev, eos);
  EXPECT_EQ(ev(10), 2.0f);
}

TEST(EosVec, LinearRoundTrip) {
  // Hellfrich-Conn cross terms are dimensionless and pass unchanged.
  for (int itherm : {1, 2, 3, 4, 5, 6, 8}) {
    for (int icross : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << "itherm " << itherm << " icross " << icross);
      EOS_TYPE eos;
      init_eos_type(eos, "linear", itherm, std::nullopt, std::nullopt, icross);
      eos.imodel = 2;
      const float values[] = {5.431f, 98.7f, 7.3f, -0.41f, 1.0f};
      for (int i = 1; i <= 5; ++i) eos.params(i) = values[i - 1];
      eos.params(8) = -0.021f;
      eos.params(9) = 1.3f;
      eos.params(10) = 1.7e-5f;
      eos.params(11) = 3.3e-9f;
      eos.params(12) = -0.27f;
      // A copy is needed because vec_to_eos overwrites the parameters that eos_to_vec started
      // from.
      const eos_real_vector original = eos.params;
      eos_real_vector ev;
      eos_to_vec(ev, eos);
      vec_to_eos(ev, eos);
      for (int i = 1; i <= n_eos_params; ++i) {
        SCOPED_TRACE(i);
        // The cube and cube root, and the factors of 3, cost a few float roundings, hence 2e-6.
        EXPECT_TRUE(near_rel(eos.params(i), original(i), 2e-6, 0));
      }
    }
  }
}
