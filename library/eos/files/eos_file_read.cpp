// Reader of the EoS parameter file: splits the file into blocks and turns
// each block back into an EoS record, converting the two older parameter
// layouts on the way.
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "eos_file.h"
#include "eos_init.h"
#include "eos_names.h"
#include "eos_text_file.h"
#include "pelk_numeric.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {
namespace {

namespace su = pelk_string_utilities;
using eos_file_layout::one_line_text;

// The longest line of an EoS file: a matrix row is 708 characters, every
// other line far less. A longer line means no EoS file.
constexpr std::size_t max_eos_line = 1024;
constexpr std::size_t key_line_width = 255;
constexpr std::size_t message_width = 256;

enum class key {
  title, savedate, comment, system, model, order, thermal, cross, trans, shear, osc2, osc3,
  pscale, vscale, type, direction, pref, tref, stoich, density0, angles, param, variance
};

struct key_entry {
  std::string_view text;
  key k;
  std::string_view failure;  // set when the value cannot be read
};

// Matching order matters: the first key the line holds decides it.
constexpr std::array<key_entry, 23> keys{{
    {"TITLE", key::title, ""},
    {"SAVEDATE", key::savedate, ""},
    {"COMMENT", key::comment, ""},
    {"SYSTEM", key::system, ""},
    {"MODEL", key::model, "Error reading the EoS Model number"},
    {"ORDER", key::order, "Error reading the EoS Order number"},
    {"THERMAL", key::thermal, "Error reading the EoS Thermal model"},
    {"CROSS", key::cross, "Error reading the EoS Cross-terms model"},
    {"TRANS", key::trans, "Error reading the EoS Transition model"},
    {"SHEAR", key::shear, "Error reading the EoS Shear model"},
    {"OSC2", key::osc2, "Error reading the Oscillator2 model"},
    {"OSC3", key::osc3, "Error reading the Oscillator3 model"},
    {"PSCALE", key::pscale, "Error reading the Pressure Scale info"},
    {"VSCALE", key::vscale, "Error reading the Volume Scale info"},
    {"TYPE", key::type, ""},
    {"DIRECTION", key::direction, "Error reading the direction info"},
    {"PREF", key::pref, "Error reading the EoS Pressure reference"},
    {"TREF", key::tref, "Error reading the EoS Temperature reference"},
    {"STOICH", key::stoich, "Error reading the Stochiometry"},
    {"DENSITY0", key::density0, "Error reading the reference density"},
    {"ANGLES", key::angles, "Error reading the Angle Model number"},
    {"PARAM", key::param, "Error reading the EoS Parameters"},
    {"VARIANCE", key::variance, "Error reading the EoS Variance information"},
}};

// The letters the keys begin with, each once.
struct key_initials_list {
  std::array<char, 26> letter{};
  std::size_t count = 0;
};
constexpr key_initials_list key_initials = [] {
  key_initials_list l;
  for (const key_entry& e : keys) {
    bool seen = false;
    for (std::size_t i = 0; i < l.count; ++i) seen = seen || l.letter[i] == e.text.front();
    if (!seen) l.letter[l.count++] = e.text.front();
  }
  return l;
}();

// The first key of the table that `head` holds. Each letter a key begins
// with is looked for once, by memchr: most lines of a block (matrix rows,
// descriptions) hold none of them, and trying all keys on them in turn would
// cost more than the rest of the reading.
const key_entry* first_key_in(std::string_view head) {
  std::array<bool, 256> present{};
  bool any = false;
  for (std::size_t i = 0; i < key_initials.count; ++i) {
    const char c = key_initials.letter[i];
    const bool here = head.find(c) != std::string_view::npos;
    present[static_cast<unsigned char>(c)] = here;
    any = any || here;
  }
  if (!any) return nullptr;
  for (const key_entry& e : keys)
    if (present[static_cast<unsigned char>(e.text.front())] && head.find(e.text) != std::string_view::npos)
      return &e;
  return nullptr;
}

std::string cut(std::string s, std::size_t width) {
  if (s.size() > width) s.resize(width);
  return s;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Values beyond the float range can only stem from rounding a value near the
// largest float to the written digits (or from a hand-edited file); they are
// kept as the largest float of their sign.
bool beyond_float(double v) { return v > pelk::huge || v < -pelk::huge; }
float to_float(double v) {
  if (v > pelk::huge) return pelk::huge;
  if (v < -pelk::huge) return -pelk::huge;
  return static_cast<float>(v);
}

void add_warning(std::string_view text) {
  warn_eos = true;
  warn_eos_mess = cut(su::rtrim(warn_eos_mess) + " " + su::rtrim(text), message_width);
}

// True when the line is the title line of a block. The marker counts only
// before the line's first "=": a title or comment that quotes it ("Title =
// Kalvor parameter file of run 3") must not split its own block.
bool is_block_start(std::string_view line) {
  return su::find_no_case(line.substr(0, line.find('=')), eos_file_layout::block_marker) != std::string_view::npos;
}

// Blanks as the text routines take them: spaces, tabs, NULs. A line of them
// alone is no key line and starts no block.
constexpr std::string_view blank_chars{" \t\0", 3};
constexpr su::char_set blank_set{blank_chars};

// How a block read: an EoS, a failure (err_eos says why), or no EoS at all:
// a block without a single parameter line, such as random text, a file cut
// off before its parameters or one that is no EoS file, is no EoS even where
// a key stands in it.
enum class block_verdict { eos, failed, no_eos };

// The state of one block while its lines are read.
class block_reader {
 public:
  // `scratch` holds the matrix as the file has it while the block is read;
  // `fresh`: eos already is the record of init_eos_type.
  // The block's lines are those `start` gives before line `end` (its
  // number; npos: to the end of the text).
  block_reader(const line_cursor& start, std::size_t end, EOS_TYPE& eos, std::vector<double>& scratch, bool fresh)
      : start_(start), end_(end), eos_(eos), file_vcv_(scratch), fresh_(fresh) {}

  block_verdict run();
  // The model indices that the block's conversion resets go to `resets`.
  void note_resets(std::vector<eos_index_reset>* resets) { resets_ = resets; }

 private:
  // False when the block ends at once (a matrix row failed).
  bool read_line(const line_cursor& here, std::string_view text);
  void read_param(std::string_view text, std::string_view value);
  bool read_matrix(line_cursor rows);
  // The next line of the block; false at its end.
  bool next_line(line_cursor& c, std::string_view& line) const { return c.number() + 1 < end_ && c.next(line); }
  // The same passing over blank lines in one sweep, as the key lines may (a
  // matrix's rows are read where they stand, blank or not).
  bool next_key_line(line_cursor& c, std::string_view& line) const {
    c.skip_blank_lines(blank_set, end_);
    return next_line(c, line);
  }
  void read_int(std::string_view value, int& target, std::string_view failure);
  void read_real(std::string_view value, float& target, std::string_view failure);
  void fail(std::string_view text) {
    err_eos_mess = cut(std::string(text), message_width);
    status_ = 1;
  }
  void keep_file_matrix();
  void convert();
  // The parameter lines carry the name part of the present writer, which
  // always writes the matrix header and its rows after them: a block of
  // that layout without them was cut off. Older layouts are read as they
  // come.
  bool present_layout() const {
    return std::find(named_.begin(), named_.end(), true) != named_.end();
  }
  // Refuses the block as cut off: the text stops inside line `line` (not
  // `ended`), or the block ends after it with `rows` of the matrix's rows
  // (no_header: before the matrix).
  static constexpr int no_header = -1;
  void cut_short(std::size_t line, bool ended, int rows);
  // The names of the used parameters the file gave as "Inf" or beyond the
  // float range, each taken as the largest float.
  std::string values_beyond_floats() const;

  line_cursor start_;
  std::size_t end_;
  EOS_TYPE& eos_;
  std::string wtext_;
  int ncomment_ = 0;
  int nslot_ = 0;  // highest parameter slot read so far
  int status_ = 0;
  bool warn_ = false;
  std::array<bool, n_eos_params + 1> named_{};  // the slot's line carries a name part
  std::array<bool, n_eos_params + 1> beyond_{};  // the slot's value was Inf or beyond the float range
  bool matrix_read_ = false;                     // the matrix header and its rows stood in the block
  std::size_t last_line_ = 0;                    // the block's last line that is not blank
  bool last_ended_ = true;                       // and it had its line end
  // The matrix as the file holds it, scaled by the factors: formed in double
  // since a scaled element may lie beyond the float range. Given room only
  // when an element is not 0: most blocks carry a matrix of zeros, or none.
  std::vector<double>& file_vcv_;
  bool fresh_;
  bool any_covariance_ = false;  // an element of the file's matrix is not 0
  std::vector<eos_index_reset>* resets_ = nullptr;
  double& fvcv(int i, int j) { return file_vcv_[static_cast<std::size_t>((j - 1) * n_eos_params + (i - 1))]; }
};

void block_reader::read_int(std::string_view value, int& target, std::string_view failure) {
  int v = 0;
  if (su::read_field_int(su::field_at(value, 1, 5), v)) target = v;
  else fail(failure);
}

void block_reader::read_real(std::string_view value, float& target, std::string_view failure) {
  double v = 0.0;
  if (su::read_field_real(su::field_at(value, 1, 10), 0, v)) target = to_float(v);
  else fail(failure);
}

void block_reader::read_param(std::string_view text, std::string_view value) {
  int i = 0;
  float x = 0.0f;
  const bool slot_ok = su::read_field_int(su::field_at(value, 1, 2), i);
  const std::string_view field = su::field_at(value, 3, 12);
  // Only the value field is tested: a description holding "inf" is no Inf.
  bool beyond = false;
  if (contains(su::u_case(field), "INF")) {
    x = pelk::huge;
    beyond = true;
    if (!slot_ok) fail("Error reading the EoS Parameters");
  } else {
    double v = 0.0;
    if (slot_ok && su::read_field_real(field, 6, v)) {
      x = to_float(v);
      beyond = beyond_float(v);
    } else {
      fail("Error reading the EoS Parameters");
    }
    if (i >= 51 && i <= 59) {
      const std::size_t comma = text.find(',');
      const std::size_t close = text.find(')');
      if (comma != std::string::npos && close != std::string::npos && close >= comma + 3)
        eos_.comment(i) = one_line_text(su::trim(text.substr(comma + 1, close - comma - 1)), 50);
    }
  }
  if (i >= 1 && i <= n_eos_params) {
    eos_.params(i) = x;
    beyond_[static_cast<std::size_t>(i)] = beyond;
    nslot_ = std::max(nslot_, i);
    named_[static_cast<std::size_t>(i)] = contains(value.substr(std::min<std::size_t>(value.size(), 14)), "(");
  }
}

bool block_reader::read_matrix(line_cursor rows) {
  const int n = nslot_;
  if (n == 0) return true;
  const std::size_t row_width = static_cast<std::size_t>(12 * n);
  for (int r = 1; r <= n; ++r) {
    std::string_view row;
    if (!next_line(rows, row)) {
      if (present_layout()) cut_short(rows.number(), rows.ended(), r - 1);
      else set_err_eos("Error reading the EoS Variance information");
      return false;
    }
    // Only the text's last line can lack its end: a row cut inside, short
    // of its fields, would read as zeros.
    if (!rows.ended() && row.size() < row_width && present_layout()) {
      cut_short(rows.number(), false, r - 1);
      return false;
    }
    // The elements are 0 already: a row of zeros needs no reading.
    if (row.substr(0, row_width) == std::string_view(eos_file_layout::zero_matrix_row()).substr(0, row_width)) continue;
    for (int c = 1; c <= n; ++c) {
      double v = 0.0;
      // The writer's zero, by far the most common element, needs no reading.
      const std::string_view field = su::field_at(row, 12 * (c - 1) + 1, 12);
      if (field != eos_file_layout::zero_element && !su::read_field_real(field, 5, v)) {
        set_err_eos("Error reading the EoS Variance information");
        return false;
      }
      if (v == 0.0 && !std::signbit(v)) continue;  // the elements are 0 already
      if (file_vcv_.empty()) file_vcv_.assign(static_cast<std::size_t>(n_eos_params) * n_eos_params, 0.0);
      fvcv(r, c) = v;
      any_covariance_ = true;
    }
  }
  matrix_read_ = true;
  return true;
}

void block_reader::cut_short(std::size_t line, bool ended, int rows) {
  const std::string at = std::to_string(line);
  std::string text = "The EoS file is cut short: ";
  if (!ended) text += "it ends inside line " + at;
  else if (rows == no_header) text += "its EoS ends at line " + at + ", before the variance-covariance matrix";
  else text += "its EoS ends at line " + at + ", after " + std::to_string(rows) + " of the " +
               std::to_string(nslot_) + " rows of the variance-covariance matrix";
  set_err_eos(text);
}

bool block_reader::read_line(const line_cursor& here, std::string_view text) {
  // A key counts only in the text before the first "=", which is upper-cased
  // for the test (in room of its own: the text is at most key_line_width
  // long); a line without "=" is tested whole, as it stands.
  const std::size_t eq = text.find('=');
  std::array<char, key_line_width> upper{};
  std::string_view head = text;
  if (eq != std::string::npos) {
    std::transform(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(eq) + 1, upper.begin(), su::upper_ascii);
    head = std::string_view(upper.data(), eq + 1);
  }
  const std::string_view value = eq == std::string::npos ? text : text.substr(eq + 1);

  const key_entry* const found = first_key_in(head);
  if (found == nullptr) return true;

  switch (found->k) {
    case key::title: eos_.title = one_line_text(value, 80); break;
    case key::savedate: eos_.savedate = one_line_text(value, 120); break;
    case key::comment:
      ++ncomment_;
      if (ncomment_ <= 20) eos_.doc(ncomment_) = one_line_text(value, 120);
      break;
    case key::system: eos_.system = one_line_text(su::trim(value), 20); break;
    case key::model: read_int(value, eos_.imodel, found->failure); break;
    case key::order: read_int(value, eos_.iorder, found->failure); break;
    case key::thermal: read_int(value, eos_.itherm, found->failure); break;
    case key::cross: read_int(value, eos_.icross, found->failure); break;
    case key::trans: read_int(value, eos_.itran, found->failure); break;
    case key::shear: read_int(value, eos_.ishear, found->failure); break;
    case key::osc2: read_int(value, eos_.iosc(1), found->failure); break;
    case key::osc3: read_int(value, eos_.iosc(2), found->failure); break;
    case key::pscale: eos_.pscale_name = one_line_text(value, 15); break;
    case key::vscale: eos_.vscale_name = one_line_text(value, 15); break;
    case key::type:
      if (contains(su::u_case(text), "LINEAR")) eos_.linear = true;
      break;
    case key::direction: eos_.direction = one_line_text(value, 32); break;
    case key::pref: read_real(value, eos_.pref, found->failure); break;
    case key::tref: read_real(value, eos_.tref, found->failure); break;
    case key::stoich: read_real(value, eos_.stoich, found->failure); break;
    case key::density0:
      read_real(value, eos_.density0, found->failure);
      if (eos_.density0 < 5.0e-5f) eos_.density0 = 0.0f;
      break;
    case key::angles: read_int(value, eos_.iangle, found->failure); break;
    case key::param: read_param(text, value); break;
    case key::variance: return read_matrix(here);
  }
  return true;
}

void block_reader::keep_file_matrix() {
  if (!any_covariance_) return;  // the record's matrix is 0 already
  for (int j = 1; j <= n_eos_params; ++j)
    for (int i = 1; i <= n_eos_params; ++i) eos_.vcv(i, j) = to_float(fvcv(i, j));
}

// Moves slot `from` of the parameters and of the matrix (none: all 0) into
// slot `to` and clears `from`: rows first, then columns, as the older layouts
// need.
void move_slot(EOS_TYPE& eos, std::vector<double>& m, int from, int to) {
  auto at = [&m](int i, int j) -> double& {
    return m[static_cast<std::size_t>((j - 1) * n_eos_params + (i - 1))];
  };
  eos.params(to) = eos.params(from);
  eos.params(from) = 0.0f;
  if (m.empty()) return;
  for (int k = 1; k <= n_eos_params; ++k) at(to, k) = at(from, k);
  for (int k = 1; k <= n_eos_params; ++k) at(k, to) = at(k, from);
  for (int k = 1; k <= n_eos_params; ++k) at(from, k) = at(k, from) = 0.0;
}

// The model indices of a record, in the order of the file's lines.
struct model_indices {
  std::array<int, 8> index;
};
constexpr std::array<std::string_view, 8> index_keys{"Model", "Order", "Thermal", "Cross",
                                                     "Trans", "Shear", "Osc2",  "Osc3"};
model_indices indices_of(const EOS_TYPE& e) {
  return {{e.imodel, e.iorder, e.itherm, e.icross, e.itran, e.ishear, e.iosc(1), e.iosc(2)}};
}

void block_reader::convert() {
  EOS_TYPE& e = eos_;
  const model_indices read = indices_of(e);

  // Cross terms: dK/dT in slot 8 without a "Cross" line means model 1. A
  // cross-term model with slot 8 empty is the older layout with dK/dT and
  // its partner in slots 5 and 6 -- unless slot 8 carries its name, as every
  // file of the present layout does, where a dK/dT of 0 is a value.
  // An index out of range is model 0, as the name routines below would make
  // it; taken so already here, the rules see the model the record will have.
  // A block of angle polynomials holds its coefficients in slots 1-30: slot
  // 8 is a coefficient there, no dK/dT. The rule would give such a block a
  // cross term, and the file saved from it would be refused for holding an
  // angle polynomial and a model.
  if (e.icross < 0 || e.icross > 2) e.icross = 0;
  if (e.iangle < 1 && e.icross == 0 && std::fabs(e.params(8)) > 1.0e-6f) e.icross = 1;
  if (e.icross >= 1 && std::fabs(e.params(8)) < 1.0e-6f && e.imodel != 6 && !named_[8]) {
    move_slot(e, file_vcv_, 5, 8);
    move_slot(e, file_vcv_, 6, 9);
    wtext_ = "EoS file in old format for cross terms: check parameter values carefully";
    warn_ = true;
  }
  // APL: the older layout kept Z in slot 4 -- unless slot 5 carries its
  // name, as it does in every file of the present layout, where a Z of 0 is
  // a value (moving slot 4 there would lose the matrix of slot 5 each time
  // the file is saved again).
  if (e.imodel == 6 && std::fabs(e.params(5)) < 1.0e-6f && !named_[5]) {
    move_slot(e, file_vcv_, 4, 5);
    wtext_ = cut(su::rtrim(wtext_) + "  EoS file in old format for APL EoS: check parameter values carefully",
                 key_line_width);
    warn_ = true;
  }
  if (e.iangle >= 1) {
    for (int a = 1; a <= 3; ++a) {
      for (int j = 1; j <= 10; ++j) {
        const auto term = eos_file_layout::angle_term_of(j);
        e.angpoly(a, term.kind, term.power) = e.params(10 * (a - 1) + j);
      }
    }
    for (int i = 1; i <= 30; ++i) e.params(i) = 0.0f;
  }
  if (e.itherm == 6 && e.params(13) == 0.0f) e.params(13) = 1.0f;
  if (e.iosc(1) + e.iosc(2) >= 1) {
    wtext_ = cut(su::rtrim(wtext_) + "  Extra oscillators in eos file. These are not supported in this version",
                 key_line_width);
    warn_ = true;
  }

  // Names, descriptions and use flags follow from the models; nothing of
  // them is taken from the file.
  set_eos_names(e);
  set_thermal_names(e);
  set_transition_names(e);
  set_shear_names(e);
  set_cross_names(e);
  set_osc_names(e);
  // An order the engine does not take: the record says what it takes,
  // rather than keeping an order that no page can show and a save would
  // write again.
  e.iorder = accepted_order(e.imodel, e.iorder);
  set_eos_use(e);
  if (resets_ != nullptr) {
    const model_indices now = indices_of(e);
    for (std::size_t k = 0; k < index_keys.size(); ++k) {
      // A cross-term model in range that the rule above set for a dK/dT is
      // the file's own layout, no reset.
      const bool cross_rule = index_keys[k] == "Cross" && read.index[k] >= 0 && read.index[k] <= 2;
      if (read.index[k] != now.index[k] && !cross_rule)
        resets_->push_back({index_keys[k], read.index[k], now.index[k]});
    }
  }

  set_eos_factors(e);
  for (int i = 1; i <= n_eos_params; ++i) e.params(i) /= e.factor(i);
  if (any_covariance_) {  // else the record's matrix is 0 already
    for (int j = 1; j <= n_eos_params; ++j)
      for (int i = 1; i <= n_eos_params; ++i)
        e.vcv(i, j) = to_float(fvcv(i, j) / e.factor(i) / e.factor(j));
  }
  for (int i = 1; i <= n_eos_params; ++i) e.esd(i) = std::sqrt(e.vcv(i, i));

  set_eos_implied_values(e);

  if (const std::string beyond = values_beyond_floats(); !beyond.empty()) {
    wtext_ = cut(su::rtrim(wtext_) + "  Inf or beyond the float range in the file, taken as the largest float: " + beyond,
                 key_line_width);
    warn_ = true;
  }
  if (warn_) add_warning(wtext_);
  for (int i = 1; i <= n_eos_params; ++i)
    if (std::fabs(e.vcv(i, i)) > pelk::tiny) e.iref(i) = 1;
}

std::string block_reader::values_beyond_floats() const {
  std::string names;
  for (int i = 1; i <= n_eos_params; ++i) {
    if (!beyond_[static_cast<std::size_t>(i)]) continue;
    std::string name;
    if (eos_.iangle >= 1) {
      if (i > 30) continue;
      name = eos_file_layout::angle_coefficient_name(i);
    } else {
      if (eos_.iuse(i) == 0) continue;  // no part of the EoS
      name = su::trim(eos_.parname(i));
      if (name.empty()) name = "Parameter " + std::to_string(i);
    }
    names += (names.empty() ? "" : ", ") + name;
  }
  return names;
}

block_verdict block_reader::run() {
  if (!fresh_) init_eos_type(eos_);
  std::fill(file_vcv_.begin(), file_vcv_.end(), 0.0);
  line_cursor c = start_;
  for (std::string_view text; next_key_line(c, text);) {
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(blank_chars)));
    text = text.substr(0, key_line_width);
    if (text.empty()) continue;
    last_line_ = c.number();
    last_ended_ = c.ended();
    if (text.front() == '!') continue;
    if (status_ != 0) {
      err_eos = true;
      keep_file_matrix();
      return block_verdict::failed;
    }
    if (!read_line(c, text)) {
      keep_file_matrix();
      return block_verdict::failed;
    }
  }
  // A block of the present layout stops before its matrix only when cut off
  // (a value on its last line that does not read was cut inside).
  if (present_layout() && !matrix_read_) {
    cut_short(last_line_, last_ended_, no_header);
    keep_file_matrix();
    return block_verdict::failed;
  }
  if (status_ != 0) {
    err_eos = true;
    keep_file_matrix();
    return block_verdict::failed;
  }

