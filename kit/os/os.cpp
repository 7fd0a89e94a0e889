// Environment, command line, folders and files, date and time, and the text
// conversions of the OS services.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <vector>

#include "../base/base.h"
#include "../kit.h"
#include "number_text.h"
#include "os_internal.h"

namespace kit::os {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\0'; }

// known tells a list not fetched yet from one that is really empty.
struct arguments {
  bool known = false;
  std::vector<std::string> list;  // without the program name
};

// The one argument store of the process, built on first use; argument_list and IOsSetArguments
// share it.
arguments& args() {
  static arguments a;
  return a;
}

// Fills the list from the process's own command line on the first call. If IOsSetArguments came
// before, known is already true and the file is not opened.
const std::vector<std::string>& argument_list() {
  arguments& a = args();
  if (!a.known) {
    // Set before reading, so a file that cannot be opened leaves an empty list and is not tried
    // again.
    a.known = true;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string item;
    bool first = true;
    // Items end in NUL: "prog\0a\0\0b\0" gives "a", "" and "b". Empty arguments keep their place.
    while (std::getline(in, item, '\0')) {
      if (first) first = false;
      else a.list.push_back(item);
    }
  }
  return a.list;
}

}  // namespace

// Tabs and NULs count as blanks here, line breaks do not. In a text of blanks alone b meets e, and
// the result is empty.
std::string trimmed(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && is_blank(text[b])) ++b;
  while (e > b && is_blank(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

std::string current_dir() {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::current_path(ec);
  return ec ? std::string() : p.string();
}

bool file_exists(const std::string& path) {
  struct stat st {};
  // Whatever is not a folder counts, devices included. stat follows links, so a link to nothing
  // does not exist here.
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace kit::os

namespace kit {

using base::set_error;

int WInfoSystem(int code) {
  switch (code) {
    case 1: return 2;  // Unix
    // The program name is not counted, so this is also the highest n that IOsArgument accepts.
    case 2: return static_cast<int>(os::argument_list().size());
    case 6: return '/';
    default: set_error(ErrArgument); return 0;
  }
}

void IOsSetArguments(int argc, const char* const* argv) {
  os::arguments& a = os::args();
  a.known = true;
  a.list.clear();
  // A null entry is kept as an empty argument, so that the numbers of those after it do not shift.
  for (int i = 1; i < argc; ++i) a.list.emplace_back(argv[i] ? argv[i] : "");
}

// Arguments count from 1; a number outside the list gives an empty text and sets no error. A
// max_length of zero or less means no limit, and a positive one cuts by bytes.
void IOsArgument(int n, std::string& text, int max_length) {
  const auto& list = os::argument_list();
  if (n < 1 || n > static_cast<int>(list.size())) {
    text.clear();
    return;
  }
  text = list[static_cast<std::size_t>(n - 1)];
  if (max_length > 0 && static_cast<int>(text.size()) > max_length) text.resize(static_cast<std::size_t>(max_length));
}

void IOsVariable(std::string_view name, std::string& value) {
  const std::string key = os::trimmed(name);
  const char* v = key.empty() ? nullptr : std::getenv(key.c_str());
  // A variable that is unset and one that is set but empty both give "".
  value = v ? v : "";
}

void IOsDirName(std::string& dir) { dir = os::current_dir(); }

// The working folder belongs to the whole process, so relative paths used afterwards start from
// the new folder.
void IOsDirChange(std::string_view dir) {
  const std::string d = os::trimmed(dir);
  if (d.empty() || ::chdir(d.c_str()) != 0) set_error(ErrOs);
}

bool IOsDirExists(std::string_view dir) {
  const std::string d = os::trimmed(dir);
  struct stat st {};
  return !d.empty() && ::stat(d.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void IOsDirMake(std::string_view dir) {
  const std::string d = os::trimmed(dir);
  std::error_code ec;
  if (d.empty()) {
    set_error(ErrOs);
    return;
  }
  std::filesystem::create_directories(d, ec);
  // A folder that was already there is a success; the second test goes by what is on disk.
  if (ec || !IOsDirExists(d)) set_error(ErrOs);
}

bool IOsFileExists(std::string_view file) {
  // The name as it stands: a trailing blank is part of a file's name, and
  // "run.eos " is another file than run.eos.
  const std::string f(file);
  return !os::trimmed(f).empty() && os::file_exists(f);
}

void IOsDeleteFile(std::string_view file) {
  const std::string f = os::trimmed(file);
  if (f.empty() || ::unlink(f.c_str()) != 0) set_error(ErrOs);
}

void IOsDate(int& year, int& month, int& day) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  ::localtime_r(&now, &t);
  // tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
  year = t.tm_year + 1900;
  month = t.tm_mon + 1;
  day = t.tm_mday;
}

void IOsTime(int& hour, int& minute, int& second) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  ::localtime_r(&now, &t);
  hour = t.tm_hour;
  minute = t.tm_min;
  second = t.tm_sec;
}

namespace {

// Gives exactly two digits: 7 becomes "07", 123 becomes "23" and a negative value "00".
std::string two(int v) {
  std::string s = std::to_string(v < 0 ? 0 : v % 100);
  return s.size() < 2 ? "0" + s : s;
}

// Pads to four digits but never cuts: 87 becomes "0087" and 12345 stays as it is.
std::string four(int v) {
  std::string s = std::to_string(v < 0 ? 0 : v);
  while (s.size() < 4) s.insert(0, 1, '0');
  return s;
}

}  // namespace

std::string WDateToString(int year, int month, int day, int format, char separator) {
  static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::string s(1, separator);
  switch (format) {
    case 1: return two(day) + s + two(month) + s + four(year);
    case 2: return two(month) + s + two(day) + s + four(year);
    case 3: return four(year) + s + two(month) + s + two(day);
    default: {
      const char* m = month >= 1 && month <= 12 ? months[month - 1] : "???";
      return two(day) + s + m + s + four(year);
    }
  }
}

std::string WTimeToString(int hour, int minute, int second) {
  return two(hour) + ":" + two(minute) + ":" + two(second);
}

void IStringToInteger(std::string_view text, int& value) {
  long long v = 0;
  // The limits are tested while the number is still a long long: 3000000000 parses but does not
  // fit an int, so the error is set and value stays as it was.
  if (!os::parse_integer(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    set_error(ErrNumber);
    return;
  }
  value = static_cast<int>(v);
}

std::string IntegerToString(int value, std::string_view format) { return os::format_integer(value, format); }

std::string IRealToString(float value, std::string_view format) {
  // Widening turns 0.1f into 0.100000001..., but the default of seven digits still shows "0.1".
  return os::format_real(static_cast<double>(value), format);
}

// Takes the first word and overwrites it with blanks, so the line keeps its length and columns and
// the next call finds the next word. "  ab cd" gives "ab" and leaves five blanks before "cd"; when
// nothing is left, word is empty.
void INextString(std::string& line, std::string& word) {
  std::size_t b = 0;
  while (b < line.size() && os::is_blank(line[b])) ++b;
  std::size_t e = b;
  while (e < line.size() && !os::is_blank(line[e])) ++e;
  word = line.substr(b, e - b);
  std::fill(line.begin() + static_cast<std::ptrdiff_t>(b), line.begin() + static_cast<std::ptrdiff_t>(e), ' ');
}

// Finds the first run of digits anywhere in the text, takes it and blanks it out. "x-12,7" gives
// -12 and becomes "x   ,7", so the next call gives 7.
void INextInteger(std::string& text, int& value) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t start = i;
    // start stays on the sign while i moves to the digit. A sign not directly before a digit is
    // passed over, so "- 5" gives 5.
    if ((text[i] == '-' || text[i] == '+') && i + 1 < text.size() && digit(text[i + 1])) ++i;
    if (!digit(text[i])) continue;
    std::size_t e = i;
    while (e < text.size() && digit(text[e])) ++e;
    long long v = 0;
    if (!os::parse_integer(std::string_view(text).substr(start, e - start), v) ||
        v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
      // The text is not blanked here, so another call would meet the same number; a loop has to
      // stop on the error.
      set_error(ErrNumber);
      return;
    }
    value = static_cast<int>(v);
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(start), text.begin() + static_cast<std::ptrdiff_t>(e), ' ');
    return;
  }
  set_error(ErrNumber);
}

void WSortInteger(std::span<int> values) { std::sort(values.begin(), values.end()); }

}  // namespace kit
