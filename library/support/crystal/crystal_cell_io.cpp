// The "Metric information:" report of a cell record and the binary cell
// record, written and read field by field in little-endian order.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>

#include "crystal_internal.h"
#include "pelk_crystal_metrics.h"
#include "pelk_string_utilities.h"

namespace pelk_crystal_metrics {
namespace {

using pelk_string_utilities::fortran_f;

// ---- Report ---------------------------------------------------------------------

std::string fields(const float* x, int n, int w, int d) {
  // Each number takes exactly w characters if fortran_f fills its width, so columns line up with
  // no separator of their own.
  std::string s;
  for (int i = 0; i < n; ++i) s += fortran_f(x[i], w, d);
  return s;
}

// The matrix is stored column by column, so the three elements of a row are not adjacent and are
// gathered into a local array before fields can walk them.
std::string row(const mat3& m, int i, int d) {
  const float x[3] = {m(i, 1), m(i, 2), m(i, 3)};
  return fields(x, 3, 12, d);
}

// Two matrices side by side, row by row.
void matrix_pair(std::ostream& out, const mat3& left, int left_d, const mat3& right, int right_d) {
  for (int i = 1; i <= 3; ++i) out << row(left, i, left_d) << "      " << row(right, i, right_d) << '\n';
}

// The frame line of the matrix the record holds: the code as the
// orthogonalisation routine reads it (an unknown code builds "CA").
const char* frame_line(const std::string& cartype) {
  // frame_code needs somewhere to report an unknown code. The flag is ignored here, because the
  // report only has to name the frame that was built.
  bool valid = true;
  const std::string code = crystal_internal::frame_code(cartype, valid);
  if (code == "BA") return " =>  Cartesian frame: y // b; z is in the bc-plane; x is y ^ z = a*   ";
  if (code == "BC") return " =>  Cartesian frame: y // b; x is in the ab-plane; z is x ^ y = c*   ";
  if (code == "AC") return " =>  Cartesian frame: x // a; y is in the ab-plane; z is x ^ y = c*   ";
  if (code == "CB") return " =>  Cartesian frame: z // c; x is in the ac-plane; y is z ^ x = b*   ";
  return " =>  Cartesian frame: z // c; y is in the bc-plane; x is y ^ z = a*  ";
}

// Prints the stored fields as they stand. Each matrix is paired with its inverse or reciprocal
// partner, and the two precisions are swapped for the Busing-Levy pair because there the
// reciprocal-sized matrix is on the left.
void report(const CELL_METRIC_TYPE& c, std::ostream& out) {
  const vec3& l = c.cell;
  const vec3& a = c.ang;
  const vec3& rl = c.recip_cell;
  const vec3& ra = c.recip_ang;
  out << '\n' << "        Metric information:\n";
  out << "        -------------------\n\n";
  out << " => Direct cell parameters:\n\n";
  out << "         a = " << fortran_f(l(1), 12, 4) << "      b = " << fortran_f(l(2), 12, 4)
      << "      c = " << fortran_f(l(3), 12, 4) << '\n';
  out << "     alpha = " << fortran_f(a(1), 12, 3) << "   beta = " << fortran_f(a(2), 12, 3)
      << "  gamma = " << fortran_f(a(3), 12, 3) << '\n';
  out << "                        Direct Cell Volume = " << fortran_f(c.volume, 12, 4) << '\n';
  out << "\n => Reciprocal cell parameters:\n\n";
  out << "         a*= " << fortran_f(rl(1), 12, 6) << "      b*= " << fortran_f(rl(2), 12, 6)
      << "      c*= " << fortran_f(rl(3), 12, 6) << '\n';
  out << "     alpha*= " << fortran_f(ra(1), 12, 3) << "   beta*= " << fortran_f(ra(2), 12, 3)
      << "  gamma*= " << fortran_f(ra(3), 12, 3) << '\n';
  out << "                    Reciprocal Cell Volume = " << fortran_f(c.recip_volume, 12, 8) << '\n';
  out << "\n => Direct and Reciprocal Metric Tensors:\n\n";
  out << "                   GD                                       GR\n";
  matrix_pair(out, c.GD, 4, c.GR, 6);
  out << '\n' << frame_line(c.CarType) << "\n\n";
  out << "     Crystal_to_Orthonormal_Matrix              Orthonormal_to_Crystal Matrix\n";
  out << "              Cr_Orth_cel                               Orth_Cr_cel  \n";
  matrix_pair(out, c.Cr_Orth_cel, 4, c.Orth_Cr_cel, 6);
  out << "\n     Busing-Levy B-matrix: Hc=B.H            Inverse of the Busing-Levy B-matrix\n";
  out << "                BL_M                                      BL_Minv  \n";
  matrix_pair(out, c.BL_M, 6, c.BL_Minv, 4);
}

// ---- Binary record --------------------------------------------------------------

constexpr std::size_t record_length = bin_cell_record_length;
// Each marker is one 32-bit integer, so a framed record takes 4 + 298 + 4 = 306 bytes.
constexpr std::size_t marker_length = 4;
using record_bytes = std::array<unsigned char, record_length>;

// The real fields of the record in stored order, 74 of them.
template <class Cell, class Visit>
void for_each_real(Cell& c, Visit visit) {
  // This visiting order is the file layout, and encode and decode share it, so reordering a list
  // here changes the format in both directions. Cell deduces as const for encode and non-const for
  // decode. The count is 6 x 3 + 6 x 9 + 2 = 74 reals, or 296 bytes.
  for (auto* v : {&c.cell, &c.ang, &c.cell_esd, &c.ang_esd, &c.recip_cell, &c.recip_ang})
    for (auto& x : *v) visit(x);
  // Walking the raw storage v gives the column-by-column order of the record directly.
  for (auto* m : {&c.GD, &c.GR, &c.Cr_Orth_cel, &c.Orth_Cr_cel, &c.BL_M, &c.BL_Minv})
    for (auto& x : m->v) visit(x);
  visit(c.volume);
  visit(c.recip_volume);
}

// Shifting instead of copying memory makes the bytes independent of the host's byte order. The
// length 298 is 0x12A and comes out as 2A 01 00 00.
void put_u32(unsigned char* p, std::uint32_t x) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((x >> (8 * i)) & 0xffu);
}

// The inverse of put_u32. Each byte is widened to 32 unsigned bits before the shift, since a
// promoted int shifted by 24 could reach the sign bit.
std::uint32_t get_u32(const unsigned char* p) {
  std::uint32_t x = 0;
  for (int i = 0; i < 4; ++i) x |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return x;
}

record_bytes encode(const CELL_METRIC_TYPE& c) {
  record_bytes b{};
  std::size_t at = 0;
  for_each_real(c, [&](const float& x) {
    put_u32(b.data() + at, std::bit_cast<std::uint32_t>(x));
    at += 4;
  });
  // After the 74 reals, at is 296, so these are the last two bytes. A CarType shorter than two
  // characters is padded with blanks and a longer one is cut.
  for (std::size_t i = 0; i < 2; ++i) b[at + i] = i < c.CarType.size() ? static_cast<unsigned char>(c.CarType[i]) : ' ';
  return b;
}

void decode(const record_bytes& b, CELL_METRIC_TYPE& c) {
  std::size_t at = 0;
  for_each_real(c, [&](float& x) {
    x = std::bit_cast<float>(get_u32(b.data() + at));
    at += 4;
  });
  // Exactly two characters are taken, padding included: a CarType written as "C" comes back as "C
  // " and no longer compares equal to the original string.
  c.CarType.assign(reinterpret_cast<const char*>(b.data() + at), 2);
}

// gcount tells how many bytes really arrived, so a stream that ends part way through counts as a
// failure.
bool read_exact(std::istream& in, unsigned char* p, std::size_t n) {
  in.read(reinterpret_cast<char*>(p), static_cast<std::streamsize>(n));
  return static_cast<std::size_t>(in.gcount()) == n;
}

}  // namespace

