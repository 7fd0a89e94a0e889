// Fixture for tests of the mathematics modules: every test starts and ends
// with the tolerances at their start values and both error pairs clear, so
// no test sees what another left behind.
#ifndef KALVOR7_TESTS_MATH_STATE_FIXTURE_H
#define KALVOR7_TESTS_MATH_STATE_FIXTURE_H

#include <gtest/gtest.h>

#include "pelk_math_3d.h"
#include "pelk_math_general.h"

namespace kalvor7_test {

inline void reset_math_state() {
  pelk_math_general::set_epsg_default();
  pelk_math_general::set_epsg_dp(pelk_math_general::ep_ss_start);
  pelk_math_general::init_err_mathgen();
  pelk_math_3d::set_eps_default();
  pelk_math_3d::init_err_math3d();
}

class MathStateTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_math_state(); }
  void TearDown() override { reset_math_state(); }
};

}  // namespace kalvor7_test

#endif
