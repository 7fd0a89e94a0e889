// The real program, run with a temporary HOME and an environment of the
// test's own (no shell in between): which start-up file gets the install
// block, that the user's bytes, permissions and links survive, the X resource
// lines, the failures and the debug report.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "scratch.h"

using namespace envsetup_test;

namespace {

// Runs the built program as a child process and checks its exit status, its two outputs and the
// files it leaves in a temporary HOME. A test first fills HOME with put and changes env, then
// calls run, which passes env on as it stands at that moment, waits for the program and returns a
// run_result. The ToolRun fixture is made anew for each test, so tests share no state; loops
// inside a test do share it and must reset HOME and env themselves. Expected texts write HOME as
// {H}, which replace_home fills in, and snapshot records a folder tree to compare before and after
// a run.
struct run_result {
  int status = -1;  // exit status, -1 when the program did not exit normally
  std::string out;
  std::string err;
};

class ToolRun : public ::testing::Test {
 protected:
  scratch_folder scratch;
  // Lies one level below the scratch folder, so that the captured outputs and a copied program
  // stay outside HOME and do not turn up in listing().
  fs::path home;
  // The child's whole environment; a missing key is an unset variable.
  std::map<std::string, std::string> env;
  // The user the program runs as (the superuser's tests take another one,
  // whom mode bits stop); none: the test's own.
  std::optional<std::pair<uid_t, gid_t>> as_user;
  // The program run: the built one, or a copy another user can reach.
  fs::path program = KALVOR7_ENVSETUP_PROGRAM;

  void SetUp() override {
    // A fatal failure in SetUp makes the framework skip the test body, so no test goes on with an
    // empty path in place of its folder.
    ASSERT_FALSE(scratch.path().empty());
    home = scratch.path() / "home";
    fs::create_directory(home);
    // KALVOR7 is left out on purpose: with it set, the program leaves the shell start-up file
    // alone. Tests that want that case add the key.
    env = {{"HOME", home.string()}, {"PATH", "/usr/bin:/bin"}, {"SHELL", "/bin/bash"}};
  }

  // Without arg the program gets no argument at all, while "" hands it an empty one; the tests use
  // both.
  run_result run(std::optional<std::string> arg = std::nullopt) {
    const fs::path out_file = scratch.path() / "stdout";
    const fs::path err_file = scratch.path() / "stderr";
    std::vector<std::string> args = {program.string()};
    if (arg) args.push_back(*arg);
    std::vector<std::string> vars;
    for (const auto& [k, v] : env) vars.push_back(k + "=" + v);
    // Both lists hold pointers into the strings of args and vars, so those vectors must be
    // complete before this point and must not change until the child has started. A null pointer
    // ends each list, as exec requires.
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);

