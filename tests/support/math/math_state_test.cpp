// Module state of the two mathematics modules: start values, setters, the
// defaults they restore and what they leave alone.
#include <gtest/gtest.h>

#include "math_state_fixture.h"

using namespace pelk_math_general;
using namespace pelk_math_3d;

using ModuleState = kalvor7_test::MathStateTest;

TEST_F(ModuleState, StartValues) {
  // 1.0e-5 is kept as the 4-byte value.
  EXPECT_EQ(static_cast<double>(epss_val()), 9.999999747378752e-6);
  EXPECT_EQ(ep_ss_val(), 1.0e-12);
  EXPECT_EQ(eps, 1.0e-5f);
  EXPECT_FALSE(err_mathgen);
  EXPECT_FALSE(err_math3d);
}

TEST_F(ModuleState, GeneralSettersAndDefault) {
  set_epsg_sp(0.1f);
  EXPECT_EQ(epss_val(), 0.1f);
  EXPECT_EQ(epss, 0.1f);
  EXPECT_TRUE(negligibler(0.05f));

  set_epsg_sp(1.0e-3f);
  set_epsg_dp(1.0e-8);
  EXPECT_EQ(ep_ss_val(), 1.0e-8);
  set_epsg_default();
  EXPECT_EQ(epss_val(), 1.0e-5f);
  EXPECT_EQ(ep_ss_val(), 1.0e-8) << "the default restores epss only";
  EXPECT_FALSE(negligibler(0.05f));
}

TEST_F(ModuleState, Math3dSetterAndDefault) {
  set_eps(0.01f);
  EXPECT_EQ(eps, 0.01f);
  set_eps_default();
  EXPECT_EQ(eps, 1.0e-5f);
  // The two modules keep separate tolerances.
  set_eps(0.5f);
  EXPECT_EQ(epss_val(), 1.0e-5f);
}

TEST_F(ModuleState, ErrorPairsClear) {
  err_mathgen = true;
  err_mathgen_mess = "Some failure";
  init_err_mathgen();
  EXPECT_FALSE(err_mathgen);
  EXPECT_TRUE(err_mathgen_mess.empty());

  err_math3d = true;
  err_math3d_mess = "Some failure";
  init_err_math3d();
  EXPECT_FALSE(err_math3d);
  EXPECT_TRUE(err_math3d_mess.empty());
}
