// A fresh run of the fitting program in folders of its own: a scratch HOME
// (where the settings file lives), a scratch start folder, an install folder
// for KALVOR7, and a scripted user on the kit's headless backend.
#ifndef KALVOR7_TESTS_FITTING_FIT_FIXTURE_H
#define KALVOR7_TESTS_FITTING_FIT_FIXTURE_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "backend/headless/headless.h"
#include "core/model.h"
#include "file_text.h"
#include "kit.h"
#include "pelk_io_messages.h"
#include "shell/settings.h"
#include "state/vumo_parameters.h"

namespace fit_test {

namespace fs = std::filesystem;

using kalvor7_test::read_lines;
using kalvor7_test::read_text;
using kalvor7_test::split_lines;
using kalvor7_test::write_text;

// Sets an environment variable for the life of the object (unset: nullopt),
// and puts the old value back.
class scoped_env {
 public:
  scoped_env(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  ~scoped_env() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }
  scoped_env(const scoped_env&) = delete;
  scoped_env& operator=(const scoped_env&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class FitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = fs::current_path();
    char pattern[] = "/tmp/kalvor7_test_XXXXXX";
    root_ = fs::path(::mkdtemp(pattern));
    home_ = root_ / "home";
    start_ = root_ / "start";
    install_ = root_ / "install";
    fs::create_directories(home_);
    fs::create_directories(start_);
    fs::create_directories(install_ / "Html");
    fs::current_path(start_);
    home_env_.emplace("HOME", home_.string());
    kalvor_env_.emplace("KALVOR7", install_.string());
    viewer_env_.emplace("KALVOR7_HELP_VIEWER", std::nullopt);
    kit::headless::use(user);
    kit::WInitialise();
    kalvor7::startup_errors.clear();
  }
  void TearDown() override {
    kit::core::use_backend(nullptr);
    pelk_io_messages::set_message_hook({});
    fs::current_path(old_dir_);
    viewer_env_.reset();
    kalvor_env_.reset();
    home_env_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path settings_path() const { return home_ / ".kalvor7_set"; }

  std::string cwd() const { return fs::current_path().string(); }

  kit::headless::user user;
  fs::path root_, home_, start_, install_;
  std::optional<scoped_env> home_env_, kalvor_env_, viewer_env_;

 private:
  fs::path old_dir_;
};

}  // namespace fit_test

#endif
