#include "eos_files.h"

#include <algorithm>
#include <iterator>

#include "engine_files.h"
#include "kit.h"
#include "kit_os.h"
#include "kit_questions.h"
#include "page_common.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"
#include "pv_page.h"
#include "pvt_page.h"
#include "vumo_ids.h"

namespace vumocalc {

namespace su = pelk_string_utilities;
using pelk_eos::EOS_TYPE;

namespace {

// A file refused: the page keeps what it had, and the user is told that
// the file was not loaded and why.
constexpr std::string_view not_loaded = "The EoS file was not loaded.";
// A save refused before anything was written.
constexpr std::string_view not_saved = "The EoS file was not saved.";

void refuse(eos_file_verdict& v, report_kind kind, std::string_view reason) {
  v.taken = false;
  v.report = pending_report{kind, std::string(not_loaded) + "\n" + su::rtrim(reason)};
}

// The reason of a refusal that is not the reader's, naming the file as the
// reader's refusals do: by the name it opened, quoted when a blank at
// either end would not show.
std::string with_file(std::string_view reason, const std::string& path) {
  return su::rtrim(reason) + "\n(EoS file " + su::shown_file_name(su::file_name_to_read(path)) + ")";
}

// The values the parameter check changed in a file it took, each with what
// it became.
std::string changed_values(const EOS_TYPE& read, const EOS_TYPE& taken) {
  std::string text;
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i) {
    if (read.params(i) == taken.params(i)) continue;
    if (!text.empty()) text += "\r\n";
    text += su::trim(read.parname(i).empty() ? "Parameter " + std::to_string(i) : read.parname(i)) + " = " +
            shortest_text(read.params(i) * read.factor(i)) + " was reset to " +
            shortest_text(taken.params(i) * taken.factor(i));
  }
  return text;
}

// The PV page has no thermal model, and so no cross term: a cross term of an
// EoS without a thermal model (one the file gives so, or whose thermal model
// the reader reset to 0) would act on the page's results unseen and be
// saved again unseen. It is dropped with its values and its rows of the
// matrix; the reset joins the reader's, in their order, and the text names
// the values not kept.
std::string drop_cross_term(EOS_TYPE& eos, std::vector<pelk_eos::eos_index_reset>& resets) {
  std::string values;
  int count = 0;
  for (int i : {8, 9}) {
    if (eos.iuse(i) == 0) continue;
    values += (count++ == 0 ? "" : " and ") + su::trim(eos.parname(i)) + " = " +
              shortest_text(eos.params(i) * eos.factor(i));
  }
  const int read = eos.icross;
  eos.icross = 0;
  pelk_eos::init_eos_cross(eos);
  const auto cross = std::find_if(resets.begin(), resets.end(), [](const auto& r) { return r.key == "Cross"; });
  if (cross != resets.end()) {
    cross->now = 0;
  } else {
    constexpr std::string_view later[] = {"Trans", "Shear", "Osc2", "Osc3"};
    const auto at = std::find_if(resets.begin(), resets.end(), [&](const auto& r) {
      return std::find(std::begin(later), std::end(later), r.key) != std::end(later);
    });
    resets.insert(at, {"Cross", read, 0});
  }
  std::string text = "The PV page has no thermal model and so no cross term";
  if (count > 0) text += ": " + values + (count == 1 ? " is" : " are") + " not kept";
  return text;
}

// Puts a taken EoS onto its page in calculation mode. What the status bar
// said of an earlier calculation goes with it; the reference calculation
// of the new EoS says its own.
void show_on_page(const EOS_TYPE& eos) {
  write_statusbar("");
  kit::WDialogSelect(ids::dlg_main);
  if (eos.itherm != 0) {
    eos2 = eos;
    kit::WDialogSetTab(ids::main_tabs, ids::dlg_pvt);
    w_labels_pvt();
    w_eos_params_pvt();
    kit::WDialogSelect(ids::dlg_pvt);
    kit::WDialogPutCheckBox(ids::pvt_define, 0);
    eos_pvt_off();
    w_cal_pvt();
    init_calc_pvt();
  } else {
    eos1 = eos;
    kit::WDialogSetTab(ids::main_tabs, ids::dlg_pv);
    w_labels_pv();
    w_eos_params_pv();
    kit::WDialogSelect(ids::dlg_pv);
    kit::WDialogPutCheckBox(ids::pv_define, 0);
    eos_pv_off();
    w_cal_pv();
    init_calc_pv();
  }
}

// Reads the page's EoS as the page shows it, when "Define Parameters" is
// ticked; false when a field does not read, after the box that names it:
// the EoS may then hold part of the fields and must not be saved. An EoS
// whose definition changed since the box was ticked loses its
// variance-covariance matrix, which belonged to the values before the
// change; fields left as they were keep their values and the matrix.
bool read_page_eos(int page) {
  const bool pvt = page == ids::dlg_pvt;
  EOS_TYPE& eos = pvt ? eos2 : eos1;
  kit::WDialogSelect(pvt ? ids::dlg_pvt : ids::dlg_pv);
  int ticked = 0;
  kit::WDialogGetCheckBox(pvt ? ids::pvt_define : ids::pv_define, ticked);
  if (ticked == 0) return true;
  if (!(pvt ? r_eos_params_pvt() : r_eos_params_pv())) return false;
  if (pvt) {
    const std::string refusal = unreadable_thermal_field_pvt();
    if (!refusal.empty()) {
      pelk_io_messages::error_message(refusal);
      return false;
    }
  }
  if (!same_definition(eos, pvt ? eos2_defining : eos1_defining)) {
    eos.vcv = pelk_eos::eos_vcv_matrix{};
    eos.esd.fill(0.0f);
  }
  return true;
}

}  // namespace

