// Breaking a box's or tool tip's text into lines no wider than the screen
// allows, with a measure of 10 units a character (UTF-8 characters counted
// whole) and with one like a box's font, where the programs' own texts must
// break as they always have. Pure: no display is opened.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/text_wrap.h"

namespace {

int fixed_width(std::string_view s) {
  int n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++n;
  return 10 * n;
}

// A proportional measure, as of a box's font: narrow letters and blanks 3,
// wide ones 10, capitals 8, a character outside ASCII 7, the rest 6.
int proportional_width(std::string_view s) {
  int w = 0;
  for (unsigned char c : s) {
    if ((c & 0xc0) == 0x80) continue;
    if (c >= 0x80) w += 7;
    else if (c == ' ' || std::string_view("il.,:;'|!").find(char(c)) != std::string_view::npos) w += 3;
    else if (std::string_view("mwMW").find(char(c)) != std::string_view::npos) w += 10;
    else if (c >= 'A' && c <= 'Z') w += 8;
    else w += 6;
  }
  return w;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

// Everything but blanks and line feeds, in order: what a reader sees.
std::string ink(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\n') out += c;
  return out;
}

TEST(TextWrap, LinesFitAndKeepEveryCharacter) {
  using measure = int (*)(std::string_view);
  const struct {
    const char* name;
    std::string text;
    int max;
    std::vector<std::string> want;  // empty: only the general checks
    measure width = fixed_width;
  } rows[] = {
      {"fits: unchanged", "Overwrite the file?", 300, {"Overwrite the file?"}},
      {"breaks at blanks", "one two three four", 100, {"one two", "three four"}},
      {"line feeds stay", "Overwrite the file?\n/a/b.eos", 300, {"Overwrite the file?", "/a/b.eos"}},
      {"a long path breaks after a slash", "at /home/user/data/quartz.eos", 120,
       {"at", "/home/user/", "data/", "quartz.eos"}},
      {"a long word breaks between characters", "abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
      {"UTF-8 characters stay whole", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 30, {"\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9"}},
      {"a line narrower than one character", "abc", 5, {"a", "b", "c"}},
      {"blanks at the ends of a broken line go", "aaaa  bbbb   cccc", 90, {"aaaa bbbb", "cccc"}},
      {"empty text", "", 100, {""}},
      {"a very long message", std::string("The help could not be shown: the command \"xdg-open ") +
                                  std::string(400, 'x') + "\" ended with exit status 3: no browser",
       400, {}},
      // The programs' own texts in a box's font, broken at the width given.
      {"the warning of an EoS save",
       "These values do not fit the fields of the EoS file; it will give them back changed:\n"
       "K0 = 2.5E+07, the file gives back 3.4E+38\nKpp = -2.62E-06, the file gives back 0",
       240,
       {"These values do not fit the fields of the EoS", "file; it will give them back changed:",
        "K0 = 2.5E+07, the file gives back 3.4E+38", "Kpp = -2.62E-06, the file gives back 0"},
       proportional_width},
      {"a failed help command",
       "The help could not be shown: the command \"xdg-open /usr/local/share/kalvor7/Html/index.html\" "
       "ended with exit status 3",
       200,
       {"The help could not be shown: the", "command \"xdg-open", "/usr/local/share/kalvor7/Html/",
        "index.html\" ended with exit status 3"},
       proportional_width},
      {"a file name with a two-byte letter",
       "/home/m\xc3\xbcller/data/quartz_high_pressure_run_2026.dat could not be read: no such file", 150,
       {"/home/m\xc3\xbcller/data/", "quartz_high_pressure_run_", "2026.dat could not be read:", "no such file"},
       proportional_width},
      {"a tool tip", "Export EoS", 60, {"Export", "EoS"}, proportional_width},
      {"a tool tip on a narrow screen", "Export EoS", 20, {"Exp", "ort", "Eo", "S"}, proportional_width},
      {"blanks around a path", "  Overwrite the file?  /a/b/c/d/e/f/g/h/i/j.eos", 70,
       {"Overwrite", "the file?", "/a/b/c/d/e/", "f/g/h/i/", "j.eos"}, proportional_width},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string got = kit::core::wrap_lines(r.text, r.max, r.width);
    const auto lines = lines_of(got);
    if (!r.want.empty()) {
      EXPECT_EQ(lines, r.want);
    }
    for (const std::string& line : lines) {
      // A line of one character may be wider than a line can be.
      if (fixed_width(line) > 10) {
        EXPECT_LE(r.width(line), r.max) << line;
      }
    }
    EXPECT_EQ(ink(got), ink(r.text));
  }
}

}  // namespace
