// Pieces both calculator pages use: reading a number the user typed, showing
// a result with its esd, deciding whether an EoS carries esds at all, filling
// a drop-down list from one of the engine's name tables, and passing an
// engine failure to the status bar.
//
// Every procedure works on the dialog selected at the time.
#ifndef VUMOCALC_PAGE_COMMON_H
#define VUMOCALC_PAGE_COMMON_H

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pelk_eos.h"
#include "pelk_numeric.h"

namespace vumocalc {

// The width of an esd label's text: "Esd: " and the number, cut here.
inline constexpr std::size_t esd_label_width = 15;

// "Error reading <what> value. Please, check it!"
std::string read_error_text(std::string_view what);

// Reads a real field. When the field does not hold a number of the float
// range, shows the error box read_error_text(what) and returns false; value
// keeps what it had.
// The kit's error state is cleared before the read and after a failed one.
[[nodiscard]] bool read_real_field(int field, float& value, std::string_view what);

// The same without a box: false, value unchanged, when the field does not
// hold a number of the float range.
[[nodiscard]] bool read_real_quiet(int field, float& value);

// The definition fields of the two pages (the parameters, the reference
// temperature, the thermal rows) show a value in the field's own format,
// four decimals for most. Each remembers the number it showed when the
// program last wrote a value into it: a field that still reads as that
// number was not changed by the user, and the value held stays, with all its
// figures, rather than the figures the field shows.
void put_definition_value(int field, float value);
enum class definition_read { unchanged, changed, unreadable };
// `value` becomes the field's number only when the field was changed; a
// field that does not hold a number of the float range leaves it too.
[[nodiscard]] definition_read read_definition_value(int field, float& value);
// The same with the error box read_error_text(what) for a field that does
// not read; false then.
[[nodiscard]] bool read_definition_field(int field, float& value, std::string_view what);

// An EoS as a page defines it, that is all but its variance-covariance
// matrix, esds and refine flags: leaving the defining mode (or a Save in it)
// keeps the matrix only when what the page then holds is the definition it
// had when its "Define Parameters" box was ticked, the matrix belonging to
// the values it was refined with.
bool same_definition(const pelk_eos::EOS_TYPE& a, const pelk_eos::EOS_TYPE& b);

// The order menu read into an order: option 1 ("--") stands for any order
// below 2, so it keeps one the EoS holds there; 2 to 4 are the order.
int order_from_menu(int option, int held);

// The text of an esd label: "Esd: " followed by the esd in fixed point with
// `decimals` decimals (12 wide, then left-adjusted), cut to esd_label_width;
// esd_label_width blanks when there is no esd.
std::string esd_text(std::optional<float> esd, int decimals);

// After a calculation that was refused (an input that does not read, a
// guard, or the engine) no result stands beside an input it was not worked
// out from: every field of `results` in the selected dialog but those
// `kept` (what the user typed) is blanked, and every esd label cleared.
// The status bar keeps the reason.
void blank_results(std::span<const int> results, std::span<const int> kept, std::span<const int> esd_labels);

// A value into its field in the field's own format (nothing when absent),
// and its esd into the label beside it (blanked when absent).
void put_value(int field, std::optional<float> value);
void put_esd(int label, std::optional<float> esd, int decimals);

// The shortest text that reads back as the value.
std::string shortest_text(float x);

// True when the EoS carries a variance-covariance matrix: the trace of vcv
// above tiny. Only then are esds computed and shown.
bool has_vcv(const pelk_eos::EOS_TYPE& eos);

// Replaces the options of a drop-down list by the names and selects option
// `selected` (1-based). The table form takes names(first..last): position k
// then stands for index first + k - 1.
void put_name_menu(int field, const std::vector<std::string>& names, int selected);
template <int Lo, int Hi>
void put_name_menu(int field, const pelk::fixed_array<std::string, Lo, Hi>& names, int first,
                   int last, int selected) {
  std::vector<std::string> options;
  for (int i = first; i <= last; ++i) options.push_back(names(i));
  put_name_menu(field, options, selected);
}

// What the engine's parameter check objects to in eos, one line for each
// value: its name, its value and the rule it breaks ("K0 = 0 is not
// allowed: K0 must be above 0."), lines apart by "\n". Nothing is said of
// a repair: the check runs on copies. Empty when the check names no value
// (it may still refuse for other reasons). The engine's flags are left as
// they were.
std::string parameter_objections(const pelk_eos::EOS_TYPE& eos);

// Why a definition cannot be used: empty when the engine's physical check
// takes it at zero pressure and temperature t. The check works on a copy
// and would repair some values (V0 or K0 not above 0, a reference
// temperature below 0 K, ...); those are named with their value and the
// rule they break, and nothing is said of a repair, for none is made. Any
// other refusal is the check's own text. The engine's flags are left clear.
std::string definition_refusal(const pelk_eos::EOS_TYPE& eos, float t);

// Leaving the defining mode of a page: when definition_refusal(eos, t)
// refuses what was read into eos, eos becomes `before` again, the page's
// "Define Parameters" box is ticked again, the status bar asks for it to be
// cleared and the box tells why; true then. The fields are left as typed,
// for correction. False, nothing done, when the definition is taken.
bool definition_refused(pelk_eos::EOS_TYPE& eos, const pelk_eos::EOS_TYPE& before, float t, int define_box);

// When the engine has raised an error: its text, trimmed, into the status
// bar and the engine's flags reset; true. False, nothing done, otherwise.
bool report_eos_error();

// A value the engine has just given: itself when it raised no error; else
// nullopt, its text, trimmed, kept in `failure` unless that holds an
// earlier one, and the engine's flags reset. For the quantities and esds
// a page shows without them while it shows the others.
std::optional<float> engine_value(float value, std::string& failure);

}  // namespace vumocalc

#endif
