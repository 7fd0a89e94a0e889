// Data-file writer. Its output is a data file for the reader: the same
// values to 6 decimals, the same column flags.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "eos_datafile.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {
namespace {

namespace su = pelk_string_utilities;

constexpr std::array<std::string_view, 18> column_labels{
    "T", "sigT", "P", "sigP", "V", "sigV", "A", "sigA", "B", "sigB", "C", "sigC",
    "ALPHA", "sigAL", "BETA", "sigBE", "GAMMA", "sigGA"};

float value_of_kind(const EOS_DATA_TYPE& pt, int kind) {
  switch (kind) {
    case 4: return pt.t;
    case 5: return pt.sigt;
    case 6: return pt.p;
    case 7: return pt.sigp;
    case 8: return pt.v;
    case 9: return pt.sigv;
    default: break;
  }
  const int k = (kind - 8) / 2;  // 10, 11 -> a; 12, 13 -> b; ...
  return kind % 2 == 0 ? pt.cell(k) : pt.sigcell(k);
}

// One blank, then F12.6. A value too large for that would be twelve
// asterisks, which read back as nothing: it is written in exponent form
// instead, with 9 significant digits (enough to give the same float back) and
// without the "+" of the exponent, which the number reader does not take.
std::string field(float x) {
  std::string f = su::fortran_f(x, 12, 6);
  if (f.find('*') != std::string::npos) {
    f = su::fortran_e(x, 16, 9);
    f.erase(std::remove(f.begin(), f.end(), '+'), f.end());
  }
  return " " + f;
}

}  // namespace

void write_eos_datafile(const EOS_DATA_LIST_TYPE& dat, std::ostream& out) {
  init_err_eos();
  out << "TITLE " << su::trim(dat.title) << '\n';
  out << "#\n#  Data file written by PELK eos module\n#\n";
  if (!su::trim(dat.system).empty()) out << "SYSTEM " << su::trim(dat.system) << "\n#\n";
  if (dat.icol(DATA_COL_T) == 1) out << "TSCALE  K\n#\n";
  const std::array<std::pair<std::string_view, const std::string*>, 3> units{
      {{"PSCALE ", &dat.pscale_name}, {"VSCALE ", &dat.vscale_name}, {"LSCALE ", &dat.lscale_name}}};
  for (const auto& [key, name] : units)
    if (!su::trim(*name).empty()) out << key << su::trim(*name) << "\n#\n";

  const int n = std::min(dat.n, dat.eosd.size());
  if (n > 0) {
    if (dat.eosd(1).xtype == 1) out << "DATATYPE MODULI ISOTHERMAL\n#\n";
    if (dat.eosd(1).xtype == 2) out << "DATATYPE MODULI ADIABATIC\n#\n";
  }

  out << "FORMAT 1";
  for (int kind = 4; kind <= 21; ++kind)
    if (dat.icol(kind) == 1) out << ' ' << column_labels[static_cast<std::size_t>(kind - 4)];
  out << '\n';
  for (int i = 1; i <= n; ++i) {
    std::string line;
    for (int kind = 4; kind <= 21; ++kind)
      if (dat.icol(kind) == 1) line += field(value_of_kind(dat.eosd(i), kind));
    out << line << '\n';
  }
  out.flush();
  if (!out) set_err_eos("The data file could not be written");
}

}  // namespace pelk_eos