  // The angle polynomials stand in the slots of the compression and thermal
  // models, so a block cannot carry both. Each model is tested on its own:
  // indices of opposite sign (PTV table -1 with a cross term 1) must not
  // cancel out.
  const bool any_model =
      eos_.icross != 0 || eos_.imodel != 0 || eos_.itherm != 0 || eos_.itran != 0 || eos_.ishear != 0;
  if (eos_.iangle >= 1 && any_model) {
    set_err_eos("EoS file contains both angle and eos models: not allowed");
    keep_file_matrix();
    return block_verdict::failed;
  }
  convert();
  return nslot_ > 0 ? block_verdict::eos : block_verdict::no_eos;
}

constexpr std::string_view no_eos_text = "No EoS found in EoS file ";

struct block_start {
  line_cursor before;  // stands before the block's first line
  std::size_t line;    // the number of that line; npos for the end of the text
};

void read_blocks(const line_cursor& lines, EOS_LIST_TYPE& list, std::vector<eos_index_reset>* first_resets) {
  std::vector<block_start> starts;
  bool dropped = false;
  line_cursor c = lines;
  while (!dropped) {
    c.skip_blank_lines(blank_set);  // a blank line starts no block
    const line_cursor before = c;
    std::string_view line;
    if (!c.next(line)) break;
    if (!is_block_start(line)) continue;
    // With the list full, this start only ends the last block read.
    dropped = static_cast<int>(starts.size()) == max_eos_file_blocks;
    starts.push_back({before, c.number()});
  }
  if (starts.empty()) starts.push_back({lines, 1});
  if (!dropped) starts.push_back({c, std::string_view::npos});

  const int nblocks = static_cast<int>(starts.size()) - 1;
  allocate_eos_list(nblocks, list);
  if (list.n != nblocks) return;  // err_eos tells why
  std::vector<double> scratch;
  for (int j = 1; j <= nblocks; ++j) {
    const block_start& first = starts[static_cast<std::size_t>(j - 1)];
    const std::size_t end = starts[static_cast<std::size_t>(j)].line;
    // allocate_eos_list has just given every entry the record of init_eos_type.
    block_reader block(first.before, end, list.eos(j), scratch, true);
    if (j == 1) block.note_resets(first_resets);
    if (block.run() == block_verdict::no_eos) set_err_eos(no_eos_text);
  }
  if (dropped) add_warning("EoS file holds more than 9 EoS: only the first 9 were read");
}

