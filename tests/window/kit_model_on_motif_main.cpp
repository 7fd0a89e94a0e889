// Runs the kit's model tests, unchanged, while the Motif backend shows every
// view they cause on a private Xvfb display: dialogs and pages built and
// rebuilt, program writes put into real widgets, scripted user actions
// mirrored on screen. The tests' scripted user still drives the loop and
// answers the boxes; the real widgets must not add messages of their own
// (a program write that fired a widget callback would) nor disturb a rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "backend/headless/headless.h"
#include "backend/motif/motif.h"
#include "pelk_numeric.h"
#include "xvfb_session.h"

int main(int argc, char** argv) {
  // Listing the tests (ctest's discovery) needs no display. The flag is
  // looked for before GoogleTest takes its own flags out of argv.
  bool listing = false;
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]).starts_with("--gtest_list_tests")) listing = true;
  ::testing::InitGoogleTest(&argc, argv);
  pelk::set_flush_to_zero();
  kit::headless::use_by_default(kit::headless::default_user());
  if (listing) return RUN_ALL_TESTS();

  kalvor7_window::XvfbSession x;
  if (!x.ok()) {
    std::fprintf(stderr, "no Xvfb display: %s\n", x.error().c_str());
    return 1;
  }
  setenv("DISPLAY", x.display().c_str(), 1);
  std::string error;
  int xt_argc = 1;
  char name[] = "kit_model_on_motif";
  char* xt_argv[] = {name, nullptr};
  if (!kit::motif::mirror(xt_argc, xt_argv, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return RUN_ALL_TESTS();
}
