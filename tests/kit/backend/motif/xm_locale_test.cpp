// The windows' locale and the texts shown in it: an environment of another
// codeset than UTF-8 (C, POSIX, ISO 8859-1) gets a UTF-8 character type,
// numbers are those of "C" and every other category stays the environment's;
// a path the chooser shows reads back to its bytes, whatever they are, and
// a byte the locale cannot show is written as an escape, never dropped.
// Pure: no display is opened.
#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include <unistd.h>

#include "character_locale.h"
#include "test_locales.h"
#include "xm_helpers.h"

namespace {

// The process's locale and the locale variables of the environment, put
// back at the end of a test.
class SavedLocale {
 public:
  SavedLocale() : locale_(std::setlocale(LC_ALL, nullptr)) {
    for (const char* name : names) saved_.push_back(get(name));
  }
  ~SavedLocale() {
    for (std::size_t i = 0; i < std::size(names); ++i) set(names[i], saved_[i]);
    std::setlocale(LC_ALL, locale_.c_str());
  }
  SavedLocale(const SavedLocale&) = delete;
  SavedLocale& operator=(const SavedLocale&) = delete;

  // The environment as a test gives it: these variables only.
  static void environment(std::optional<std::string> lc_all, std::optional<std::string> lang,
                          std::optional<std::string> lc_ctype = std::nullopt) {
    for (std::size_t i = 0; i < variables; ++i) ::unsetenv(names[i]);
    set("LC_ALL", lc_all);
    set("LANG", lang);
    set("LC_CTYPE", lc_ctype);
  }

