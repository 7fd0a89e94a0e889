// Random lines through the line parsers and the field readers; whatever they
// read goes back through the writers. Nothing may crash, read or write out of
// bounds, or hang.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_lines.h"

#include "pelk_string_utilities.h"

using namespace pelk_string_utilities;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const std::vector<std::string> lines = kalvor7_fuzz::lines_of(input);

  for (const std::string& line : lines) {
    std::array<float, 8> value{}, esd{};
    int ic = 0;
    getnum_std(line, value, esd, ic);
    if (ic < 0 || ic > 9) std::abort();
    for (int i = 0; i < ic && i < 8; ++i) {
      std::string text;
      setnum_std(value[static_cast<std::size_t>(i)], esd[static_cast<std::size_t>(i)], text);
      if (text.size() > 30) std::abort();
      if (rformat(value[static_cast<std::size_t>(i)], 8).size() != 8) std::abort();
      (void)fortran_g(value[static_cast<std::size_t>(i)], 12, 5);
      (void)list_directed(value[static_cast<std::size_t>(i)]);
    }

    std::array<float, 4> vet{};
    std::array<int, 4> ivet{};
    int iv = 0;
    getnum(line, vet, ivet, iv);
    if (iv < 0 || iv > 5) std::abort();

    std::array<std::string, 4> words;
    getword(line, words, iv, 30);
    std::array<int, 4> pos{};
    get_separator_pos(line, ',', pos, iv);

    // Each blank-delimited word as a value(esd) of a data line: a number
    // read must be finite, whatever it was written as.
    for (std::size_t at = 0; at < line.size();) {
      const std::size_t end = std::min(line.find(' ', at), line.size());
      float x = 0.0f, s = 0.0f;
      const value_esd_form f = read_value_esd(std::string_view(line).substr(at, end - at), x, s);
      if (f.value == real_form::number && !std::isfinite(x)) std::abort();
      if (f.value == real_form::number && f.esd == real_form::number && !std::isfinite(s)) std::abort();
      if (read_list_real(std::string_view(line).substr(at, end - at), x) == real_form::number && !std::isfinite(x))
        std::abort();
      at = end + 1;
    }

    for (int col = 1; col <= 40; col += 7) {
      int k = 0;
      float x = 0.0f;
      const std::string_view f = field_at(line, col, 12);
      if (read_field_int(f, k)) (void)fortran_i(k, 5);
      if (read_field_real(f, 6, x)) (void)fortran_e(x, 12, 5);
    }
  }

  // Keywords over the whole input, with ranges that overrun the array.
  const char* keys[] = {"Title", "PScale", "Format", "", "="};
  for (const char* key : keys) {
    int first = 0;
    std::string value;
    read_key_str(lines, first, static_cast<int>(lines.size()) + 3, key, value, '#');
    if (first < 0 || first > static_cast<int>(lines.size())) std::abort();
  }
  return 0;
}
