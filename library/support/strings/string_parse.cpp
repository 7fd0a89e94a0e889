// Words, separators, numbers and keyword lines of text records.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "pelk_numeric.h"
#include "pelk_string_utilities.h"
#include "string_internal.h"

namespace pelk_string_utilities {
namespace {

using internal::all_blank;
using internal::drop_trailing_blanks;
using internal::next_word;
using internal::skip_blanks;

constexpr const char* mess_not_number = "The variable cannot be computed as a number in GETNUM ";
constexpr const char* mess_digit_limits = "Limits of digit variable exceeded in GETNUM";

void set_error(const char* text) {
  err_string = true;
  err_string_mess = text;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

enum class word_status { ok, not_number, digit_limits };

bool is_exponent_mark(char c) { return c == 'E' || c == 'e'; }

// The first position of c in a word, npos when there is none. A word of a
// number is a few characters long: a loop of its own costs less than a call
// of memchr, and the readers of large files take millions of words.
std::size_t find_in_word(std::string_view w, char c) {
  for (std::size_t i = 0; i < w.size(); ++i)
    if (w[i] == c) return i;
  return std::string_view::npos;
}

// One word of getnum. getnum upper-cases its line first; read_part takes a
// word as it stands, so the exponent mark is taken in either case (every
// other letter is refused in either case), which reads a word as its
// upper-cased copy would read. The digits are collected in order and turned
// into the nearest float in one conversion, so the value does not depend on
// the order of summing powers of ten; the integer part of the mantissa is
// accumulated digit by digit and must fit an int.
word_status parse_number_word(std::string_view w, float& x, int& k) {
  for (char c : w)
    if (!is_digit(c) && c != '.' && c != '-' && !is_exponent_mark(c)) return word_status::not_number;

  const bool negative = !w.empty() && w.front() == '-';
  const std::size_t s = negative ? 1 : 0;
  const std::size_t ie = static_cast<std::size_t>(std::find_if(w.begin(), w.end(), is_exponent_mark) - w.begin());
  const std::size_t idot = find_in_word(w, '.');
  const std::size_t m_end = ie;

  // Place value of the first mantissa digit: digits before the point, minus one.
  const long long p_first = idot != std::string_view::npos
                                ? static_cast<long long>(idot) - static_cast<long long>(s) - 1
                                : static_cast<long long>(m_end) - static_cast<long long>(s) - 1;

  // The text from_chars reads: the digits from the first that is not 0, "e"
  // and the power of ten. Words of ordinary length need no room from the
  // heap; the room is never less than the word needs.
  constexpr std::size_t exponent_room = 2 + std::numeric_limits<long long>::digits10 + 1;
  std::array<char, 64> small;
  std::string large;
  char* text = small.data();
  if (const std::size_t need = (m_end - s) + exponent_room; need > small.size()) {
    large.resize(need);
    text = large.data();
  }
  std::size_t n_text = 0;
  std::size_t n_digits = 0, n_zeros = 0;  // digits of the mantissa; zeros before the first other one
  long long p = p_first;
  long long ipart = 0;
  for (std::size_t j = s; j < m_end; ++j) {
    const char c = w[j];
    if (c == '.') continue;  // later points are skipped too
    if (!is_digit(c)) return word_status::digit_limits;
    if (p >= 0) {
      ipart = 10 * ipart + (c - '0');
      if (ipart > std::numeric_limits<int>::max()) return word_status::digit_limits;
    }
    if (c != '0' || n_text > 0) text[n_text++] = c;
    else ++n_zeros;
    ++n_digits;
    --p;
  }

  long long e = 0;
  if (ie < w.size()) {
    std::size_t j = ie + 1;
    const bool eneg = j < w.size() && w[j] == '-';
    if (eneg) ++j;
    for (; j < w.size(); ++j) {
      if (!is_digit(w[j])) return word_status::digit_limits;
      // Beyond a few hundred the value is out of range anyway; the cap keeps
      // the arithmetic defined for any length of exponent.
      e = std::min<long long>(10 * e + (w[j] - '0'), 100000);
    }
    if (eneg) e = -e;
  }

  float v = 0.0f;
  if (n_text > 0) {
    const long long exp10 = p_first - static_cast<long long>(n_digits - 1) + e;
    text[n_text++] = 'e';
    const std::to_chars_result written = std::to_chars(text + n_text, text + n_text + exponent_room - 1, exp10);
    const auto r = std::from_chars(text, written.ptr, v);
    if (r.ec == std::errc::result_out_of_range) {
      // Magnitude of the leading digit tells underflow (reads as 0) from
      // overflow (not a float).
      const long long lead = p_first - static_cast<long long>(n_zeros) + e;
      if (lead >= 0) return word_status::digit_limits;
      v = 0.0f;
    } else if (r.ec != std::errc()) {
      return word_status::digit_limits;
    }
  }
  x = negative ? -v : v;
  k = static_cast<int>(negative ? -ipart : ipart);
  return word_status::ok;
}

}  // namespace

void cutst(std::string& line1, int& nlong1, std::string& line2, int& nlong2) {
  std::string_view rest = line1;
  const std::string word(next_word(rest));
  const std::string after(drop_trailing_blanks(rest));
  line2 = word;
  nlong2 = static_cast<int>(word.size());
  line1 = after;
  nlong1 = static_cast<int>(after.size());
}

std::string cutst(std::string& line1) {
  int n1 = 0, n2 = 0;
  std::string word;
  cutst(line1, n1, word, n2);
  return word;
}

void getword(std::string_view line, std::span<std::string> dire, int& iv, std::size_t word_len) {
  init_err_string();
  iv = 0;
  std::string_view rest = line;
  for (;;) {
    rest = skip_blanks(rest);
    std::string_view word;
    if (!rest.empty() && rest.front() == '"') {
      const std::size_t close = rest.find('"', 1);
      if (close == std::string_view::npos) {
        set_error("Non balanced quotes!");
        return;
      }
      word = drop_trailing_blanks(rest.substr(1, close - 1));
      rest = rest.substr(close + 1);
    } else {
      word = next_word(rest);
    }
    if (all_blank(word)) return;
    ++iv;
    if (static_cast<std::size_t>(iv) > dire.size()) {
      set_error("Dimension of DIRE exceeded");
      return;
    }
    dire[static_cast<std::size_t>(iv - 1)] = std::string(word.substr(0, word_len));
  }
}

void get_separator_pos(std::string_view line, char car, std::span<int> pos, int& ncar) {
  ncar = 0;
  const std::string_view text = drop_trailing_blanks(line);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) return;
      i = close;
      continue;
    }
    if (text[i] != car) continue;
    if (static_cast<std::size_t>(ncar) == pos.size()) {
      ncar = static_cast<int>(pos.size()) + 1;
      set_error("Dimension of POS exceeded");
      return;
    }
    pos[static_cast<std::size_t>(ncar)] = static_cast<int>(i) + 1;
    ++ncar;
  }
}