std::string path_tail(std::string_view path) {
  const std::size_t last = path.rfind('/');
  if (last == std::string_view::npos || last == 0) return std::string(path);
  const std::size_t before = path.rfind('/', last - 1);
  return std::string(before == std::string_view::npos ? path : path.substr(before));
}

eos_file_verdict take_eos_file(const std::string& path, EOS_TYPE& eos) {
  eos_file_verdict v;
  EOS_TYPE local;
  std::vector<pelk_eos::eos_index_reset> resets;
  read_eos(path, local, resets);
  if (pelk_eos::err_eos) {
    refuse(v, report_kind::refused_error, pelk_eos::eos_file_failure_text(path));
    return v;
  }
  // The parameter check below clears the engine's flags: what the reader
  // warned of (an older layout converted) is kept for the user here.
  const std::string reader_warning = pelk_eos::warn_eos ? su::trim(pelk_eos::warn_eos_mess) : std::string();
  if (local.imodel == -1 || local.itherm == -1) {
    refuse(v, report_kind::refused_error,
           with_file("The EoS of this file needs a P-T-V table, which the calculator cannot use", path));
    return v;
  }
  // The check repairs what it refuses; the refusal names the values as the
  // file holds them, and nothing of the repair, which is not kept.
  const EOS_TYPE read = local;
  check_eos_params(local);
  if (pelk_eos::err_eos) {
    const std::string engine_text = pelk_eos::err_eos_mess;
    const std::string named = parameter_objections(read);
    refuse(v, report_kind::refused_error, with_file(named.empty() ? engine_text : named, path));
    return v;
  }
  if (pelk_eos::warn_eos) {
    refuse(v, report_kind::refused_warning, with_file(pelk_eos::warn_eos_mess, path));
    return v;
  }
  // What the reader and the check changed without objecting (a model index
  // or a switch brought into its range) is told with what it became.
  const std::string checked = changed_values(read, local);
  const std::string cross = local.itherm == 0 && local.icross != 0 ? drop_cross_term(local, resets) : std::string();
  std::string warning = pelk_eos::eos_index_resets_text(resets, local);
  const auto add = [&warning](const std::string& line) {
    if (!line.empty()) warning = warning.empty() ? line : warning + "\r\n" + line;
  };
  add(checked);
  add(cross);
  add(reader_warning);
  if (local.itherm != 0) {
    check_eos_scales(local);
    if (pelk_eos::warn_eos) {
      const std::string units = su::rtrim("Problem with EoS file: " + pelk_eos::warn_eos_mess);
      warning = warning.empty() ? units : units + "\r\n" + warning;
    }
  }
  if (!warning.empty()) v.report = pending_report{report_kind::taken_warning, warning};
  v.taken = true;
  eos = local;
  return v;
}

