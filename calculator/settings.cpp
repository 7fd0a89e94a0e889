#include "settings.h"

#include <sstream>

#include "kit.h"
#include "kit_os.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"
#include "vumo_parameters.h"

namespace vumocalc {

namespace su = pelk_string_utilities;
using pelk_eos::EOS_TYPE;

namespace {

constexpr std::size_t keyword_width = 12;
// Set when the start told the user that the settings file could not be read
// (a FIFO, a link to a device, a file too large or holding NUL bytes): the
// exit leaves it as it is, since it may be a file of the user's, and says
// nothing the start did not say already.
bool settings_unread = false;
constexpr int eos1_count = 63;
constexpr int eos2_count = 64;
constexpr int models_count = 5;

// The blank-separated numbers of a text, at most `room`; a count above room
// tells a line with too many. The writer's exponents carry "+", which the
// number reader does not take: it is dropped first.
int numbers_of(std::string text, std::size_t room, std::vector<float>& v, std::vector<int>& k) {
  for (std::size_t i = 1; i < text.size(); ++i)
    if (text[i] == '+' && (text[i - 1] == 'E' || text[i - 1] == 'e')) text.erase(i, 1);
  v.assign(room + 1, 0.0f);
  k.assign(room + 1, 0);
  int n = 0;
  su::getnum(text, std::span<float>(v.data(), room + 1), std::span<int>(k.data(), room + 1), n);
  return n;
}

// The text after the first "=" of a line, or the whole rest without one.
std::string value_text(const std::string& rest) {
  const std::size_t eq = rest.find('=');
  return su::trim(eq == std::string::npos ? std::string_view(rest) : std::string_view(rest).substr(eq + 1));
}

void read_record(const std::string& rest, int which, settings_eos& out) {
  const int count = which == 1 ? eos1_count : eos2_count;
  std::vector<float> v;
  std::vector<int> k;
  if (numbers_of(rest, static_cast<std::size_t>(count), v, k) != count) return;
  // The calculator holds no P-T-V table, so an EoS that needs one is no use.
  if (k[0] == -1 || (which == 2 && k[2] == -1)) return;
  settings_eos r = out;
  r.record = true;
  r.imodel = k[0];
  r.iorder = k[1];
  r.itherm = which == 1 ? 0 : k[2];
  r.linear = k[3] != 0;
  const int first = which == 1 ? 4 : 5;
  if (which == 2) r.tref = v[4];
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i) r.params(i) = v[static_cast<std::size_t>(first + i - 1)];
  out = r;
}

void read_models(const std::string& rest, settings_eos& out) {
  std::vector<float> v;
  std::vector<int> k;
  if (numbers_of(rest, models_count, v, k) != models_count) return;
  out.models = true;
  out.icross = k[0];
  out.itran = k[1];
  out.ishear = k[2];
  out.iosc[0] = k[3];
  out.iosc[1] = k[4];
}

void apply_extras(const settings_eos& s, EOS_TYPE& eos) {
  if (s.pscale) eos.pscale_name = *s.pscale;
  if (s.vscale) eos.vscale_name = *s.vscale;
  if (s.models) {
    eos.icross = s.icross;
    eos.itran = s.itran;
    eos.ishear = s.ishear;
    eos.iosc(1) = s.iosc[0];
    eos.iosc(2) = s.iosc[1];
    pelk_eos::set_cross_names(eos);
    pelk_eos::set_transition_names(eos);
    pelk_eos::set_shear_names(eos);
    pelk_eos::set_osc_names(eos);
    pelk_eos::set_eos_factors(eos);
  }
  // Indices the engine does not take are brought into range as the EoS-file
  // reader does (the name routines make a model out of range 0), so that
  // the record written at exit is one that reads back: an order of 300
  // fills its three columns and runs into the number before it.
  pelk_eos::set_eos_names(eos);
  eos.iorder = pelk_eos::accepted_order(eos.imodel, eos.iorder);
  pelk_eos::set_eos_use(eos);
  pelk_eos::set_eos_implied_values(eos);
}

// G12.5, or one column narrower behind a blank when the value would fill
// all twelve (a negative value in the exponent form, or between -1 and -0.1).
std::string behind_blank(const std::string& narrower) {
  std::string s(1, ' ');
  s.append(narrower);
  return s;
}

std::string parameter_field(float x) {
  const std::string g = su::fortran_g(x, 12, 5);
  return g.empty() || g[0] == ' ' ? g : behind_blank(su::fortran_g(x, 11, 5));
}

std::string tref_field(float t) {
  const std::string f = su::fortran_f(t, 8, 2);
  return f.empty() || f[0] == ' ' ? f : behind_blank(su::fortran_f(t, 7, 1));
}

std::string models_line(int which, const EOS_TYPE& e) {
  std::string s = "  EoS" + std::to_string(which) + "Models";
  for (int v : {e.icross, e.itran, e.ishear, e.iosc(1), e.iosc(2)}) s += su::fortran_i(v, 3);
  return s;
}

}  // namespace