// Reads the blocks, turning a failure to get memory into a refusal of the
// file: the list is then empty, and the EoS a program holds stay as they
// were. True after such a refusal.
bool read_guarded(const line_cursor& lines, EOS_LIST_TYPE& list,
                  std::vector<eos_index_reset>* first_resets = nullptr) {
  try {
    read_blocks(lines, list, first_resets);
    return false;
  } catch (const std::bad_alloc&) {
    deallocate_eos_list(list);
    set_err_eos(text_failure({text_file_status::no_memory, 0}, max_eos_line));
    return true;
  }
}

// A text that the tests of read_text_file refuse: its message, and true.
bool refused(const text_file_result& r) {
  if (r.status == text_file_status::not_text) set_err_eos(no_eos_text);
  else if (r.status != text_file_status::read) set_err_eos(text_failure(r, max_eos_line));
  return r.status != text_file_status::read;
}

// The blocks of the file into the list. True when err_eos holds a reason of
// its own why the file was not read (no memory, a line too long), which
// read_eos_file keeps.
bool read_file(std::string_view filename, EOS_LIST_TYPE& list, std::vector<eos_index_reset>* first_resets = nullptr) {
  std::string bytes;
  const text_file_result r = read_file_bytes(filename, bytes, max_eos_line);
  switch (r.status) {
    case text_file_status::read: break;
    case text_file_status::not_text: set_err_eos(no_eos_text); return false;
    case text_file_status::line_too_long:
    case text_file_status::no_memory: return refused(r);
    default: set_err_eos("Impossible to read the EoS file "); return false;
  }
  if (bytes.empty()) {
    set_err_eos("Impossible to read the EoS file ");
    return false;
  }
  return read_guarded(line_cursor(bytes), list, first_resets);
}

}  // namespace

