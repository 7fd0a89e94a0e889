// Keyword readers over a text file held as an array of lines: one search,
// the reply taken as text, as numbers, or as numbers with esds.
#include <algorithm>
#include <string>

#include "pelk_string_utilities.h"
#include "string_internal.h"

namespace pelk_string_utilities {
namespace {

using internal::drop_trailing_blanks;
using internal::next_word;
using internal::skip_blanks;

// Searches a range of lines for a keyword and hands back what follows it, raw or parsed. find_key
// does the search without touching outputs; the public readers turn its key_line into text, or
// pass the reply to getnum or getnum_std. The line number goes in as the start and comes out as
// the matching line itself, so a caller after the next occurrence must add one first.
struct key_line {
  int index = 0;      // 1-based
  std::string reply;  // in the line's own case
};

// The match is made on a lower-case copy, and its offset is applied to the original line, so
// l_case must keep the length. With key "cell", "unitcell 5.4" matches at offset 4 and the reply
// is "5.4". Only one word is dropped: the second word of a two-word key stays in the reply.
std::optional<key_line> find_key(std::span<const std::string> lines, int first, int last,
                                 std::string_view keyword, std::optional<char> comment) {
  // Trailing blanks of the keyword are part of the key.
  const std::string key = l_case(skip_blanks(keyword));
  // A left-adjusted, non-empty line cannot start with a blank, so this default excludes no line.
  const char com = comment.value_or(' ');
  const long long end = std::min<long long>(last, static_cast<long long>(lines.size()));
  // The 64-bit index can step past the end even when last is the largest int.
  for (long long i = std::max(first, 1); i <= end; ++i) {
    const std::string_view line = skip_blanks(lines[static_cast<std::size_t>(i - 1)]);
    if (line.empty() || line.front() == '!' || line.front() == com) continue;
    const std::size_t j = l_case(line).find(key);
    if (j == std::string::npos) continue;
    std::string_view rest = line.substr(j);
    next_word(rest);  // the word that holds the key
    return key_line{static_cast<int>(i), std::string(drop_trailing_blanks(rest))};
  }
  return std::nullopt;
}

void zero(std::span<float> a) { std::fill(a.begin(), a.end(), 0.0f); }
void zero(std::span<int> a) { std::fill(a.begin(), a.end(), 0); }

}  // namespace

void read_key_str(std::span<const std::string> filevar, int& nline_ini, int nline_end,
                  std::string_view keyword, std::string& string, std::optional<char> comchar) {
  string.clear();
  if (const auto found = find_key(filevar, nline_ini, nline_end, keyword, comchar)) {
    string = found->reply;
    nline_ini = found->index;
  }
}

void read_key_strval(std::span<const std::string> file_lines, int& first_line, int last_line,
                     std::string_view keyword, std::string& text, std::optional<char> comment) {
  read_key_str(file_lines, first_line, last_line, keyword, text, comment);
}

void read_key_strval(std::span<const std::string> file_lines, int& first_line, int last_line,
                     std::string_view keyword, std::string& text, std::span<float> values,
                     std::span<int> int_values, int& count, std::optional<char> comment) {
  zero(values);
  zero(int_values);
  count = 0;
  read_key_str(file_lines, first_line, last_line, keyword, text, comment);
  // Also empty when nothing follows the key's word: first_line has then moved, but getnum is
  // skipped and the error pair keeps its earlier state.
  if (text.empty()) return;
  getnum(text, values, int_values, count);
  if (count < 1) {
    zero(values);
    zero(int_values);
  }
}

void read_key_value(std::span<const std::string> file_lines, int& first_line, int last_line,
                    std::string_view keyword, std::span<float> values, std::span<int> int_values, int& count,
                    std::optional<char> comment, std::string* key_text) {
  count = 0;
  zero(values);
  zero(int_values);
  const auto found = find_key(file_lines, first_line, last_line, keyword, comment);
  if (!found) return;
  const std::string reply = l_case(found->reply);
  getnum(reply, values, int_values, count);
  if (key_text) *key_text = reply;
  // getnum takes an empty reply as count 0 without error, so a key without values still moves
  // first_line.
  if (!err_string) first_line = found->index;
}

void read_key_valuestd(std::span<const std::string> file_lines, int& first_line, int last_line,
                       std::string_view keyword, std::span<float> values, std::span<float> esds, int& count,
                       std::optional<char> comment) {
  count = 0;
  zero(values);
  zero(esds);
  const auto found = find_key(file_lines, first_line, last_line, keyword, comment);
  if (!found) return;
  // getnum_std zeroes the outputs and clears the error pair itself.
  getnum_std(l_case(found->reply), values, esds, count);
  // An empty reply makes getnum_std set "Blank line", so here first_line stays.
  if (!err_string) first_line = found->index;
}

}  // namespace pelk_string_utilities
