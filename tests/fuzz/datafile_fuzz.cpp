// Random data files through the reader (cut into lines as the file reader
// cuts them), and what it read through the writer and the reader again.
// Nothing may crash, read or write out of bounds or hang; a data set read
// without error must be written so that it reads back with the same number
// of points and column flags.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "pelk_eos.h"

using namespace pelk_eos;

namespace {

bool all_finite(const EOS_DATA_LIST_TYPE& dat) {
  for (int i = 1; i <= dat.n; ++i) {
    const EOS_DATA_TYPE& pt = dat.eosd(i);
    float x[] = {pt.t, pt.sigt, pt.p, pt.sigp, pt.v, pt.sigv};
    for (float v : x)
      if (!std::isfinite(v)) return false;
    for (int k = 1; k <= 6; ++k)
      if (!std::isfinite(pt.cell(k)) || !std::isfinite(pt.sigcell(k))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  EOS_DATA_LIST_TYPE dat;
  read_eos_datalines(text_lines(input), dat);
  if (dat.n < 0 || dat.n > dat.eosd.size()) std::abort();
  if (err_eos || warn_eos || !all_finite(dat)) return 0;

  std::ostringstream out;
  write_eos_datafile(dat, out);
  if (err_eos) std::abort();
  EOS_DATA_LIST_TYPE back;
  read_eos_datalines(text_lines(out.str()), back);
  // Values are written to 6 decimals, so a cell at the edge of a crystal
  // family may classify differently; any other failure is the writer's.
  if (err_eos && err_eos_mess != "Cell values for first data in the data file are inconsistent") std::abort();
  if (!err_eos && (back.n != dat.n || back.icol != dat.icol)) std::abort();
  return 0;
}
