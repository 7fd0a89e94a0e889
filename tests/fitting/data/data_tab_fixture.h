// The fitting program's main window with its own Data page procedures, and
// the small data files of tests/data/data_tab: Open and Close through the
// scripted file chooser, and what the main panel then shows.
#ifndef KALVOR7_TESTS_FITTING_DATA_TAB_FIXTURE_H
#define KALVOR7_TESTS_FITTING_DATA_TAB_FIXTURE_H

#include <string>
#include <vector>

#include "fitting/shell/main_loop_fixture.h"
#include "data/vumo_dialog_data.h"
#include "state/vumo_ids.h"

namespace data_test {

namespace ids = kalvor7::ids;
namespace fs = std::filesystem;
using fit_test::write_text;

inline std::string data_file(const std::string& name) {
  return std::string(KALVOR7_TEST_DATA) + "/data_tab/" + name;
}

class DataTest : public fit_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    kalvor7::restore_builtin_procedures();
    kalvor7::show_data_all = false;
    kalvor7::sort_data = false;
    kalvor7::jsort = kalvor7::isort = 0;
    kalvor7::n_grp = 0;
    kalvor7::m_grp.fill("");
    kalvor7::ncdat = 0;  // no reset clears it: an earlier test's load leaves its count
    open_main_window();
    kalvor7::control_toolbar_1(0);
    kalvor7::initial_dialogs_conditions();
  }
  void TearDown() override {
    kalvor7::show_data_all = false;
    kalvor7::sort_data = false;
    kalvor7::jsort = kalvor7::isort = 0;
    kalvor7::n_grp = 0;
    kalvor7::m_grp.fill("");
    kalvor7::nsort = {};
    kalvor7::exit_code = 0;
    ShellTest::TearDown();
  }

  // The Open command with the chooser answering `path`.
  void open(const std::string& path) {
    user.answer_file(path);
    kalvor7::em_open();
  }

 public:
  static const kit::core::field_state& field(int dialog, int id) {
    return *kit::core::find_dialog(dialog)->field(id);
  }
  // State of a page of the main tab control: 0 disabled, 1 enabled.
  static int page_state(int page) {
    const kit::core::tab_state& t = field(ids::DLG_MAIN_PANEL, ids::TAB_MAIN).tab;
    for (std::size_t i = 0; i < t.pages.size(); ++i)
      if (t.pages[i] == page) return t.states[i];
    return -1;
  }
  static int current_page() { return field(ids::DLG_MAIN_PANEL, ids::TAB_MAIN).tab.current; }
  static std::string label() { return field(ids::DLG_MAIN_PANEL, ids::FLD_DATA_FILE).text; }
  static int toolbar_state(int command) {
    int s = -1;
    kit::WMenuGetState(command, 1, s);
    return s;
  }
  static const kit::core::grid_state& grid() { return field(ids::PAGE_DATA, ids::DATA_GRID).grid; }
  static std::string cell(int column, int row) { return grid().at(column, row).text; }
  static std::string text_of(int id) { return field(ids::PAGE_DATA, id).text; }
  static std::vector<std::string> headers() {
    std::vector<std::string> h;
    for (const auto& c : grid().columns) h.push_back(c.header);
    return h;
  }
};

}  // namespace data_test

#endif
