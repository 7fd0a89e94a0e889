// Commands the kit runs on its own (help viewers, printing): a failure soon
// after the start is told in the error box with the command and the first
// line of its error output, when the program next waits; a command that
// keeps running is left alone; nothing waits for a command.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/commands.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class CommandTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    char pattern[] = "/tmp/kit_commands_XXXXXX";
    dir_ = fs::path(::mkdtemp(pattern));
  }
  void TearDown() override {
    kit::core::finish_commands();
    std::error_code ec;
    fs::remove_all(dir_, ec);
    KitTest::TearDown();
  }
  // An executable script in the test's folder.
  std::string script(const std::string& name, const std::string& body) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << "#!/bin/sh\n" << body;
    fs::permissions(p, fs::perms::owner_all);
    return p.string();
  }
  static kit::core::failure_text says(const std::string& what) { return kit::core::ended_with_status(what); }
  fs::path dir_;
};

TEST_F(CommandTest, AFailureSoonAfterTheStartIsToldWithTheCommandAndItsFirstErrorLine) {
  const std::string viewer =
      script("viewer", "echo 'xdg-open: no method available for opening' >&2\necho 'second line' >&2\nexit 3\n");
  const std::vector<std::string> argv{viewer, "/help/page one.html"};
  std::string reason;
  user.answer_box(2);
  kit::WMessageBox(kit::ButtonYesNo, kit::IconQuestion, 1, "Go on?", "Q");  // the program's last answer: No
  ASSERT_TRUE(kit::core::start_command(argv, "", says("The help could not be shown: " + kit::core::command_text(argv)),
                                       reason))
      << reason;
  EXPECT_TRUE(kit::core::commands_watched());
  kit::core::finish_commands();
  EXPECT_FALSE(kit::core::commands_watched());
  ASSERT_EQ(user.boxes().size(), 2u);
  const auto& box = user.boxes()[1].request;
  EXPECT_EQ(box.text, "The help could not be shown: the command \"" + viewer +
                          " /help/page one.html\" ended with exit status 3: xdg-open: no method available for opening");
  EXPECT_EQ(box.title, "Error Message");
  EXPECT_EQ(box.icon, kit::IconStop);
  EXPECT_EQ(box.buttons, kit::ButtonOK);
  EXPECT_EQ(kit::WInfoDialog(4), 2) << "the kit's box is not an answer the program asked for";
}

// The programs ignore SIGPIPE (a write to a display or pipe that has gone
// fails instead of ending them); whatever the kit starts gets the default
// back, in each of its ways of starting a program. A viewer's pipelines (a
// script's "... | head") rely on SIGPIPE ending a writer quietly; one
// started with the signal ignored writes "Broken pipe" and fails instead.
TEST_F(CommandTest, EveryCommandStartsWithTheDefaultOfSigpipe) {
  // SIGPIPE ignored for the test, as in the programs.
  struct ignored_sigpipe {
    struct sigaction before {};
    ignored_sigpipe() {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      ::sigaction(SIGPIPE, &ignore, &before);
    }
    ~ignored_sigpipe() { ::sigaction(SIGPIPE, &before, nullptr); }
  } const ignored;
  const fs::path told = dir_ / "told";
  // Writes "default" or "ignored" into the file it is given, and fails when
  // the signal is ignored.
  const std::string viewer = script("viewer",
                                    "mask=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status)\n"
                                    "if [ $(( 0x$mask & 0x1000 )) -eq 0 ]; then echo default > \"$1\"; exit 0; fi\n"
                                    "echo ignored > \"$1\"; echo 'SIGPIPE ignored' >&2; exit 3\n");
  const std::vector<std::string> argv{viewer, told.string()};
  const auto told_text = [&] {
    for (int i = 0; i < 100 && !fs::exists(told); ++i) std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(20ms);
    std::ifstream in(told);
    std::string word;
    in >> word;
    fs::remove(told);
    return word;
  };
  {
    SCOPED_TRACE("watched (help viewers, printing)");
    std::string reason;
    ASSERT_TRUE(kit::core::start_command(argv, "", says("The help could not be shown: " + kit::core::command_text(argv)),
                                         reason))
        << reason;
    kit::core::finish_commands();
    EXPECT_TRUE(user.boxes().empty()) << user.boxes().front().request.text;
    EXPECT_EQ(told_text(), "default");
  }
  {
    SCOPED_TRACE("waited for");
    EXPECT_EQ(kit::IOsCommand(argv, kit::CommandWait), 0);
    EXPECT_EQ(told_text(), "default");
  }
  {
    SCOPED_TRACE("detached");
    EXPECT_EQ(kit::IOsCommand(argv, 0), 0);
    EXPECT_EQ(told_text(), "default");
  }
}