    run_result r;
    pid_t pid = 0;
    int rc = 0;
    // posix_spawn has no way to set an arbitrary user and group, so running as another user takes
    // fork and exec by hand.
    if (as_user) {
      // The parent opens the files before the fork, with its own rights, because the other user
      // may not be able to create files in the scratch folder. O_CLOEXEC closes these descriptors
      // at exec, while the copies made by dup2 do not carry the flag and stay open as 0, 1 and 2.
      const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
      const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      pid = ::fork();
      if (pid == 0) {
        // The order matters: the supplementary groups and the group are changed first, since after
        // setuid the process has lost the right to do so. A failed step ends the child with 126
        // and a failed exec with 127; _exit is used so that the child does not run the test
        // program's exit handlers or flush its buffers a second time.
        if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::setgroups(0, nullptr) != 0 ||
            ::setgid(as_user->second) != 0 || ::setuid(as_user->first) != 0)
          ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
      }
      ::close(in);
      ::close(out);
      ::close(err);
      rc = pid < 0 ? errno : 0;
    } else {
      posix_spawn_file_actions_t fa;
      posix_spawn_file_actions_init(&fa);
      // Reading from /dev/null gives an immediate end of file, so the program cannot hang waiting
      // for input.
      posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
      posix_spawn_file_actions_addopen(&fa, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      posix_spawn_file_actions_addopen(&fa, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
      posix_spawn_file_actions_destroy(&fa);
    }
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded and r
    // is returned with its status still -1, which also fails the callers' checks on status.
    if (rc != 0) {
      ADD_FAILURE() << "cannot start " << argv[0];
      return r;
    }
    int ws = 0;
    ::waitpid(pid, &ws, 0);
    // A program ended by a signal leaves the status at -1, which no exit status can equal.
    if (WIFEXITED(ws)) r.status = WEXITSTATUS(ws);
    r.out = read_file(out_file);
    r.err = read_file(err_file);
    // The outputs are removed once read, so a later run in the same test starts without them.
    fs::remove(out_file);
    fs::remove(err_file);
    return r;
  }

  fs::path at(const std::string& name) const { return home / name; }
  void put(const std::string& name, std::string_view body) { write_file(at(name), body); }
  std::string get(const std::string& name) const { return read_file(at(name)); }

  // The names in HOME, sorted.
  std::vector<std::string> listing() const {
    // Covers HOME itself without going into its folders, dot files included. The iterator gives no
    // fixed order, hence the sort before any comparison.
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(home)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }
};

std::string replace_home(std::string text, const std::string& home) {
  // The search goes on behind the inserted text; otherwise a home path that itself contained "{H}"
  // would be replaced for ever.
  for (std::size_t at = text.find("{H}"); at != std::string::npos; at = text.find("{H}", at)) {
    text.replace(at, 3, home);
    at += home.size();
  }
  return text;
}

}  // namespace

TEST_F(ToolRun, StartupFileFollowsShellAndExistingFiles) {
  struct row {
    const char* name;
    const char* shell;
    std::vector<std::string> present;
    std::string target;
  };
  // The first existing file wins: .bashrc, .bash_profile, .profile for bash, and .zshrc,
  // .zprofile, .profile for zsh. With none of them there, the shell's rc file is made, even if
  // files of the other shell exist.
  const row rows[] = {
      {"bash, all three", "/bin/bash", {".bashrc", ".bash_profile", ".profile"}, ".bashrc"},
      {"bash, profile files", "/bin/bash", {".bash_profile", ".profile"}, ".bash_profile"},
      {"bash, only .profile", "/bin/bash", {".profile"}, ".profile"},
      {"bash, none", "/bin/bash", {}, ".bashrc"},
      {"bash, only zsh files", "/usr/local/bin/bash", {".zshrc", ".zprofile"}, ".bashrc"},
      {"zsh, all three", "/bin/zsh", {".zshrc", ".zprofile", ".profile"}, ".zshrc"},
      {"zsh, profile files", "/bin/zsh", {".zprofile", ".profile"}, ".zprofile"},
      {"zsh, only .profile", "/bin/zsh", {".profile"}, ".profile"},
      {"zsh, none", "/bin/zsh", {}, ".zshrc"},
      {"zsh, only bash files", "/bin/ZSH", {".bashrc", ".bash_profile"}, ".zshrc"},
      {"both names count as zsh", "/opt/Bash-tools/bin/zsh", {".bashrc", ".zshrc"}, ".zshrc"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Rows share the fixture, so HOME is emptied; files left by an earlier row would change which
    // one is chosen.
    fs::remove_all(home);
    fs::create_directory(home);
    env["SHELL"] = r.shell;
    for (const auto& f : r.present) put(f, "# " + f + "\n");

    const run_result got = run();
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, "");
    EXPECT_EQ(got.err, "");
    const bool is_new = std::find(r.present.begin(), r.present.end(), r.target) == r.present.end();
    // A file that was there keeps its comment line with the block behind it; a new one holds
    // nothing but the block.
    EXPECT_EQ(get(r.target), (is_new ? "" : "# " + r.target + "\n") + std::string(expected_block));
    for (const auto& f : r.present) {
      if (f == r.target) continue;
      EXPECT_EQ(get(f), "# " + f + "\n") << f;
    }
    std::vector<std::string> names = r.present;
    if (is_new) names.push_back(r.target);
    // HOME starts without this file, so the program makes it for its font lines in each row,
    // whatever the shell.
    names.push_back(".Xresources");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(listing(), names);
  }
}

