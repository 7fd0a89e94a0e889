// The EoS file commands as the push buttons run them: the program's main
// window in a headless kit with recorders in the procedure tables, a fixed
// clock, EoS records of given models and files written from them.
#ifndef KALVOR7_TESTS_FITTING_EOS_FILES_FIXTURE_H
#define KALVOR7_TESTS_FITTING_EOS_FILES_FIXTURE_H

#include <sstream>
#include <string>
#include <vector>

#include "files/file_headers.h"
#include "fit/kfit_fixtures.h"
#include "fitting/shell/main_loop_fixture.h"
#include "pelk_eos.h"
#include "files/vumo_eos_files.h"
#include "state/vumo_ids.h"

namespace fit_test {

// 20:45 on 15 December 2026.
inline constexpr kit::os::clock_reading FIXED_CLOCK{2026, 12, 15, 20, 45, 30};
inline constexpr const char* FIXED_SAVE_DATE = "15-Dec-2026 at 20:45";

class EosFileTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    kalvor7::program_clock = [] { return FIXED_CLOCK; };
    pelk_eos::init_err_eos();
    open_main_window();
  }
  void TearDown() override {
    kalvor7::program_clock = kit::os::read_clock;
    ShellTest::TearDown();
  }

  // A message from a page, as the loop leaves it for a push button.
  static void from_page(int page, int button = 0) { message(kit::PushButton, page, button, 0); }

  // An EoS of the given models with a title to recognise it by.
  static pelk_eos::EOS_TYPE eos_of(int imodel, int itherm, std::string title) {
    pelk_eos::EOS_TYPE e = kalvor7_test::fit_record(imodel, itherm, 0);
    e.title = std::move(title);
    e.params(1) = 100.0f;
    e.params(2) = 160.0f;
    e.params(3) = 4.0f;
    return e;
  }

  // The file as write_eos_file writes the record, without a header.
  static std::string eos_text(const pelk_eos::EOS_TYPE& e) {
    std::ostringstream out;
    pelk_eos::write_eos_file(e, out);
    return out.str();
  }
  std::string put_eos_file(const std::string& name, const pelk_eos::EOS_TYPE& e) {
    const std::string path = (start_ / name).string();
    write_text(path, eos_text(e));
    return path;
  }

  std::vector<std::string> box_texts() const {
    std::vector<std::string> out;
    for (const kit::headless::shown_box& b : user.boxes()) out.push_back(b.request.text);
    return out;
  }
};

}  // namespace fit_test

#endif
