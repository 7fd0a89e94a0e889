// The direction or plane of a UVW/hkl page: check, parse, store.
#include "data/uvw_direction.h"

#include <array>
#include <cmath>
#include <string>

#include "kit.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"
#include "data/vumo_dialog_data.h"
#include "state/vumo_parameters.h"

namespace kalvor7 {

namespace {

namespace su = pelk_string_utilities;

// neos_d serves as an index into the page arrays, so the functions that use it ask this before
// they touch one.
bool page_in_range() { return neos_d >= 1 && neos_d <= 3; }

// The text of each page that parsed last; it counts only while the page
// holds a triple (a new data set clears uvw, and so this with it).
std::array<std::string, 3> parsed_text;

std::string last_parsed(int s) {
  for (int j = 1; j <= 3; ++j)
    if (uvw(j, s) != 0) return parsed_text[static_cast<std::size_t>(s - 1)];
  return {};
}

// The part between the first `open` and the first `close` after it, when
// there is such a pair.
bool bracketed(std::string_view text, char open, char close, std::string_view& inside) {
  const std::size_t i = text.find(open);
  if (i == std::string_view::npos) return false;
  // The closing bracket is sought only behind the opening one: in "1) (1 0 0)" the first ")" is
  // passed over and inside becomes "1 0 0".
  const std::size_t j = text.find(close, i + 1);
  if (j == std::string_view::npos) return false;
  inside = text.substr(i + 1, j - i - 1);
  return true;
}

// One message for each reason to refuse. Two sets of the same shape let get_uvw_hkl choose by the
// kind of bracket once and share its checks.
struct kind_texts {
  std::string_view count, whole, range, zero;
};
constexpr kind_texts DIRECTION_TEXTS{"You need 3 values to define the [UVW] direction!",
                                     "You need whole numbers to define the [UVW] direction!",
                                     "The indices of the [UVW] direction must lie between -999 and 999!",
                                     "All values were zero defining the [UVW] direction!"};
constexpr kind_texts PLANE_TEXTS{"You need 3 values to define the (hkl) plane!",
                                 "You need whole numbers to define the (hkl) plane!",
                                 "The indices of the (hkl) plane must lie between -999 and 999!",
                                 "All values were zero defining the (hkl) plane!"};

// Puts the earlier text back into c_uvw only; direction_field_changed copies it to the field when
// it sees refused.
uvw_parse refuse(std::string_view text) {
  pelk_io_messages::error_message(text);
  c_uvw(neos_d) = last_parsed(neos_d);
  return uvw_parse::refused;
}

}  // namespace

// A "[" settles the kind here: "[1 0 0 (1 1 1)" is false, since no "]" follows, although
// get_uvw_hkl would go on to the parentheses. Text from the field passes this test first.
bool check_uvw_hkl(std::string_view text) {
  std::string_view inside;
  if (text.find('[') != std::string_view::npos) return bracketed(text, '[', ']', inside);
  return bracketed(text, '(', ')', inside);
}

uvw_parse get_uvw_hkl(std::string_view text) {
  if (!page_in_range() || su::trim(text).empty()) return uvw_parse::ignored;
  std::string_view inside;
  bool direction = true;
  if (!bracketed(text, '[', ']', inside)) {
    if (!bracketed(text, '(', ')', inside)) return uvw_parse::ignored;
    direction = false;
  }
  const kind_texts& say = direction ? DIRECTION_TEXTS : PLANE_TEXTS;
  // Room for more than three, so that a fourth number is counted.
  std::array<float, 16> values{};
  std::array<int, 16> whole{};
  int count = 0;
  su::getnum(inside, values, whole, count);
  su::init_err_string();
  if (count != 3) return refuse(say.count);
  // getnum gives each number both as a real and as an integer; the two cannot agree for a fraction
  // such as 1.5.
  for (int j = 0; j < 3; ++j)
    if (values[static_cast<std::size_t>(j)] != static_cast<float>(whole[static_cast<std::size_t>(j)]))
      return refuse(say.whole);
  for (int j = 0; j < 3; ++j)
    if (std::abs(whole[static_cast<std::size_t>(j)]) > MAX_INDEX) return refuse(say.range);
  if (whole[0] == 0 && whole[1] == 0 && whole[2] == 0) return refuse(say.zero);

  // Writing starts only here, after the last check, which is how a refusal leaves the stored
  // triple untouched.
  const int s = neos_d;
  for (int j = 1; j <= 3; ++j) uvw(j, s) = whole[static_cast<std::size_t>(j - 1)];
  uvw_dir(s) = direction;
  parsed_text[static_cast<std::size_t>(s - 1)] = fixed_text<30>(text).str();
  // Must follow the lines above, because calc_vec_d reads uvw and uvw_dir of this page.
  calc_vec_d();
  return uvw_parse::stored;
}

void direction_field_changed() {
  if (!page_in_range()) return;
  std::string text;
  kit::WDialogGetString(DIRECTION_FIELD, text);
  c_uvw(neos_d) = text;
  // The text is taken back from c_uvw, so what is checked and parsed is what the page keeps.
  if (!check_uvw_hkl(c_uvw(neos_d).str())) return;
  if (get_uvw_hkl(c_uvw(neos_d).str()) == uvw_parse::refused)
    kit::WDialogPutString(DIRECTION_FIELD, su::trim(c_uvw(neos_d).str()));
  replot = true;
}

// Both tests are needed: the text may hold brackets that were never parsed, and a stored triple
// may outlast an edit of its text.
bool uvw_direction_ready() {
  if (!page_in_range() || !check_uvw_hkl(c_uvw(neos_d).str())) return false;
  return uvw(1, neos_d) != 0 || uvw(2, neos_d) != 0 || uvw(3, neos_d) != 0;
}

bool direction_ready_for_run() {
  if (!page_in_range()) return false;
  std::string text;
  kit::WDialogGetString(DIRECTION_FIELD, text);
  if (su::trim(text) != su::trim(c_uvw(neos_d).str())) direction_field_changed();
  // After a refused edit the restored text and its triple can still pass, and the run then uses
  // them.
  if (uvw_direction_ready()) return true;
  pelk_io_messages::error_message(DIRECTION_CHECK_MESSAGE);
  return false;
}

}  // namespace kalvor7