TEST_F(CommandTest, SuccessSilenceAndNoErrorOutputAreToldAsTheyAre) {
  const struct {
    const char* name;
    std::string body;
    const char* box;  // nullptr: none
  } rows[] = {
      {"ends well", "exit 0\n", nullptr},
      {"ends well after writing errors", "echo 'warning: something' >&2\nexit 0\n", nullptr},
      {"fails without a word", "exit 4\n", "X ended with exit status 4"},
      {"killed by a signal", "kill -9 $$\n", "X ended with exit status 137"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const std::size_t before = user.boxes().size();
    const std::vector<std::string> argv{script("c", r.body)};
    std::string reason;
    ASSERT_TRUE(kit::core::start_command(argv, "", says("X"), reason)) << reason;
    kit::core::finish_commands();
    if (r.box == nullptr) {
      EXPECT_EQ(user.boxes().size(), before);
    } else {
      ASSERT_EQ(user.boxes().size(), before + 1);
      EXPECT_EQ(user.boxes().back().request.text, r.box);
    }
  }
}

TEST_F(CommandTest, ACommandThatKeepsRunningIsLeftAloneAndItsFileGoesWhenItEnds) {
  const fs::path pid_file = dir_ / "pid", page = dir_ / "page.ps", ended = dir_ / "ended";
  std::ofstream(page) << "%!PS\n";
  // Runs past the watch, then fails: too late to be told.
  const std::vector<std::string> argv{
      script("slow", "echo $$ > '" + pid_file.string() + "'\nsleep 1\ntouch '" + ended.string() + "'\nexit 5\n")};
  std::string reason;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(kit::core::start_command(argv, page.string(), says("slow"), reason, 200ms)) << reason;
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "the start does not wait for the command";
  kit::core::finish_commands();
  EXPECT_TRUE(user.boxes().empty());
  EXPECT_FALSE(fs::exists(ended)) << "finish_commands waited for the command itself";
  std::string pid_text;
  for (int i = 0; i < 50 && pid_text.empty(); ++i) {
    std::ifstream(pid_file) >> pid_text;
    if (pid_text.empty()) std::this_thread::sleep_for(20ms);
  }
  ASSERT_FALSE(pid_text.empty());
  EXPECT_EQ(::kill(static_cast<pid_t>(std::stoi(pid_text)), 0), 0) << "still running, left alone";
  EXPECT_TRUE(fs::exists(page)) << "the file stays while the command may read it";
  for (int i = 0; i < 150 && fs::exists(page); ++i) std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(fs::exists(ended));
  EXPECT_FALSE(fs::exists(page)) << "removed once the command ended";
}

TEST_F(CommandTest, ACommandThatCannotStartIsToldAtOnceAndItsFileGoes) {
  const fs::path page = dir_ / "page.ps";
  const struct {
    const char* name;
    std::vector<std::string> argv;
    const char* reason;
  } rows[] = {
      {"no such program", {(dir_ / "no-such-viewer").string(), "x"}, "No such file or directory"},
      {"not executable", {(dir_ / "page.ps").string()}, "Permission denied"},
      {"empty", {}, "No such file or directory"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::ofstream(page) << "%!PS\n";
    fs::permissions(page, fs::perms::owner_read | fs::perms::owner_write);
    std::string reason;
    EXPECT_FALSE(kit::core::start_command(r.argv, page.string(), says("x"), reason));
    EXPECT_EQ(reason, r.reason);
    EXPECT_FALSE(kit::core::commands_watched());
    EXPECT_FALSE(fs::exists(page));
  }
}

// The box comes from the program's own wait: the loop looks at the watched
// commands before it waits for the user.
TEST_F(CommandTest, TheBoxShowsWhenTheProgramNextWaits) {
  open_main();
  const std::vector<std::string> argv{script("viewer", "echo 'no browser' >&2\nexit 3\n")};
  std::string reason;
  ASSERT_TRUE(kit::core::start_command(argv, "", says("viewer"), reason)) << reason;
  user.run([] { std::this_thread::sleep_for(300ms); }).key('a');
  int type = 0;
  kit::message m;
  kit::WMessage(type, m);
  EXPECT_EQ(type, kit::KeyDown);
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text, "viewer ended with exit status 3: no browser");
}

// The help viewer as every display backend runs it.
TEST_F(CommandTest, TheHelpViewerIsWatched) {
  const std::string viewer = script("viewer", "echo \"cannot open $1\" >&2\nexit 3\n");
  std::string reason;
  kit::core::backend& display = user;
  EXPECT_TRUE(display.kit::core::backend::open_help(viewer, "/h/Kalvor7GUI.html", 0, reason)) << reason;
  kit::core::finish_commands();
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text, "The help could not be shown: the command \"" + viewer +
                                              " /h/Kalvor7GUI.html\" ended with exit status 3: cannot open "
                                              "/h/Kalvor7GUI.html");
  EXPECT_FALSE(display.kit::core::backend::open_help((dir_ / "none").string(), "/h/x.html", 0, reason));
  EXPECT_EQ(reason, "the command \"" + (dir_ / "none").string() + " /h/x.html\" could not be started: No such file or directory");
}

}  // namespace
}  // namespace kit_test
