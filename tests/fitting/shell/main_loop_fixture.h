// The fitting program's shell with recorders in the procedure tables: every
// call the shell makes into a fit tab, the plot side or the "Data" page is
// written down by name, so a test states what a message must call, in order.
#ifndef KALVOR7_TESTS_FITTING_MAIN_LOOP_FIXTURE_H
#define KALVOR7_TESTS_FITTING_MAIN_LOOP_FIXTURE_H

#include <string>
#include <vector>

#include "fitting/fit_fixture.h"
#include "resources/kalvor7_resources.h"
#include "state/procedure_tables.h"
#include "shell/vumo_procedures.h"

namespace fit_test {

class ShellTest : public FitTest {
 protected:
  void SetUp() override {
    FitTest::SetUp();
    kit::res::install(&kalvor7::resources());
    kit::WInitialise();
    kalvor7::initialize_main_variables();
    kalvor7::plot_active.fill(false);
    kalvor7::replot = false;
    kalvor7::dat = {};
    install_recorders();
  }
  void TearDown() override {
    kalvor7::restore_builtin_procedures();
    kalvor7::plot_active.fill(false);
    kalvor7::replot = false;
    kalvor7::dat = {};
    FitTest::TearDown();
  }

  // The main window without the loop, for calling handlers one by one.
  void open_main_window() {
    kalvor7::main_window();
    calls.clear();
  }

  // Runs the whole program; the script must end it. False when the script
  // ran out first.
  bool run_program() {
    try {
      status = kalvor7::run();
    } catch (const kit::headless::script_exhausted& e) {
      ADD_FAILURE() << e.what();
      return false;
    }
    return true;
  }

  // A message as the loop takes it.
  static void message(int type, int win, int value1, int value2) {
    kalvor7::evento = type;
    kalvor7::mensaje = {};
    kalvor7::mensaje.win = win;
    kalvor7::mensaje.value1 = value1;
    kalvor7::mensaje.value2 = value2;
  }

  std::vector<std::string> calls;
  int status = -1;

 private:
  void install_recorders() {
    using namespace kalvor7;
    for (int k = 1; k <= ids::FIT_TABS; ++k) {
      fit_tab_procedures& t = fit_tab(k);
      const std::string tag = std::to_string(k) + ":";
      auto plain = [this, tag](const char* name) { return [this, tag, name] { calls.push_back(tag + name); }; };
      auto with = [this, tag](const char* name) {
        return [this, tag, name](int v) { calls.push_back(tag + name + "(" + std::to_string(v) + ")"); };
      };
      t.eos_page_changed = plain("eos_page_changed");
      t.vcv_page_changed = plain("vcv_page_changed");
      t.tab_page_changed = plain("tab_page_changed");
      t.write_tab_page = plain("write_tab_page");
      t.write_eos_page = with("write_eos_page");
      t.write_vcv_page = plain("write_vcv_page");
      t.write_axis_lists = plain("write_axis_lists");
      t.show_data_fields = with("show_data_fields");
      t.show_plot_fields = with("show_plot_fields");
      t.show_fit_fields = with("show_fit_fields");
      t.clear_tab = plain("clear_tab");
    }
    plot_procedures& p = plot_side();
    auto plain = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
    p.preferences_default = plain("preferences_default");
    p.init_main_graph = plain("init_main_graph");
    p.plot_header = plain("plot_header");
    p.plotting_graph = plain("plotting_graph");
    p.plotting_confidence = plain("plotting_confidence");
    p.show_cursor_values = plain("show_cursor_values");
    p.print_plot = plain("print_plot");
    p.save_plot = plain("save_plot");
    // Plot units that differ from graphics units on both axes.
    p.units_from_graphics = [](float gx, float gy, float& x, float& y) {
      x = 10.0f * gx;
      y = 100.0f * gy + 1.0f;
    };
    p.dialog_plot_preferences = [this](int k) { calls.push_back("dialog_plot_preferences(" + std::to_string(k) + ")"); };
    p.show_dialog_isothermals = plain("show_dialog_isothermals");
    p.close_dialog_isothermals = plain("close_dialog_isothermals");
    p.e_fc_isothermals = plain("e_fc_isothermals");
    p.e_fc_e = plain("e_fc_e");
    p.write_e_dialog = plain("write_e_dialog");
    p.clear_dialog_e = plain("clear_dialog_e");
    data_procedures& d = data_side();
    d.e_fc_data = plain("e_fc_data");
    d.write_data_dialog = plain("write_data_dialog");
    d.show_all = plain("show_all");
    d.set_group = plain("set_group");
    d.setting_v0_dialog = [this](int k) { calls.push_back("setting_v0_dialog(" + std::to_string(k) + ")"); };
    d.setting_d0_dialog = plain("setting_d0_dialog");
  }
};

using calls_t = std::vector<std::string>;

}  // namespace fit_test

#endif