 private:
  // The locale variables, which environment() sets; LOCPATH is kept too.
  static constexpr const char* names[] = {"LC_ALL", "LANG", "LC_CTYPE", "LC_NUMERIC", "LC_MESSAGES", "LOCPATH"};
  static constexpr std::size_t variables = 5;
  static std::optional<std::string> get(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
  }
  static void set(const char* name, const std::optional<std::string>& value) {
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  std::string locale_;
  std::vector<std::optional<std::string>> saved_;
};

std::string codeset() { return nl_langinfo(CODESET); }
std::string category(int c) { return std::setlocale(c, nullptr); }

// A number as the C library writes it now, and the point it reads.
std::string printed(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

struct locale_row {
  const char* name;
  std::optional<std::string> lc_all, lang, lc_ctype;
  const char* asked;   // what set_locale returns
  const char* ctype;   // LC_CTYPE afterwards
  const char* others;  // LC_MESSAGES and LC_TIME afterwards
};

// The windows' character type is UTF-8 and their numbers have a point,
// whatever the environment; every other category stays the environment's.
void check_locale(const locale_row& r) {
  SCOPED_TRACE(r.name);
  SavedLocale::environment(r.lc_all, r.lang, r.lc_ctype);
  EXPECT_EQ(kit_xm::set_locale(""), r.asked);
  EXPECT_EQ(category(LC_CTYPE), r.ctype);
  EXPECT_EQ(codeset(), "UTF-8");
  EXPECT_EQ(category(LC_NUMERIC), "C");
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  EXPECT_EQ(printed(298.5), "298.50");
  EXPECT_DOUBLE_EQ(std::strtod("160.5", nullptr), 160.5);
  EXPECT_EQ(category(LC_MESSAGES), r.others);
  EXPECT_EQ(category(LC_TIME), r.others);
}

TEST(KitLocale, EveryEnvironmentGetsUtf8CharactersAndNumbersWithAPoint) {
  SavedLocale saved;
  const locale_row rows[] = {
      {"LANG=C", std::nullopt, "C", std::nullopt, "C", "C.UTF-8", "C"},
      {"LC_ALL=POSIX over a UTF-8 LANG", "POSIX", "C.UTF-8", std::nullopt, "C", "C.UTF-8", "C"},
      {"nothing set", std::nullopt, std::nullopt, std::nullopt, "C", "C.UTF-8", "C"},
      {"LC_CTYPE=C under a UTF-8 LANG", std::nullopt, "C.UTF-8", "C", "C", "C.UTF-8", "C.UTF-8"},
      {"C.UTF-8 stays", "C.UTF-8", std::nullopt, std::nullopt, "C.UTF-8", "C.UTF-8", "C.UTF-8"},
  };
  for (const locale_row& r : rows) check_locale(r);
  // A language named in place of the environment's is taken as asked.
  SavedLocale::environment(std::nullopt, "C");
  EXPECT_EQ(kit_xm::set_locale("C.UTF-8"), "C.UTF-8");
  EXPECT_EQ(category(LC_MESSAGES), "C.UTF-8");
  EXPECT_EQ(category(LC_NUMERIC), "C");
}

// Languages of a decimal comma, in UTF-8 and in ISO 8859-1.
TEST(KitLocale, ADecimalCommaLanguageKeepsItsOwnCategoriesButNumbers) {
  const kalvor7_window::TestLocales made(
      std::filesystem::temp_directory_path() / ("kit_xm_locales_" + std::to_string(::getpid())),
      {"de_DE.UTF-8", "fr_FR.ISO-8859-1"});
  if (!made.why_not().empty()) GTEST_SKIP() << made.why_not();
  SavedLocale saved;
  ::setenv("LOCPATH", made.folder().c_str(), 1);
  const locale_row rows[] = {
      {"de_DE.UTF-8", std::nullopt, "de_DE.UTF-8", std::nullopt, "de_DE.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8"},
      {"fr_FR.ISO-8859-1", std::nullopt, "fr_FR.ISO-8859-1", std::nullopt, "fr_FR.ISO-8859-1", "C.UTF-8",
       "fr_FR.ISO-8859-1"},
      {"LC_ALL=fr_FR.ISO-8859-1", "fr_FR.ISO-8859-1", "C", std::nullopt, "fr_FR.ISO-8859-1", "C.UTF-8",
       "fr_FR.ISO-8859-1"},
  };
  for (const locale_row& r : rows) check_locale(r);
  ::unsetenv("LOCPATH");
  std::error_code ec;
  std::filesystem::remove_all(made.folder(), ec);
}

TEST(ShownPath, EscapesWhatTheLocaleCannotShowAndReadsBackToTheBytes) {
  CharacterLocale utf8("C.UTF-8");
  ASSERT_TRUE(utf8.ok());
  const struct {
    const char* name;
    std::string bytes, shown;
  } rows[] = {
      {"ASCII", "/tmp/data/old.dat", "/tmp/data/old.dat"},
      {"UTF-8 letters and a space", "/tmp/donn\xc3\xa9" "es/\xc3\xa9t\xc3\xa9 2026/a.dat",
       "/tmp/donn\xc3\xa9" "es/\xc3\xa9t\xc3\xa9 2026/a.dat"},
      {"a three-byte sign", "/tmp/\xe2\x82\xac.dat", "/tmp/\xe2\x82\xac.dat"},
      {"an ISO 8859-1 folder", "/tmp/donn\xe9" "es/a.dat", "/tmp/donn\\351es/a.dat"},
      {"a lone continuation byte", "/a\x80" "b", "/a\\200b"},
      {"a letter cut short at the end", "/a\xc3", "/a\\303"},
      {"a letter cut short by ASCII", "/a\xc3" "b", "/a\\303b"},
      {"a backslash", "/a\\b", "/a\\\\b"},
      {"a backslash before three digits", "/a\\303", "/a\\\\303"},
      {"a line break and a tab", "/a\nb\tc", "/a\\012b\\011c"},
      {"delete", "/a\x7f", "/a\\177"},
      {"a control of two bytes", "/a\xc2\x85" "b", "/a\\302\\205b"},
      {"empty", "", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(kit_xm::shown_path(r.bytes), r.shown);
    EXPECT_EQ(kit_xm::path_of_shown(r.shown), r.bytes);
  }
}

TEST(ShownPath, InAnAsciiLocaleEveryByteAboveItIsEscaped) {
  CharacterLocale plain("C");
  ASSERT_TRUE(plain.ok());
  const std::string folder = "/tmp/donn\xc3\xa9" "es/";
  EXPECT_EQ(kit_xm::shown_path(folder), "/tmp/donn\\303\\251es/");
  EXPECT_EQ(kit_xm::path_of_shown(kit_xm::shown_path(folder)), folder);
}

// Whether a text is whole characters of the locale, none a control.
bool printable(const std::string& text) {
  std::mbstate_t shift{};
  for (std::size_t at = 0; at < text.size();) {
    wchar_t c = 0;
    const std::size_t n = std::mbrtowc(&c, text.data() + at, text.size() - at, &shift);
    if (n == 0 || n > text.size() - at || !std::iswprint(static_cast<wint_t>(c))) return false;
    at += n;
  }
  return true;
}

// Bytes of every value a path holds (all but NUL), in random paths, read
// back as they were in both kinds of locale.
TEST(ShownPath, AnyBytesReadBack) {
  std::mt19937 random(20260);
  std::uniform_int_distribution<int> byte(1, 255), length(0, 24);
  for (const char* name : {"C.UTF-8", "C"}) {
    CharacterLocale type(name);
    ASSERT_TRUE(type.ok());
    for (int i = 0; i < 3000; ++i) {
      std::string bytes(std::size_t(length(random)), '\0');
      for (char& c : bytes) c = char(byte(random));
      const std::string shown = kit_xm::shown_path(bytes);
      ASSERT_EQ(kit_xm::path_of_shown(shown), bytes) << name << " shown as " << shown;
      ASSERT_TRUE(printable(shown)) << name << " shown as " << shown;
    }
  }
}

// A typed name names the file it spells: an escape stands for its byte only
// where the chooser itself shows that byte escaped (a control, a byte of no
// character, a backslash doubled), never for NUL; every other backslash
// stands for itself.
TEST(ShownPath, WhatTheUserTypesReadsAsTyped) {
  const struct {
    const char* locale;
    std::string typed, bytes;
  } rows[] = {
      {"C.UTF-8", "/a\\q", "/a\\q"},
      {"C.UTF-8", "/a\\400", "/a\\400"},
      {"C.UTF-8", "/a\\12", "/a\\12"},
      {"C.UTF-8", "/a\\", "/a\\"},
      {"C.UTF-8", "/\\x41", "/\\x41"},
      {"C.UTF-8", "/\\0", "/\\0"},
      // A letter shown as it is: the escape is the name typed.
      {"C.UTF-8", "x\\101.dat", "x\\101.dat"},
      {"C.UTF-8", "\\101b", "\\101b"},
      {"C.UTF-8", "/a\\\\\\101", "/a\\\\101"},
      {"C.UTF-8", "/\\040.dat", "/\\040.dat"},
      {"C.UTF-8", "/\\303\\251.dat", "/\\303\\251.dat"},
      // NUL never: the path goes on after it.
      {"C.UTF-8", "data/a\\000b.eos", "data/a\\000b.eos"},
      {"C", "/a\\000", "/a\\000"},
      // Bytes the chooser shows escaped.
      {"C.UTF-8", "/donn\\351es", "/donn\xe9" "es"},
      {"C.UTF-8", "/a\\303b", "/a\xc3" "b"},
      {"C.UTF-8", "/a\\012b\\177", "/a\nb\x7f"},
      {"C.UTF-8", "/a\\\\b", "/a\\b"},
      {"C", "/donn\\303\\251es", "/donn\xc3\xa9" "es"},
      // Of two escapes that make a letter together, neither is shown so:
      // one beside a byte of its own is.
      {"C.UTF-8", "/\\303\\251\\251", "/\\303\\251\xa9"},
  };
  for (const auto& r : rows) {
    CharacterLocale type(r.locale);
    ASSERT_TRUE(type.ok());
    EXPECT_EQ(kit_xm::path_of_shown(r.typed), r.bytes) << r.locale << ": " << r.typed;
  }
}

TEST(ShownText, ALabelEscapesOnlyBytesOfNoCharacter) {
  CharacterLocale utf8("C.UTF-8");
  ASSERT_TRUE(utf8.ok());
  EXPECT_EQ(kit_xm::shown_text("Volume (\xc3\x85" "3)"), "Volume (\xc3\x85" "3)");
  EXPECT_EQ(kit_xm::shown_text("File: /tmp/lat\xe9/c\xe9.dat"), "File: /tmp/lat\\351/c\\351.dat");
  EXPECT_EQ(kit_xm::shown_text("C:\\data\nline two"), "C:\\data\nline two") << "backslashes and breaks stay";
}

}  // namespace
