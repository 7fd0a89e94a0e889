#include "page_common.h"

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

std::string esd_text(std::optional<float> esd, int decimals) {
  std::string text;
  if (esd) {
    const std::string format = "(F12." + std::to_string(decimals) + ")";
    const std::string number = pelk_string_utilities::trim(kit::IRealToString(*esd, format));
    if (!number.empty()) text = "Esd: " + number;
  }
  text.resize(esd_label_width, ' ');
  return text;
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

bool report_eos_error() {
  if (!pelk_eos::err_eos) return false;
  write_statusbar(pelk_string_utilities::trim(pelk_eos::err_eos_mess));
  pelk_eos::init_err_eos();
  return true;
}

}  // namespace vumocalc
