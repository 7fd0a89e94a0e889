// A fresh kit on the demonstration's tables with a scripted user.
#ifndef KALVOR7_TESTS_KIT_FIXTURE_H
#define KALVOR7_TESTS_KIT_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/headless/headless.h"
#include "core/model.h"
#include "kit.h"
#include "kitdemo.h"

namespace kit_test {

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::res::install(&kitdemo::resources());
    kit::headless::use(user);
    kit::WInitialise();
  }
  void TearDown() override { kit::core::use_backend(nullptr); }

  // The demonstration's main window with its pages, field messages on.
  void open_main() {
    kit::window_options w;
    w.title = "test";
    w.dialog = kitdemo::DLG_MAIN;
    w.toolbar = kitdemo::TOOLBAR;
    kit::WindowOpen(w);
    kit::WMessageEnable(kit::FieldChanged, 1);
    kit::WMessageEnable(kit::TabChanged, 1);
  }

  struct taken {
    int type = 0;
    kit::message msg;
  };

  // Takes every message the script produces until it runs out.
  std::vector<taken> drain() {
    std::vector<taken> out;
    try {
      for (;;) {
        taken t;
        kit::WMessage(t.type, t.msg);
        out.push_back(t);
      }
    } catch (const kit::headless::script_exhausted&) {
    }
    return out;
  }

  kit::headless::user user;
};

}  // namespace kit_test

#endif
