// Fuzz target of the EoS parameter file reader: any bytes as the content of
// a file. Beyond not crashing, whatever reads without an error must write out
// and read back without one, to the same models and values: a saved EoS
// always loads, and as what was saved. The values are held to the written
// precision by writing what was read back once more: the same text must come
// out.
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

// The slot of a parameter line ("Param =" and the slot in 2 columns); 0 for
// any other line.
int param_slot(std::string_view line) {
  if (!line.starts_with("Param =") || line.size() < 9) return 0;
  int slot = 0;
  for (char c : line.substr(7, 2)) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return 0;
    slot = 10 * slot + (c - '0');
  }
  return slot;
}

// The first line (from 1) in which the block written again differs from
// the block first written; 0 when none does. An implied parameter may
// differ: the reader computes it anew from the others, so its digits can
// round the other way when one of those lies on a rounding edge.
std::size_t first_difference(std::string_view first, std::string_view again, const EOS_TYPE& eos) {
  std::size_t number = 0;
  while (!first.empty() || !again.empty()) {
    ++number;
    const std::size_t a = first.find('\n'), b = again.find('\n');
    const std::string_view la = first.substr(0, a), lb = again.substr(0, b);
    first = a == std::string_view::npos ? std::string_view() : first.substr(a + 1);
    again = b == std::string_view::npos ? std::string_view() : again.substr(b + 1);
    if (la == lb) continue;
    const int slot = param_slot(la);
    if (slot >= 1 && slot <= n_eos_params && slot == param_slot(lb) && eos.iuse(slot) == 3) continue;
    return number;
  }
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
  static std::string first_text;  // the block as first written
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
    first_text.assign(sink.text);
    sink.text.clear();
    write_eos_file(b, out);
    if (const std::size_t line = first_difference(first_text, sink.text, b)) {
      std::fprintf(stderr, "line %zu of the block differs when written again\n", line);
      fail("the values changed", eos);
    }
  }
  return 0;
}