TEST_F(ToolRun, ExistingStartupFileKeepsEveryByte) {
  // Holds what a rewrite by lines could lose: blanks at line ends, a 300-character line, an empty
  // line, a carriage return and a last line without newline.
  const std::string old = "export A=1   \n" + std::string(300, 'x') + "\n\nwindows line\r\n" +
                          "last line without newline \t ";
  put(".bashrc", old);
  fs::permissions(at(".bashrc"), fs::perms(0640));
  struct stat before {};
  ASSERT_EQ(::stat(at(".bashrc").c_str(), &before), 0);

  const run_result got = run();
  EXPECT_EQ(got.status, 0) << got.err;
  // One newline comes before the block because the last line had none; without it the block's
  // first line would be joined to the user's text.
  EXPECT_EQ(get(".bashrc"), old + "\n" + std::string(expected_block));
  struct stat after {};
  ASSERT_EQ(::stat(at(".bashrc").c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  // The same file, appended to, not a new one put in its place.
  EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(ToolRun, SymbolicLinksStayLinks) {
  fs::create_directory(home / "dotfiles");
  write_file(home / "dotfiles" / "bashrc", "alias ll='ls -l'\n");
  // The file lacks a final newline and sets one of the six resources, so the expected result is
  // that line ended, followed by the five others.
  write_file(home / "dotfiles" / "Xresources", "Wint*xftName: Courier");
  // The target is relative, so it is resolved from HOME, where the link stands.
  fs::create_symlink("dotfiles/bashrc", at(".bashrc"));
  fs::create_symlink("dotfiles/Xresources", at(".Xresources"));

  const run_result got = run();
  EXPECT_EQ(got.status, 0) << got.err;
  ASSERT_TRUE(fs::is_symlink(at(".bashrc")));
  ASSERT_TRUE(fs::is_symlink(at(".Xresources")));
  EXPECT_EQ(fs::read_symlink(at(".bashrc")), "dotfiles/bashrc");
  EXPECT_EQ(fs::read_symlink(at(".Xresources")), "dotfiles/Xresources");
  EXPECT_EQ(read_file(home / "dotfiles" / "bashrc"),
            "alias ll='ls -l'\n" + std::string(expected_block));
  EXPECT_EQ(read_file(home / "dotfiles" / "Xresources"),
            "Wint*xftName: Courier\n"
            "Wint*xftSize: 8\n"
            "Wint*xftNameMenu: Bitstream Vera Sans\n"
            "Wint*xftSizeMenu: 8\n"
            "Wint*xftNameStatus: Bitstream Vera Sans\n"
            "Wint*xftSizeStatus: 8\n");
}

TEST_F(ToolRun, DanglingLinkIsNotFollowedToMakeAFile) {
  // The bash files do not exist for the shell (the link leads nowhere), so a
  // new ~/.bashrc is wanted; the tool must not create the link's target.
  fs::create_symlink("dotfiles/bashrc", at(".bashrc"));
  const run_result got = run();
  EXPECT_EQ(got.status, 1);
  EXPECT_NE(got.err.find(at(".bashrc").string()), std::string::npos) << got.err;
  EXPECT_TRUE(fs::is_symlink(at(".bashrc")));
  EXPECT_FALSE(fs::exists(home / "dotfiles"));
  // The failure on the start-up file gives status 1 but does not stop the work on the resources
  // file.
  EXPECT_EQ(get(".Xresources"), all_font_lines);
}

TEST_F(ToolRun, UnusableHomeStopsWithoutWriting) {
  const fs::path plain = scratch.path() / "plain-file";
  write_file(plain, "not a folder\n");
  struct row {
    const char* name;
    std::optional<std::string> home;
  };
  const row rows[] = {
      {"unset", std::nullopt},
      {"empty", ""},
      {"a file", plain.string()},
      {"missing folder", (scratch.path() / "gone").string()},
  };
  // If an unusable HOME were taken as an empty prefix, the files would land in the root folder.
  // The machine may already have some of these, so their presence is noted first and compared
  // afterwards.
  const char* root_files[] = {"/.bashrc", "/.profile", "/.Xresources"};
  std::map<std::string, bool> existed;
  for (const char* f : root_files) existed[f] = fs::exists(f);

  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.home)
      env["HOME"] = *r.home;
    else
      env.erase("HOME");
    // The empty argument behaves as a plain run; DEBUG must refuse in the same way and still print
    // the environment part of its report, with no line about opening a file.
    for (const char* arg : {"", "DEBUG"}) {
      const run_result got = run(arg);
      EXPECT_NE(got.status, 0);
      EXPECT_NE(got.err.find("HOME"), std::string::npos) << got.err;
      if (*arg) {
        EXPECT_NE(got.out.find(" ==== Environment Variables ===="), std::string::npos);
        EXPECT_EQ(got.out.find("Open"), std::string::npos) << got.out;
      }
    }
    EXPECT_EQ(read_file(plain), "not a folder\n");
    // listing() looks at the fixture's own home folder, not at the row's HOME value.
    EXPECT_TRUE(listing().empty());
    EXPECT_FALSE(fs::exists(scratch.path() / "gone"));
    for (const char* f : root_files) EXPECT_EQ(fs::exists(f), existed[f]) << f;
  }
}

TEST_F(ToolRun, InstallVariableSetLeavesStartupFileAlone) {
  // This variable concerns the start-up file alone, so the font lines are still expected.
  env["KALVOR7"] = "/opt/k7";
  put(".bashrc", "# mine\n");
  const run_result got = run();
  EXPECT_EQ(got.status, 0) << got.err;
  EXPECT_EQ(get(".bashrc"), "# mine\n");
  EXPECT_EQ(get(".Xresources"), all_font_lines);
}

TEST_F(ToolRun, SecondRunAddsBlockAgainButResourcesOnce) {
  put(".profile", "umask 022\n");
  // The second run gets the same env, in which KALVOR7 is still unset, so the block is appended
  // again: the program goes by the variable, not by what .profile holds. The resource lines are
  // looked up in their file, so the second run finds all six and adds none.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const run_result got = run();
    EXPECT_EQ(got.status, 0) << got.err;
  }
  const std::string block(expected_block);
  EXPECT_EQ(get(".profile"), "umask 022\n" + block + block);
  EXPECT_EQ(get(".Xresources"), all_font_lines);
}

