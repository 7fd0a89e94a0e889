/*
 * Moves numbers between dialog fields and the EoS records, and turns failures of the kit and the
 * engine into text for the user. Definition values pass through a map of the numbers last shown,
 * which tells an edit from mere rounding on display. Refusals are explained by running the
 * engine's checks on copies and comparing the outcome with the original. The engine reports
 * through global flags and texts, so the procedures here copy a text before clearing it and either
 * reset or restore the flags before they return.
 */
#include "page_common.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "kit.h"
#include "pelk_io_messages.h"
#include "pelk_math_general.h"
#include "pelk_string_utilities.h"
#include "vumo_parameters.h"

namespace vumocalc {

std::string read_error_text(std::string_view what) {
  std::string text = "Error reading ";
  text += what;
  text += " value. Please, check it!";
  return text;
}

bool read_real_quiet(int field, float& value) {
  kit::WInfoError(1);
  // The kit reads into a copy, so whatever a failed read leaves there does not reach the caller's
  // value.
  float read = value;
  kit::WDialogGetReal(field, read);
  if (kit::WInfoError(1) != kit::ErrNone) return false;
  value = read;
  return true;
}

bool read_real_field(int field, float& value, std::string_view what) {
  if (read_real_quiet(field, value)) return true;
  pelk_io_messages::error_message(read_error_text(what));
  return false;
}

namespace {

// The number each definition field showed when the program last wrote into
// it; a field whose write did not read back holds no entry.
std::map<int, float>& shown_numbers() {
  // One map serves both pages, keyed by field id alone, which works because the ids of the pages
  // do not overlap.
  static std::map<int, float> shown;
  return shown;
}

}  // namespace

// The field is read back at once because it may round: 1.23456 in a field of four decimals reads
// as 1.2346, and that is the number remembered.
void put_definition_value(int field, float value) {
  kit::WDialogPutReal(field, value);
  float shown = value;
  if (read_real_quiet(field, shown)) shown_numbers()[field] = shown;
  else shown_numbers().erase(field);
}

definition_read read_definition_value(int field, float& value) {
  float now = value;
  if (!read_real_quiet(field, now)) return definition_read::unreadable;
  const auto it = shown_numbers().find(field);
  // Exact comparison is right here, since both numbers were read from the field's text. Without an
  // entry the field counts as changed. The entry is not updated by a read, so an edited field goes
  // on counting as changed until put_definition_value writes it.
  if (it != shown_numbers().end() && it->second == now) return definition_read::unchanged;
  value = now;
  return definition_read::changed;
}

bool read_definition_field(int field, float& value, std::string_view what) {
  if (read_definition_value(field, value) != definition_read::unreadable) return true;
  pelk_io_messages::error_message(read_error_text(what));
  return false;
}

bool same_definition(const pelk_eos::EOS_TYPE& a, const pelk_eos::EOS_TYPE& b) {
  // The three members left out are copied from b, so the comparison of whole records is decided by
  // the rest.
  pelk_eos::EOS_TYPE x = a;
  x.vcv = b.vcv;
  x.esd = b.esd;
  x.iref = b.iref;
  return x == b;
}

// With option 1 a held 0 stays 0 but a held 3 becomes 1; option 3 gives 3 whatever was held.
int order_from_menu(int option, int held) { return option == 1 && held < 2 ? held : option; }

std::string esd_text(std::optional<float> esd, int decimals) {
  std::string text;
  if (esd) {
    const std::string format = "(F12." + std::to_string(decimals) + ")";
    const std::string number = pelk_string_utilities::trim(kit::IRealToString(*esd, format));
    if (!number.empty()) text = "Esd: " + number;
  }
  // Resizing both pads and cuts: "Esd: 1.2345" gets four blanks, and a number longer than ten
  // characters loses its end.
  text.resize(esd_label_width, ' ');
  return text;
}

void blank_results(std::span<const int> results, std::span<const int> kept, std::span<const int> esd_labels) {
  for (int f : results)
    if (std::find(kept.begin(), kept.end(), f) == kept.end()) kit::WDialogClearField(f);
  for (int label : esd_labels) put_esd(label, std::nullopt, 0);
}

void put_value(int field, std::optional<float> value) {
  if (value) kit::WDialogPutReal(field, *value);
}

void put_esd(int label, std::optional<float> esd, int decimals) {
  kit::WDialogPutString(label, esd_text(esd, decimals));
}

bool has_vcv(const pelk_eos::EOS_TYPE& eos) {
  return pelk_math_general::trace_r(eos.vcv) > pelk::tiny;
}

void put_name_menu(int field, const std::vector<std::string>& names, int selected) {
  kit::WDialogPutMenu(field, names, static_cast<int>(names.size()), selected);
}

std::string shortest_text(float x) { return pelk_string_utilities::shortest_digits(x); }

namespace {

// The values the parameter check repairs, each with the rule it holds them
// to. The check tells by repairing; which value it changed tells the rule.
struct repaired_rule {
  int slot;  // 0: the reference temperature
  std::string_view rule;
};
constexpr repaired_rule repaired_rules[] = {
    {1, "must be above 0"},
    {2, "must be above 0"},
    {5, "must be above 0"},
    {0, "must not be below 0 K"},
    {11, "must be at least 0.1 K"},
    {41, "must be at least 0.1 K"},
    {46, "must be at least 0.1 K"},
    {40, "and the other mode fraction must not add up to more than 1"},
    {45, "and the other mode fraction must not add up to more than 1"},
    {51, "must be above 0"},
    {52, "must be above 0"},
    {53, "must be above 0"},
    {54, "must be above 0"},
    {55, "must be above 0"},
    {56, "must be above 0"},
    {57, "must be above 0"},
    {58, "must be above 0"},
    {59, "must be above 0"},
};

// The values the check asks to be changed without changing them itself,
// with a value it takes.
struct unrepaired_rule {
  int slot;
  float allowed;
  std::string_view rule;
};
constexpr unrepaired_rule unrepaired_rules[] = {
    {13, 1.0f, "must be at least 1"},
};

}  // namespace

std::string parameter_objections(const pelk_eos::EOS_TYPE& eos) {
  const bool err_before = pelk_eos::err_eos, warn_before = pelk_eos::warn_eos;
  const std::string err_text = pelk_eos::err_eos_mess, warn_text = pelk_eos::warn_eos_mess;
  // The check repairs the record it is given, so it gets a copy; a slot that differs from eos
  // afterwards is one it objected to.
  pelk_eos::EOS_TYPE repaired = eos;
  pelk_eos::eosparams_check(repaired);

  std::string named;
  const auto name_value = [&named, &eos](int slot, float value, std::string_view rule) {
    const std::string name = slot == 0 ? "T(ref)" : pelk_string_utilities::trim(eos.parname(slot));
    named += name + " = " + shortest_text(value) + " is not allowed: " + name + " " + std::string(rule) + ".\n";
  };
  for (const repaired_rule& r : repaired_rules) {
    const float before = r.slot == 0 ? eos.tref : eos.params(r.slot);
    const float after = r.slot == 0 ? repaired.tref : repaired.params(r.slot);
    if (before != after) name_value(r.slot, before, r.rule);
  }
  // What the check asks for without repairing it still fails the repaired
  // record; a value that makes that failure go is the one asked for.
  pelk_eos::EOS_TYPE again = repaired;
  // Checking the repaired copy once more shows whether an objection remains that the repairs did
  // not settle.
  pelk_eos::eosparams_check(again);
  const bool still = pelk_eos::err_eos;
  const std::string still_text = pelk_eos::err_eos_mess;
  for (const unrepaired_rule& r : unrepaired_rules) {
    if (!still) break;
    // Each probe changes one slot of the repaired copy. With slot 13 at 0.5, the probe sets 1; if
    // the error then goes or its text changes, slot 13 was the cause and is named with the value
    // from eos.
    pelk_eos::EOS_TYPE probe = repaired;
    probe.params(r.slot) = r.allowed;
    pelk_eos::eosparams_check(probe);
    if (!pelk_eos::err_eos || pelk_eos::err_eos_mess != still_text) name_value(r.slot, eos.params(r.slot), r.rule);
  }
  // The checks above overwrote the engine's flags and texts, so the caller's are put back.
  pelk_eos::err_eos = err_before;
  pelk_eos::err_eos_mess = err_text;
  pelk_eos::warn_eos = warn_before;
  pelk_eos::warn_eos_mess = warn_text;
  if (!named.empty()) named.pop_back();
  return named;
}

std::string definition_refusal(const pelk_eos::EOS_TYPE& eos, float t) {
  pelk_eos::init_err_eos();
  pelk_eos::physical_check(eos, 0.0f, t);
  if (!pelk_eos::err_eos) {
    pelk_eos::init_err_eos();
    return {};
  }
  // The text must be copied before the flags are reset. It is the answer when parameter_objections
  // can name no value.
  const std::string check_text = pelk_string_utilities::trim(pelk_eos::err_eos_mess);
  pelk_eos::init_err_eos();
  const std::string named = parameter_objections(eos);
  if (named.empty()) return check_text;
  return "The parameters cannot be used:\n" + named + "\nPlease, correct them!";
}

bool definition_refused(pelk_eos::EOS_TYPE& eos, const pelk_eos::EOS_TYPE& before, float t, int define_box) {
  const std::string refusal = definition_refusal(eos, t);
  if (refusal.empty()) return false;
  // The caller must have copied `before` ahead of reading the fields into eos; the refusal was
  // worked out from the new values, so they can be dropped now.
  eos = before;
  kit::WDialogPutCheckBox(define_box, 1);
  write_statusbar("Uncheck the Define Parameters box to start calculations");
  pelk_io_messages::error_message(refusal);
  return true;
}

bool report_eos_error() {
  if (!pelk_eos::err_eos) return false;
  write_statusbar(pelk_string_utilities::trim(pelk_eos::err_eos_mess));
  pelk_eos::init_err_eos();
  return true;
}

std::optional<float> engine_value(float value, std::string& failure) {
  // The flag decides, not the value, so the flags must be clear before the engine call, or an
  // older error would discard a good result. Callers also pass 0 merely to ask whether a pass
  // succeeded.
  if (!pelk_eos::err_eos) return value;
  if (failure.empty()) failure = pelk_string_utilities::trim(pelk_eos::err_eos_mess);
  pelk_eos::init_err_eos();
  return std::nullopt;
}

}  // namespace vumocalc
