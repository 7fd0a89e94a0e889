// Random lines through the field finder, given one at a time and read from a
// unit; the field types and the room of the format come from the input's
// first line. Formats stay within their room and are well formed on
// success, message lines within the record, every record is read once; and
// the column count of the formats that findfmt builds for numeric fields.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz_lines.h"
#include "pelk_string_utilities.h"

using namespace pelk_string_utilities;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void check_messages() {
  check(mess_findfmt.line_count >= 0 && mess_findfmt.line_count <= message_lines_max);
  for (int i = 1; i <= message_lines_max; ++i) check(mess_findfmt.lines(i).size() <= message_line_width);
}

bool numeric_only(const std::string& types) {
  return !types.empty() && types.find_first_not_of("IiFf") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = kalvor7_fuzz::lines_of(data, size);
  const std::string& head = lines.front();
  const std::string types = head.substr(0, std::min<std::size_t>(head.find(' '), 8));
  const std::size_t room = head.empty() ? 40 : static_cast<unsigned char>(head.back()) % 48;
  init_err_string();
  init_findfmt();

  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string line = lines[i], fmt;
    findfmt(0, line, types, fmt, room);
    check(fmt.size() <= room);
    check_messages();
    if (ierr_fmt == 0) {
      check(fmt.front() == '(' && fmt.back() == ')');
      if (numeric_only(types)) {
        int columns = 0;
        init_err_string();
        numcol_from_numfmt(fmt, columns);
        check(!err_string && columns >= 1);
        // A field may be all blanks (a tab ends it, and blanks read as
        // zero), so the bound is the line's whole length, trailing blanks
        // included, and one column a field past its end.
        check(static_cast<std::size_t>(columns) <= line.size() + types.size());
      }
    }
    int columns = 0;
    numcol_from_numfmt(lines[i], columns);
    init_findfmt();
  }

  // The same lines from a unit: each call takes at least one record, and at
  // the end the counter holds every record and the call that met the end.
  std::string all;
  for (std::size_t i = 1; i < lines.size(); ++i) all += lines[i] + "\n";
  std::istringstream in(all);
  std::ostringstream echo;
  check(connect_unit(40, in) && connect_unit(41, echo));
  init_findfmt();
  const bool cut = (room & 1) != 0;
  std::size_t calls = 0;
  for (; calls <= lines.size(); ++calls) {
    std::string line, fmt;
    findfmt(40, line, types, fmt, room, 41, cut);
    check(fmt.size() <= room);
    check_messages();
    if (ierr_fmt == -1 || ierr_fmt == 1) break;
    init_findfmt(line_nb);
  }
  check(calls <= lines.size());
  if (ierr_fmt == -1) check(line_nb == static_cast<int>(lines.size()));
  disconnect_unit(40);
  disconnect_unit(41);
  return 0;
}
