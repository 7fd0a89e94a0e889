// Locales a test makes for itself: localedef compiles each into a folder of
// the test's own, which LOCPATH then names to the process or to a program
// it starts. A system without localedef or the locale's sources gives a
// reason to skip instead.
#ifndef KALVOR7_TESTS_WINDOW_TEST_LOCALES_H
#define KALVOR7_TESTS_WINDOW_TEST_LOCALES_H

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace kalvor7_window {

class TestLocales {
 public:
  // Makes every locale of `names`, each "language_TERRITORY.CHARMAP" as
  // glibc names them ("de_DE.UTF-8", "en_GB.ISO-8859-1"), in `folder`.
  TestLocales(const std::filesystem::path& folder, const std::vector<std::string>& names) : folder_(folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    for (const std::string& name : names) {
      const std::size_t dot = name.find('.');
      const std::string source = name.substr(0, dot), charmap = dot == std::string::npos ? "UTF-8" : name.substr(dot + 1);
      if (!std::filesystem::exists("/usr/share/i18n/locales/" + source)) {
        why_ = "no locale sources for " + source + " (/usr/share/i18n/locales)";
        return;
      }
      const std::filesystem::path made = folder_ / name;
      if (!std::filesystem::exists(made / "LC_CTYPE") && !compile(source, charmap, made)) {
        why_ = "localedef could not make " + name;
        return;
      }
    }
  }

  // Empty when every locale was made; else why not, for a skip.
  const std::string& why_not() const { return why_; }
  const std::filesystem::path& folder() const { return folder_; }

  // The environment of a program in `name` alone: LANG names it, the other
  // locale variables are cleared.
  std::vector<std::string> env(const std::string& name) const {
    return {"LOCPATH=" + folder_.string(), "LANG=" + name, "LC_ALL=", "LC_CTYPE=", "LC_NUMERIC=", "LC_MESSAGES="};
  }

 private:
  // localedef -c -i source -f charmap folder/name, its words unheard: it
  // warns of the sources' own oddities and may say so in its status (-c
  // writes the locale all the same), so a made LC_CTYPE is what counts.
  static bool compile(const std::string& source, const std::string& charmap, const std::filesystem::path& out) {
    std::vector<std::string> words = {"localedef", "-c", "-i", source, "-f", charmap, out.string()};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int started = posix_spawnp(&pid, "localedef", &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (started != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return std::filesystem::exists(out / "LC_CTYPE");
  }

  std::filesystem::path folder_;
  std::string why_;
};

}  // namespace kalvor7_window

#endif
