// Random texts through the symbol readers. A text that reads as an operator
// (no error, coefficients below 999) is written by get_symb_from_mat, and
// the written symbol must read back to the same matrix within what its
// forms keep (integers and fractions within the tolerance, decimals to four
// places).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_lines.h"
#include "pelk_string_utilities.h"

using namespace pelk_string_utilities;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool writable(const matrix3& m) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      if (!std::isfinite(m(i, j)) || std::fabs(m(i, j)) >= 999.0f) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = kalvor7_fuzz::lines_of(data, size);
  const symbol_letters xyz{'x', 'y', 'z'};
  for (const std::string& line : lines) {
    matrix3 m;
    get_mat_from_symb(line, m, xyz);
    check(err_string_mess.size() <= 150);
    if (!err_string && writable(m)) {
      std::string text;
      get_symb_from_mat(m, text, xyz);
      matrix3 back;
      get_mat_from_symb(text, back, xyz);
      check(!err_string);
      for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) check(std::fabs(back(i, j) - m(i, j)) <= 6e-5f + 1e-6f * std::fabs(m(i, j)));
    }

    matrix3 t;
    vector3 origin;
    get_transf(line, t, origin);
    check(err_string_mess.size() <= 150);

    float value = 0.0f;
    init_err_string();
    read_fract(line, value);
    check(std::isfinite(value));
    if (!err_string && std::fabs(value) < 999.0f) {
      std::string f;
      get_fraction_2dig(value, f);
      check(f.size() <= 10);
      float again = 0.0f;
      read_fract(f, again);
      check(!err_string && std::fabs(again - value) <= 6e-5f + 1e-6f * std::fabs(value));
      get_fraction_1dig(value, f);
      check(f.size() <= 8);
    }
    vector3 c;
    get_num_string(line, c, xyz);
    std::string v;
    frac_trans_2dig(c, v);
    check(v.size() <= 34);
  }
  return 0;
}
