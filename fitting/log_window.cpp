/*
 * Shows log text in the open window and keeps lines in a bounded buffer; the two functions are
 * independent, so a line needed in both places takes both calls.
 */
#include "log_window.h"

#include <algorithm>
#include <string>

#include "kit.h"
#include "pelk_string_utilities.h"
#include "vumo_parameters.h"

namespace kalvor7 {

void write_output_console(std::string_view text) {
  if (iwlog < 1) return;
  kit::WindowSelect(iwlog);
  // One past the present end, so the new text follows what is there.
  const int at = kit::WInfoEditor(iwlog, 2) + 1;
  kit::WEditPutTextPart(pelk_string_utilities::rtrim(text) + "\r\n", at);
}

void append_log_line(std::string_view line) {
  // A count of 0 becomes 1, and 5000 stays 5000, so the index is in range before the line is
  // stored.
  nlogline = std::clamp(nlogline + 1, 1, N_LOG_LINES);
  wloglines(nlogline) = line;  // cut at the buffer's width
}

}  // namespace kalvor7