void getnum(std::string_view line, std::span<float> vet, std::span<int> ivet, int& iv) {
  init_err_string();
  iv = 0;
  std::fill(vet.begin(), vet.end(), 0.0f);
  std::fill(ivet.begin(), ivet.end(), 0);
  const std::size_t room = std::min(vet.size(), ivet.size());

  const std::string upper = u_case(line);
  std::string_view rest = upper;
  for (;;) {
    const std::string_view word = next_word(rest);
    if (word.empty()) return;
    if (static_cast<std::size_t>(iv) == room) {
      iv = static_cast<int>(room) + 1;
      set_error("Dimension of VET exceeded");
      return;
    }
    float x = 0.0f;
    int k = 0;
    switch (parse_number_word(word, x, k)) {
      case word_status::not_number:
        set_error(mess_not_number);
        return;
      case word_status::digit_limits:
        set_error(mess_digit_limits);
        return;
      case word_status::ok:
        break;
    }
    vet[static_cast<std::size_t>(iv)] = x;
    ivet[static_cast<std::size_t>(iv)] = k;
    ++iv;
  }
}

namespace {

enum class number_forms { getnum, list_directed };

// One part of a value(esd) word (no blanks): exactly one number as getnum
// takes it, or, for data lines, also as a list-directed read takes a real.
real_form read_part(std::string_view part, number_forms forms, float& x) {
  if (part.empty()) return real_form::not_a_number;
  float v = 0.0f;
  int k = 0;
  if (parse_number_word(part, v, k) == word_status::ok) {
    x = v;
    return real_form::number;
  }
  if (forms == number_forms::getnum) return real_form::not_a_number;
  return read_list_real(part, x);
}

struct word_reading {
  bool brackets_ok = false;
  value_esd_form form;
};

// One value(esd) word: the value before "(", the esd between "(" and ")" in
// units of the last character before the bracket; text after ")" ignored.
word_reading read_word(std::string_view word, number_forms forms, float& value, float& esd) {
  word_reading r;
  const std::size_t q = find_in_word(word, '(');
  const std::size_t z = find_in_word(word, ')');
  // 1-based positions, 0 when absent
  const std::size_t iq = q == std::string_view::npos ? 0 : q + 1;
  const std::size_t iz = z == std::string_view::npos ? 0 : z + 1;
  if (iz < iq || (iq == 0 && iz > 0)) return r;
  r.brackets_ok = true;
  const std::string_view vpart = iq == 0 ? word : word.substr(0, iq - 1);
  r.form.value = read_part(vpart, forms, value);
  if (r.form.value != real_form::number) return r;
  if (iq == 0) {  // no esd: it is 0
    esd = 0.0f;
    r.form.esd = real_form::number;
    return r;
  }
  float s = 0.0f;
  r.form.esd = read_part(word.substr(iq, iz - iq - 1), forms, s);
  if (r.form.esd != real_form::number) return r;
  const std::size_t idot = find_in_word(vpart, '.');
  if (idot != std::string_view::npos)
    s /= pelk::ipow(10.0f, static_cast<int>(std::min<std::size_t>(iq - (idot + 1) - 1, 100000)));
  esd = s;
  return r;
}

}  // namespace

