/*
 * Turns one clock reading into the two texts stamped on saved files: a framed comment block and a
 * short save date. The caller reads the clock once and passes that reading on, so texts built from
 * it agree. The block is laid out here by plain string padding, while the save date takes its
 * formats from the kit's date and time operations.
 */
#include "file_header.h"

#include <ctime>

#include "../kit.h"
#include "os_internal.h"

namespace kit::os {

namespace {

constexpr std::size_t frame_body = 63;

std::string digits(int v, std::size_t n) {
  // Pads but never cuts: 7 at width 2 gives "07", 123 stays "123", and a negative value becomes
  // "00".
  std::string s = std::to_string(v < 0 ? 0 : v);
  if (s.size() < n) s.insert(0, n - s.size(), '0');
  return s;
}

std::string trailing_trimmed(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\0')) --e;
  return std::string(s.substr(0, e));
}

}  // namespace

clock_reading read_clock() {
  // One reading of the clock for all six values, so that a block written at
  // midnight never pairs one day's date with the next day's time.
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  ::localtime_r(&now, &t);
  // tm counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

std::string framed_header(std::string_view version, const header_frame& f, const clock_reading& t) {
  // The frame's widths must not be negative, because the cast would turn them into enormous
  // lengths.
  const std::string margin(static_cast<std::size_t>(f.margin), ' ');
  // The 8 covers the four stars at each edge; margin 5 gives 63 + 10 + 8 = 81 stars, 84 characters
  // with " !" and "!".
  const std::string star = " !" + std::string(frame_body + 2 * margin.size() + 8, '*') + "!\n";
  const auto framed = [&](std::string body) {
    // Cuts a longer body as well as padding a shorter one, so the right edge stays aligned.
    body.resize(frame_body, ' ');
    return " !****" + margin + body + margin + "****!\n";
  };
  std::string date = "Date: " + digits(t.day, 2) + "/" + digits(t.month, 2) + "/" + digits(t.year, 4);
  // 49 plus the 14 characters of the time fill the 63 exactly.
  date.resize(49, ' ');
  date += "Time: " + digits(t.hour, 2) + ":" + digits(t.minute, 2) + ":" + digits(t.second, 2);

  std::string out = star;
  // Bypasses framed, so a long version is not cut; in the wide frame 19 + 30 + 24 = 73 matches 5 +
  // 63 + 5.
  out += " !****" + std::string(static_cast<std::size_t>(f.version_left), ' ') + trailing_trimmed(version) +
         std::string(static_cast<std::size_t>(f.version_right), ' ') + "****!\n";
  for (int i = 0; i < f.empty_lines; ++i) out += framed("");
  out += framed(date);
  out += star;
  out += " \n";
  return out;
}

std::string save_date_text(const clock_reading& when) {
  const std::string date = trimmed(WDateToString(when.year, when.month, when.day, 17, '-'));
  // Seconds can be 0 because only the first five characters are kept below.
  const std::string time = trimmed(WTimeToString(when.hour, when.minute, 0));
  std::string s = date + " at " + time.substr(0, 5);
  if (s.size() > 120) s.resize(120);
  return s;
}

}  // namespace kit::os
