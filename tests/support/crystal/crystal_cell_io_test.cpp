// The "Metric information:" report against golden files for every frame, its
// fields and frame lines; the binary cell record written and read field by
// field: a round trip bit for bit, a record built byte by byte, and records
// that are short, long or framed wrongly.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "crystal_reference.h"
#include "pelk_crystal_metrics.h"
#include "pelk_string_utilities.h"

using namespace kalvor7_test;
using namespace pelk_crystal_metrics;

namespace {

// Checks the two ways a cell record leaves the program. The text report is compared with golden
// files and line by line; the binary record is compared byte by byte and then read back. Small
// helpers turn both into strings, so most cases need no real file. A binary record is a 298-byte
// body between two 4-byte little-endian lengths, and the failure cases vary one part of that
// frame. The golden files hold the reports of these five frames one after another, so the order of
// this array is part of the expected text.
const char* const frames[] = {"CA", "AC", "BC", "BA", "CB"};

std::string report_of(const CELL_METRIC_TYPE& c) {
  std::ostringstream out;
  write_crystal_cell(c, out);
  return out.str();
}

std::string golden(const std::string& name) {
  // A file that cannot be opened yields an empty string, so the comparison fails instead of
  // throwing. Binary mode keeps the line ends as stored.
  std::ifstream in(std::filesystem::path(KALVOR7_TEST_DATA) / "reports" / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Blank lines are kept, so the line numbers used in the tests count the empty first line of the
  // report. A final line feed adds no extra entry.
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// A record whose every stored field differs, with a NaN, a negative zero and
// an infinity among them, so that a field out of place or a conversion shows.
CELL_METRIC_TYPE odd_record() {
  CELL_METRIC_TYPE c = make_cell(cell6{5.1, 7.3, 9.2, 82.5, 101.3, 95.7}, "BA");
  c.cell_esd = vec3{{0.001f, 0.002f, 0.003f}};
  // Negative zero compares equal to zero as a float; only its bit pattern tells them apart.
  c.ang_esd = vec3{{0.01f, 0.02f, -0.0f}};
  // A NaN is unequal even to itself, so records made here have to be compared through stored_bits,
  // not with ==.
  c.GD(2, 3) = std::numeric_limits<float>::quiet_NaN();
  c.BL_Minv(3, 1) = -std::numeric_limits<float>::infinity();
  // This field and spare are set although the binary record does not carry them, so that the round
  // trip can show they stay behind.
  c.volume_esd = 0.5f;
  c.spare(1)(2) = 3.0f;
  return c;
}

// The bit patterns of every stored field and the frame code.
std::vector<std::uint32_t> stored_bits(const CELL_METRIC_TYPE& c) {
  // Follows the order of the file: six vectors give 18 reals, six matrices 54 and the two volumes
  // 2, in all 74, and then the two characters of the frame code.
  std::vector<std::uint32_t> bits;
  for (const vec3* v : {&c.cell, &c.ang, &c.cell_esd, &c.ang_esd, &c.recip_cell, &c.recip_ang})
    for (float x : *v) bits.push_back(std::bit_cast<std::uint32_t>(x));
  for (const mat3* m : {&c.GD, &c.GR, &c.Cr_Orth_cel, &c.Orth_Cr_cel, &c.BL_M, &c.BL_Minv})
    for (float x : m->v) bits.push_back(std::bit_cast<std::uint32_t>(x));
  bits.push_back(std::bit_cast<std::uint32_t>(c.volume));
  bits.push_back(std::bit_cast<std::uint32_t>(c.recip_volume));
  for (char ch : c.CarType) bits.push_back(static_cast<unsigned char>(ch));
  return bits;
}

std::string le32(std::uint32_t x) {
  std::string s;
  // Lowest byte first: 298 is 0x12A and becomes 2A 01 00 00. Building it by shifts makes the
  // result independent of the machine's own byte order.
  for (int i = 0; i < 4; ++i) s += static_cast<char>((x >> (8 * i)) & 0xff);
  return s;
}

std::string bytes_of(const CELL_METRIC_TYPE& c) {
  std::ostringstream out(std::ios::binary);
  write_bin_crystal_cell(c, out);
  return out.str();
}

using CellReport = CrystalTest;
using BinaryCell = CrystalTest;

}  // namespace

TEST_F(CellReport, GoldenReportsInEveryFrame) {
  struct row {
    const char* file;
    cell6 cell;
  };
  const row table[] = {{"crystal_cell_cubic.txt", {10, 10, 10, 90, 90, 90}},
                       {"crystal_cell_triclinic.txt", {5.1, 7.3, 9.2, 82.5, 101.3, 95.7}}};
  for (const row& r : table) {
    SCOPED_TRACE(r.file);
    std::string all;
    // The reports are joined before comparing, so a missing or additional line in one frame shifts
    // everything after it.
    for (const char* f : frames) all += report_of(make_cell(r.cell, f));
    EXPECT_EQ(all, golden(r.file));
  }
}

TEST_F(CellReport, FieldsOfTheCubicCell) {
  const std::vector<std::string> l = lines_of(report_of(make_cell(cell6{10, 10, 10, 90, 90, 90})));
  ASSERT_GE(l.size(), 10u);
  EXPECT_EQ(l[0], "");
  EXPECT_EQ(l[1], "        Metric information:");
  EXPECT_EQ(l[6], "         a =      10.0000      b =      10.0000      c =      10.0000");
  EXPECT_EQ(l[7], "     alpha =       90.000   beta =       90.000  gamma =       90.000");
  // The edges of 10 give 10 x 10 x 10 = 1000, and the reciprocal volume further down is 1 / 1000.
  EXPECT_EQ(l[8], "                        Direct Cell Volume =    1000.0000");
  EXPECT_EQ(l[12], "         a*=     0.100000      b*=     0.100000      c*=     0.100000");
  EXPECT_EQ(l[14], "                    Reciprocal Cell Volume =   0.00100000");
}

TEST_F(CellReport, FrameLineFollowsTheMatrixTheRecordHolds) {
  struct row {
    const char* code;
    const char* line;
  };
  // The line describes the matrix, not the stored code: "AB" and "XY" name no frame, fall back to
  // the "CA" matrix and get its line. Lower case and a single letter select a frame as well, so
  // "a" reads like "AC".
  const row table[] = {
      {"CA", " =>  Cartesian frame: z // c; y is in the bc-plane; x is y ^ z = a*  "},
      {"ca", " =>  Cartesian frame: z // c; y is in the bc-plane; x is y ^ z = a*  "},
      {"AB", " =>  Cartesian frame: z // c; y is in the bc-plane; x is y ^ z = a*  "},
      {"XY", " =>  Cartesian frame: z // c; y is in the bc-plane; x is y ^ z = a*  "},
      {"AC", " =>  Cartesian frame: x // a; y is in the ab-plane; z is x ^ y = c*   "},
      {"a", " =>  Cartesian frame: x // a; y is in the ab-plane; z is x ^ y = c*   "},
      {"BA", " =>  Cartesian frame: y // b; z is in the bc-plane; x is y ^ z = a*   "},
      {"BC", " =>  Cartesian frame: y // b; x is in the ab-plane; z is x ^ y = c*   "},
      {"CB", " =>  Cartesian frame: z // c; x is in the ac-plane; y is z ^ x = b*   "},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.code);
    const CELL_METRIC_TYPE c = make_cell(cell6{5.1, 7.3, 9.2, 82.5, 101.3, 95.7}, r.code);
    const std::vector<std::string> l = lines_of(report_of(c));
    // The frame line has index 23, so at least 24 lines must exist before it is read.
    ASSERT_GE(l.size(), 24u);
    // The trailing blanks belong to the expected text; getline does not strip them.
    EXPECT_EQ(l[23], r.line);
    EXPECT_EQ(l[23].size(), std::string(r.line).size());
  }
}

TEST_F(CellReport, UnitsAndStandardOutput) {
  const CELL_METRIC_TYPE c = make_cell(cell6{10, 10, 10, 90, 90, 90});
  const std::string want = report_of(c);
  // Without a unit, and with unit 6: standard output.
  std::ostringstream captured;
  // Standard output is redirected to a local buffer and must be given back before that buffer goes
  // out of scope.
  std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
  write_crystal_cell(c);
  write_crystal_cell(c, 6);
  std::cout.rdbuf(old);
  // The two calls produce one report each, so the capture holds the text twice.
  EXPECT_EQ(captured.str(), want + want);
  // A connected unit, and one connected to nothing.
  std::ostringstream file;
  int unit = 0;
  // Supplies the unit number; it stands for nothing until a stream is connected to it.
  pelk_string_utilities::get_logunit(unit);
  ASSERT_TRUE(pelk_string_utilities::connect_unit(unit, file));
  write_crystal_cell(c, unit);
  pelk_string_utilities::disconnect_unit(unit);
  EXPECT_EQ(file.str(), want);
  // The unit is no longer connected, so this write must go nowhere: the text collected before
  // stays as it was.
  write_crystal_cell(c, unit);
  EXPECT_EQ(file.str(), want);
}

TEST_F(BinaryCell, RoundTripBitForBit) {
  const CELL_METRIC_TYPE c = odd_record();
  const std::string bytes = bytes_of(c);
  // 74 reals of 4 bytes and 2 characters make 298, and the two length markers add 8.
  ASSERT_EQ(bytes.size(), 306u);
  EXPECT_EQ(bytes.substr(0, 4), le32(298));
  EXPECT_EQ(bytes.substr(302, 4), le32(298));

  // Starts from a different cell, so a field the reader skipped would keep a wrong value and show
  // up in the comparison.
  CELL_METRIC_TYPE back = make_cell(cell6{3, 4, 5, 90, 90, 90});
  back.volume_esd = 1.25f;
  back.spare(2)(3) = 7.0f;
  // Copied after the two unstored fields were set, so it holds the values the read has to
  // preserve.
  const CELL_METRIC_TYPE before = back;
  std::istringstream in(bytes, std::ios::binary);
  bool ok = false;
  read_bin_crystal_cell(back, in, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(stored_bits(back), stored_bits(c));
  // Not stored: the receiving record keeps its own.
  EXPECT_EQ(back.volume_esd, before.volume_esd);
  EXPECT_EQ(back.spare, before.spare);
  // Written again, the same bytes.
  EXPECT_EQ(bytes_of(back), bytes);
}

TEST_F(BinaryCell, RecordBuiltByteByByte) {
  // Field k of the 74 reals holds k + 0.5; the frame code "CB".
  std::string body;
  // k + 0.5 is exact in a float, so the checks below can use plain equality, and each value tells
  // the position it was read from.
  for (int k = 0; k < 74; ++k) body += le32(std::bit_cast<std::uint32_t>(float(k) + 0.5f));
  body += "CB";
  ASSERT_EQ(body.size(), 298u);
  const std::string framed = le32(298) + body + le32(298);
  std::istringstream in(framed, std::ios::binary);
  CELL_METRIC_TYPE c;
  bool ok = false;
  read_bin_crystal_cell(c, in, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(c.cell(1), 0.5f);
  EXPECT_EQ(c.ang(3), 5.5f);
  EXPECT_EQ(c.cell_esd(1), 6.5f);
  EXPECT_EQ(c.ang_esd(1), 9.5f);
  EXPECT_EQ(c.recip_cell(2), 13.5f);
  EXPECT_EQ(c.recip_ang(3), 17.5f);
  // The six vectors take positions 0 to 17, so the first matrix begins at 18.
  EXPECT_EQ(c.GD(1, 1), 18.5f);
  EXPECT_EQ(c.GD(2, 1), 19.5f);  // column by column
  // One full column of three lies between this element and GD(1, 1): 18 + 3 = 21.
  EXPECT_EQ(c.GD(1, 2), 21.5f);
  EXPECT_EQ(c.GR(3, 3), 35.5f);
  EXPECT_EQ(c.Cr_Orth_cel(1, 1), 36.5f);
  EXPECT_EQ(c.Orth_Cr_cel(1, 1), 45.5f);
  EXPECT_EQ(c.BL_M(1, 1), 54.5f);
  // The sixth matrix begins at 18 + 5 x 9 = 63 and its last element is 8 further on, at 71. The
  // volumes follow at 72 and 73.
  EXPECT_EQ(c.BL_Minv(3, 3), 71.5f);
  EXPECT_EQ(c.volume, 72.5f);
  EXPECT_EQ(c.recip_volume, 73.5f);
  EXPECT_EQ(c.CarType, "CB");
  // Reader and writer must agree on the layout, not merely undo each other's mistakes.
  EXPECT_EQ(bytes_of(c), framed);
}

TEST_F(BinaryCell, BadRecordsLeaveTheRecordUnchanged) {
  const std::string good = bytes_of(odd_record());
  // The bare body without its markers, from which the rows build their damaged frames.
  const std::string body = good.substr(4, 298);
  struct row {
    const char* name;
    std::string bytes;
  };
  // Each row breaks the frame in one way. The big-endian markers pass an explicit length of 4,
  // because a plain C string would end at the first zero byte. The reader has to check the leading
  // length, the amount of data and the trailing length before it accepts anything.
  const row table[] = {
      {"end of file", ""},
      {"a marker only", le32(298)},
      {"297 bytes", le32(297) + body.substr(0, 297) + le32(297)},
      {"a short record under a 298 marker", le32(298) + body.substr(0, 297)},
      {"299 bytes", le32(299) + body + "x" + le32(299)},
      {"wrong leading marker", le32(300) + body + le32(298)},
      {"wrong trailing marker", le32(298) + body + le32(297)},
      {"big-endian markers", std::string("\0\0\x01\x2a", 4) + body + std::string("\0\0\x01\x2a", 4)},
      {"no trailing marker", le32(298) + body + std::string("\x2a\x01", 2)},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.name);
    CELL_METRIC_TYPE c = make_cell(cell6{3, 4, 5, 90, 90, 90});
    const CELL_METRIC_TYPE before = c;
    std::istringstream in(r.bytes, std::ios::binary);
    // Starts as true, so the reader has to report the failure itself.
    bool ok = true;
    read_bin_crystal_cell(c, in, ok);
    EXPECT_FALSE(ok);
    // Nothing may be copied into the record until the whole frame has been checked. Plain equality
    // works here because this cell holds no NaN.
    EXPECT_EQ(c, before);
  }
}

TEST_F(BinaryCell, RecordsInSequenceThroughUnits) {
  const CELL_METRIC_TYPE first = make_cell(cell6{10, 10, 10, 90, 90, 90});
  const CELL_METRIC_TYPE second = make_cell(cell6{5.1, 7.3, 9.2, 82.5, 101.3, 95.7}, "CB");
  std::stringstream file(std::ios::in | std::ios::out | std::ios::binary);
  int unit = 0;
  pelk_string_utilities::get_logunit(unit);
  ASSERT_TRUE(pelk_string_utilities::connect_unit(unit, file));
  write_bin_crystal_cell(first, unit);
  write_bin_crystal_cell(second, unit);
  CELL_METRIC_TYPE c;
  bool ok = false;
  // Each read must consume exactly one record with both markers, or the next one would start in
  // the wrong place.
  read_bin_crystal_cell(c, unit, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(c, first);
  read_bin_crystal_cell(c, unit, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(c, second);
  read_bin_crystal_cell(c, unit, ok);
  EXPECT_FALSE(ok);
  // At the end of the data the record keeps what the previous read delivered.
  EXPECT_EQ(c, second);
  pelk_string_utilities::disconnect_unit(unit);
  // A unit that reads from nothing.
  read_bin_crystal_cell(c, unit, ok);
  EXPECT_FALSE(ok);
}