TEST_F(ToolRun, FontLinesAddedOnlyWhereMissing) {
  struct row {
    const char* name;
    std::optional<std::string> before;  // none: no ~/.Xresources
    std::string after;
  };
  const std::string all(all_font_lines);
  // All six names occur, with other values, loose blanks and no final newline. As nothing is
  // missing, not even that newline may be added.
  const std::string complete =
      "  Wint*xftSizeStatus : 10\nWint*xftNameStatus:Arial\n! note\nWint*xftSizeMenu: 9\n"
      "Wint*xftNameMenu: Arial\nWint*xftSize:\t9\nWint*xftName: Arial";
  const row rows[] = {
      {"missing file", std::nullopt, all},
      {"empty file", "", all},
      {"other resources kept", "XTerm*faceSize: 11\n", "XTerm*faceSize: 11\n" + all},
      {"menu font only, no final newline", "Wint*xftNameMenu: Helvetica",
       "Wint*xftNameMenu: Helvetica\n"
       "Wint*xftName: Verdana\n"
       "Wint*xftSize: 8\n"
       "Wint*xftSizeMenu: 8\n"
       "Wint*xftNameStatus: Bitstream Vera Sans\n"
       "Wint*xftSizeStatus: 8\n"},
      {"commented size", "! Wint*xftSize: 8\n", "! Wint*xftSize: 8\n" + all},
      {"complete file untouched", complete, complete},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Removing a file that is not there is no error for fs::remove, so the first row passes here
    // too.
    fs::remove(at(".Xresources"));
    if (r.before) put(".Xresources", *r.before);
    env["KALVOR7"] = "/opt/k7";
    const run_result got = run();
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(get(".Xresources"), r.after);
  }
}

