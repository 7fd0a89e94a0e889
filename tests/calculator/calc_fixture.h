// A fresh calculator run in folders of its own: a scratch HOME (where the
// settings file lives) and a scratch start folder, a scripted user, and the
// program's arguments.
#ifndef KALVOR7_TESTS_CALCULATOR_CALC_FIXTURE_H
#define KALVOR7_TESTS_CALCULATOR_CALC_FIXTURE_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backend/headless/headless.h"
#include "core/model.h"
#include "file_text.h"
#include "kit.h"
#include "pelk_io_messages.h"
#include "vumo_parameters.h"
#include "vumo_procedures.h"

namespace calc_test {

namespace fs = std::filesystem;

using kalvor7_test::read_lines;
using kalvor7_test::read_text;
using kalvor7_test::split_lines;
using kalvor7_test::write_text;

class CalcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* home = std::getenv("HOME");
    old_home_ = home ? home : "";
    old_dir_ = fs::current_path();
    char pattern[] = "/tmp/vumocalc_test_XXXXXX";
    root_ = fs::path(::mkdtemp(pattern));
    home_ = root_ / "home";
    start_ = root_ / "start";
    fs::create_directories(home_);
    fs::create_directories(start_);
    ::setenv("HOME", home_.c_str(), 1);
    fs::current_path(start_);
    kit::headless::use(user);
  }
  void TearDown() override {
    kit::core::use_backend(nullptr);
    pelk_io_messages::set_message_hook({});
    fs::current_path(old_dir_);
    ::setenv("HOME", old_home_.c_str(), 1);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path settings_path() const { return home_ / ".vumocalc_set"; }

  // Runs the whole program with these arguments; the script must end with
  // a close request. False when the script ran out first.
  bool run_program(std::vector<std::string> args = {}) {
    std::vector<const char*> argv{"vumocalc"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    kit::IOsSetArguments(static_cast<int>(argv.size()), argv.data());
    try {
      status_ = vumocalc::run();
    } catch (const kit::headless::script_exhausted& e) {
      ADD_FAILURE() << e.what();
      return false;
    }
    return true;
  }

  // A script step that keeps the root window and the status bar as they
  // stand while the program waits.
  void capture_window() {
    user.run([this] {
      const kit::core::window_state* w = kit::core::find_window(0);
      ASSERT_NE(w, nullptr);
      window_ = *w;
      status_text_ = kit::core::state().status_texts.empty() ? "" : kit::core::state().status_texts[0];
    });
  }

  std::string status_bar() const {
    const auto& t = kit::core::state().status_texts;
    return t.empty() ? std::string() : t[0];
  }

  kit::headless::user user;
  fs::path root_, home_, start_;
  kit::core::window_state window_;
  std::string status_text_;
  int status_ = -1;

 private:
  std::string old_home_;
  fs::path old_dir_;
};

}  // namespace calc_test

#endif
