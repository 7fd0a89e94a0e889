#include "pelk_string_utilities.h"

namespace pelk_string_utilities {
namespace {
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\0'; }
}  // namespace

void init_err_string() {
  err_string = false;
  err_string_mess.clear();
}

std::string u_case(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string l_case(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string rtrim(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && is_blank(text[n - 1])) --n;
  return std::string(text.substr(0, n));
}

std::string ltrim(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  return std::string(text.substr(i));
}

std::string trim(std::string_view text) { return rtrim(ltrim(text)); }

}  // namespace pelk_string_utilities