settings_content parse_settings(std::span<const std::string> lines, char separator) {
  settings_content c;
  for (const std::string& raw : lines) {
    std::string line = su::ltrim(raw);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '!' || line[0] == '#') continue;
    std::string word;
    kit::INextString(line, word);
    if (word.size() > keyword_width) word.resize(keyword_width);
    const std::string key = su::u_case(su::trim(word));
    if (key == "LASTD") {
      c.last_dir = value_text(line);
      if (!c.last_dir.empty() && c.last_dir.back() != separator) c.last_dir += separator;
    } else if (key == "EOS1" || key == "EOS2") {
      read_record(line, key == "EOS1" ? 1 : 2, c.eos[key == "EOS1" ? 0 : 1]);
    } else if (key == "EOS1MODELS" || key == "EOS2MODELS") {
      read_models(line, c.eos[key[3] == '1' ? 0 : 1]);
    } else if (key == "EOS1PSCALE" || key == "EOS2PSCALE") {
      c.eos[key[3] == '1' ? 0 : 1].pscale = value_text(line);
    } else if (key == "EOS1VSCALE" || key == "EOS2VSCALE") {
      c.eos[key[3] == '1' ? 0 : 1].vscale = value_text(line);
    }
  }
  return c;
}

void apply_settings(const settings_content& content, EOS_TYPE& e1, EOS_TYPE& e2) {
  const settings_eos& s1 = content.eos[0];
  if (s1.record) {
    e1.imodel = s1.imodel;
    e1.iorder = s1.iorder;
    e1.itherm = 0;
    e1.linear = s1.linear;
    e1.params = s1.params;
    apply_extras(s1, e1);
  }
  const settings_eos& s2 = content.eos[1];
  if (s2.record) {
    e2.imodel = s2.imodel;
    e2.iorder = s2.iorder;
    e2.itherm = s2.itherm;
    e2.linear = s2.linear;
    pelk_eos::set_eos_names(e2);
    pelk_eos::init_eos_thermal(e2);
    e2.tref = s2.tref;
    e2.params = s2.params;
    apply_extras(s2, e2);
  }
}

std::string settings_record(int which, const EOS_TYPE& e) {
  std::string s = "  EoS" + std::to_string(which) + " ";
  s += su::fortran_i(e.imodel, 3);
  s += su::fortran_i(e.iorder, 3);
  s += su::fortran_i(e.itherm, 3);
  s += su::fortran_i(e.linear ? 1 : 0, 3);
  if (which == 2) s += tref_field(e.tref);
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i) s += parameter_field(e.params(i));
  return s;
}

std::string settings_text(const std::string& current_dir, const EOS_TYPE& e1, const EOS_TYPE& e2) {
  std::ostringstream out;
  out << "!----\n!----  Last Directory Worked\n!----\n";
  out << "  LastD = " << kit::os::settings_folder(current_dir, var_sep) << "\n \n";
  out << settings_record(1, e1) << '\n' << settings_record(2, e2) << '\n';
  for (int which : {1, 2}) {
    const EOS_TYPE& e = which == 1 ? e1 : e2;
    out << models_line(which, e) << '\n';
    out << "  EoS" << which << "PScale = " << e.pscale_name << '\n';
    out << "  EoS" << which << "VScale = " << e.vscale_name << '\n';
  }
  return out.str();
}

void set_settings_folder() {
  var_system = kit::WInfoSystem(1) == 6 ? "WIN" : "LIN";
  var_sep = static_cast<char>(kit::WInfoSystem(6));
  std::string value;
  if (var_system == "WIN") {
    kit::IOsVariable("LOCALAPPDATA", value);
    value = su::trim(value);
    var_setting.clear();
    if (value.empty()) return;
    if (value.back() != var_sep) value += var_sep;
    const std::string sub = value + "Kalvor7";
    kit::WInfoError(1);
    if (!kit::IOsDirExists(sub)) kit::IOsDirMake(sub);
    var_setting = kit::WInfoError(3) == kit::ErrNone ? sub + var_sep : value;
  } else {
    kit::IOsVariable("HOME", value);
    value = kit::os::home_folder(value);
    if (!value.empty() && value.back() != var_sep) value += var_sep;
    var_setting = value;
  }
}

std::string settings_file_path() {
  if (var_system == "WIN") {
    if (!var_setting.empty()) return var_setting + "vumocalc.set";
    // Read and written in the start folder, whatever folder the run ends in.
    return start_folder.empty() ? std::string("vumocalc.set") : start_folder + var_sep + "vumocalc.set";
  }
  return var_setting.empty() ? std::string() : var_setting + ".vumocalc_set";
}

void load_settings() {
  exit_code = 0;
  settings_unread = false;
  set_settings_folder();
  const std::string path = settings_file_path();
  if (path.empty()) {
    pending_reports.push_back({report_kind::information, kit::os::no_home_message(".vumocalc_set")});
    return;
  }
  if (!kit::IOsFileExists(path)) return;
  const std::optional<std::vector<std::string>> lines = kit::os::read_settings_file(path);
  settings_unread = !lines;
  if (!lines) {
    pending_reports.push_back({report_kind::information, " The setting file could not be read in " + su::shown_file_name(path)});
    return;
  }
  const settings_content c = parse_settings(*lines, var_sep);
  apply_settings(c, eos1, eos2);
  if (!c.last_dir.empty()) {
    kit::IOsDirChange(c.last_dir);
    kit::WInfoError(1);
  }
}

void save_settings() {
  const std::string path = settings_file_path();
  if (path.empty() || settings_unread) return;  // no home, or a file left alone: told at start
  std::string dir;
  kit::IOsDirName(dir);
  std::string reason;
  if (!kit::os::replace_file(path, settings_text(dir, eos1, eos2), reason))
    pelk_io_messages::error_message(" The setting file could not open in " + su::shown_file_name(path) + ": " + reason);
}

}  // namespace vumocalc
