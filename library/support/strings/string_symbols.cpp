// Fractions and symmetry-operator symbols, written and read.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pelk_math_general.h"
#include "pelk_string_utilities.h"
#include "string_internal.h"

namespace pelk_string_utilities {
namespace {

using internal::drop_trailing_blanks;
using internal::read_free_int;
using internal::read_free_real;
using internal::skip_blanks;
using internal::without_blanks;

// The limit counts the prefix as well, so a long input loses its own tail while the start of the
// message survives.
constexpr std::size_t message_room = 150;
constexpr const char* illegal_symbol = " The provided symbol is illegal: ";

// The last call wins, since an earlier message is overwritten. Callers that wrap the current
// err_string_mess build the new text before the call, so the old message is still there to be
// copied.
void set_error(std::string text) {
  err_string = true;
  if (text.size() > message_room) text.resize(message_room);
  err_string_mess = std::move(text);
}

// What differs between the one- and two-digit writers.
struct fraction_form {
  int positive_int_width;   // after the "+"
  int other_int_width;      // zero and negative integers
  int max_term;             // numerators and denominators up to this
  int positive_dec_width;   // after the "+"
  int positive_dec_places;
  int negative_dec_width;
  int negative_dec_places;
};
// With two columns after the "+", 99 is the largest positive integer written in digits; with three
// for the others, -99 is the lowest.
constexpr fraction_form one_digit{2, 3, 9, 7, 3, 8, 4};
constexpr fraction_form two_digit{3, 4, 24, 9, 4, 10, 4};

// Any integer wider than the columns gives asterisks; the clamp keeps the
// conversion defined for huge values.
long long nearest_integer(float value) {
  return std::llround(std::clamp(static_cast<double>(value), -1e12, 1e12));
}

// The forms are tried in a fixed order: integer, fraction, decimals. The integer test has to come
// first, because the fraction search would meet 2/2 for a value of 1 and write "+2/2".
std::string fraction_text(float value, const fraction_form& f) {
  const bool positive = value > 0.0f;
  std::string out = positive ? "+" : "";
  if (std::isfinite(value) && pelk_math_general::zbelongn(value)) {
    const long long n = nearest_integer(value);
    out += fortran_i(n, positive ? f.positive_int_width : f.other_int_width);
    return without_blanks(out);
  }
  // The search runs on the magnitude, so the sign has to be put back by hand. For 0.25 the row j =
  // 1 reaches k = 4 and returns "1/4" before 2/8 is tried.
  const float magnitude = std::fabs(value);
  // The numerator loop is the outer one: the smallest numerator, the reduced
  // fraction, wins.
  for (int j = 1; j <= f.max_term; ++j)
    for (int k = 2; k <= f.max_term; ++k)
      if (pelk_math_general::negligibler(static_cast<float>(j) / static_cast<float>(k) - magnitude)) {
        // This assigns rather than appends, because out already holds the "+" of a positive value.
        out = positive ? '+' : '-';
        out += std::to_string(j);
        out += '/';
        out += std::to_string(k);
        return out;
      }
  // A negative number brings its own "-" from fortran_f, so nothing goes before it. With
  // one_digit, 0.3 ends here as "+0.300", because 3/10 needs a denominator above 9.
  out += positive ? fortran_f(value, f.positive_dec_width, f.positive_dec_places)
                  : fortran_f(value, f.negative_dec_width, f.negative_dec_places);
  return without_blanks(out);
}

// A component of a written vector: the fraction without its first "+".
std::string component_text(float value, const fraction_form& f) {
  std::string s = fraction_text(value, f);
  if (const std::size_t p = s.find('+'); p != std::string::npos) s.erase(p, 1);
  return s;
}

std::string vector_text(const vector3& v, const fraction_form& f) {
  std::string out = "(";
  for (int i = 1; i <= 3; ++i) {
    out += component_text(v(i), f);
    out += i < 3 ? ',' : ')';
  }
  return out;
}

// Positions (1-based, increasing) of c outside double quotes.
std::vector<int> positions_of(std::string_view text, char c) {
  // One slot more than the text has characters, so there is room even if each character matches
  // and the vector is not empty for an empty text.
  std::vector<int> pos(text.size() + 1);
  int n = 0;
  get_separator_pos(text, c, pos, n);
  pos.resize(static_cast<std::size_t>(std::max(n, 0)));
  return pos;
}

// Rows 1..3 of a symbol, cut at its first and last comma, read into matrix.
void read_rows(std::string_view text, matrix3& matrix, const symbol_letters& letters) {
  // Splitting at the outer commas leaves further commas inside the middle row. In "x,y,z" they
  // stand at 1 and 3, so the middle row is the one character at 2.
  const std::size_t first = text.find(',');
  const std::size_t last = text.rfind(',');
  // Cleared before the comma check, so an illegal text leaves a zero matrix and not the caller's
  // old values.
  matrix.fill(0.0f);
  if (first == std::string_view::npos || first == last) {
    set_error(illegal_symbol + std::string(drop_trailing_blanks(text)));
    return;
  }
  const std::string_view rows[3] = {text.substr(0, first), text.substr(first + 1, last - first - 1),
                                    text.substr(last + 1)};
  for (int i = 1; i <= 3; ++i) {
    vector3 c;
    // An error in one row does not stop the loop; the remaining rows are still read. An empty row
    // has no letter and gives three zeros without an error, so ",," reads back as the zero matrix.
    get_num_string(without_blanks(rows[i - 1]), c, letters);
    for (int j = 1; j <= 3; ++j) matrix(i, j) = c(j);
  }
}

// Term j of a written row with its letter put in (see get_symb_from_mat).
std::string lettered_term(std::string term, char letter) {
  const std::size_t slash = term.find('/');
  int n = 0;
  if (slash != std::string::npos) {
    // The last digit alone is not enough: "11/12" also has a "1" before the slash, so the whole
    // numerator must read as 1 or -1 before that digit gives way to the letter.
    if (slash > 0 && term[slash - 1] == '1' && read_free_int(term.substr(0, slash), n) && (n == 1 || n == -1))
      term[slash - 1] = letter;  // "1/2" -> "x/2", "-1/3" -> "-x/3"
    else
      term.insert(slash, 1, letter);  // "2/3" -> "2x/3", "11/12" -> "11x/12"
    return term;
  }
  if (read_free_int(term, n) && (n == 1 || n == -1)) {
    term[term.find('1')] = letter;  // "1" -> "x", "-1" -> "-x"
  } else if (const std::size_t plus = term.find('+'); plus != std::string::npos) {
    // The character before the "+" is a blank of the joiner, so the letter overwrites no digit.
    term[plus - 1] = letter;  // "2  +" -> "2 x+"
  } else {
    term = std::string(drop_trailing_blanks(term)) + letter;  // "-2" -> "-2x"
  }
  return term;
}

}  // namespace

// The two forms differ only in their limits: 0.3 is "+0.300" here and "+3/10" with two digits.
void get_fraction_1dig(float value, std::string& fraction) { fraction = fraction_text(value, one_digit); }
void get_fraction_2dig(float value, std::string& fraction) { fraction = fraction_text(value, two_digit); }

void frac_trans_1dig(const vector3& vector, std::string& text) { text = vector_text(vector, one_digit); }
void frac_trans_2dig(const vector3& vector, std::string& text) { text = vector_text(vector, two_digit); }

void get_symb_from_mat(const matrix3& matrix, std::string& text, const symbol_letters& letters) {
  // The blanks are working room: lettered_term puts the letter on the one next to the "+", and
  // without_blanks removes what remains.
  constexpr const char* joiner = "  +";
  std::string rows[3];
  for (int i = 1; i <= 3; ++i) {
    std::string terms[3];
    // All three terms are written before any is joined, because each joiner depends on how the
    // next term begins.
    for (int j = 1; j <= 3; ++j) terms[j - 1] = component_text(matrix(i, j), two_digit);
    std::string row;
    for (int j = 1; j <= 3; ++j) {
      std::string term = terms[j - 1];
      // The joining "+" goes before a next term that is not written with a
      // "-" (a tiny negative written as 0 still needs it).
      if (j < 3 && terms[j].front() != '-') term += joiner;
      // A zero term vanishes with its joiner.
      if (term == "0" || term == std::string("0") + joiner) continue;
      row += lettered_term(term, letters[static_cast<std::size_t>(j - 1)]);
    }
    row = without_blanks(row);
    // A joiner is left over when the terms after it are zero: (1,-1,0) builds "x-y+" and ends as
    // "x-y".
    if (!row.empty() && row.back() == '+') row.pop_back();
    rows[i - 1] = row;
  }
  std::string all = rows[0] + "," + rows[1] + "," + rows[2];
  std::string warning;
  // A zero between two terms can leave both signs: (1,0,-1) gives "x+-z", because the "+" was
  // added for the zero that then vanished. This turns it into "x-z".
  sstring_replace(all, "+-", "-", warning);
  text = all;
}

void read_fract(std::string_view text, float& value) {
  const std::string_view t = drop_trailing_blanks(text);
  if (t.empty()) {
    value = 1.0f;
    return;
  }
  if (t == "+" || t == "-") {
    // A lone "-" is what get_num_string passes on for "-x" once the letter is taken out.
    value = t == "+" ? 1.0f : -1.0f;
    return;
  }
  const std::size_t slash = t.find('/');
  if (slash == std::string_view::npos) {
    float v = 0.0f;
    if (!read_free_real(t, v)) {
      value = 0.0f;
      set_error(illegal_symbol + std::string(t));
      return;
    }
    value = v;
    return;
  }
  const std::string_view num = t.substr(0, slash), den = t.substr(slash + 1);
  float a = 0.0f, b = 0.0f;
  // Set before either part is read, so each early return below leaves 0.
  value = 0.0f;
  if (!read_free_real(num, a)) {
    set_error(illegal_symbol + std::string(drop_trailing_blanks(num)));
    return;
  }
  if (!read_free_real(den, b)) {
    set_error(illegal_symbol + std::string(drop_trailing_blanks(den)));
    return;
  }
  // The denominator is tested before dividing, and the finite test then catches quotients such as
  // 1e30/1e-30 that leave the float range.
  const float q = b == 0.0f ? 0.0f : a / b;
  if (b == 0.0f || !std::isfinite(q)) {
    set_error(illegal_symbol + std::string(t));
    return;
  }
  value = q;
}

void get_num_string(std::string_view text, vector3& coefficients, const symbol_letters& letters) {
  coefficients.fill(0.0f);
  std::vector<int> cuts = positions_of(text, '+');
  const std::vector<int> minus = positions_of(text, '-');
  // The two lists are each in order but not together: "x-y+z" gives 4 from "+" and 2 from "-", and
  // the terms can only be cut from left to right after sorting.
  cuts.insert(cuts.end(), minus.begin(), minus.end());
  std::sort(cuts.begin(), cuts.end());
  // A sign in the first position belongs to the first term.
  if (!cuts.empty() && cuts.front() == 1) cuts.erase(cuts.begin());

  bool used[3] = {false, false, false};
  std::size_t start = 0;
  for (std::size_t t = 0; t <= cuts.size(); ++t) {
    // Cuts are 1-based, so cut - 1 is the index of the sign itself, and the next term starts on it
    // and keeps its "-". "x-y+z" gives "x", "-y" and "+z"; the extra pass takes the text after the
    // last cut.
    const std::size_t end = t < cuts.size() ? static_cast<std::size_t>(cuts[t] - 1) : text.size();
    std::string term = without_blanks(text.substr(start, end - start));
    start = end;
    // Without the "+", the letter of "+x/2" stands at index 0, where the test for a bare letter
    // expects it.
    if (!term.empty() && term.front() == '+') term.erase(0, 1);

    std::size_t k = 0, p = std::string::npos;
    for (; k < 3; ++k)
      if ((p = term.find(letters[k])) != std::string::npos) break;
    if (k == 3) continue;  // a constant term
    if (used[k]) {
      set_error(illegal_symbol + std::string(drop_trailing_blanks(text)));
      return;
    }
    used[k] = true;
    const bool before_slash = p + 1 < term.size() && term[p + 1] == '/';
    // A letter with no number of its own stands for 1: "x" becomes "1" and "-x/2" becomes "-1/2",
    // where a blank would leave the fraction without a numerator. In "2x/3" the letter is simply
    // dropped, giving "2/3".
    const bool unit_letter = (p == 0 && (term.size() == 1 || before_slash)) ||
                             (p == 1 && term[0] == '-' && before_slash);
    term[p] = unit_letter ? '1' : ' ';
    read_fract(without_blanks(term), coefficients(static_cast<int>(k) + 1));
  }
}

void get_mat_from_symb(std::string_view text, matrix3& matrix, const symbol_letters& letters) {
  init_err_string();
  read_rows(text, matrix, letters);
}

void get_transf(std::string_view text, matrix3& matrix, vector3& origin, std::optional<std::array<char, 4>> codes) {
  // The helpers only set the error pair. An error left from an earlier call would make the
  // err_string tests below reject a good text.
  init_err_string();
  // The text is lower-cased below but the codes are not, so letters must be given in lower case to
  // be found.
  const std::array<char, 4> c = codes.value_or(std::array<char, 4>{'a', 'b', 'c', ';'});
  const symbol_letters letters{c[0], c[1], c[2]};
  const char separator = c[3];

  std::string copy(text);
  if (const std::size_t p = copy.find('('); p != std::string::npos) copy[p] = ' ';
  if (const std::size_t p = copy.find(')'); p != std::string::npos) copy[p] = ' ';
  copy = std::string(skip_blanks(l_case(copy)));

  const std::size_t k = copy.find(separator);
  if (k == std::string::npos) {
    set_error(" No appropriate separator (" + std::string(1, separator) + ") is present in the input string:" +
              std::string(drop_trailing_blanks(text)));
    return;
  }
  // Both views point into copy, which must stay unchanged from here on.
  std::string_view before = std::string_view(copy).substr(0, k);
  std::string_view after = std::string_view(copy).substr(k + 1);
  // Only the first letter decides which part is the matrix: "0,0,0;a,b,c" has no "a" before the
  // separator, so the parts change places.
  if (before.find(letters[0]) == std::string_view::npos) std::swap(before, after);
  const std::string_view matrix_part = before, origin_part = after;

  read_rows(matrix_part, matrix, letters);
  if (err_string) {
    set_error(" Bad matrix setting...: " + std::string(drop_trailing_blanks(err_string_mess)));
    return;
  }

  const std::string origin_text(drop_trailing_blanks(origin_part));
  const std::vector<int> commas = positions_of(origin_part, ',');
  if (origin_text.empty() || commas.size() != 2) {
    set_error(" Bad origin setting...: " + origin_text);
    return;
  }
  // A 1-based comma position is also the 0-based index just after that comma. For "1/2,0,0" the
  // commas are 4 and 6, and the pieces start at 0, 4 and 6.
  const std::size_t c1 = static_cast<std::size_t>(commas[0]), c2 = static_cast<std::size_t>(commas[1]);
  const std::string_view pieces[3] = {origin_part.substr(0, c1 - 1), origin_part.substr(c1, c2 - c1 - 1),
                                      origin_part.substr(c2)};
  for (int i = 1; i <= 3; ++i) {
    // The first bad piece ends the reading: earlier components keep their new values, the bad one
    // is 0 and later ones are untouched.
    read_fract(pieces[i - 1], origin(i));
    if (err_string) {
      set_error(" Bad origing setting...: " + std::string(drop_trailing_blanks(err_string_mess)) + " :: " +
                origin_text);
      return;
    }
  }
}

}  // namespace pelk_string_utilities
