// Part of the main of every test program on the kit: as in a program built
// without a display, the kit's default backend is the headless one, with a
// user of no steps, whenever a test has not chosen a user of its own (and
// after a fixture has given its user back with use_backend(nullptr)).
#include <gtest/gtest.h>

#include "kit_headless.h"

namespace {

class headless_by_default : public ::testing::Environment {
 public:
  void SetUp() override { kit::headless::use_by_default(kit::headless::default_user()); }
};

[[maybe_unused]] ::testing::Environment* const chosen =
    ::testing::AddGlobalTestEnvironment(new headless_by_default);

}  // namespace
