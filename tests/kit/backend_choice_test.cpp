// The backend a run uses is the one its main chose; the layers' reset and
// window hooks run from the model without it naming them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "backend/headless/headless.h"
#include "base/base.h"
#include "core/backend.h"
#include "kit.h"

namespace {

// Puts the test programs' default back, whatever the test did to it.
struct default_restored {
  ~default_restored() {
    // Runs even when an ASSERT leaves the test early, so the next test finds the scripted default
    // user whatever happened.
    kit::core::use_backend(nullptr);
    kit::headless::use_by_default(kit::headless::default_user());
  }
};

TEST(BackendChoice, WithNoBackendChosenTheFirstWaitOrQuestionFailsInsteadOfHanging) {
  default_restored restore;
  // Both levels have to be cleared: with just the chosen backend gone, calls fall back to the
  // program's default.
  kit::core::use_backend(nullptr);
  kit::core::use_default_backend(nullptr);
  kit::WInitialise();
  int type = 0;
  kit::message msg;
  EXPECT_THROW(kit::WMessage(type, msg), std::logic_error);
  EXPECT_THROW(kit::WMessageBox(kit::ButtonOK, kit::IconInformation, 1, "text", "title"), std::logic_error);
}

TEST(BackendChoice, GivingBackAChosenUserReturnsToTheProgramsDefault) {
  default_restored restore;
  kit::headless::user fallback, mine;
  kit::headless::use_by_default(fallback);
  kit::headless::use(mine);
  kit::WInitialise();
  kit::WMessageBox(kit::ButtonOK, kit::IconInformation, 1, "to mine", "title");
  // This drops the chosen user alone. The default set above is still in place, so the second box
  // goes to fallback.
  kit::core::use_backend(nullptr);
  kit::WMessageBox(kit::ButtonOK, kit::IconInformation, 1, "to the default", "title");
  ASSERT_EQ(mine.boxes().size(), 1u);
  EXPECT_EQ(mine.boxes()[0].request.text, "to mine");
  ASSERT_EQ(fallback.boxes().size(), 1u);
  EXPECT_EQ(fallback.boxes()[0].request.text, "to the default");
}

int reset_runs = 0;
int error_seen_by_reset = -1;
void count_reset() {
  ++reset_runs;
  // Only a read made inside the hook shows whether the code was cleared before the hooks ran.
  error_seen_by_reset = kit::base::error();
}

int closed_window = -1;
void note_closed(int handle) { closed_window = handle; }

TEST(ResetHooks, WInitialiseClearsTheErrorCodeThenRunsEachHookOnce) {
  // Registering the same function again also answers true but adds no second run: reset_runs below
  // is 1.
  const bool first = kit::base::on_reset(&count_reset);
  const bool again = kit::base::on_reset(&count_reset);
  EXPECT_TRUE(first && again);
  kit::WInitialise();
  kit::WindowSelect(7);  // no such window
  ASSERT_EQ(kit::WInfoError(0), kit::ErrWindow);
  // The WInitialise above has already run the hook, so the count starts again here.
  reset_runs = 0;
  kit::WInitialise();
  EXPECT_EQ(reset_runs, 1);
  EXPECT_EQ(error_seen_by_reset, kit::ErrNone);
  EXPECT_EQ(kit::WInfoError(0), kit::ErrNone);
}

TEST(ResetHooks, ClosingAWindowTellsTheLayersItsHandle) {
  kit::base::on_window_closed(&note_closed);
  kit::WInitialise();
  kit::WindowOpen(kit::window_options{});
  int child = -1;
  kit::WindowOpenChild(child, kit::window_options{});
  // Handle 0 is the main window's, as the last check shows, so a child has to lie above it.
  ASSERT_GT(child, 0);
  kit::WindowCloseChild(child);
  EXPECT_EQ(closed_window, child);
  kit::WindowClose();
  EXPECT_EQ(closed_window, 0);
}

}  // namespace