void show_report(const pending_report& r) {
  switch (r.kind) {
    case report_kind::refused_error:
      write_statusbar(r.text);
      pelk_io_messages::error_message(r.text);
      write_statusbar("");
      break;
    case report_kind::refused_warning:
      write_statusbar(r.text);
      pelk_io_messages::warning_message(r.text);
      write_statusbar("");
      break;
    case report_kind::taken_warning:
      write_statusbar(r.text);
      pelk_io_messages::warning_message(r.text);
      break;
    case report_kind::information:
      pelk_io_messages::info_message(r.text);
      break;
  }
}

std::string header_eos_text(int year, int month, int day, int hour, int minute, int second) {
  return kit::os::framed_header(version, kit::os::wide_frame, {year, month, day, hour, minute, second});
}

void write_header_eos(std::ostream& out) {
  out << kit::os::framed_header(version, kit::os::wide_frame, kit::os::read_clock());
}

std::string save_date_text(int year, int month, int day, int hour, int minute) {
  return kit::os::save_date_text({year, month, day, hour, minute, 0});
}

void set_save_date(EOS_TYPE& eos) {
  const kit::os::clock_reading c = kit::os::read_clock();
  eos.savedate = kit::os::save_date_text(c);
}

void load_eos_button() {
  std::string name;
  kit::selecting_file(eos_filter, name, "LOAD", eos_chooser_title);
  if (!su::trim(name).empty()) {
    EOS_TYPE local;
    const eos_file_verdict v = take_eos_file(name, local);
    if (v.taken) {
      kit::WDialogSelect(ids::dlg_main);
      kit::WDialogPutString(ids::main_file, path_tail(name));
      show_on_page(local);
    }
    if (v.report) show_report(*v.report);
  }
  kit::WDialogSelect(ids::dlg_main);
}

void save_eos_button() {
  std::string name;
  kit::selecting_file(eos_filter, name, "SAVE", eos_chooser_title);
  if (!su::trim(name).empty()) {
    // What the status bar said of an earlier save is no part of this one.
    write_statusbar("");
    int page = ids::dlg_pv;
    kit::WDialogSelect(ids::dlg_main);
    kit::WDialogGetTab(ids::main_tabs, page);
    // A save given up leaves the page's EoS as it was, its fields unread,
    // and the file as it was.
    EOS_TYPE& eos = page == ids::dlg_pvt ? eos2 : eos1;
    const EOS_TYPE before = eos;
    const auto give_up = [&] {
      eos = before;
      kit::WDialogSelect(ids::dlg_main);
    };
    if (!read_page_eos(page)) {
      write_statusbar(not_saved);
      give_up();
      return;
    }
    // Values the file would give back changed are written only when the
    // user goes on past the warning that names them.
    const std::string changed = pelk_eos::eos_file_changes_text(eos);
    if (!changed.empty() && !kit::warning_accepted(changed)) {
      give_up();
      return;
    }
    const kit::os::clock_reading c = kit::os::read_clock();
    eos.savedate = kit::os::save_date_text(c);
    std::string reason;
    const bool saved = kit::os::replace_file(
        name,
        [&](std::ostream& out) {
          out << kit::os::framed_header(version, kit::os::wide_frame, c);
          return write_eos(eos, out);
        },
        reason);
    if (saved) {
      kit::WDialogSelect(ids::dlg_main);
      kit::WDialogPutString(ids::main_file, path_tail(name));
    } else {
      write_statusbar(std::string(save_failed) + ": " + reason);
      pelk_io_messages::error_message(std::string(save_failed) + "\r\n" + su::shown_file_name(name) + ": " +
                                      reason);
    }
  }
  kit::WDialogSelect(ids::dlg_main);
}

}  // namespace vumocalc