TEST_F(ToolRun, AReadOnlyResourcesFileThatHoldsEveryLineIsNoFailure) {
  // With nothing to add the file is not opened for writing. The superuser may
  // write any file, so the program runs as another user, as its owner.
  if (::geteuid() == 0) {
    // A system without this account gives a null pointer; the number 65534 then stands in for both
    // user and group.
    const passwd* pw = ::getpwnam("nobody");
    as_user = {pw ? pw->pw_uid : 65534, pw ? pw->pw_gid : 65534};
    // The other user must be able to enter the scratch folder, and has to own home so that files
    // can be made there.
    fs::permissions(scratch.path(), fs::perms(0755));
    ASSERT_EQ(::chown(home.c_str(), as_user->first, as_user->second), 0);
    // The build folder may lie under one only its owner can enter (a clone
    // in a mktemp -d folder): the other user runs a copy in the scratch folder.
    program = scratch.path() / "tool";
    fs::copy_file(KALVOR7_ENVSETUP_PROGRAM, program);
    fs::permissions(program, fs::perms(0755));
  }
  env["KALVOR7"] = "/opt/k7";
  for (const char* arg : {"", "DEBUG"}) {
    SCOPED_TRACE(arg);
    // put can write here on the second pass because the loop ends by giving the owner write
    // permission back.
    put(".Xresources", "! fonts\n" + std::string(all_font_lines));
    if (as_user) {
      ASSERT_EQ(::chown(at(".Xresources").c_str(), as_user->first, as_user->second), 0);
    }
    fs::permissions(at(".Xresources"), fs::perms(0444));
    struct stat before {};
    ASSERT_EQ(::stat(at(".Xresources").c_str(), &before), 0);
    const run_result got = run(arg);
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.out.find("Error opening"), std::string::npos) << got.out;
    EXPECT_EQ(get(".Xresources"), "! fonts\n" + std::string(all_font_lines));
    struct stat after {};
    ASSERT_EQ(::stat(at(".Xresources").c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0444u);
    // The same inode and mode show that the file was not replaced by a new one, which a user
    // owning the folder could do in spite of mode 0444.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(listing(), std::vector<std::string>{".Xresources"});
    fs::permissions(at(".Xresources"), fs::perms(0644));
  }
  // A line still missing is a real failure, told as such.
  put(".Xresources", "Wint*xftName: Verdana\n");
  if (as_user) {
    ASSERT_EQ(::chown(at(".Xresources").c_str(), as_user->first, as_user->second), 0);
  }
  fs::permissions(at(".Xresources"), fs::perms(0444));
  // One of the six resources is present, so five must be added and the file has to be opened for
  // writing, which mode 0444 refuses. The expected result is status 1 and unchanged contents.
  const run_result got = run();
  EXPECT_EQ(got.status, 1);
  EXPECT_NE(got.err.find("Cannot write to " + at(".Xresources").string()), std::string::npos) << got.err;
  EXPECT_EQ(get(".Xresources"), "Wint*xftName: Verdana\n");
}