void write_crystal_cell(const CELL_METRIC_TYPE& cell, std::ostream& out) { report(cell, out); }

void write_crystal_cell(const CELL_METRIC_TYPE& cell, int unit) {
  if (std::ostream* out = pelk_string_utilities::unit_stream(unit)) report(cell, *out);
}

void write_bin_crystal_cell(const CELL_METRIC_TYPE& cell, std::ostream& out) {
  // The whole frame is assembled first and handed to the stream in one write.
  std::array<unsigned char, record_length + 2 * marker_length> framed{};
  put_u32(framed.data(), record_length);
  const record_bytes body = encode(cell);
  std::memcpy(framed.data() + marker_length, body.data(), record_length);
  put_u32(framed.data() + marker_length + record_length, record_length);
  out.write(reinterpret_cast<const char*>(framed.data()), static_cast<std::streamsize>(framed.size()));
}

void write_bin_crystal_cell(const CELL_METRIC_TYPE& cell, int unit) {
  if (std::ostream* out = pelk_string_utilities::unit_stream(unit)) write_bin_crystal_cell(cell, *out);
}

void read_bin_crystal_cell(CELL_METRIC_TYPE& cell, std::istream& in, bool& ok) {
  ok = false;
  unsigned char marker[marker_length];
  record_bytes body{};
  // A wrong leading marker stops the read before the body. The four bytes are already consumed,
  // and the stream is not moved back.
  if (!read_exact(in, marker, marker_length) || get_u32(marker) != record_length) return;
  if (!read_exact(in, body.data(), record_length)) return;
  // The marker buffer is reused, since the leading length has already been checked.
  if (!read_exact(in, marker, marker_length) || get_u32(marker) != record_length) return;
  // All 306 bytes have passed by now, so cell is never left half assigned.
  decode(body, cell);
  ok = true;
}

void read_bin_crystal_cell(CELL_METRIC_TYPE& cell, int unit, bool& ok) {
  // Set here as well, because the stream overload that normally sets it is not reached when the
  // unit has no input stream.
  ok = false;
  if (std::istream* in = pelk_string_utilities::unit_input(unit)) read_bin_crystal_cell(cell, *in, ok);
}

}  // namespace pelk_crystal_metrics
