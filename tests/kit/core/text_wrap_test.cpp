// Breaking a box's or tool tip's text into lines no wider than the screen
// allows, with a measure of 10 units a character (UTF-8 characters counted
// whole). Pure: no display is opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xm_helpers.h"

namespace {

int width(std::string_view s) {
  int n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++n;
  return 10 * n;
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
  const struct {
    const char* name;
    std::string text;
    int max;
    std::vector<std::string> want;  // empty: only the general checks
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
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string got = kit_xm::wrap_lines(r.text, r.max, width);
    const auto lines = lines_of(got);
    if (!r.want.empty()) {
      EXPECT_EQ(lines, r.want);
    }
    for (const std::string& line : lines) {
      if (r.max >= 10) {
        EXPECT_LE(width(line), r.max) << line;
      }
    }
    EXPECT_EQ(ink(got), ink(r.text));
  }
}

}  // namespace