void getnum_std(std::string_view line, std::span<float> value, std::span<float> esd, int& ic) {
  std::fill(value.begin(), value.end(), 0.0f);
  std::fill(esd.begin(), esd.end(), 0.0f);
  ic = 0;
  init_err_string();
  if (all_blank(line)) {
    set_error("Blank line");
    return;
  }
  std::string_view text = line;
  if (const std::size_t c = text.find('!'); c != std::string_view::npos)
    text = text.substr(0, c);
  else if (const std::size_t h = text.find('#'); h != std::string_view::npos)
    text = text.substr(0, h);
  const std::size_t room = std::min(value.size(), esd.size());

  std::string_view rest = text;
  for (;;) {
    const std::string_view word = next_word(rest);
    if (word.empty()) return;
    float x = 0.0f, s = 0.0f;
    const word_reading r = read_word(word, number_forms::getnum, x, s);
    if (!r.brackets_ok) {
      set_error("Wrong format using Standard values");
      return;
    }
    if (static_cast<std::size_t>(ic) == room) {
      ic = static_cast<int>(room) + 1;
      set_error("Dimension of VALUE exceeded");
      return;
    }
    const std::size_t slot = static_cast<std::size_t>(ic);
    if (r.form.value != real_form::number) {
      set_error("Bad format");
      return;
    }
    ++ic;
    value[slot] = x;
    if (r.form.esd != real_form::number) {  // the value stays counted
      set_error("Bad format");
      return;
    }
    esd[slot] = s;
  }
}

value_esd_form read_value_esd(std::string_view word, float& value, float& esd) {
  return read_word(word, number_forms::list_directed, value, esd).form;
}

}  // namespace pelk_string_utilities
