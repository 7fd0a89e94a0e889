#include "eos_files.h"

#include <sstream>

#include "engine_files.h"
#include "os/file_replace.h"
#include "kit.h"
#include "pelk_io_messages.h"
#include "pelk_string_utilities.h"
#include "pv_page.h"
#include "pvt_page.h"
#include "vumo_ids.h"

namespace vumocalc {

namespace su = pelk_string_utilities;
using pelk_eos::EOS_TYPE;

namespace {

constexpr int frame_body = 63;

std::string star_line() { return " !" + std::string(81, '*') + "!"; }
std::string frame_line(std::string body) {
  body.resize(frame_body, ' ');
  return " !****     " + body + "     ****!";
}

std::string two_digits(int v) {
  const std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

std::string four_digits(int v) {
  std::string s = std::to_string(v);
  while (s.size() < 4) s.insert(0, 1, '0');
  return s;
}

struct clock_now {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

clock_now read_clock() {
  clock_now c;
  kit::IOsDate(c.year, c.month, c.day);
  kit::IOsTime(c.hour, c.minute, c.second);
  return c;
}

void refuse(eos_file_verdict& v, report_kind kind, std::string_view text) {
  v.taken = false;
  v.report = pending_report{kind, su::rtrim(text)};
}

// Puts a taken EoS onto its page in calculation mode.
void show_on_page(const EOS_TYPE& eos) {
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

// The page's EoS as the page shows it: with "Define Parameters" ticked the
// fields are read first. A changed EoS loses its variance-covariance matrix,
// which belonged to the values before the change. False when a field did not
// read; the EoS is then left as it was.
bool eos_of_page(int page, EOS_TYPE*& eos) {
  const bool pvt = page == ids::dlg_pvt;
  eos = pvt ? &eos2 : &eos1;
  kit::WDialogSelect(pvt ? ids::dlg_pvt : ids::dlg_pv);
  int ticked = 0;
  kit::WDialogGetCheckBox(pvt ? ids::pvt_define : ids::pv_define, ticked);
  if (ticked == 0) return true;
  const EOS_TYPE before = *eos;
  if (!(pvt ? r_eos_params_pvt() : r_eos_params_pv())) {
    *eos = before;
    return false;
  }
  if (!(*eos == before)) {
    eos->vcv = pelk_eos::eos_vcv_matrix{};
    eos->esd.fill(0.0f);
  }
  return true;
}

}  // namespace

void selecting_file(std::string_view filter, std::string& filename, std::string_view action,
                    std::string_view title) {
  filename.clear();
  const std::string act = su::u_case(action.substr(0, 4));
  int flags = 0;
  if (act == "LOAD") flags = kit::SelectChangeDir;
  else if (act == "SAVE") flags = kit::SelectSave | kit::SelectChangeDir | kit::SelectAddExt;
  else return;
  std::string name;
  kit::WSelectFile(filter, flags, name, title);
  if (kit::WInfoDialog(4) != 1) return;
  filename = name;
  if (act == "SAVE" && kit::IOsFileExists(filename)) {
    kit::WMessageBox(kit::ButtonYesNo, kit::IconQuestion, 1, "Overwrite the file?", title);
    if (kit::WInfoDialog(4) == 2) filename.clear();
  }
}

std::string path_tail(std::string_view path) {
  const std::size_t last = path.rfind('/');
  if (last == std::string_view::npos || last == 0) return std::string(path);
  const std::size_t before = path.rfind('/', last - 1);
  return std::string(before == std::string_view::npos ? path : path.substr(before));
}

eos_file_verdict take_eos_file(const std::string& path, EOS_TYPE& eos) {
  eos_file_verdict v;
  EOS_TYPE local;
  read_eos(path, local);
  if (pelk_eos::err_eos) {
    refuse(v, report_kind::refused_error, pelk_eos::err_eos_mess);
    return v;
  }
  if (local.imodel == -1 || local.itherm == -1) {
    refuse(v, report_kind::refused_error,
           "The EoS of this file needs a P-T-V table, which the calculator cannot use");
    return v;
  }
  check_eos_params(local);
  if (pelk_eos::err_eos) {
    refuse(v, report_kind::refused_error, pelk_eos::err_eos_mess);
    return v;
  }
  if (pelk_eos::warn_eos) {
    refuse(v, report_kind::refused_warning, pelk_eos::warn_eos_mess);
    return v;
  }
  if (local.itherm != 0) {
    check_eos_scales(local);
    if (pelk_eos::warn_eos)
      v.report = pending_report{report_kind::taken_warning,
                                su::rtrim("Problem with EoS file: " + pelk_eos::warn_eos_mess)};
  }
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
  std::string date = "Date: " + two_digits(day) + "/" + two_digits(month) + "/" + four_digits(year);
  date.resize(49, ' ');
  date += "Time: " + two_digits(hour) + ":" + two_digits(minute) + ":" + two_digits(second);
  std::string out = star_line() + "\n";
  out += " !****" + std::string(19, ' ') + su::rtrim(version) + std::string(24, ' ') + "****!\n";
  for (int i = 0; i < 5; ++i) out += frame_line("") + "\n";
  out += frame_line(date) + "\n";
  out += star_line() + "\n \n";
  return out;
}

void write_header_eos(std::ostream& out) {
  const clock_now c = read_clock();
  out << header_eos_text(c.year, c.month, c.day, c.hour, c.minute, c.second);
}

std::string save_date_text(int year, int month, int day, int hour, int minute) {
  const std::string date = su::trim(kit::WDateToString(year, month, day, 17, '-'));
  const std::string time = su::trim(kit::WTimeToString(hour, minute, 0));
  std::string s = date + " at " + time.substr(0, 5);
  if (s.size() > 120) s.resize(120);
  return s;
}

void set_save_date(EOS_TYPE& eos) {
  const clock_now c = read_clock();
  eos.savedate = save_date_text(c.year, c.month, c.day, c.hour, c.minute);
}

void load_eos_button() {
  std::string name;
  selecting_file(eos_filter, name, "LOAD", eos_chooser_title);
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
  selecting_file(eos_filter, name, "SAVE", eos_chooser_title);
  if (!su::trim(name).empty()) {
    int page = ids::dlg_pv;
    kit::WDialogSelect(ids::dlg_main);
    kit::WDialogGetTab(ids::main_tabs, page);
    EOS_TYPE* eos = nullptr;
    if (eos_of_page(page, eos)) {
      const clock_now c = read_clock();
      eos->savedate = save_date_text(c.year, c.month, c.day, c.hour, c.minute);
      std::ostringstream out;
      out << header_eos_text(c.year, c.month, c.day, c.hour, c.minute, c.second);
      if (write_eos(*eos, out) && kit::os::replace_file(name, out.str())) {
        kit::WDialogSelect(ids::dlg_main);
        kit::WDialogPutString(ids::main_file, path_tail(name));
      } else {
        write_statusbar("Error saving the EoS File");
        pelk_io_messages::error_message("Error saving the EoS File");
      }
    }
  }
  kit::WDialogSelect(ids::dlg_main);
}

}  // namespace vumocalc
