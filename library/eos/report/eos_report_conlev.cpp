// Listing of a confidence ellipse: a heading with the two parameters and
// their (co)variances, then the points as x and the two y values at x.
#include <algorithm>
#include <string>

#include "eos_report.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {
namespace {

using pelk_string_utilities::rformat;
using pelk_string_utilities::rtrim;

// rformat fills the whole width, so trimming the right keeps the column.
std::string field10(float v) { return rtrim(rformat(v, 10)); }

}  // namespace

void write_info_conlev(const EOS_TYPE& eos, int ix, int iy, int isig, std::ostream& out) {
  if (isig < 1 || isig > 6) return;
  if (ix < 1 || ix > n_eos_params || iy < 1 || iy > n_eos_params) return;
  out << "\n\n";
  out << "Coordinates for confidence ellipse at confidence level of "
      << pelk_string_utilities::fortran_f(delchi_levels(isig), 6, 2) << "%\n";
  out << "   X axis as " << rtrim(eos.parname(ix)) << " with variance = " << field10(eos.vcv(ix, ix)) << '\n';
  out << "   Y axis as " << rtrim(eos.parname(iy)) << " with variance = " << field10(eos.vcv(iy, iy)) << '\n';
  out << "   The covariance of the two variables = " << field10(eos.vcv(ix, iy)) << '\n';
  out << "\n\n";
  out << "Data points for plotting: first column is X with two columns with the two Y values at that X\n";
  out << "\n\n";
}

void write_data_conlev(const pelk::matrix1<float>& xyy, int n, std::ostream& out) {
  if (xyy.rows() < 3) return;
  const int count = std::min(n, xyy.cols());
  for (int j = 1; j <= count; ++j) {
    out << "   " << field10(xyy(1, j)) << "   " << field10(xyy(2, j)) << "   " << field10(xyy(3, j)) << '\n';
  }
}

}  // namespace pelk_eos
