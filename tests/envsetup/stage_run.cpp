// The set-up tool as installed: run from the install folder staged as
// scripts/run stages it (cmake --install), with a HOME of its own and
// KALVOR7 unset, it names that folder in the start-up file, and a shell that
// reads the file finds the programs there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "scratch.h"

namespace {

using namespace envsetup_test;

// Runs argv with exactly the environment env; its exit status.
int run(std::vector<std::string> args, std::vector<std::string> env, const fs::path& out) {
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int ws = 0;
  ::waitpid(pid, &ws, 0);
  return WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
}

TEST(InstalledTool, RunFromTheStageItNamesTheStageFolder) {
  const fs::path stage = fs::canonical(KALVOR7_TEST_STAGE);
  for (const char* program : {"Kalvor7-GUI", "vumocalc", "kalvor_environment_macos"})
    ASSERT_TRUE(fs::is_regular_file(stage / program)) << program;
  scratch_folder scratch;
  const fs::path home = scratch.path() / "home";
  fs::create_directory(home);
  write_file(home / ".bashrc", "# mine\n");
  const std::vector<std::string> env = {"HOME=" + home.string(), "PATH=/usr/bin:/bin", "SHELL=/bin/bash"};
  ASSERT_EQ(run({(stage / "kalvor_environment_macos").string()}, env, scratch.path() / "out"), 0)
      << read_file(scratch.path() / "out");

  const std::string bashrc = read_file(home / ".bashrc");
  EXPECT_NE(bashrc.find("\nKALVOR7=" + stage.string() + "\n"), std::string::npos) << bashrc;
  // A shell that reads it finds the calculator by KALVOR7 and on PATH.
  ASSERT_EQ(run({"/bin/sh", "-c", ". \"$HOME/.bashrc\"; printf '%s\\n' \"$KALVOR7\"; command -v vumocalc"}, env,
                scratch.path() / "found"),
            0);
  EXPECT_EQ(read_file(scratch.path() / "found"), stage.string() + "\n" + (stage / "vumocalc").string() + "\n");
}

}  // namespace
