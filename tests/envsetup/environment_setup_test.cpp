// The set-up tool's decisions and file access, driven directly: the debug
// and help arguments, the install folder and its block, the shell kind,
// resource matching, probing and appending.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "environment_setup.h"
#include "scratch.h"

using namespace kalvor_environment;
using namespace envsetup_test;

// Calls the set-up functions in the test's own process and compares what they return, and what
// they leave on disk, with tables of expected results. Most tests declare a local row type, fill a
// table and loop over it; SCOPED_TRACE puts the row's name into a failure message, and EXPECT lets
// the later rows still run. The tests that touch files make a scratch folder of their own, so no
// test depends on another or on their order. The install block is checked twice: as text, and by
// what /bin/sh makes of it through shell_reads.
TEST(EnvironmentSetup, DebugArgument) {
  struct row {
    const char* name;
    std::optional<std::string> arg;
    bool debug;
  };
  // The whole trimmed word must match, whatever its letter case: "   Debug  " counts, "DEBUGGING"
  // and "x debug" do not. An argument that is absent and one that is empty are separate rows
  // because the function takes an optional.
  const row rows[] = {
      {"no argument", std::nullopt, false},
      {"empty argument", "", false},
      {"upper case", "DEBUG", true},
      {"lower case", "debug", true},
      {"leading and trailing blanks", "   Debug  ", true},
      {"longer word", "DEBUGGING", false},
      {"other word", "help", false},
      {"help's dashes", "--debug", false},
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

TEST(EnvironmentSetup, HelpArgument) {
  struct row {
    const char* name;
    std::optional<std::string> arg;
    bool help;
  };
  // Again the whole trimmed text is compared, so "--help me" is no request for help. The dashes
  // matter too: "-h", "--help" and "help" pass, while "-help" does not.
  const row rows[] = {
      {"no argument", std::nullopt, false},
      {"--help", "--help", true},
      {"-h", "-h", true},
      {"help", "help", true},
      {"upper case, blanks", "  --HELP ", true},
      {"-H", "-H", true},
      {"debug", "DEBUG", false},
      {"longer word", "--helpful", false},
      {"single dash word", "-help", false},
      {"two words", "--help me", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(is_help_command(r.arg), r.help);
  }
}

TEST(EnvironmentSetup, InstallFolderIsTheToolsOwnWhenTheProgramsStandThere) {
  scratch_folder dir;
  const fs::path installed = dir.path() / "kalvor7";
  const fs::path alone = dir.path() / "alone";
  const fs::path named_only = dir.path() / "named";
  fs::create_directories(installed);
  fs::create_directories(alone);
  fs::create_directories(named_only / "Kalvor7-GUI");  // a folder is no program
  // An empty file is enough here: the folder is expected to be accepted because a regular file of
  // that name stands in it, whatever its contents.
  write_file(installed / "Kalvor7-GUI", "");
  struct row {
    const char* name;
    std::optional<std::string> folder;
    std::string expected;
  };
  // A folder without the program, or one that is unknown or empty, falls back to the fixed
  // default. The trailing separator must go because the returned text is compared as a plain
  // string, in which "x/kalvor7/" and "x/kalvor7" differ.
  const row rows[] = {
      {"programs side by side", installed.string(), installed.string()},
      {"trailing separator dropped", installed.string() + "/", installed.string()},
      {"tool alone", alone.string(), "/Applications/Kalvor7"},
      {"a folder named like the program", named_only.string(), "/Applications/Kalvor7"},
      {"own folder unknown", std::nullopt, "/Applications/Kalvor7"},
      {"own folder empty", "", "/Applications/Kalvor7"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(install_folder_for(r.folder), r.expected);
  }
}

// What a POSIX shell makes of the block: KALVOR7 and PATH as it exports them.
std::string shell_reads(const std::string& block, const std::string& probe) {
  scratch_folder dir;
  const fs::path script = dir.path() / "block.sh";
  const fs::path out = dir.path() / "out";
  // The probe is put straight after the block, so the block has to end in a newline. The double
  // quotes around the probe keep a folder name with blanks in one piece, and printf '%s' adds no
  // newline, so the output can be compared exactly.
  write_file(script, block + "printf '%s' \"" + probe + "\" > '" + out.string() + "'\n");
  // PATH gets a known value in the same shell before the script is sourced, which makes the
  // expected result predictable: "/usr/bin:/bin:" followed by the folder.
  const std::string command = "PATH=/usr/bin:/bin; . '" + script.string() + "'";
  std::vector<std::string> args = {"/bin/sh", "-c", command};
  // argv holds pointers into the strings of args, so args must be complete before this loop and
  // stay unchanged until the shell has been started.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, hence the full path of the shell in args. The text returned
  // on failure equals none of the expected folders, so the caller's comparison fails and shows it.
  if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return "(no shell)";
  // The wait has to come before the read: once the shell has ended, its output file is complete.
  int status = 0;
  ::waitpid(pid, &status, 0);
  return read_file(out);
}

TEST(EnvironmentSetup, TheBlockSetsTheFolderWhateverItsName) {
  struct row {
    const char* name;
    std::string folder;
    std::string line;  // the KALVOR7 line of the block
  };
  // A name of plain characters stays bare and others go into single quotes, inside which the shell
  // expands neither $HOME nor backquotes. A single quote cannot stand inside such quotes, so for
  // "it's" the quoting is closed, an escaped quote added and the quoting opened again: 'it'\''s'.
  const row rows[] = {
      {"the default", "/Applications/Kalvor7", "KALVOR7=/Applications/Kalvor7"},
      {"plain characters", "/home/u/k7-1.0_x+y,z:w@h%", "KALVOR7=/home/u/k7-1.0_x+y,z:w@h%"},
      {"a blank", "/home/u/my apps/k7", "KALVOR7='/home/u/my apps/k7'"},
      {"a single quote", "/home/u/it's", "KALVOR7='/home/u/it'\\''s'"},
      {"shell syntax", "/tmp/$HOME `id` \"x\";ls", "KALVOR7='/tmp/$HOME `id` \"x\";ls'"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string block = install_block(r.folder);
    EXPECT_EQ(block, "### Kalvor7 ###\n" + r.line + "\nPATH=$PATH:$KALVOR7\nexport PATH KALVOR7\n###############\n");
    EXPECT_EQ(shell_reads(block, "$KALVOR7"), r.folder);
    // The folder comes last in PATH, so the entries the user already had are searched first.
    EXPECT_EQ(shell_reads(block, "$PATH"), "/usr/bin:/bin:" + r.folder);
  }
}

TEST(EnvironmentSetup, ShellKind) {
  struct row {
    const char* value;
    shell_kind kind;
  };
  // The name is looked for anywhere in the path, not just in its last part, and zsh wins when both
  // occur: "/opt/zsh/bin/bash" counts as zsh although the program is bash.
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
  // Keeps the order of all, as the missing lists need. The views it returns point at string
  // literals, so they stay valid after the lambda's own vector is gone.
  auto all_but = [&](std::initializer_list<std::string_view> present) {
    std::vector<std::string_view> v;
    for (auto n : all)
      if (std::find(present.begin(), present.end(), n) == present.end()) v.push_back(n);
    return v;
  };
  // A resource counts as present when its exact name, letter case included, stands before a colon,
  // with blanks around it allowed. In the continued value row the first line ends in a backslash,
  // so the xftName line belongs to that value and the xftSize line after it is the one definition
  // found.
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
    // The expected lines are taken from font_resources itself, in its order, so the test checks
    // which lines are chosen and in what order without repeating their default values.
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
    // The row's name doubles as the file's name, so the names in this table must differ from each
    // other and be valid file names.
    const fs::path p = dir.path() / r.name;
    if (r.body)
      write_file(p, *r.body);
    else
      fs::create_directory(p);
    const file_probe got = probe_file(p.string());
    EXPECT_EQ(got.readable, r.readable);
    EXPECT_EQ(got.size, r.size);
    EXPECT_EQ(got.ends_with_newline, r.ends_with_newline);
    // The problem text is empty exactly when the file could be read; the folder row checks the
    // other side, a problem with size 0.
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
  // An empty problem_part is found in any string, so for those rows the check that counts is that
  // some problem was given; the link row also asks for its wording.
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
  // A refusal must leave no trace: the old bytes stay, the link is still a link, and neither its
  // target's folder nor the missing file has been made.
  EXPECT_EQ(read_file(existing), "keep\n");
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

TEST(EnvironmentSetup, AppendAddsBytesAtTheEnd) {
  scratch_folder dir;
  const fs::path p = dir.path() / "f";
  std::string problem;
  // create_new is true just for the first call, when the file does not exist yet. The later calls
  // add their bytes with no separator, and an empty text succeeds without changing anything, which
  // gives "one\ntwo".
  ASSERT_TRUE(append_to_file(p.string(), "one\n", true, problem)) << problem;
  ASSERT_TRUE(append_to_file(p.string(), "two", false, problem)) << problem;
  ASSERT_TRUE(append_to_file(p.string(), "", false, problem)) << problem;
  EXPECT_EQ(read_file(p), "one\ntwo");
}
