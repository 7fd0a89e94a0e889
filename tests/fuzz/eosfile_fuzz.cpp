// Fuzz target of the EoS parameter file reader: any bytes as the content of
// a file. Beyond not crashing, whatever reads without an error must write out
// and read back without one, to the same models and values: a saved EoS
// always loads, and as what was saved. The values are held to the written
// precision by writing what was read back once more: the same values must
// come back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <streambuf>
#include <string>
#include <string_view>
#include <tuple>

#include "pelk_eos.h"

namespace {

using namespace pelk_eos;

// The writer's output, into one text kept from run to run. A written block is
// some 45 kB: a fresh string stream for each would grow and copy that much
// memory again in every run, and in the checked build fresh memory costs
// more than the reading.
class text_sink : public std::streambuf {
 public:
  std::string text;

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) text += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    text.append(s, static_cast<std::size_t>(n));
    return n;
  }
};

auto models(const EOS_TYPE& e) {
  return std::tie(e.imodel, e.iorder, e.itherm, e.icross, e.itran, e.ishear, e.iangle, e.linear, e.iosc(1),
                  e.iosc(2), e.title);
}

std::string describe(const EOS_TYPE& e) {
  return std::to_string(e.imodel) + " " + std::to_string(e.iorder) + " " + std::to_string(e.itherm) + " " +
         std::to_string(e.icross) + " " + std::to_string(e.itran) + " " + std::to_string(e.ishear) + " " +
         std::to_string(e.iangle) + " " + std::to_string(e.linear) + " " + std::to_string(e.iosc(1)) + " " +
         std::to_string(e.iosc(2)) + " [" + e.title + "]";
}

// Whether two values agree to far better than any written precision: the
// reader divides by a slot's print factor what the writer multiplied by it,
// which may move a value by a unit in its last place.
bool same_value(double a, double b) {
  return a == b || std::fabs(a - b) <= 1.0e-5 * std::max(std::fabs(a), std::fabs(b));
}

// The first parameter slot (or 100 + the row of a matrix element, 200 for
// the angle polynomials) whose value differs; 0 when none does. Implied
// parameters (use flag 3) are left out: the reader computes them anew from
// the others.
int first_difference(const EOS_TYPE& a, const EOS_TYPE& b) {
  for (int i = 1; i <= n_eos_params; ++i) {
    if (a.iuse(i) != 3 && !same_value(a.params(i), b.params(i))) return i;
    for (int j = 1; j <= n_eos_params; ++j)
      if (!same_value(a.vcv(i, j), b.vcv(i, j))) return 100 + i;
  }
  for (int k = 1; k <= 3; ++k)
    for (int t = 0; t <= 3; ++t)
      for (int p = 1; p <= 3; ++p)
        if (!same_value(a.angpoly(k, t, p), b.angpoly(k, t, p))) return 200;
  return 0;
}

[[noreturn]] void fail(const char* what, const EOS_TYPE& eos) {
  std::fprintf(stderr, "round trip failed: %s (%s) for the EoS titled [%s]\n", what, err_eos_mess.c_str(),
               eos.title.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The text is kept from run to run for its room only; anything else a run
  // allocates it frees, or libFuzzer takes the run for a leak and runs it
  // again to see.
  static text_sink sink;
  if (sink.text.capacity() < (1u << 16)) sink.text.reserve(1u << 16);
  init_err_eos();
  static EOS_LIST_TYPE list;
  read_eos_text(std::string_view(reinterpret_cast<const char*>(data), size), list);
  if (err_eos) return 0;
  std::ostream out(&sink);
  static EOS_LIST_TYPE back;  // one block each time: its room serves every run
  for (const EOS_TYPE& eos : list.eos) {
    sink.text.clear();
    write_eos_file(eos, out);
    init_err_eos();
    read_eos_text(sink.text, back);
    if (err_eos) fail("the written block does not read", eos);
    if (back.n != 1) fail("the written block reads as several", eos);
    const EOS_TYPE& b = back.eos(1);
    if (models(b) != models(eos)) {
      std::fprintf(stderr, "read:    %s\nwritten: %s\n", describe(eos).c_str(), describe(b).c_str());
      fail("the models or the title changed", eos);
    }
    // The values to the written precision: what was read from the written
    // block, written and read once more, gives the same values.
    const EOS_TYPE first = b;
    sink.text.clear();
    write_eos_file(first, out);
    init_err_eos();
    read_eos_text(sink.text, back);
    if (err_eos || back.n != 1) fail("the block written again does not read", eos);
    if (const int at = first_difference(first, back.eos(1))) {
      std::fprintf(stderr, "slot %d differs when written again\n", at);
      fail("the values changed", eos);
    }
  }
  return 0;
}
