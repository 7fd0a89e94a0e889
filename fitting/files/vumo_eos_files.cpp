// Save, Load and Export of the fit tabs' EoS pages.
#include "files/vumo_eos_files.h"

#include <string>
#include <vector>

#include "files/file_headers.h"
#include "kit.h"
#include "kit_os.h"
#include "kit_questions.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"

namespace kalvor7 {

namespace su = pelk_string_utilities;
namespace msg = pelk_io_messages;
using pelk_eos::EOS_TYPE;

namespace {

constexpr int VOLUME_TAB = 1;
// Thermal models the axial tabs' menus offer: "---- None ----" to
// "Salje  low-T".
constexpr int LINEAR_MENU_THERMAL_MODELS = 6;

// The EoS page that sent the button; kind 0 when it was no EoS page.
ids::page_place sending_page() {
  const ids::page_place p = ids::place_of(mensaje.win);
  return p.role == ids::page_role::eos_page ? p : ids::page_place{};
}

// The name as chosen, a trailing blank part of it (so that saving "run.eos "
// never replaces run.eos); empty when the chooser was cancelled. A name to
// load is looked up as file_name_to_read says.
std::string chosen_file(std::string_view filter, std::string_view mode, std::string_view title) {
  std::string name;
  kit::selecting_file(filter, name, mode, title);
  return su::trim(name).empty() ? std::string() : name;
}

// Writes `write`'s text over the file; false after the error box, the old
// file left whole.
bool replace_or_say(const std::string& path, const std::function<bool(std::ostream&)>& write) {
  std::string reason;
  if (kit::os::replace_file(path, write, reason)) return true;
  msg::error_message(std::string(SAVE_FAILED) + "\r\n" + su::shown_file_name(path) + ": " + reason);
  return false;
}

int active_slots() {
  int n = 0;
  for (int k = 1; k <= ids::FIT_TABS; ++k)
    for (int i = 1; i <= 3; ++i) n += tab_state(k).iactive_eos(i);
  return n;
}

// A thermal model the axial tabs cannot show: a P-T-V table or one beyond
// their menu.
bool thermal_off_linear_menus(const EOS_TYPE& e) {
  return e.imodel < 0 || e.itherm < 0 || e.itherm >= LINEAR_MENU_THERMAL_MODELS;
}

// The data-mode rules of a load without a data set, for an EoS with a
// model; false after the box that refuses it. `e` loses its refine flags
// and matrix.
bool fits_without_data(EOS_TYPE& e, const ids::page_place& page, int& new_datamode) {
  e.iref.fill(0);
  e.vcv.fill(0.0f);
  const int kind = eos_kind(e);
  const int active = active_slots();
  const bool own_only = active == 1 && tab_state(page.kind).iactive_eos(page.eos) >= 1;
  if (active == 0 || own_only) {
    new_datamode = kind;
    return true;
  }
  if (kind != datamode) {
    msg::error_message(LOAD_INCOMPATIBLE);
    return false;
  }
  return true;
}

}  // namespace

int eos_kind(const EOS_TYPE& e) {
  if (e.imodel != 0 && e.itherm != 0) return DATAMODE_PTV;
  if (e.imodel != 0) return DATAMODE_PV;
  if (e.itherm != 0) return DATAMODE_TV;
  return DATAMODE_UNKNOWN;
}

void stamp_save_date(EOS_TYPE& eos, const kit::os::clock_reading& when) {
  eos.savedate = kit::os::save_date_text(when);
}

void save_eos_file() {
  const ids::page_place page = sending_page();
  if (page.slot == 0) return;
  const std::string path = chosen_file(EOS_FILE_FILTER, "save", EOS_FILE_TITLE);
  if (path.empty()) return;
  EOS_TYPE& slot = edat.eos(page.slot);
  // Values the file would give back changed are written only when the user
  // goes on past the warning that names them.
  const std::string changed = pelk_eos::eos_file_changes_text(slot);
  if (!changed.empty() && !kit::warning_accepted(changed)) return;
  const kit::os::clock_reading now = program_clock();
  const std::string before = slot.savedate;
  stamp_save_date(slot, now);
  const bool saved = replace_or_say(path, [&](std::ostream& out) {
    out << header_eos_text(now);
    pelk_eos::write_eos_file(slot, out);
    return static_cast<bool>(out);
  });
  if (!saved) slot.savedate = before;
}

void load_eos_file() {
  const ids::page_place page = sending_page();
  if (page.slot == 0) return;
  EOS_TYPE e;
  const std::string path = chosen_file(EOS_FILE_FILTER, "load", EOS_FILE_TITLE);
  if (path.empty()) return;
  std::vector<pelk_eos::eos_index_reset> resets;
  pelk_eos::read_eos_file(path, e, resets);
  if (pelk_eos::err_eos) {
    msg::error_message(pelk_eos::eos_file_failure_text(path));
    return;
  }
  if (page.kind != VOLUME_TAB && thermal_off_linear_menus(e)) {
    msg::info_message(LOAD_LINEAR_THERMAL_REFUSED);
    return;
  }
  // What the reader warned of (an older layout converted) is told once the
  // EoS is taken; the unit check below clears the engine's flags, and only
  // a unit problem stops the load.
  const std::string reader_warning = pelk_eos::warn_eos ? su::trim(pelk_eos::warn_eos_mess) : std::string();
  pelk_eos::check_scales(e);
  if (pelk_eos::warn_eos) {
    msg::warning_message(std::string(LOAD_UNIT_PROBLEM) + su::rtrim(pelk_eos::warn_eos_mess));
    return;
  }
  // Model indices the file held out of their range were reset by the
  // reader, as the transition model is below: the box says which, before a
  // check that may refuse the models they became.
  const std::string reset = pelk_eos::eos_index_resets_text(resets, e);
  if (!reset.empty()) msg::info_message(reset);
  if (e.itran > 0) {
    msg::info_message(LOAD_TRANSITION);
    e.itran = 0;
    pelk_eos::init_eos_transition(e);
  }
  // An EoS of neither model (an angle polynomial alone) would leave an
  // active page with nothing to fit or draw, with a data set open or not.
  if (eos_kind(e) == DATAMODE_UNKNOWN) {
    msg::error_message(LOAD_NO_MODEL);
    return;
  }
  int new_datamode = datamode;
  if (dat.n < 1 && !fits_without_data(e, page, new_datamode)) return;
  if (page.kind == VOLUME_TAB && e.linear) msg::info_message(LOAD_LINEAR_ON_VOLUME);
  if (page.kind != VOLUME_TAB && !e.linear) msg::info_message(LOAD_VOLUME_ON_LINEAR);
  datamode = new_datamode;
  edat.eos(page.slot) = e;
  tab_state(page.kind).iactive_eos(page.eos) = 1;
  if (!reader_warning.empty()) msg::warning_message(reader_warning);
}

void write_eos_table_file(const EOS_TYPE& eos, std::optional<table_range> pressure,
                          std::optional<table_range> temperature, const kit::os::clock_reading& when,
                          std::ostream& out) {
  out << header_eos_text(when);
  pelk_eos::write_info_eos(eos, out);
  const bool compression = eos.imodel != 0;
  const bool thermal = compression ? eos.itherm != 0 : eos.itherm > 0;
  if (!compression && !thermal) return;
  const table_range p = compression && pressure ? *pressure : table_range{eos.pref, eos.pref, 0.0f};
  const table_range t = thermal && temperature ? *temperature : table_range{eos.tref, eos.tref, 0.0f};
  int rows = 0;
  bool failed = false;
  pelk_eos::write_vumocal(p.from, p.to, p.step, t.from, t.to, t.step, "K", eos, out, rows, failed);
}

void export_eos_file(int slot, std::optional<table_range> pressure, std::optional<table_range> temperature) {
  if (slot < 1 || slot > edat.n) return;
  const std::string path = chosen_file(TABLE_FILE_FILTER, "save", TABLE_FILE_TITLE);
  if (path.empty()) return;
  const kit::os::clock_reading now = program_clock();
  const EOS_TYPE& eos = edat.eos(slot);
  (void)replace_or_say(path, [&](std::ostream& out) {
    write_eos_table_file(eos, pressure, temperature, now, out);
    return static_cast<bool>(out);
  });
}

}  // namespace kalvor7
