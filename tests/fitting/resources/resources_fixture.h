// The fitting program's tables installed in a fresh kit with a scripted
// user, the main panel open in the root window as the program shows it, and
// helpers to look at the loaded fields.
#ifndef KALVOR7_TESTS_FITTING_RESOURCES_FIXTURE_H
#define KALVOR7_TESTS_FITTING_RESOURCES_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "backend/headless/headless.h"
#include "core/model.h"
#include "resources/kalvor7_resources.h"
#include "kit.h"
#include "state/vumo_ids.h"

namespace fit_test {

class FitResources : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::res::install(&kalvor7::resources());
    kit::headless::use(user);
    kit::WInitialise();
    kit::window_options w;
    w.title = "Kalvor7-GUI resources";
    w.dialog = kalvor7::ids::DLG_MAIN_PANEL;
    kit::WindowOpen(w);
    kit::WMessageEnable(kit::FieldChanged, 1);
    kit::WMessageEnable(kit::TabChanged, 1);
  }
  void TearDown() override { kit::core::use_backend(nullptr); }

  // A popup loaded and shown without waiting, as a handler shows one.
  static void show_popup(int id) {
    kit::WDialogLoad(id);
    kit::WDialogShow(-1, -1, 0, kit::Modeless);
  }

  static const kit::core::field_state& field(int dialog, int f) {
    static const kit::core::field_state none;
    const kit::core::dialog_state* d = kit::core::find_dialog(dialog);
    EXPECT_NE(d, nullptr) << "dialog " << dialog << " not loaded";
    const kit::core::field_state* s = d ? d->field(f) : nullptr;
    EXPECT_NE(s, nullptr) << "no field " << f << " in " << dialog;
    return s ? *s : none;
  }

  kit::headless::user user;
};

}  // namespace fit_test

#endif
