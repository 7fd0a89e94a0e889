// The tables through which the shell reaches the fit tabs and the plot side:
// each tab carries its own row of the page table, every entry not yet built
// starts as a procedure that does nothing, recorders put in
// by a test are called with the arguments given, and the built-in tables
// come back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/headless.h"
#include "core/backend.h"
#include "resources/kalvor7_resources.h"
#include "kit.h"
#include "state/procedure_tables.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"

namespace {

using namespace kalvor7;

class ProcedureTables : public ::testing::Test {
 protected:
  // The preferences entry runs its dialog until "Exit": the user leaves it.
  void SetUp() override {
    kit::headless::use(user);
    kit::res::install(&resources());
    kit::WInitialise();
    user.click(ids::DLG_PREFERENCES, ids::PREF_EXIT);
  }
  void TearDown() override {
    restore_builtin_procedures();
    kit::core::use_backend(nullptr);
  }
  kit::headless::user user;
  std::vector<std::string> calls;
};

TEST_F(ProcedureTables, EachTabHoldsItsRowOfThePageTable) {
  const int tab_pages[] = {ids::PAGE_VOLUME, ids::PAGE_A, ids::PAGE_B, ids::PAGE_C, ids::PAGE_D};
  for (int k = 1; k <= ids::FIT_TABS; ++k) {
    ASSERT_NE(fit_tab(k).pages, nullptr);
    EXPECT_EQ(fit_tab(k).pages->page, tab_pages[k - 1]);
    EXPECT_EQ(fit_tab(k).pages->kind, k);
  }
}

TEST_F(ProcedureTables, EveryEntryStartsAsDoingNothing) {
  initialize_main_variables();
  const int before_plot = i_plot;
  for (int k = 1; k <= ids::FIT_TABS; ++k) {
    fit_tab_procedures& t = fit_tab(k);
    t.eos_page_changed();
    t.vcv_page_changed();
    t.tab_page_changed();
    t.write_tab_page();
    t.write_eos_page(t.pages->eos_pages[0]);
    t.write_vcv_page();
    t.write_axis_lists();
    t.show_data_fields(1);
    t.show_plot_fields(2);
    t.show_fit_fields(0);
    t.clear_tab();
  }
  plot_procedures& p = plot_side();
  // The plot engine's entries are its own routines.
  for (auto* f : {&p.preferences_default, &p.init_main_graph, &p.plot_header, &p.plotting_graph})
    ASSERT_TRUE(static_cast<bool>(*f));
  for (auto* f : {&p.plotting_confidence, &p.show_cursor_values, &p.print_plot, &p.save_plot,
                  &p.show_dialog_isothermals, &p.close_dialog_isothermals, &p.e_fc_isothermals, &p.e_fc_e,
                  &p.write_e_dialog, &p.clear_dialog_e}) {
    ASSERT_TRUE(static_cast<bool>(*f));
    (*f)();
  }
  p.dialog_plot_preferences(6);
  EXPECT_EQ(i_plot, before_plot);
}

TEST_F(ProcedureTables, RecordersReceiveTheCallsAndTheBuiltInTablesComeBack) {
  fit_tab(3).write_eos_page = [this](int page) { calls.push_back("b page " + std::to_string(page)); };
  fit_tab(5).show_plot_fields = [this](int mode) { calls.push_back("d plot " + std::to_string(mode)); };
  plot_side().dialog_plot_preferences = [this](int kind) { calls.push_back("prefs " + std::to_string(kind)); };
  plot_side().units_from_graphics = [](float gx, float gy, float& x, float& y) {
    x = 10.0f * gx;
    y = 100.0f * gy;
  };

  fit_tab(ids::place_of(ids::PAGE_EOS_B2).kind).write_eos_page(ids::PAGE_EOS_B2);
  fit_tab(5).show_plot_fields(2);
  fit_tab(1).write_eos_page(ids::PAGE_EOS_V1);  // another tab's entry: still nothing
  plot_side().dialog_plot_preferences(4);
  float x = 0.0f, y = 0.0f;
  plot_side().units_from_graphics(0.5f, 0.5f, x, y);
  EXPECT_EQ(calls, (std::vector<std::string>{"b page 103", "d plot 2", "prefs 4"}));
  EXPECT_EQ(x, 5.0f);
  EXPECT_EQ(y, 50.0f);

  restore_builtin_procedures();
  fit_tab(3).write_eos_page(ids::PAGE_EOS_B2);
  fit_tab(5).show_plot_fields(2);
  plot_side().dialog_plot_preferences(4);
  EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
