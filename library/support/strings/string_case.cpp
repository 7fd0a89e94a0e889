/*
 * Converts, trims and searches text byte by byte with ASCII rules, independent of the locale.
 * Conversions and trims return new strings, while the searches work on the views they are given;
 * find_no_case picks candidate positions and leaves the full comparison to starts_with_no_case.
 */
#include <algorithm>

#include "pelk_string_utilities.h"

namespace pelk_string_utilities {
namespace {
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\0'; }
}  // namespace

// The pair is thread_local, so this clears the calling thread's error only.
void init_err_string() {
  err_string = false;
  err_string_mess.clear();
}

std::string u_case(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = upper_ascii(c);
  return s;
}

std::string l_case(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = lower_ascii(c);
  return s;
}

std::string rtrim(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && is_blank(text[n - 1])) --n;
  return std::string(text.substr(0, n));
}

std::string ltrim(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  return std::string(text.substr(i));
}

std::string trim(std::string_view text) { return rtrim(ltrim(text)); }

bool starts_with_no_case(std::string_view text, std::string_view key) {
  if (text.size() < key.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i)
    if (lower_ascii(text[i]) != lower_ascii(key[i])) return false;
  return true;
}

std::size_t find_no_case(std::string_view text, std::string_view key, std::size_t from) {
  // An empty key matches at from itself, the end of the text included.
  if (key.empty()) return from <= text.size() ? from : std::string_view::npos;
  // Candidates by their first character, in either case, found by memchr:
  // the readers pass every line of a file here.
  const char a = lower_ascii(key.front()), b = upper_ascii(key.front());
  std::size_t next_a = text.find(a, from), next_b = a == b ? next_a : text.find(b, from);
  while (true) {
    const std::size_t at = std::min(next_a, next_b);
    // Testing npos first keeps the sum from wrapping. A candidate too close to the end settles the
    // search, as later ones have even less room.
    if (at == std::string_view::npos || at + key.size() > text.size()) return std::string_view::npos;
    if (starts_with_no_case(text.substr(at), key)) return at;
    // Only the cursor just tried moves on. For key "cell" in "cCELL", 0 fails, next_a becomes npos
    // and next_b still offers 1, which matches. When a == b, next_b copies next_a, so next_a must
    // advance first.
    if (at == next_a) next_a = text.find(a, at + 1);
    if (at == next_b) next_b = a == b ? next_a : text.find(b, at + 1);
  }
}

}  // namespace pelk_string_utilities