TEST_F(ToolRun, UnreadableFileIsReportedAndLeftAlone) {
  struct row {
    const char* name;
    std::string folder;  // made a folder, so that it cannot be read as a file
    std::string written;
    std::string written_text;
  };
  // The two rows mirror each other: whichever file is blocked by a folder, the other one must
  // still get its full text.
  const row rows[] = {
      {"start-up file", ".bashrc", ".Xresources", std::string(all_font_lines)},
      {"resources file", ".Xresources", ".bashrc", std::string(expected_block)},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    fs::remove_all(home);
    fs::create_directory(home);
    fs::create_directory(at(r.folder));
    const run_result got = run();
    EXPECT_EQ(got.status, 1);
    EXPECT_NE(got.err.find("Cannot read " + at(r.folder).string()), std::string::npos) << got.err;
    EXPECT_TRUE(fs::is_directory(at(r.folder)));
    EXPECT_TRUE(fs::is_empty(at(r.folder)));
    // The other file is still looked after.
    EXPECT_EQ(get(r.written), r.written_text);
    // Two entries, the folder and the file written, mean that no substitute such as .bash_profile
    // was made.
    EXPECT_EQ(listing().size(), 2u);
  }
}

TEST_F(ToolRun, DebugReport) {
  struct row {
    const char* name;
    std::optional<std::string> arg;
    const char* shell;
    std::optional<std::string> kalvor7;
    std::vector<std::string> present;
    std::string expected;  // {H} stands for HOME
  };
  // The KALVOR7 line is there with an empty value when the variable is unset, as it is in the rows
  // that use this text.
  const std::string env_report =
      " \n ==== Environment Variables ====\n KALVOR7: \n    HOME: {H}\n    PATH: /usr/bin:/bin\n";
  // The whole output is compared, so headings, padding and line order must match to the byte. In
  // the zsh row .profile is the file opened although the list does not show it. In the row with
  // KALVOR7 set, the trailing blank of "/opt/k7 " is dropped and the heading about write
  // permission is missing, since no start-up file is opened.
  const row rows[] = {
      {"bash, only .profile", "  debug", "/bin/bash", std::nullopt, {".profile"},
       env_report +
           " \n ==== Settings Files in HOME Directory ====\n"
           "       .BASHRC:  F\n .BASH_PROFILE:  F\n      .PROFILE:  T\n"
           " \n ==== Permisions to write on HOME  Directory ====\n"
           " Open without problems {H}/.profile\n"
           " Open without problems {H}/.Xresources\n"},
      {"zsh, none: no line for .profile", "DEBUG", "/bin/zsh", std::nullopt, {".profile"},
       env_report +
           " \n ==== Settings Files in HOME Directory ====\n"
           "        .ZSHRC:  F\n     .ZPROFILE:  F\n"
           " \n ==== Permisions to write on HOME  Directory ====\n"
           " Open without problems {H}/.profile\n"
           " Open without problems {H}/.Xresources\n"},
      {"install variable set", "Debug", "/bin/bash", "/opt/k7 ", {".bashrc"},
       " \n ==== Environment Variables ====\n KALVOR7: /opt/k7\n    HOME: {H}\n"
       "    PATH: /usr/bin:/bin\n"
       " \n ==== Settings Files in HOME Directory ====\n"
       "       .BASHRC:  T\n .BASH_PROFILE:  F\n      .PROFILE:  F\n"
       " Open without problems {H}/.Xresources\n"},
      {"neither bash nor zsh", "DEBUG", "/bin/sh", std::nullopt, {},
       env_report + " \n No bash or zsh shell: no settings file was changed\n"
                    " Open without problems {H}/.Xresources\n"},
      {"no argument", std::nullopt, "/bin/bash", std::nullopt, {}, ""},
      {"other argument", "DEBUGGING", "/bin/bash", std::nullopt, {}, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    fs::remove_all(home);
    fs::create_directory(home);
    env["SHELL"] = r.shell;
    // The value would otherwise stay in env from the row that sets it, and the rows after it would
    // run as if the variable were set.
    if (r.kalvor7)
      env["KALVOR7"] = *r.kalvor7;
    else
      env.erase("KALVOR7");
    for (const auto& f : r.present) put(f, "");
    const run_result got = run(r.arg);
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, replace_home(r.expected, home.string()));
    EXPECT_EQ(got.err, "");
  }
}

