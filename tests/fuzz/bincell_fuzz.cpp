// Random bytes through the binary cell reader, record after record. A
// record that reads is written again: the bytes must be those it was read
// from, and they must read back to the same record bit for bit. A read that
// fails must leave the record as it was.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "pelk_crystal_metrics.h"

using namespace pelk_crystal_metrics;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// Whole records compared bit for bit (a NaN read equals itself).
bool same_bits(const CELL_METRIC_TYPE& a, const CELL_METRIC_TYPE& b) {
  auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  return same(a.cell, b.cell) && same(a.ang, b.ang) && same(a.spare, b.spare) && same(a.cell_esd, b.cell_esd) &&
         same(a.ang_esd, b.ang_esd) && same(a.recip_cell, b.recip_cell) && same(a.recip_ang, b.recip_ang) &&
         same(a.GD, b.GD) && same(a.GR, b.GR) && same(a.Cr_Orth_cel, b.Cr_Orth_cel) &&
         same(a.Orth_Cr_cel, b.Orth_Cr_cel) && same(a.BL_M, b.BL_M) && same(a.BL_Minv, b.BL_Minv) &&
         same(a.volume, b.volume) && same(a.volume_esd, b.volume_esd) && same(a.recip_volume, b.recip_volume) &&
         a.CarType == b.CarType;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream in(input, std::ios::binary);
  constexpr std::size_t framed = bin_cell_record_length + 8;
  CELL_METRIC_TYPE cell;
  cell.volume_esd = 0.25f;
  for (std::size_t at = 0;; at += framed) {
    const CELL_METRIC_TYPE before = cell;
    bool ok = false;
    read_bin_crystal_cell(cell, in, ok);
    if (!ok) {
      check(same_bits(cell, before));
      break;
    }
    check(cell.CarType.size() == 2 && cell.volume_esd == 0.25f);
    std::ostringstream out(std::ios::binary);
    write_bin_crystal_cell(cell, out);
    const std::string written = out.str();
    check(written.size() == framed && input.compare(at, framed, written) == 0);
    std::istringstream again(written, std::ios::binary);
    CELL_METRIC_TYPE back = cell;
    back.cell(1) = -1.0f;
    back.CarType = "zz";
    bool ok2 = false;
    read_bin_crystal_cell(back, again, ok2);
    check(ok2 && same_bits(back, cell));
  }
  return 0;
}