void read_eos_in(std::span<const std::string> lines, EOS_TYPE& eos) {
  std::vector<double> scratch;
  (void)block_reader(line_cursor(lines), std::string_view::npos, eos, scratch, false).run();
}

void read_eos_text(std::string_view text, EOS_LIST_TYPE& list) {
  if (refused(su::check_text(text, max_eos_line))) return;
  read_guarded(line_cursor(text), list);
}

void read_eos_blocks(std::span<const std::string> lines, EOS_LIST_TYPE& list) {
  if (refused(su::check_lines(lines, max_eos_line))) return;
  read_guarded(line_cursor(lines), list);
}

void read_multiple_eos_file(std::string_view filename, EOS_LIST_TYPE& list) {
  deallocate_eos_list(list);
  init_err_eos();
  (void)read_file(filename, list);
}

std::string eos_file_failure_text(std::string_view filename) { return naming_file(err_eos_mess, "EoS file", filename); }

void read_eos_file(std::string_view filename, EOS_TYPE& eos, std::vector<eos_index_reset>& resets) {
  resets.clear();
  init_eos_type(eos);
  init_err_eos();
  EOS_LIST_TYPE list;
  const bool told = read_file(filename, list, &resets);
  if (list.n < 1) {
    resets.clear();
    if (!told) set_err_eos(no_eos_text);
    return;
  }
  eos = list.eos(1);
}

void read_eos_file(std::string_view filename, EOS_TYPE& eos) {
  std::vector<eos_index_reset> resets;
  read_eos_file(filename, eos, resets);
}

std::string eos_index_resets_text(const std::vector<eos_index_reset>& resets, const EOS_TYPE& eos) {
  const auto name_of = [&eos](std::string_view key) -> std::string {
    if (key == "Model") return eos.model;
    if (key == "Thermal") return eos.tmodel;
    if (key == "Cross") return eos.cmodel;
    if (key == "Trans") return eos.tranmodel;
    if (key == "Shear") return eos.smodel;
    if (key == "Osc2") return eos.oscmodel(1);
    if (key == "Osc3") return eos.oscmodel(2);
    return {};
  };
  std::string text;
  for (const eos_index_reset& r : resets) {
    if (!text.empty()) text += "\r\n";
    text += std::string(r.key) + " = " + std::to_string(r.read) + " was reset to " + std::to_string(r.now);
    const std::string name = su::trim(name_of(r.key));
    if (!name.empty()) text += " (" + name + ")";
  }
  return text;
}

}  // namespace pelk_eos