TEST_F(ToolRun, DebugReportNamesTheFileThatFailed) {
  // The folder counts as an existing .bashrc, so the program picks it and fails on it rather than
  // moving on to another start-up file.
  fs::create_directory(at(".bashrc"));
  const run_result got = run("DEBUG");
  EXPECT_EQ(got.status, 1);
  EXPECT_NE(got.out.find(" ==== Permisions to write on HOME  Directory ====\n Error opening " +
                         at(".bashrc").string() + "\n"),
            std::string::npos)
      << got.out;
  // The report goes on after the error and still names the resources file.
  EXPECT_NE(got.out.find(" Open without problems " + at(".Xresources").string()),
            std::string::npos);
}

// Every file below HOME, with its type, mode and bytes (a link by its target).
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(e.path(), root).string();
    // lstat describes a link itself, where stat would give the mode of its target.
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    std::string what = std::to_string(st.st_mode) + ":";
    // The link test has to come first, because is_regular_file follows links and would also be
    // true for a link to a file.
    if (e.is_symlink()) what += "link:" + fs::read_symlink(e.path()).string();
    else if (e.is_regular_file()) what += read_file(e.path());
    files[name] = what;
  }
  return files;
}

TEST_F(ToolRun, HelpTellsWhatARunWouldChangeAndChangesNothing) {
  struct row {
    const char* name;
    const char* arg;
    std::optional<std::string> kalvor7;
    std::vector<std::string> expected;  // lines that must stand in the output, {H} for HOME
  };
  // The rows list some of the lines that must appear, not the whole output. With KALVOR7 set, the
  // help has to say that the start-up file stays as it is, and give the value.
  const row rows[] = {
      {"--help", "--help", std::nullopt,
       {" Usage: kalvor_environment_macos [DEBUG | --help]", "   append to {H}/.bashrc:", "     ### Kalvor7 ###",
        "     KALVOR7=/Applications/Kalvor7", "   append to {H}/.Xresources:", "     Wint*xftSize: 8",
        " Nothing has been changed."}},
      {"-h, install variable set", "-h", "/opt/k7",
       {"   leave the shell start-up file alone: KALVOR7 is set (/opt/k7)", "   append to {H}/.Xresources:"}},
      {"help", "help", std::nullopt, {" Nothing has been changed."}},
  };
  put(".bashrc", "# mine\n");
  // One resource is set already, so the help must offer the missing lines but not the default for
  // xftName.
  put(".Xresources", "Wint*xftName: Courier\n");
  fs::create_directory(home / "sub");
  write_file(home / "sub" / "file", "x");
  fs::create_symlink("sub/file", at("link"));
  // Taken once before the loop, so all rows are measured against the same state and a change made
  // by an earlier run would show in the later ones too.
  const auto before = snapshot(home);
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.kalvor7)
      env["KALVOR7"] = *r.kalvor7;
    else
      env.erase("KALVOR7");
    const run_result got = run(std::string(r.arg));
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, "");
    // The added newline makes a match reach the end of its line, so "     Wint*xftSize: 8" is not
    // satisfied by a longer value such as 80.
    for (const std::string& line : r.expected)
      EXPECT_NE(got.out.find(replace_home(line, home.string()) + "\n"), std::string::npos) << line << "\n" << got.out;
    EXPECT_EQ(got.out.find("Wint*xftName: Verdana"), std::string::npos) << "the file sets it already";
    EXPECT_EQ(snapshot(home), before) << "HOME byte for byte as it was";
  }
  // Without a home folder there is nothing to tell but that.
  env.erase("HOME");
  const run_result got = run(std::string("--help"));
  // Help succeeds even here, while a plain or DEBUG run without HOME ends with a status other than
  // 0.
  EXPECT_EQ(got.status, 0);
  EXPECT_NE(got.out.find("would change nothing: HOME is not set"), std::string::npos) << got.out;
}
