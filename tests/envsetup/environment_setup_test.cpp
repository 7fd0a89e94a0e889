// The set-up tool's decisions and file access, driven directly: the debug
// argument, the shell kind, resource matching, probing and appending.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "environment_setup.h"
#include "scratch.h"

using namespace kalvor_environment;
using namespace envsetup_test;

TEST(EnvironmentSetup, DebugArgument) {
  struct row {
    const char* name;
    std::optional<std::string> arg;
    bool debug;
  };
  const row rows[] = {
      {"no argument", std::nullopt, false},
      {"empty argument", "", false},
      {"upper case", "DEBUG", true},
      {"lower case", "debug", true},
      {"leading and trailing blanks", "   Debug  ", true},
      {"longer word", "DEBUGGING", false},
      {"other word", "help", false},
      {"word before it", "x debug", false},
      // Only the first 40 characters count: DEBUG ending at 40 still fits...
      {"DEBUG within 40 characters", std::string(35, ' ') + "DEBUG", true},
      // ...one more blank in front cuts it to DEBU.
      {"DEBUG cut at 40 characters", std::string(36, ' ') + "DEBUG", false},
      // Text past the 40th character is never seen.
      {"text after the 40th character", "DEBUG" + std::string(35, ' ') + "X", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(is_debug_command(r.arg), r.debug);
  }
}

TEST(EnvironmentSetup, ShellKind) {
  struct row {
    const char* value;
    shell_kind kind;
  };
  const row rows[] = {
      {"/bin/bash", shell_kind::bash},
      {"/usr/local/bin/BASH  ", shell_kind::bash},
      {"/bin/zsh", shell_kind::zsh},
      {"/opt/Zsh", shell_kind::zsh},
      {"/opt/bash-5/bin/zsh", shell_kind::zsh},
      {"/opt/zsh/bin/bash", shell_kind::zsh},
      {"/bin/sh", shell_kind::none},
      {"/usr/bin/fish", shell_kind::none},
      {"", shell_kind::none},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.value);
    EXPECT_EQ(classify_shell(r.value), r.kind);
  }
}

TEST(EnvironmentSetup, FontResourceMatching) {
  struct row {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string_view> missing;  // resource names, in table order
  };
  const std::vector<std::string_view> all = {"Wint*xftName",     "Wint*xftSize",
                                             "Wint*xftNameMenu", "Wint*xftSizeMenu",
                                             "Wint*xftNameStatus", "Wint*xftSizeStatus"};
  auto all_but = [&](std::initializer_list<std::string_view> present) {
    std::vector<std::string_view> v;
    for (auto n : all)
      if (std::find(present.begin(), present.end(), n) == present.end()) v.push_back(n);
    return v;
  };
  const row rows[] = {
      {"no lines", {}, all},
      {"a longer name is another resource", {"Wint*xftNameMenu: Helvetica"},
       all_but({"Wint*xftNameMenu"})},
      {"size menu does not satisfy size", {"Wint*xftSizeMenu: 12"}, all_but({"Wint*xftSizeMenu"})},
      {"blanks around the name", {"  \tWint*xftSize \t:10"}, all_but({"Wint*xftSize"})},
      {"empty value still defines it", {"Wint*xftName:"}, all_but({"Wint*xftName"})},
      {"comment", {"  ! Wint*xftSize: 8", "!Wint*xftName: Verdana"}, all},
      {"directive", {"#Wint*xftName: Verdana"}, all},
      {"other letter case", {"wint*xftsize: 8", "WINT*XFTNAME: Verdana"}, all},
      {"no colon", {"Wint*xftSizeStatus 8"}, all},
      {"name only inside the value", {"*font: Wint*xftName", "x Wint*xftSize: 8"}, all},
      {"other binding", {"Wint.xftName: Verdana", "*xftSize: 8"}, all},
      {"continued value is no definition",
       {"*title: one \\", "Wint*xftName: Verdana", "Wint*xftSize: 8"},
       all_but({"Wint*xftSize"})},
      {"all present, any order",
       {"Wint*xftSizeStatus: 9", "Wint*xftNameStatus: A", "Wint*xftSizeMenu: 9",
        "Wint*xftNameMenu: A", "Wint*xftSize: 9", "Wint*xftName: A"},
       {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<std::string_view> expected_lines;
    for (const auto& res : font_resources)
      if (std::find(r.missing.begin(), r.missing.end(), res.name) != r.missing.end())
        expected_lines.push_back(res.line);
    EXPECT_EQ(missing_resource_lines(r.lines), expected_lines);
  }
}

TEST(EnvironmentSetup, ProbeSeesSizeAndLastByte) {
  scratch_folder dir;
  struct row {
    const char* name;
    std::optional<std::string> body;  // none: a folder of that name
    bool readable;
    std::uintmax_t size;
    bool ends_with_newline;
  };
  const row rows[] = {
      {"empty", "", true, 0, false},
      {"final newline", "a\nb\n", true, 4, true},
      {"no final newline", "a\nb", true, 3, false},
      {"carriage return last", "a\r", true, 2, false},
      {"folder", std::nullopt, false, 0, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const fs::path p = dir.path() / r.name;
    if (r.body)
      write_file(p, *r.body);
    else
      fs::create_directory(p);
    const file_probe got = probe_file(p.string());
    EXPECT_EQ(got.readable, r.readable);
    EXPECT_EQ(got.size, r.size);
    EXPECT_EQ(got.ends_with_newline, r.ends_with_newline);
    EXPECT_EQ(got.problem.empty(), r.readable);
  }
  EXPECT_FALSE(probe_file((dir.path() / "missing").string()).readable);
}

TEST(EnvironmentSetup, AppendRefusesWhatItMustNotTouch) {
  scratch_folder dir;
  const fs::path existing = dir.path() / "existing";
  write_file(existing, "keep\n");
  const fs::path folder = dir.path() / "folder";
  fs::create_directory(folder);
  const fs::path dangling = dir.path() / "dangling";
  fs::create_symlink("nowhere/target", dangling);

  struct row {
    const char* name;
    fs::path file;
    bool create_new;
    std::string_view problem_part;
  };
  const row rows[] = {
      {"new file over an existing one", existing, true, ""},
      {"new file through a dangling link", dangling, true, "symbolic link"},
      {"existing file that is missing", dir.path() / "missing", false, ""},
      {"folder", folder, false, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::string problem;
    EXPECT_FALSE(append_to_file(r.file.string(), "added\n", r.create_new, problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_NE(problem.find(r.problem_part), std::string::npos) << problem;
  }
  EXPECT_EQ(read_file(existing), "keep\n");
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

TEST(EnvironmentSetup, AppendAddsBytesAtTheEnd) {
  scratch_folder dir;
  const fs::path p = dir.path() / "f";
  std::string problem;
  ASSERT_TRUE(append_to_file(p.string(), "one\n", true, problem)) << problem;
  ASSERT_TRUE(append_to_file(p.string(), "two", false, problem)) << problem;
  ASSERT_TRUE(append_to_file(p.string(), "", false, problem)) << problem;
  EXPECT_EQ(read_file(p), "one\ntwo");
}
