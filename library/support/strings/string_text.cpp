// Texts compared as sets, packed, counted, located, cut, replaced; file names
// taken apart; case changed in place.
#include <algorithm>
#include <string>

#include "pelk_string_utilities.h"
#include "string_internal.h"

namespace pelk_string_utilities {
namespace {

using internal::drop_trailing_blanks;

// A list element as the comparison sees it: cut at its width, trailing
// blanks dropped (blank-padded texts of one width compare this way).
std::string_view element(const std::string& s, std::optional<std::size_t> width) {
  std::string_view v = s;
  // The cut comes before the trimming, so blanks that end up last only because of the width are
  // dropped too: "ab  c" at width 4 compares as "ab". The result is a view into s and lives no
  // longer than it.
  if (width) v = v.substr(0, *width);
  return drop_trailing_blanks(v);
}

std::size_t clip(int count, std::size_t size) {
  // The sign is tested before the cast, since a negative count would turn into a huge unsigned
  // one.
  return count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), size);
}

}  // namespace

bool equal_sets_text(std::span<const std::string> list1, int count1, std::span<const std::string> list2,
                     int count2, std::optional<std::size_t> width1, std::optional<std::size_t> width2) {
  // The counts are compared as given, before clipping, so 5 against 3 is false even if both lists
  // hold three texts.
  if (count1 != count2) return false;
  if (width1 && width2 && *width1 != *width2) return false;
  const std::size_t n1 = clip(count1, list1.size());
  const std::size_t n2 = clip(count2, list2.size());
  for (std::size_t i = 0; i < n1; ++i) {
    const std::string_view a = element(list1[i], width1);
    bool found = false;
    for (std::size_t j = 0; j < n2 && !found; ++j) found = element(list2[j], width2) == a;
    if (!found) return false;
  }
  return true;
}

std::string pack_string(std::string_view text) {
  const std::string_view t = drop_trailing_blanks(text);
  std::string out;
  out.reserve(t.size());
  for (char c : t)
    if (c != ' ') out += c;
  // At most t.size() characters were kept, so this only ever adds blanks.
  out.resize(t.size(), ' ');
  return out;
}

int string_count(std::string_view text, std::string_view substr) {
  const std::string_view t = drop_trailing_blanks(text);
  const std::string_view s = drop_trailing_blanks(substr);
  // A blank substring would match without ever advancing.
  if (s.empty()) return 0;
  int n = 0;
  // Stepping by the whole length of s keeps matches apart: "aaaa" with "aa" matches at 0 and 2,
  // and the search from 4 finds nothing.
  for (std::size_t i = t.find(s); i != std::string_view::npos; i = t.find(s, i + s.size())) ++n;
  return n;
}

std::string strip_string(std::string_view text, std::string_view marker) {
  const std::string_view t = drop_trailing_blanks(text);
  const std::string_view m = drop_trailing_blanks(marker);
  std::string out(t);
  if (!m.empty())
    if (const std::size_t i = t.rfind(m); i != std::string_view::npos) out.resize(i);
  // The text was cut at the marker and is now filled up again; a marker at the very start leaves
  // only blanks.
  out.resize(t.size(), ' ');
  return out;
}

void get_substring_positions(std::string_view text, std::string_view substr, std::span<int> positions,
                             int& count) {
  count = 0;
  const std::string_view t = drop_trailing_blanks(text);
  const std::string_view s = drop_trailing_blanks(substr);
  for (std::size_t i = 0; i < t.size(); ++i) {
    // The start moves by one each time, so overlapping matches count: "aaa" with "aa" gives 1 and
    // 2.
    if (i + s.size() > t.size() || t.compare(i, s.size(), s) != 0) continue;
    // Tested only once another match is found, so a span that is filled exactly is no error. On
    // overflow the positions already stored stay valid.
    if (static_cast<std::size_t>(count) == positions.size()) {
      count = static_cast<int>(positions.size()) + 1;
      err_string = true;
      err_string_mess = "Dimension of POSITIONS exceeded";
      return;
    }
    positions[static_cast<std::size_t>(count)] = static_cast<int>(i) + 1;
    ++count;
  }
}

void get_basename(std::string_view filename, std::string_view separator, std::string& basename) {
  const std::string_view sep = drop_trailing_blanks(separator);
  // An empty separator needs its own case, because rfind would find it at the end of the name and
  // the basename would come out empty.
  const std::size_t i = sep.empty() ? std::string_view::npos : filename.rfind(sep);
  // The whole separator is skipped, also when it is longer than one character.
  basename = std::string(i == std::string_view::npos ? filename : filename.substr(i + sep.size()));
}

void get_dirname(std::string_view filename, std::string& directory) {
  const std::size_t i = filename.rfind('/');
  directory = std::string(i == std::string_view::npos ? filename : filename.substr(0, i));
}

void get_extension(std::string_view filename, std::string& extension, std::optional<bool> with_dot) {
  const std::size_t i = filename.rfind('.');
  if (i == std::string_view::npos) {
    extension.clear();
    return;
  }
  // For a name ending in ".", i + 1 equals the length, which substr accepts and answers with an
  // empty text.
  extension = std::string(filename.substr(with_dot.value_or(true) ? i : i + 1));
}

void lcase(std::string& text) { text = l_case(text); }
void ucase(std::string& text) { text = u_case(text); }

void sstring_replace(std::string& text, std::string_view substr, std::string_view replacement,
                     std::string& warning) {
  warning.clear();
  // An empty substr would match without moving from forward, and the loop would not end.
  if (substr.empty()) return;
  std::string out;
  std::size_t from = 0;
  for (std::size_t i = text.find(substr); i != std::string::npos; i = text.find(substr, from)) {
    out.append(text, from, i - from);
    out += replacement;
    from = i + substr.size();
  }
  // A match moves from to at least 1, so 0 means nothing was found and text stays as it was.
  if (from == 0) return;  // no occurrence
  out.append(text, from, std::string::npos);
  text = std::move(out);
}

}  // namespace pelk_string_utilities
