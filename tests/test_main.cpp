// Test main: the programs run with flush-to-zero and denormals-are-zero, so
// the tests do too.
#include <gtest/gtest.h>

#include "pelk_numeric.h"

int main(int argc, char** argv) {
  pelk::set_flush_to_zero();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
